/*
 * Builds the Input group: an editable combo box whose drop-down list holds the history of entered
 * expressions, and the Insert button, which stays disabled until a caller enables it. RememberText
 * adds history entries, always at the top, and autocompletion, when on, draws on that same list.
 */
#include "ui/main_window/input_panel.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/single_line.h"

namespace quorvex {

InputPanel::InputPanel(QWidget* parent) : QGroupBox(QStringLiteral("Input"), parent) {
  setObjectName(QStringLiteral("inputbox"));
  input_ = new QComboBox(this);
  input_->setObjectName(QStringLiteral("input"));
  input_->setEditable(true);
  // The history is filled by Insert alone, not by Enter in the box.
  input_->setInsertPolicy(QComboBox::NoInsert);
  input_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  input_->setToolTip(QStringLiteral("Type in a mathematical expression"));
  KeepSingleLine(input_);
  // Completion starts off until the main window applies the general settings.
  SetAutoComplete(false);

  insert_ = new QPushButton(QStringLiteral("Insert"), this);
  insert_->setObjectName(QStringLiteral("insert"));
  insert_->setToolTip(QStringLiteral("Insert a mathematical expression"));
  insert_->setEnabled(false);
  // Outside a dialog a push button leaves Enter alone unless it is an auto-default one.
  insert_->setAutoDefault(true);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(input_, 1);
  layout->addWidget(insert_);
}

QString InputPanel::Text() const { return input_->currentText(); }

void InputPanel::SetText(const QString& text) { input_->setEditText(text); }

void InputPanel::RememberText(const QString& text) {
  // The match is exact and case-sensitive, so "Sin(x)" and "sin(x)" are both kept.
  if (input_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
  // Inserting an item can change the current index and the edit text, so the typed text is saved
  // first and restored below, with no item selected.
  const QString typed = input_->currentText();
  input_->insertItem(0, text);
  input_->setCurrentIndex(-1);
  input_->setEditText(typed);
}

void InputPanel::SetAutoComplete(bool on) {
  if (!on) {
    input_->setCompleter(nullptr);
    return;
  }
  // Built on the combo's own model, so each history entry becomes a completion candidate; inline
  // mode fills in the rest of the first match.
  auto* completer = new QCompleter(input_->model(), input_);
  completer->setCompletionMode(QCompleter::InlineCompletion);
  completer->setCaseSensitivity(Qt::CaseSensitive);
  input_->setCompleter(completer);
}

}  // namespace quorvex
