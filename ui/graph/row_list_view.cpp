/*
 * A virtual list: the model formats a row only when the view asks for it, and the view widens its
 * single column to the widest text among the rows it has shown since the last Refresh. Refresh on
 * the view resets the model's row count and the remembered width, then returns to the top.
 * Scrolling and resizing call FitColumn so that newly visible rows are measured.
 */
#include "ui/graph/row_list_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <limits>

#include "ui/widgets/text_convert.h"

namespace quorvex {

RowListModel::RowListModel(const RowList& rows, QObject* parent)
    : QAbstractListModel(parent), rows_(rows) {}

void RowListModel::Refresh() {
  beginResetModel();
  // A view counts rows in int.
  count_ = static_cast<int>(std::min<size_t>(rows_.size(), std::numeric_limits<int>::max()));
  endResetModel();
}

int RowListModel::rowCount(const QModelIndex& parent) const {
  // A list has no children: only the root index has rows.
  return parent.isValid() ? 0 : count_;
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  // Rows at or past count_, which only Refresh sets, are not read, so rows added since the last
  // Refresh stay hidden.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_) return {};
  return ToQString(rows_[static_cast<size_t>(index.row())]);
}

RowListView::RowListView(const RowList& rows, QWidget* parent)
    : QTableView(parent), model_(new RowListModel(rows, this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the list (the arrows move between rows): otherwise the window's buttons cannot be
  // reached by keyboard once the focus is in a list.
  setTabKeyNavigation(false);
  setShowGrid(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Every row one line high: the view never measures rows it does not show.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The 2 extra pixels give each line a little room beyond the font's line spacing.
  verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 2);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RowListView::FitColumn);
}

void RowListView::Refresh() {
  model_->Refresh();
  // The new rows may be narrower than the old ones, so the remembered width starts over.
  widest_ = 0;
  scrollToTop();
  FitColumn();
}

void RowListView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  FitColumn();
}

void RowListView::FitColumn() {
  // rowAt gives -1 on an empty model, hence the clamp to 0.
  const int first = std::max(rowAt(0), 0);
  int last = rowAt(viewport()->height() - 1);
  // When the viewport reaches past the last row, rowAt at the bottom gives -1. This bound assumes
  // rows at least one pixel high, and the loop also stops at rowCount.
  if (last < 0) last = std::min(model_->rowCount() - 1, first + viewport()->height());
  const QFontMetrics metrics = fontMetrics();
  for (int row = first; row <= last && row < model_->rowCount(); ++row) {
    const QString text = model_->data(model_->index(row), Qt::DisplayRole).toString();
    // The 8 pixels are a margin. widest_ only grows until the next Refresh, so the column never
    // narrows while scrolling.
    widest_ = std::max(widest_, metrics.horizontalAdvance(text) + 8);
  }
  // The column is never narrower than the viewport, so a selected row reaches across the whole
  // visible width.
  const int width = std::max(widest_, viewport()->width());
  // Setting the width only when it changes avoids a relayout on every scroll step.
  if (columnWidth(0) != width) setColumnWidth(0, width);
}

}  // namespace quorvex
