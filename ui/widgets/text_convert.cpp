/*
 * Converts between the core's Windows-1252 strings and Qt's Unicode text by way of UTF-8, and
 * normalises typographic input through the same UTF-8 route.
 */
#include "ui/widgets/text_convert.h"

#include "common/cp1252.h"
#include "common/typographic_input.h"

namespace quorvex {

QString ToQString(std::string_view cp1252) {
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString NormalizedInput(const QString& text) {
  const std::string utf8 = NormalizeTypography(text.toStdString());
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace quorvex
