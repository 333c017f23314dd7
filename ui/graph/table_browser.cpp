/*
 * A dialog for browsing a fixed table of named entries. A category combo box filters a list sorted
 * by name regardless of case, selecting an item shows its formula and info, and the search box
 * jumps to the entry whose name matches exactly. Each list item stores its entry's index under
 * Qt::UserRole, which links the list back to content_.entries whatever the sort order. filter_
 * holds the chosen category code and counts only while a category other than All is current. Close
 * hides the dialog, so the list, the category and the selection remain for the next showing.
 */
#include "ui/graph/table_browser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <numeric>

#include "ui/widgets/accessible_names.h"
#include "ui/widgets/single_line.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

// Lower-cases each byte with std::tolower. The cast to unsigned char keeps bytes above 127 from
// reaching tolower as negative values.
std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// The group box is made without a parent; adding it to the dialog's layout reparents it.
QGroupBox* MakeBox(const QString& caption, QWidget* content) {
  auto* box = new QGroupBox(caption);
  (new QVBoxLayout(box))->addWidget(content);
  return box;
}

}  // namespace

TableBrowser::TableBrowser(BrowserContent content, Notifier& notifier, QWidget* parent)
    : QDialog(parent), content_(std::move(content)), notifier_(notifier) {
  setObjectName(QString::fromLatin1(content_.object_name));
  setWindowTitle(QString::fromLatin1(content_.caption));

  category_ = new QComboBox;
  category_->setObjectName(QStringLiteral("category"));
  category_->addItem(QStringLiteral("All"));
  for (const auto& entry : content_.categories) category_->addItem(entry.name);
  // Index -1 marks a dialog never shown yet, and showEvent picks All on that first showing.
  category_->setCurrentIndex(-1);

  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("search"));
  KeepSingleLine(search_);
  search_->setToolTip(QString::fromLatin1(content_.search_hint));
  go_ = new QPushButton(QStringLiteral("Go"));
  go_->setObjectName(QStringLiteral("go"));
  go_->setToolTip(QStringLiteral("Start search"));
  // Go stays off until the search box holds text; searchChange decides this on every edit.
  go_->setEnabled(false);
  auto* searchbox = new QGroupBox(QString::fromLatin1(content_.search_caption));
  auto* searchrow = new QHBoxLayout(searchbox);
  searchrow->addWidget(search_, 1);
  searchrow->addWidget(go_);

  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("list"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  count_ = new QLabel;
  count_->setObjectName(QStringLiteral("count"));
  auto* listbox = new QGroupBox(QString::fromLatin1(content_.list_caption));
  auto* listlayout = new QVBoxLayout(listbox);
  listlayout->addWidget(list_, 1);
  auto* countrow = new QHBoxLayout;
  countrow->addWidget(new QLabel(QString::fromLatin1(content_.count_caption)));
  countrow->addWidget(count_);
  countrow->addStretch();
  listlayout->addLayout(countrow);

  formula_ = new QLabel;
  formula_->setObjectName(QStringLiteral("formula"));
  formula_->setTextFormat(Qt::PlainText);
  QFont bold = formula_->font();
  bold.setBold(true);
  formula_->setFont(bold);
  // The formula can be selected with the mouse, for example to copy it.
  formula_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  info_ = new QLabel;
  info_->setObjectName(QStringLiteral("info"));
  info_->setTextFormat(Qt::PlainText);
  info_->setWordWrap(true);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for three lines of info even when empty, so the layout does not jump from entry to entry.
  info_->setMinimumHeight(3 * info_->fontMetrics().lineSpacing());
  auto* infobox = new QGroupBox(QStringLiteral("Info"));
  auto* infolayout = new QVBoxLayout(infobox);
  infolayout->addWidget(formula_);
  infolayout->addWidget(info_, 1);

  close_ = new QPushButton(QStringLiteral("Close"));
  close_->setObjectName(QStringLiteral("close"));
  close_->setToolTip(QStringLiteral("Close form"));
  close_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeBox(QStringLiteral("Choose category"), category_));
  layout->addWidget(searchbox);
  layout->addWidget(listbox, 1);
  layout->addWidget(infobox);
  layout->addLayout(buttons);
  resize(340, 520);

  // activated is emitted only for the user's choices, not for setCurrentIndex, so showEvent and
  // goClick fill the list themselves.
  connect(category_, &QComboBox::activated, this, &TableBrowser::categoryChange);
  connect(list_, &QListWidget::itemSelectionChanged, this, &TableBrowser::listClick);
  connect(search_, &QLineEdit::textChanged, this, &TableBrowser::searchChange);
  connect(go_, &QPushButton::clicked, this, &TableBrowser::goClick);
  connect(close_, &QPushButton::clicked, this, &TableBrowser::hide);
  NameControls(this);
}

void TableBrowser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A button that had the focus at closing is still the default; the search decides it again.
  searchChange();
  // The first showing lists everything; later ones keep what the user left.
  if (category_->currentIndex() < 0) {
    // setCurrentIndex does not emit activated, so the list is filled by the call below.
    category_->setCurrentIndex(0);
    categoryChange(0);
  }
}

void TableBrowser::categoryChange(int position) {
  // Position 0 (All) and positions out of range leave filter_ as it was; FillList ignores filter_
  // while All is current.
  if (position >= 1 && position <= static_cast<int>(content_.categories.size())) {
    filter_ = content_.categories[position - 1].code;
  }
  FillList();
}

void TableBrowser::FillList() {
  list_->clear();
  formula_->clear();
  info_->clear();
  // Whether All is chosen comes from the combo box, not from filter_.
  const bool all = category_->currentIndex() == 0;
  std::vector<int> listed;
  for (int i = 0; i < static_cast<int>(content_.entries.size()); ++i) {
    if (all || content_.entries[i].category == filter_) listed.push_back(i);
  }
  // stable_sort keeps table order among names that differ only in case, so "Pi" and "pi" stay in
  // the order the table lists them.
  std::stable_sort(listed.begin(), listed.end(), [this](int a, int b) {
    return Folded(content_.entries[a].name) < Folded(content_.entries[b].name);
  });
  for (int index : listed) {
    auto* item = new QListWidgetItem(ToQString(content_.entries[index].name), list_);
    // The table index, so a click or a search finds its entry whatever the sort did.
    item->setData(Qt::UserRole, index);
  }
  count_->setText(QString::number(listed.size()));
}

void TableBrowser::listClick() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  // FillList's clear empties the selection and emits this signal; the panel then stays as FillList
  // cleared it.
  if (selected.isEmpty()) return;
  const auto& entry = content_.entries[selected.front()->data(Qt::UserRole).toInt()];
  formula_->setText(entry.formula);
  info_->setText(entry.info);
}

void TableBrowser::searchChange() {
  const bool searchable = !search_->text().isEmpty();
  go_->setEnabled(searchable);
  // Enter runs Go while there is something to find, and closes the window otherwise.
  go_->setDefault(searchable);
  close_->setDefault(!searchable);
}

void TableBrowser::goClick() {
  const QString text = search_->text();
  // Names are stored as Windows-1252, so the search text is converted before the exact,
  // case-sensitive comparison.
  const std::string wanted = ToCp1252(text);
  // The first entry in table order with that name wins.
  const auto match = std::find_if(content_.entries.begin(), content_.entries.end(),
                                  [&](const auto& entry) { return entry.name == wanted; });
  if (match != content_.entries.end()) {
    filter_ = match->category;
    for (int i = 0; i < static_cast<int>(content_.categories.size()); ++i) {
      // Selects every category position whose code matches, so the last such position ends up
      // current.
      if (content_.categories[i].code == filter_) category_->setCurrentIndex(i + 1);
    }
    // The list is refilled under the entry's own category or under All, so the match is always
    // among the items.
    FillList();
    const int index = static_cast<int>(match - content_.entries.begin());
    for (int row = 0; row < list_->count(); ++row) {
      if (list_->item(row)->data(Qt::UserRole).toInt() == index) {
        // setCurrentRow also selects the row in single-selection mode, which runs listClick and
        // fills the info panel.
        list_->setCurrentRow(row);
        break;
      }
    }
    list_->setFocus();
  } else {
    // The not-found message gets the text as typed, converted to Windows-1252.
    notifier_.ShowMessage(MakeMessage(content_.not_found, {ToCp1252(text)}));
    search_->setFocus();
  }
  // The box is emptied in both cases. When it held text, textChanged runs searchChange, which
  // turns Go off and makes Close the default again.
  search_->clear();
}

}  // namespace quorvex
