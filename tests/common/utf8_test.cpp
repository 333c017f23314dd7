/*
 * Table-driven tests of DecodeUtf8At at offset 0. Each row gives the bytes, the expected code
 * point (nullopt when the sequence is rejected) and the number of bytes consumed. Overlong forms,
 * surrogates and values past the Unicode maximum consume one byte. A sequence cut short by the end
 * of the text or by an ASCII byte consumes the bytes read before the break.
 */
#include "common/utf8.h"

#include <optional>
#include <string>

#include "gtest/gtest.h"

namespace quorvex {
namespace {

struct DecodeCase {
  const char* name;
  std::string text;
  std::optional<char32_t> code_point;
  size_t length;
};

// The length of a malformed sequence decides where its readers resume.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "a", U'a', 1},
    {"TwoBytes", "\xC3\xA9", 0xE9, 2},
    {"ThreeBytes", "\xE2\x82\xAC", 0x20AC, 3},
    {"FourBytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    {"LoneContinuation", "\x80", std::nullopt, 1},
    {"OverlongTwoBytes", "\xC0\xAF", std::nullopt, 1},
    {"OverlongThreeBytes", "\xE0\x80\xAF", std::nullopt, 1},
    {"Surrogate", "\xED\xA0\x80", std::nullopt, 1},
    {"BeyondUnicode", "\xF4\x90\x80\x80", std::nullopt, 1},
    {"TruncatedAtEnd", "\xE2\x82", std::nullopt, 2},
    {"BrokenByAscii",
     "\xF0\x9F\x98"
     "a",
     std::nullopt, 3},
};

class DecodeUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, ReadsOneCharacter) {
  const Utf8Character decoded = DecodeUtf8At(GetParam().text, 0);
  EXPECT_EQ(decoded.code_point, GetParam().code_point);
  // Checked on rejected rows too, because a reader resumes after this many bytes.
  EXPECT_EQ(decoded.length, GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeUtf8Test, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
