/*
 * A fixed-size modal dialog for changing one line of text. Edit puts the text in the box and sets
 * Replace's state through editChange, then blocks in exec and returns the box's text only when the
 * dialog was accepted. Replace is enabled only while the box holds text, and replaceClick checks
 * the same rule again before accepting. Cancel rejects, and every showing puts the focus back in
 * the box.
 */
#include "ui/options/edit_item_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/accessible_names.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/single_line.h"

namespace quorvex {

EditItemDialog::EditItemDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm2"));
  setWindowTitle(QStringLiteral("Edit item"));
  setFixedSize(257, 105);

  auto* group = new QGroupBox(QStringLiteral("Editing"), this);
  group->setObjectName(QStringLiteral("editbox"));
  edit_ = new QLineEdit(group);
  edit_->setObjectName(QStringLiteral("edit"));
  KeepSingleLine(edit_);
  auto* group_layout = new QVBoxLayout(group);
  group_layout->addWidget(edit_);

  replace_ = new QPushButton(QStringLiteral("Replace"), this);
  replace_->setObjectName(QStringLiteral("replace"));
  replace_->setToolTip(QStringLiteral("Replace mathematical expression"));
  KeepDefaultButton(replace_);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  cancel_->setToolTip(QStringLiteral("Cancel changes and close form"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(replace_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  // The fixed client area is small; tight margins keep the group and the buttons inside it.
  layout->setContentsMargins(6, 4, 6, 6);
  layout->setSpacing(4);
  group_layout->setContentsMargins(6, 2, 6, 4);

  connect(edit_, &QLineEdit::textChanged, this, &EditItemDialog::editChange);
  connect(replace_, &QPushButton::clicked, this, &EditItemDialog::replaceClick);
  connect(cancel_, &QPushButton::clicked, this, &EditItemDialog::cancelClick);
  NameControls(this);
}

std::optional<QString> EditItemDialog::Edit(const QString& text) {
  edit_->setText(text);
  // Called directly so Replace's enabled state matches the loaded text, whatever signals setText
  // does or does not send.
  editChange();
  // Any close other than accept gives nullopt: Cancel, Escape or the window's close button.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return edit_->text();
}

void EditItemDialog::editChange() { replace_->setEnabled(!edit_->text().isEmpty()); }

void EditItemDialog::replaceClick() {
  // Repeats editChange's rule, so a direct call of this public slot cannot accept an empty text.
  if (edit_->text().isEmpty()) return;
  accept();
}

void EditItemDialog::cancelClick() { reject(); }

void EditItemDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base class has shown the dialog, so each opening starts typing in the box and
  // not on the button used last.
  edit_->setFocus();
}

}  // namespace quorvex
