// A settings record declared once: a table of its fields, one row per line of its file, from
// which the record is loaded and saved here and shown and read back by the options dialogs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/line_file.h"
#include "settings/data_files.h"

namespace quorvex {

// How a line is read, written and shown. A flag is on only for "1" and shows as a check box; an
// index is a list position written as its number, shown as a combo box; a text is the line whole
// in an edit box; a colour is a whole number from 0 to 4294967295 shown as a colour swatch.
enum class FieldKind { kFlag, kIndex, kText, kColor };

template <class Record>
struct SettingField {
  // The alternatives stand in FieldKind's order.
  using Member =
      std::variant<bool Record::*, int Record::*, std::string Record::*, uint32_t Record::*>;

  Member member;
  // The objectName of the dialog control the field maps to; nullptr when no dialog shows it.
  const char* control;
  // An index reads "0" to "positions - 1"; any other line, and any position out of that range
  // when saved, stands for the last position.
  int positions = 0;

  constexpr FieldKind kind() const { return static_cast<FieldKind>(member.index()); }
};

template <class Record>
constexpr SettingField<Record> FlagField(bool Record::*member, const char* control) {
  return {member, control};
}
template <class Record>
constexpr SettingField<Record> IndexField(int Record::*member, int positions, const char* control) {
  return {member, control, positions};
}
template <class Record>
constexpr SettingField<Record> TextField(std::string Record::*member, const char* control) {
  return {member, control};
}
template <class Record>
constexpr SettingField<Record> ColorField(uint32_t Record::*member, const char* control) {
  return {member, control};
}

// What a file shorter than the table means: its missing lines read as empty ones, or the whole
// file is unreadable.
enum class ShortFile { kMissingLinesEmpty, kUnreadable };

// A position in range stays; any other is the last position.
int NormalIndex(int index, int positions);

// One value from its line and back; out of line, so that a record is only ever touched through a
// reference to a member it has. A value that cannot be read (a colour that is not one) is false.
bool ValueFromLine(const std::string& line, int positions, bool& flag);
bool ValueFromLine(const std::string& line, int positions, int& index);
bool ValueFromLine(const std::string& line, int positions, std::string& text);
bool ValueFromLine(const std::string& line, int positions, uint32_t& color);
std::string LineOfValue(bool flag, int positions);
std::string LineOfValue(int index, int positions);
std::string LineOfValue(const std::string& text, int positions);
std::string LineOfValue(uint32_t color, int positions);

// Reads one line per field. False, and record untouched, when the file cannot be opened, or is
// short under ShortFile::kUnreadable, or holds a value that cannot be read: a record is never
// half applied. Lines after the table's are never read.
template <class Record>
bool LoadSettingFields(const std::filesystem::path& file,
                       std::span<const SettingField<Record>> fields, ShortFile short_file,
                       Record& record) {
  const std::optional<std::vector<std::string>> lines =
      ReadLineFileHead(file, fields.size(), kMaxSettingLineLength);
  if (!lines) return false;
  if (short_file == ShortFile::kUnreadable && lines->size() < fields.size()) return false;
  Record loaded = record;
  const std::string missing;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& line = i < lines->size() ? (*lines)[i] : missing;
    const SettingField<Record>& field = fields[i];
    const bool read = std::visit(
        [&](auto member) { return ValueFromLine(line, field.positions, loaded.*member); },
        field.member);
    if (!read) return false;
  }
  record = std::move(loaded);
  return true;
}

// The record's lines in file order.
template <class Record>
std::vector<std::string> SettingLines(std::span<const SettingField<Record>> fields,
                                      const Record& record) {
  std::vector<std::string> lines;
  lines.reserve(fields.size());
  for (const SettingField<Record>& field : fields) {
    lines.push_back(std::visit(
        [&](auto member) { return LineOfValue(record.*member, field.positions); }, field.member));
  }
  return lines;
}

// Throws FileWriteError when the file cannot be replaced.
template <class Record>
void SaveSettingFields(const std::filesystem::path& file,
                       std::span<const SettingField<Record>> fields, const Record& record) {
  WriteLineFile(file, SettingLines(fields, record));
}

}  // namespace quorvex
