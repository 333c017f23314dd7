#pragma once

// A settings record's table put into a dialog's controls and read back from them. Each field's
// control is found by its objectName and handled by the field's kind: a flag in a QCheckBox, an
// index in a QComboBox, a text in a QLineEdit, a colour in a ColorSwatch. Fields without a
// control are left alone. Controls are filled in table order, so the dialog's enabling rules
// connected to their signals see earlier fields already shown.

#include <QStringList>
#include <QWidget>
#include <span>
#include <variant>

#include "settings/setting_fields.h"

namespace quorvex {

// One value into its control and back; a missing control shows nothing and reads as the value
// left unchanged.
void ShowValue(QWidget* dialog, const char* control, bool flag);
void ShowValue(QWidget* dialog, const char* control, int index);
void ShowValue(QWidget* dialog, const char* control, const std::string& text);
void ShowValue(QWidget* dialog, const char* control, uint32_t color);
void ReadValue(const QWidget* dialog, const char* control, bool& flag);
void ReadValue(const QWidget* dialog, const char* control, int& index);
void ReadValue(const QWidget* dialog, const char* control, std::string& text);
void ReadValue(const QWidget* dialog, const char* control, uint32_t& color);
bool HasControl(const QWidget* dialog, FieldKind kind, const char* control);

template <class Record>
void ShowSettingFields(QWidget* dialog, std::span<const SettingField<Record>> fields,
                       const Record& record) {
  for (const SettingField<Record>& field : fields) {
    if (field.control == nullptr) continue;
    std::visit([&](auto member) { ShowValue(dialog, field.control, record.*member); },
               field.member);
  }
}

// Fields without a control keep what record holds.
template <class Record>
void ReadSettingFields(const QWidget* dialog, std::span<const SettingField<Record>> fields,
                       Record& record) {
  for (const SettingField<Record>& field : fields) {
    if (field.control == nullptr) continue;
    std::visit([&](auto member) { ReadValue(dialog, field.control, record.*member); },
               field.member);
  }
}

// The controls of fields that dialog lacks, or holds with another type than their kind needs;
// for the dialogs' tests.
template <class Record>
QStringList MissingSettingControls(const QWidget* dialog,
                                   std::span<const SettingField<Record>> fields) {
  QStringList missing;
  for (const SettingField<Record>& field : fields) {
    if (field.control != nullptr && !HasControl(dialog, field.kind(), field.control)) {
      missing.append(QString::fromLatin1(field.control));
    }
  }
  return missing;
}

}  // namespace quorvex
