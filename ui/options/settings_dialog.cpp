#include "ui/options/settings_dialog.h"

#include "ui/options/first_field.h"

namespace quorvex {

void SettingsDialog::setVisible(bool visible) {
  // Outside the dialog the record equals its file, so opening starts from the record.
  const bool opening = visible && !isVisible();
  if (opening) showRecord();
  QDialog::setVisible(visible);
  if (opening) FocusFirstField(this);
}

void SettingsDialog::done(int result) {
  QDialog::done(result);
  if (!reloadRecord()) Q_EMIT reloadFailed();
  showRecord();
}

void SettingsDialog::okClick() {
  if (!saveEdited()) return;
  Q_EMIT applied();
  accept();
}

}  // namespace quorvex
