/*
 * Measures the contrast between two colours with the sRGB relative-luminance formula. ReadableOn
 * moves a text colour's lightness in twenty steps until it reaches kReadableContrast against a
 * background.
 */
#include "ui/widgets/contrast.h"

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

double Linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The 0.05 term keeps the ratio finite. Black on white gives 1.05 / 0.05 = 21, and a colour on
  // itself gives 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& background, const QColor& preferred) {
  if (ContrastRatio(background, preferred) >= kReadableContrast) return preferred;
  // Move away from the background's lightness: lighter text on dark backs, darker on light.
  const bool lighter = ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
  const QColor hsl = preferred.toHsl();
  for (int step = 1; step <= 20; ++step) {
    // Lightness moves a twentieth of the way per step. From 0.4 toward white, step 1 gives 0.43
    // and step 20 gives 1.0; toward black, step 20 reaches 0.
    const double lightness = lighter ? hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / 20.0
                                     : hsl.lightnessF() * (20 - step) / 20.0;
    const QColor candidate =
        QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness));
    if (ContrastRatio(background, candidate) >= kReadableContrast) return candidate.toRgb();
  }
  return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace quorvex
