/*
 * Converts single setting values to and from their file lines, one overload per field kind.
 * LoadSettingFields and SettingLines pick the overload by visiting the member pointer's type.
 */
#include "settings/setting_fields.h"

#include <charconv>

namespace quorvex {

// With 5 positions, 2 stays 2, while 7 or -1 both become 4.
int NormalIndex(int index, int positions) {
  return index >= 0 && index < positions ? index : positions - 1;
}

bool ValueFromLine(const std::string& line, int /*positions*/, bool& flag) {
  flag = line == "1";
  return true;
}

// The loop stops one short because the last position is already the fallback: with 5 positions,
// "2" gives 2, and "4", "7" or "" all give 4.
bool ValueFromLine(const std::string& line, int positions, int& index) {
  // Only the exact numbers count: " 1", "01" or "+1" are unknown, hence the last position.
  index = positions - 1;
  for (int position = 0; position < positions - 1; ++position) {
    if (line == std::to_string(position)) index = position;
  }
  return true;
}

bool ValueFromLine(const std::string& line, int /*positions*/, std::string& text) {
  text = line;
  return true;
}

bool ValueFromLine(const std::string& line, int /*positions*/, uint32_t& color) {
  // from_chars alone would take a leading minus.
  if (line.empty() || line.front() < '0' || line.front() > '9') return false;
  uint32_t read = 0;
  const char* end = line.data() + line.size();
  const auto [ptr, ec] = std::from_chars(line.data(), end, read);
  // Trailing text such as "12a" stops the parse short of end, and a number above 4294967295 sets
  // an error; either one fails the whole record load.
  if (ec != std::errc() || ptr != end) return false;
  color = read;
  return true;
}

std::string LineOfValue(bool flag, int /*positions*/) { return flag ? "1" : "0"; }

std::string LineOfValue(int index, int positions) {
  return std::to_string(NormalIndex(index, positions));
}

std::string LineOfValue(const std::string& text, int /*positions*/) { return text; }

std::string LineOfValue(uint32_t color, int /*positions*/) { return std::to_string(color); }

}  // namespace quorvex
