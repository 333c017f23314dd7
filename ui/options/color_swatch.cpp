/*
 * Shows a stored colour setting on a button, as its background and as a spoken description, and
 * converts a QColor back into that setting form.
 */
#include "ui/options/color_swatch.h"

#include <QColor>

#include "ui/graph/chart_painter.h"

namespace quorvex {

ColorSwatch::ColorSwatch(QWidget* parent) : QPushButton(parent) { SetColor(0); }

void ColorSwatch::SetColor(uint32_t color) {
  color_ = color;
  const QColor shown = ToQColor(color);
  setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }")
                    .arg(shown.name()));
  // A reader cannot see the swatch: it says the colour.
  setAccessibleDescription(QStringLiteral("Colour %1 (red %2, green %3, blue %4)")
                               .arg(shown.name().toUpper())
                               .arg(shown.red())
                               .arg(shown.green())
                               .arg(shown.blue()));
}

// Packs red into the low byte, green into the next and blue into the third, and drops alpha: red
// 255, green 128, blue 0 gives 0x000080FF.
uint32_t FromQColor(const QColor& color) {
  return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
         (static_cast<uint32_t>(color.blue()) << 16);
}

}  // namespace quorvex
