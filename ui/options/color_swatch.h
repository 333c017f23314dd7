#pragma once

#include <QColor>
#include <QPushButton>
#include <cstdint>

namespace quorvex {

// A button that shows a colour (0x00BBGGRR, red in the low byte) and holds it for read-back.
class ColorSwatch : public QPushButton {
  Q_OBJECT

 public:
  explicit ColorSwatch(QWidget* parent = nullptr);

  uint32_t Color() const { return color_; }
  void SetColor(uint32_t color);

 private:
  uint32_t color_ = 0;
};

// The colour as a setting (ToQColor in chart_painter.h goes the other way).
uint32_t FromQColor(const QColor& color);

}  // namespace quorvex
