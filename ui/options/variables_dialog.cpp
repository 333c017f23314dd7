/*
 * Shows the Calculator's variable store in two plain-text editors, one line per declaration and
 * one per assignment. Opening fills the editors from calculator_.variables(), and so does every
 * close, after first reloading the files. OK builds a store from the editors and refuses it with a
 * message when ValidateDeclarations returns a refusal. It accepts only after SaveDone reports the
 * save through the notifier as done. Variables from the wizard are only appended to the editors,
 * so they last only if OK saves them.
 */
#include "ui/options/variables_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messages.h"
#include "settings/variable_store.h"
#include "ui/options/dialog_support.h"
#include "ui/options/first_field.h"
#include "ui/options/variable_wizard.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

QPlainTextEdit* MakeEditor(const char* name, const char* hint) {
  auto* editor = new QPlainTextEdit;
  editor->setObjectName(QString::fromLatin1(name));
  editor->setToolTip(QString::fromLatin1(hint));
  // With no wrapping, line N of the declarations stays level with line N of the assignments.
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A TAB would become part of a name or expression; Tab moves on, as in the other boxes.
  editor->setTabChangesFocus(true);
  return editor;
}

QGroupBox* MakeBox(const char* name, const char* caption, QWidget* content) {
  auto* box = new QGroupBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  (new QVBoxLayout(box))->addWidget(content);
  return box;
}

}  // namespace

VariablesDialog::VariablesDialog(Calculator& calculator, Notifier& notifier, QWidget* parent)
    : QDialog(parent), calculator_(calculator), notifier_(notifier) {
  setObjectName(QStringLiteral("TForm5"));
  setWindowTitle(QStringLiteral("Variables"));

  list_ = MakeEditor("list", "Type in a variable name");
  value_ = MakeEditor("value", "Type in a variable expression");
  auto* editors = new QHBoxLayout;
  editors->addWidget(MakeBox("dbox", "Declarations", list_), 1);
  // Stretch factors 1 and 2 give the assignments editor twice the declarations' share of any extra
  // width.
  editors->addWidget(MakeBox("abox", "Assignments", value_), 2);

  auto* ok = MakeButton("ok", "OK", "Save changes and close form");
  KeepDefaultButton(ok);
  auto* cancel = MakeButton("cancel", "Cancel", "Cancel changes and close form");
  auto* create = MakeButton("create", "Create var.", "Open the variable creation wizard");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(create);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(editors, 1);
  layout->addLayout(buttons);
  resize(520, 360);
  // As the controls stand: both editors, then the buttons left to right.
  QWidget::setTabOrder(list_, value_);
  QWidget::setTabOrder(value_, create);
  QWidget::setTabOrder(create, ok);
  QWidget::setTabOrder(ok, cancel);

  wizard_ = new VariableWizard(this);

  connect(ok, &QPushButton::clicked, this, &VariablesDialog::okClick);
  connect(cancel, &QPushButton::clicked, this, &VariablesDialog::reject);
  connect(create, &QPushButton::clicked, this, &VariablesDialog::createClick);
  connect(wizard_, &VariableWizard::variableCreated, this, &VariablesDialog::wizardCreate);

  // Filled in the constructor as well as on opening, so the editors hold the store even before the
  // first showing.
  ShowStore(calculator_.variables());
  NameControls(this);
}

void VariablesDialog::setVisible(bool visible) {
  const bool opening = visible && !isVisible();
  if (opening) ShowStore(calculator_.variables());
  QDialog::setVisible(visible);
  if (opening) FocusFirstField(this);
}

void VariablesDialog::done(int result) {
  QDialog::done(result);
  // Runs after the base call has hidden the dialog, and the editors are refilled even when the
  // reload fails.
  if (!ReloadDone(notifier_, calculator_.ReloadVariables())) Q_EMIT reloadFailed();
  ShowStore(calculator_.variables());
}

void VariablesDialog::okClick() {
  const VariableStore edited = EditedStore();
  // Validation comes before the save, so a refused store never reaches the files, and the dialog
  // stays open with its edits kept.
  if (const auto refusal = ValidateDeclarations(edited)) {
    notifier_.ShowMessage({MessageKind::kDeclarationInUse, *refusal});
    return;
  }
  if (!SaveDone(notifier_, calculator_.SaveVariables(edited))) return;
  accept();
}

void VariablesDialog::createClick() {
  // exec is modal and returns only after the wizard closes, by which time a Create has already
  // updated the editors through wizardCreate.
  wizard_->DisableCreate();
  wizard_->exec();
}

void VariablesDialog::wizardCreate(const QString& declaration, const QString& assignment) {
  // The store is built from the editors rather than from the Calculator, so unsaved edits are kept
  // when the new variable is appended.
  VariableStore store = EditedStore();
  AppendVariable(store, ToCp1252(declaration), ToCp1252(assignment));
  ShowStore(store);
}

void VariablesDialog::ShowStore(const VariableStore& store) {
  list_->setPlainText(LinesToEditorText(store.declarations));
  value_->setPlainText(LinesToEditorText(store.assignments));
}

VariableStore VariablesDialog::EditedStore() const {
  VariableStore store;
  store.declarations = EditorLines(list_->toPlainText());
  store.assignments = EditorLines(value_->toPlainText());
  return store;
}

}  // namespace quorvex
