/*
 * Builds the wizard's two single-line edits and its Create and Close buttons, and keeps Create
 * enabled only while both edits hold text. Create emits variableCreated with both texts and then
 * accepts. Every close goes through done, which empties both edits, so the next showing starts
 * blank. The owner creates the wizard once and reuses it, so the only state carried between
 * showings is what done and DisableCreate leave behind.
 */
#include "ui/options/variable_wizard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/accessible_names.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/single_line.h"

namespace quorvex {

VariableWizard::VariableWizard(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm16"));
  setWindowTitle(QStringLiteral("Variable creation wizard"));

  declaration_ = new QLineEdit;
  declaration_->setObjectName(QStringLiteral("declaration"));
  KeepSingleLine(declaration_);
  assignment_ = new QLineEdit;
  assignment_->setObjectName(QStringLiteral("assignment"));
  KeepSingleLine(assignment_);
  auto* box = new QGroupBox(QStringLiteral("Create a new variable"));
  auto* boxlayout = new QVBoxLayout(box);
  auto* declarationlabel = new QLabel(QStringLiteral("Please insert a name for the new variable"));
  declarationlabel->setBuddy(declaration_);
  boxlayout->addWidget(declarationlabel);
  boxlayout->addWidget(declaration_);
  boxlayout->addSpacing(6);
  auto* assignmentlabel =
      new QLabel(QStringLiteral("Please insert an expression for the new variable"));
  assignmentlabel->setBuddy(assignment_);
  boxlayout->addWidget(assignmentlabel);
  boxlayout->addWidget(assignment_);

  create_ = new QPushButton(QStringLiteral("Create"));
  create_->setObjectName(QStringLiteral("create"));
  create_->setToolTip(QStringLiteral("Create variable"));
  KeepDefaultButton(create_);
  // Starts disabled because both edits start empty, and textChanged fires only when the text
  // changes.
  create_->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("close"));
  close->setToolTip(QStringLiteral("Close form"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(create_);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(340, 190);

  connect(create_, &QPushButton::clicked, this, &VariableWizard::createClick);
  connect(close, &QPushButton::clicked, this, &VariableWizard::reject);
  connect(declaration_, &QLineEdit::textChanged, this, &VariableWizard::editChange);
  connect(assignment_, &QLineEdit::textChanged, this, &VariableWizard::editChange);
  NameControls(this);
}

// Sets the state directly rather than through editChange, so Create is disabled whatever the edits
// hold at that moment.
void VariableWizard::DisableCreate() { create_->setEnabled(false); }

void VariableWizard::done(int result) {
  QDialog::done(result);
  declaration_->clear();
  assignment_->clear();
}

void VariableWizard::createClick() {
  // The texts go out as typed, untrimmed; an edit that holds only spaces still counts as filled
  // for editChange.
  Q_EMIT variableCreated(declaration_->text(), assignment_->text());
  accept();
}

void VariableWizard::editChange() {
  // Example: the name "x" with an empty expression gives false, so Create stays disabled.
  create_->setEnabled(!declaration_->text().isEmpty() && !assignment_->text().isEmpty());
}

}  // namespace quorvex
