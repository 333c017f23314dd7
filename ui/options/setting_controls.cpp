/*
 * Puts one value of a settings record into a named control of a dialog and reads it back, with one
 * overload per value type, and checks that a control is there for the dialog tests. Each function
 * looks the control up by its objectName and by the type its value needs, so a name held by a
 * control of another type counts as absent. The header's ShowSettingFields and ReadSettingFields
 * pick the overload through the field's member type, and MissingSettingControls calls HasControl
 * with the field's kind.
 */
#include "ui/options/setting_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "ui/options/color_swatch.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

// A row whose control is missing or of another type is a fault of the dialog, which its tests
// catch (MissingSettingControls); in a running program the field is skipped rather than crash.
template <class Control>
Control* Find(const QWidget* dialog, const char* control) {
  // findChild searches all descendants recursively, so a control nested inside a group box or tab
  // page is still found by its name alone.
  return dialog->findChild<Control*>(QString::fromLatin1(control));
}

}  // namespace

void ShowValue(QWidget* dialog, const char* control, bool flag) {
  if (auto* box = Find<QCheckBox>(dialog, control)) box->setChecked(flag);
}

void ShowValue(QWidget* dialog, const char* control, int index) {
  if (auto* list = Find<QComboBox>(dialog, control)) list->setCurrentIndex(index);
}

void ShowValue(QWidget* dialog, const char* control, const std::string& text) {
  // ToQString here and ToCp1252 in the text ReadValue below are the two directions of the
  // conversion between the record's std::string and the edit's QString.
  if (auto* edit = Find<QLineEdit>(dialog, control)) edit->setText(ToQString(text));
}

void ShowValue(QWidget* dialog, const char* control, uint32_t color) {
  if (auto* swatch = Find<ColorSwatch>(dialog, control)) swatch->SetColor(color);
}

void ReadValue(const QWidget* dialog, const char* control, bool& flag) {
  if (const auto* box = Find<QCheckBox>(dialog, control)) flag = box->isChecked();
}

void ReadValue(const QWidget* dialog, const char* control, int& index) {
  if (const auto* list = Find<QComboBox>(dialog, control)) index = list->currentIndex();
}

void ReadValue(const QWidget* dialog, const char* control, std::string& text) {
  if (const auto* edit = Find<QLineEdit>(dialog, control)) text = ToCp1252(edit->text());
}

void ReadValue(const QWidget* dialog, const char* control, uint32_t& color) {
  if (const auto* swatch = Find<ColorSwatch>(dialog, control)) color = swatch->Color();
}

// Looks for the same type that the matching ShowValue and ReadValue overloads search for, so a
// control accepted here is one that those calls will fill and read.
bool HasControl(const QWidget* dialog, FieldKind kind, const char* control) {
  switch (kind) {
    case FieldKind::kFlag:
      return Find<QCheckBox>(dialog, control) != nullptr;
    case FieldKind::kIndex:
      return Find<QComboBox>(dialog, control) != nullptr;
    case FieldKind::kText:
      return Find<QLineEdit>(dialog, control) != nullptr;
    case FieldKind::kColor:
      return Find<ColorSwatch>(dialog, control) != nullptr;
  }
  // Reached only for a FieldKind value outside its four enumerators.
  return false;
}

}  // namespace quorvex
