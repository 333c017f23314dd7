/*
 * Table-driven tests of NormalizeTypography and FirstUnreadableCharacter. Each row of a case table
 * is one named case, and the instantiation turns the row's name into the test's name. Each test
 * compares the function's result for the row's input with the row's expected value.
 * NormalizeTypography must map typographic signs, spaces and full-width forms to the ASCII the
 * calculator reads, and leave names, tabs and ill-formed bytes as given. FirstUnreadableCharacter
 * must report the first character that stays unreadable, or nothing.
 */
#include "common/typographic_input.h"

#include <optional>
#include <string>

#include "gtest/gtest.h"

namespace quorvex {
namespace {

struct NormalizeCase {
  const char* name;
  // Taken as raw bytes, so the rows can also hold byte sequences that are not valid UTF-8.
  std::string given;  // UTF-8
  std::string read;   // what the calculator reads, UTF-8
};

// \u escapes keep the invisible spaces visible here; the file is UTF-8 either way.
const NormalizeCase kNormalizeCases[] = {
    {"Times", "2\u00D73", "2*3"},
    {"MiddleDot", "2\u00B73", "2*3"},
    {"DotOperator", "2\u22C53", "2*3"},
    {"BulletOperator", "2\u22193", "2*3"},
    {"Division", "6\u00F72", "6/2"},
    {"DivisionSlash", "6\u22152", "6/2"},
    {"MinusSign", "5\u22122", "5-2"},
    {"EnDash", "5\u20132", "5-2"},
    {"SignedByMinusSign", "\u22125", "-5"},
    {"Pi", "2*\u03C0", "2*pi"},
    {"PiAfterANumber", "2\u03C0", "2pi"},
    {"NoBreakSpace", "1\u00A0000", "1 000"},
    {"ThinSpace", "1\u2009000", "1 000"},
    {"NarrowNoBreakSpace", "1\u202F000", "1 000"},
    {"IdeographicSpace", "1\u30002", "1 2"},
    {"FullWidthDigits", "\uFF11\uFF12\uFF13", "123"},
    {"FullWidthOperators",
     "\uFF08\uFF11\uFF0B\uFF12\uFF09\uFF0A\uFF13\uFF0F\uFF14\uFF0D\uFF15\uFF3E\uFF12",
     "(1+2)*3/4-5^2"},
    {"FullWidthCallAndComma", "log\uFF3B8\uFF1B2\uFF3D\uFF0C5", "log[8;2],5"},
    {"FullWidthTilde", "\uFF5E", "~"},
    // Characters Windows-1252 holds, which the calculator reads as names, stay as they are.
    {"AccentedName", "caf\u00E9", "caf\u00E9"},
    {"EmDashIsNoMinus", "5\u20142", "5\u20142"},
    {"TabStays", "2\t3", "2\t3"},
    {"MalformedByteStays",
     "2\xFF"
     "3",
     "2\xFF"
     "3"},
    {"TruncatedSequenceStays", "2\xE2\x88", "2\xE2\x88"},
    {"Ascii", "sqrt[16]+{1.5E-3}", "sqrt[16]+{1.5E-3}"},
};

class NormalizeTypographyTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTypographyTest, ReadsAsAscii) {
  EXPECT_EQ(NormalizeTypography(GetParam().given), GetParam().read);
}

// The lambda uses each row's name as the test name, so every name in the table must be unique and
// usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(Table, NormalizeTypographyTest, ::testing::ValuesIn(kNormalizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
  const char* name;
  std::string given;
  // Counted in characters of the text as given, from 1. In "2×π√" the root sign is at column 4,
  // even though normalizing would turn π into the two letters "pi".
  std::optional<size_t> column;  // nullopt: every character is readable
  // The MalformedByte row expects 0, since no code point decodes there. The readable rows leave it
  // at this default.
  char32_t code_point = 0;
};

const UnreadableCase kUnreadableCases[] = {
    {"SquareRootSign", "\u221A2", 1, 0x221A},
    {"ColumnOfTheTextAsGiven", "2\u00D7\u03C0\u221A", 4, 0x221A},
    {"Emoji", "1+\U0001F600", 3, 0x1F600},
    {"ControlCharacter", "1+\x1B[A", 3, 0x1B},
    {"MalformedByte",
     "a\xFF"
     "b",
     2, 0},
    {"Readable", "caf\u00E9+2\u2014\u20AC?\t", std::nullopt},
    {"OnlyTypography", "2\u00D73\u22121", std::nullopt},
};

class FirstUnreadableTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(FirstUnreadableTest, NamesTheCharacterAndItsColumn) {
  const std::optional<UnreadableCharacter> found = FirstUnreadableCharacter(GetParam().given);
  // Asserting first stops the test before `column` is dereferenced when only one side has a value.
  ASSERT_EQ(found.has_value(), GetParam().column.has_value());
  if (!found) return;
  EXPECT_EQ(found->column, *GetParam().column);
  EXPECT_EQ(found->code_point, GetParam().code_point);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstUnreadableTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
