/*
 * Builds the mask options dialog: three edits for prefix, mask and suffix, and a one-line preview
 * of the sample value formatted by MaskedText. The preview always uses the settings as they stand
 * in the edits, read through EditedSettings. It is recomputed on each edit change, each
 * ShowSettings and each setSample, so it shows unsaved edits. Showing, saving and reloading the
 * record go through the Calculator and ReloadDone or SaveDone, as in the other settings dialogs.
 */
#include "ui/options/mask_options_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/options/dialog_support.h"
#include "ui/options/setting_controls.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {

MaskOptionsDialog::MaskOptionsDialog(Calculator& calculator, Notifier& notifier, QWidget* parent)
    : SettingsDialog(parent), calculator_(calculator), notifier_(notifier) {
  setObjectName(QStringLiteral("TForm3"));
  setWindowTitle(QStringLiteral("Mask options"));

  QLineEdit* prefix = MakeEdit("prefix", "Type in a prefix value for the answer");
  QLineEdit* mask = MakeEdit("mask", "Type in a mask to be used as a layer over the answer");
  QLineEdit* suffix = MakeEdit("suffix", "Type in a suffix value for the answer");
  auto* formatbox = new QGroupBox(QStringLiteral("Masking format"));
  auto* form = new QFormLayout(formatbox);
  form->addRow(QStringLiteral("Prefix:"), prefix);
  form->addRow(QStringLiteral("Mask:"), mask);
  form->addRow(QStringLiteral("Suffix:"), suffix);

  preview_ = new ElidedLabel;
  preview_->setObjectName(QStringLiteral("preview"));
  // Plain text, so characters typed into the edits are shown literally and never read as rich-text
  // markup.
  preview_->setTextFormat(Qt::PlainText);
  // One text line plus a little padding keeps the preview box from collapsing when the formatted
  // text is empty.
  preview_->setMinimumHeight(preview_->fontMetrics().height() + 6);
  auto* previewbox = new QGroupBox(QStringLiteral("Preview"));
  (new QVBoxLayout(previewbox))->addWidget(preview_);

  auto* buttons = MakeButtonRow([this] { default2Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(formatbox);
  layout->addWidget(previewbox);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(360, 230);

  // The preview follows every keystroke, so no timer is needed to keep it current.
  for (QLineEdit* edit : {prefix, mask, suffix}) {
    connect(edit, &QLineEdit::textChanged, this, &MaskOptionsDialog::editChange);
  }

  ShowSettings(calculator_.mask());
  NameControls(this);
}

// sample_ starts at 0, so the preview formats zero until this is called.
void MaskOptionsDialog::setSample(long double sample) {
  sample_ = sample;
  editChange();
}

void MaskOptionsDialog::ShowRecord() { ShowSettings(calculator_.mask()); }

bool MaskOptionsDialog::ReloadRecord() { return ReloadDone(notifier_, calculator_.ReloadMask()); }

bool MaskOptionsDialog::SaveEdited() {
  return SaveDone(notifier_, calculator_.SaveMask(EditedSettings()));
}

void MaskOptionsDialog::default2Click() { ShowSettings(MaskSettings{}); }

void MaskOptionsDialog::editChange() {
  // Reads all three edits on each change, not only the edit that changed, so the preview always
  // matches the whole form.
  preview_->setText(ToQString(MaskedText(EditedSettings(), sample_)));
}

void MaskOptionsDialog::ShowSettings(const MaskSettings& settings) {
  ShowSettingFields<MaskSettings>(this, kMaskFields, settings);
  editChange();
}

MaskSettings MaskOptionsDialog::EditedSettings() const {
  MaskSettings settings;
  ReadSettingFields<MaskSettings>(this, kMaskFields, settings);
  return settings;
}

}  // namespace quorvex
