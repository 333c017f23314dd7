#pragma once

#include <QListWidget>

namespace quorvex {

// A list that tells assistive technology of a new current item only while the list holds the
// focus. The standard list reports each new current item as focused, also one set from
// elsewhere (an item appended while the keys stay in the input, or in a hidden window), so a
// reader would follow a focus the keys never took.
class FocusTrueList : public QListWidget {
  Q_OBJECT

 public:
  explicit FocusTrueList(QWidget* parent = nullptr) : QListWidget(parent) {}

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

}  // namespace quorvex
