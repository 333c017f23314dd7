#include "ui/widgets/focus_true_list.h"

namespace quorvex {

void FocusTrueList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus()) {
    QListWidget::currentChanged(current, previous);
    return;
  }
  // The item view's own work without the list view's focus report.
  QAbstractItemView::currentChanged(current, previous);
}

}  // namespace quorvex
