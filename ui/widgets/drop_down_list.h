#pragma once

#include <QComboBox>

namespace quorvex {

// A combo box without free text that a screen reader names by its label (its accessible name)
// and whose choice it reads as the value. On Linux Qt names a combo box by its choice alone, so
// "Decimal" would be read without what it chooses.
class DropDownList : public QComboBox {
  Q_OBJECT

 public:
  explicit DropDownList(QWidget* parent = nullptr);
};

}  // namespace quorvex
