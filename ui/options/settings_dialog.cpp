/*
 * Gives the options dialogs one sequence of showing, saving and reloading, and leaves each step to
 * the subclass's ShowRecord, SaveEdited and ReloadRecord. Every close goes through done, OK and
 * Cancel alike, and done reloads and shows the record after the base class has hidden the dialog.
 */
#include "ui/options/settings_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/options/dialog_support.h"
#include "ui/options/first_field.h"
#include "ui/widgets/press_on_enter.h"

namespace quorvex {

void SettingsDialog::setVisible(bool visible) {
  // Outside the dialog the record equals its file, so opening starts from the record.
  const bool opening = visible && !isVisible();
  // This is decided before QDialog::setVisible runs, because isVisible is already true afterwards;
  // a second show of a dialog that is already open therefore keeps its edits.
  if (opening) {
    ShowRecord();
    PassPageKeys(this);
  }
  QDialog::setVisible(visible);
  if (opening) FocusFirstField(this);
}

void SettingsDialog::done(int result) {
  QDialog::done(result);
  if (!ReloadRecord()) Q_EMIT reloadFailed();
  ShowRecord();
}

void SettingsDialog::okClick() {
  if (!SaveEdited()) return;
  Q_EMIT applied();
  accept();
}

QHBoxLayout* SettingsDialog::MakeButtonRow(const std::function<void()>& show_defaults) {
  auto* ok = MakeButton("ok", "OK", "Save changes and close form");
  KeepDefaultButton(ok);
  auto* cancel = MakeButton("cancel", "Cancel", "Cancel changes and close form");
  auto* default2 = MakeButton("default2", "Default", "Set all values to default");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(default2);
  connect(ok, &QPushButton::clicked, this, &SettingsDialog::okClick);
  connect(cancel, &QPushButton::clicked, this, &SettingsDialog::reject);
  connect(default2, &QPushButton::clicked, this, show_defaults);
  return buttons;
}

}  // namespace quorvex
