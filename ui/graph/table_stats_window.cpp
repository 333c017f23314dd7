/*
 * A fixed-size tabbed dialog over a ValueTable: six list pages each pair a RowListView with a
 * count box, one page shows four statistics, and buttons copy or save the main table as CSV. The
 * controls are made once and named after kLists and kTexts. Fill later finds them by those names
 * and loads them through member pointers, so every name in the two tables must match a control
 * built in the constructor. ShowModal reloads everything from the table as it is at that moment,
 * then runs exec. CSV output comes in pieces from WriteCsv and is either collected for the
 * clipboard or streamed into a file.
 */
#include "ui/graph/table_stats_window.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <string_view>

#include "ui/graph/row_list_view.h"
#include "ui/graph/table_csv.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/status_confirmation.h"
#include "ui/widgets/text_convert.h"
#include "ui/widgets/window_placement.h"

namespace quorvex {
namespace {

// Pairs a list control's object name with the ValueTable member it shows.
struct ListBox {
  const char* name;
  const RowList ValueTable::*rows;
};

// Pairs a read-only box's object name with the ValueTable text it shows.
struct CountText {
  const char* name;
  const std::string ValueTable::*text;
};

// Each name here must be built by ListPage, or findChild in Fill finds no control.
const ListBox kLists[] = {{"table", &ValueTable::table}, {"top", &ValueTable::top},
                          {"max", &ValueTable::max},     {"bottom", &ValueTable::bottom},
                          {"min", &ValueTable::min},     {"zero", &ValueTable::zero}};

// Six of these are the count boxes of the list pages, and four sit on the stats page.
const CountText kTexts[] = {
    {"count", &ValueTable::count},       {"maxvalue", &ValueTable::maxvalue},
    {"minvalue", &ValueTable::minvalue}, {"sum", &ValueTable::sum},
    {"area", &ValueTable::area},         {"tcount", &ValueTable::tcount},
    {"maxcount", &ValueTable::maxcount}, {"bcount", &ValueTable::bcount},
    {"mincount", &ValueTable::mincount}, {"zcount", &ValueTable::zcount}};

}  // namespace

TableStatsWindow::TableStatsWindow(const ValueTable& table, QWidget* centre_over, QWidget* parent)
    : QDialog(parent), table_(table), centre_over_(centre_over) {
  setObjectName(QStringLiteral("TForm13"));
  setWindowTitle(QStringLiteral("Table and stats"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->addTab(
      ListPage(QStringLiteral("Table"), "table", QStringLiteral("Table points:"), "count"),
      QStringLiteral("Table"));

  auto* stats = new QWidget(pages_);
  auto* stats_group = new QGroupBox(QStringLiteral("Table stats"), stats);
  auto* form = new QFormLayout(stats_group);
  form->addRow(QStringLiteral("Max point value:"), CountBox("maxvalue", stats_group));
  form->addRow(QStringLiteral("Min point value:"), CountBox("minvalue", stats_group));
  form->addRow(QStringLiteral("Sum points:"), CountBox("sum", stats_group));
  form->addRow(QStringLiteral("Points area:"), CountBox("area", stats_group));
  auto* stats_layout = new QVBoxLayout(stats);
  stats_layout->addWidget(stats_group);
  stats_layout->addStretch(1);
  pages_->addTab(stats, QStringLiteral("Table stats"));

  pages_->addTab(
      ListPage(QStringLiteral("Top points"), "top", QStringLiteral("Top points:"), "tcount"),
      QStringLiteral("Top points"));
  pages_->addTab(
      ListPage(QStringLiteral("Max points"), "max", QStringLiteral("Max points:"), "maxcount"),
      QStringLiteral("Max points"));
  pages_->addTab(ListPage(QStringLiteral("Bottom points"), "bottom",
                          QStringLiteral("Bottom points:"), "bcount"),
                 QStringLiteral("Bottom points"));
  pages_->addTab(
      ListPage(QStringLiteral("Min points"), "min", QStringLiteral("Min points:"), "mincount"),
      QStringLiteral("Min points"));
  pages_->addTab(
      ListPage(QStringLiteral("Zero points"), "zero", QStringLiteral("Zero points:"), "zcount"),
      QStringLiteral("Zero points"));

  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName(QStringLiteral("close"));
  close_->setToolTip(QStringLiteral("Close form"));
  KeepDefaultButton(close_);
  connect(close_, &QPushButton::clicked, this, &TableStatsWindow::closeClick);
  // Enter on Copy table or Save as CSV presses that button; from elsewhere it closes.
  copy_table_ = new QPushButton(QStringLiteral("Copy table"), this);
  copy_table_->setObjectName(QStringLiteral("copytable"));
  copy_table_->setToolTip(QStringLiteral("Copy the table to the clipboard"));
  connect(copy_table_, &QPushButton::clicked, this, &TableStatsWindow::copyTableClick);
  save_csv_ = new QPushButton(QStringLiteral("Save as CSV..."), this);
  save_csv_->setObjectName(QStringLiteral("savecsv"));
  save_csv_->setToolTip(QStringLiteral("Save the table as a CSV file"));
  connect(save_csv_, &QPushButton::clicked, this, &TableStatsWindow::saveCsvClick);

  QWidget::setTabOrder(save_csv_, close_);  // left to right, as they stand

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_table_);
  buttons->addWidget(save_csv_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  // Tells that a copy or save was done: neither changes anything else on the screen.
  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  // Wide enough for all seven tabs, so none hides behind scroll arrows.
  pages_->setUsesScrollButtons(false);
  // Width is at least 480, or the tab bar's natural width plus 40; for example, a 530-pixel tab
  // bar gives 570. Height is 400 plus the status bar's height.
  setFixedSize(std::max(480, pages_->tabBar()->sizeHint().width() + 40),
               400 + status_->sizeHint().height());
  NameControls(this);
}

QLineEdit* TableStatsWindow::CountBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Read-only, so a value can be selected and copied but not edited.
  box->setReadOnly(true);
  return box;
}

QWidget* TableStatsWindow::ListPage(const QString& caption, const char* list_name,
                                    const QString& label, const char* count_name) {
  auto* page = new QWidget(pages_);
  auto* group = new QGroupBox(caption, page);
  // list_name must be one of the names in kLists, because the lookup result is dereferenced
  // without a check.
  const ListBox* box = std::find_if(std::begin(kLists), std::end(kLists), [&](const ListBox& b) {
    return std::string_view(b.name) == list_name;
  });
  // The view's model holds a reference to the table's row list, so the ValueTable must outlive
  // this window.
  auto* list = new RowListView(table_.*(box->rows), group);
  list->setObjectName(QString::fromLatin1(list_name));
  auto* count_row = new QHBoxLayout;
  auto* count_label = new QLabel(label, group);
  QLineEdit* count = CountBox(count_name, group);
  count_label->setBuddy(count);
  count_row->addWidget(count_label);
  count_row->addWidget(count, 1);
  auto* group_layout = new QVBoxLayout(group);
  group_layout->addWidget(list, 1);
  group_layout->addLayout(count_row);
  auto* page_layout = new QVBoxLayout(page);
  page_layout->addWidget(group);
  return page;
}

void TableStatsWindow::Fill() {
  for (const ListBox& box : kLists) {
    // Refresh rereads each list's row count and scrolls it back to the top.
    findChild<RowListView*>(QString::fromLatin1(box.name))->Refresh();
  }
  for (const CountText& text : kTexts) {
    auto* edit = findChild<QLineEdit*>(QString::fromLatin1(text.name));
    edit->setText(ToQString(table_.*text.text));
    // The cursor goes to position 0 so a long value shows from its start.
    edit->setCursorPosition(0);
  }
}

void TableStatsWindow::ShowModal() {
  status_->clearMessage();
  Fill();
  // Each showing starts on the Table page.
  pages_->setCurrentIndex(0);
  CentreOn(this, centre_over_);
  exec();
}

void TableStatsWindow::closeClick() { accept(); }

bool TableStatsWindow::WriteCsv(const ByteSink& write) const {
  // Rows are gathered into pieces of 1,048,576 bytes. A piece is written once it reaches that
  // size, so memory stays near one piece however many rows there are.
  constexpr size_t kPiece = size_t{1} << 20;
  std::string piece(kTableCsvHeader);
  bool written = true;
  table_.table.ForEachRow([&](const std::string& row) {
    // After a failed write the remaining rows are skipped, though ForEachRow still walks them.
    if (!written) return;
    AppendTableCsvLine(row, table_.mask, piece);
    if (piece.size() < kPiece) return;
    // Example: rows of 30 bytes fill a piece after about 34,953 rows, and then it is written and
    // emptied.
    written = write(QByteArray(piece.data(), static_cast<qsizetype>(piece.size())));
    piece.clear();
  });
  // The last piece is written too. It may be empty when the previous write ended exactly with the
  // rows, and for a table of no rows it holds the header alone. Any failed write makes the result
  // false.
  return written && write(QByteArray(piece.data(), static_cast<qsizetype>(piece.size())));
}

QByteArray TableStatsWindow::Csv() const {
  QByteArray csv;
  // This sink never fails, so the whole CSV collects in memory.
  WriteCsv([&](const QByteArray& piece) {
    csv += piece;
    return true;
  });
  return csv;
}

void TableStatsWindow::copyTableClick() {
  const QByteArray csv = Csv();
  auto* data = new QMimeData;
  // The CSV is offered as text/csv for programs that read tables.
  data->setData(QStringLiteral("text/csv"), csv);
  // The same bytes as plain text, shared rather than copied into a second, UTF-16 text.
  data->setData(QStringLiteral("text/plain"), csv);
  QGuiApplication::clipboard()->setMimeData(data);
  // A copy changes nothing else on the screen, so the status bar confirms it.
  ConfirmInStatusBar(status_, MessageKind::kTableCopied);
}

void TableStatsWindow::saveCsvClick() {
  const QString path =
      WithDefaultSuffix(choose_save_path_(this, QStringLiteral("Save table as CSV"),
                                          SuggestedDocumentPath(QStringLiteral("table.csv")),
                                          QStringLiteral("CSV files (*.csv)")),
                        QStringLiteral(".csv"));
  // An empty path from the chooser ends the command without a file.
  if (path.isEmpty()) return;
  // The file is written through the streaming sink, so the CSV never exists in memory as a whole.
  if (SaveFileOrSay(this, path, [this](const ByteSink& write) { return WriteCsv(write); })) {
    ConfirmInStatusBar(status_, MessageKind::kFileSaved, QFileInfo(path).fileName());
  }
}

}  // namespace quorvex
