/*
 * Builds the Evaluate group: a single-selection list of expressions with a row delegate, and a
 * column of six flat tool buttons beside it. The buttons are only created here; the main window
 * connects their clicks. The list operations keep a row selected wherever one exists, so the next
 * button press has an item to act on. Items hands the texts to the core converted with ToCp1252,
 * in list order.
 */
#include "ui/main_window/evaluate_panel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/widgets/focus_true_list.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/list_row_delegate.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {

EvaluatePanel::EvaluatePanel(QWidget* parent) : QGroupBox(QStringLiteral("Evaluate"), parent) {
  setObjectName(QStringLiteral("evaluatebox"));
  evaluate_ = new FocusTrueList(this);
  evaluate_->setObjectName(QStringLiteral("evaluate"));
  evaluate_->setSelectionMode(QAbstractItemView::SingleSelection);
  evaluate_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The delegate is parented to the list, which owns it and deletes it along with itself.
  evaluate_->setItemDelegate(new ListRowDelegate(evaluate_));

  itemup_ = FlatButton("itemup", "Move selected item up", "go-up", "up");
  itemdown_ = FlatButton("itemdown", "Move selected item down", "go-down", "down");
  edititem_ = FlatButton("edititem", "Edit selected item", "document-edit", "edit");
  deleteitem_ = FlatButton("deleteitem", "Delete selected item", "edit-delete", "delete");
  insertlog_ = FlatButton("insertlog", "Insert log", "document-open-recent", "insertlog");
  simplemode_ = FlatButton("simplemode", "Switch to simple mode", "view-restore", "simplemode");

  auto* buttons = new QVBoxLayout;
  // Close together, so the list and with it the window can shrink to fit a small screen.
  buttons->setSpacing(1);
  for (QToolButton* button :
       {itemup_, itemdown_, edititem_, deleteitem_, insertlog_, simplemode_}) {
    buttons->addWidget(button);
  }
  // The trailing stretch keeps the buttons packed at the top of the column.
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  // Stretch factor 1 gives the list all the spare width; the buttons keep their own size.
  layout->addWidget(evaluate_, 1);
  layout->addLayout(buttons);
}

QToolButton* EvaluatePanel::FlatButton(const char* name, const char* hint, const char* theme,
                                       const char* picture) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  button->setIcon(ThemeIcon(theme, picture));
  button->setIconSize(QSize(16, 16));
  button->setAutoRaise(true);
  PressOnEnter(button);
  return button;
}

int EvaluatePanel::Count() const { return evaluate_->count(); }

int EvaluatePanel::Selected() const { return evaluate_->currentRow(); }

QString EvaluatePanel::SelectedText() const {
  const QListWidgetItem* item = evaluate_->currentItem();
  return item != nullptr ? item->text() : QString();
}

std::vector<std::string> EvaluatePanel::Items() const {
  std::vector<std::string> items;
  // The count is known in advance, so the vector allocates once.
  items.reserve(static_cast<size_t>(evaluate_->count()));
  for (int row = 0; row < evaluate_->count(); ++row) {
    items.push_back(ToCp1252(evaluate_->item(row)->text()));
  }
  return items;
}

void EvaluatePanel::Append(const QString& text) {
  evaluate_->addItem(text);
  // Selecting the new last row lets the buttons act on it straight away.
  evaluate_->setCurrentRow(evaluate_->count() - 1);
}

void EvaluatePanel::AppendAll(const QStringList& texts) {
  if (texts.isEmpty()) return;
  // Selecting each new row would lay out the whole list again each time.
  evaluate_->addItems(texts);
  evaluate_->setCurrentRow(evaluate_->count() - 1);
}

void EvaluatePanel::Clear() { evaluate_->clear(); }

void EvaluatePanel::DeleteSelected() {
  const int row = Selected();
  // With no selection there is nothing to delete.
  if (row < 0) return;
  delete evaluate_->takeItem(row);
  // Example: with five rows, deleting row 4 leaves four and selects min(4, 3) = 3, the new last
  // row; deleting row 1 selects the former row 2. An emptied list keeps no selection.
  if (evaluate_->count() > 0) evaluate_->setCurrentRow(std::min(row, evaluate_->count() - 1));
}

void EvaluatePanel::MoveSelected(int delta) {
  const int row = Selected();
  const int target = row + delta;
  // Out-of-range moves do nothing, e.g. row 0 with delta -1. Example of a move: row 2 with delta
  // +1 is taken out, so the former row 3 slides to 2, and inserting at 3 puts the item after it.
  if (row < 0 || target < 0 || target >= evaluate_->count()) return;
  QListWidgetItem* item = evaluate_->takeItem(row);
  evaluate_->insertItem(target, item);
  evaluate_->setCurrentRow(target);
}

void EvaluatePanel::ReplaceSelected(const QString& text) {
  // Without a current item nothing changes.
  if (QListWidgetItem* item = evaluate_->currentItem()) item->setText(text);
}

}  // namespace quorvex
