/*
 * Tests the generic loader and saver for field tables over the Probe record. Saving writes one CR
 * LF line per row, in table order. Loading reads each line by its row's kind: a flag is on for "1"
 * but off for "true" or " 1"; an index takes an exact in-range number, and anything else becomes
 * the last position; text is kept as typed; a colour must be plain decimal digits within 32 bits.
 * With ShortFile::kMissingLinesEmpty, kLenientFields reads missing lines as empty, while
 * kProbeFields with ShortFile::kUnreadable refuses a short file. A refusal leaves the record
 * untouched.
 */
#include "settings/setting_fields.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/probe_record.h"
#include "support/temp_dir.h"

namespace quorvex {
namespace {

using testing_support::kProbeFields;
using testing_support::Probe;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The same record without its colour, for files whose missing lines read as empty.
constexpr std::array<SettingField<Probe>, 3> kLenientFields = {{
    FlagField(&Probe::shown, "shown"),
    IndexField(&Probe::shape, 3, "shape"),
    TextField(&Probe::label, "label"),
}};

// Every field differs from Probe's defaults, so a loader that touched, reset or
// default-constructed the record shows up. Tint 7 and hidden true also mark the two members that
// kLenientFields has no rows for.
const Probe kStart{.shown = false, .shape = -9, .label = "before", .tint = 7, .hidden = true};

// Writes the bytes to a fresh file and loads them over a copy of kStart. Gives nullopt when the
// loader refuses, and a refusal must also leave the copy equal to kStart.
std::optional<Probe> Load(std::string_view bytes, std::span<const SettingField<Probe>> fields,
                          ShortFile short_file) {
  TempDir dir;
  WriteBytes(dir.File("probe.ini"), bytes);
  Probe probe = kStart;
  if (!LoadSettingFields<Probe>(dir.File("probe.ini"), fields, short_file, probe)) {
    // A refused file leaves the record as it was.
    EXPECT_EQ(probe, kStart);
    return std::nullopt;
  }
  return probe;
}

TEST(SettingFields, SavesOneLinePerRowAndReadsItBack) {
  TempDir dir;
  const Probe edited{
      .shown = false, .shape = 2, .label = " x ", .tint = 4294967295, .hidden = true};
  SaveSettingFields<Probe>(dir.File("probe.ini"), kProbeFields, edited);
  // The row with no name (hidden) is saved like the others. The tint 4294967295, the largest
  // 32-bit value, is written in full decimal.
  EXPECT_EQ(ReadBytes(dir.File("probe.ini")), "0\r\n2\r\n x \r\n4294967295\r\n1\r\n");
  Probe loaded;
  ASSERT_TRUE(LoadSettingFields<Probe>(dir.File("probe.ini"), kProbeFields, ShortFile::kUnreadable,
                                       loaded));
  EXPECT_EQ(loaded, edited);

  SaveSettingFields<Probe>(dir.File("defaults.ini"), kProbeFields, Probe{});
  EXPECT_EQ(ReadBytes(dir.File("defaults.ini")), "1\r\n1\r\n= \r\n255\r\n0\r\n");
}

TEST(SettingFields, SavesAnIndexOutOfRangeAsTheLastPosition) {
  TempDir dir;
  // With three positions the last is 2, so below-zero, one-past-the-end and far-out values all
  // save as 2. The other two lines are Probe's defaults.
  for (const int shape : {-1, 3, 1000}) {
    SaveSettingFields<Probe>(dir.File("probe.ini"), kLenientFields, Probe{.shape = shape});
    EXPECT_EQ(ReadBytes(dir.File("probe.ini")), "1\r\n2\r\n= \r\n") << shape;
  }
}

struct LoadRow {
  const char* name;
  std::string_view bytes;
  bool lenient;  // kLenientFields with missing lines empty, else kProbeFields all required
  std::optional<Probe> expected;
};

// In lenient rows tint stays 7 and hidden stays true, since kLenientFields never reads them. For
// example, "1\r\n" gives shown true, then an empty shape line and hence shape 2, then an empty
// label.
const LoadRow kLoads[] = {
    {"OnlyOneMeansOn", "true\r\n0\r\nt\r\n", true,
     Probe{.shown = false, .shape = 0, .label = "t", .tint = 7, .hidden = true}},
    {"BlankBeforeOneIsOff", " 1\r\n1\r\n\r\n", true,
     Probe{.shown = false, .shape = 1, .label = "", .tint = 7, .hidden = true}},
    {"IndexByExactNumberOnly", "1\r\n01\r\nt\r\n", true,
     Probe{.shown = true, .shape = 2, .label = "t", .tint = 7, .hidden = true}},
    {"IndexOutOfRangeIsTheLast", "1\r\n-1\r\nt\r\n", true,
     Probe{.shown = true, .shape = 2, .label = "t", .tint = 7, .hidden = true}},
    {"TextKeepsItsBlanks", "1\r\n0\r\n  a b  \r\n", true,
     Probe{.shown = true, .shape = 0, .label = "  a b  ", .tint = 7, .hidden = true}},
    {"ShortFileReadsMissingLinesAsEmpty", "1\r\n", true,
     Probe{.shown = true, .shape = 2, .label = "", .tint = 7, .hidden = true}},
    {"EmptyFileReadsAllEmpty", "", true,
     Probe{.shown = false, .shape = 2, .label = "", .tint = 7, .hidden = true}},
    {"LinesAfterTheTableIgnored", "0\r\n1\r\nt\r\nmore\r\n", true,
     Probe{.shown = false, .shape = 1, .label = "t", .tint = 7, .hidden = true}},
    {"AllLinesRead", "0\r\n2\r\nt\r\n16777215\r\n1\r\n", false,
     Probe{.shown = false, .shape = 2, .label = "t", .tint = 16777215, .hidden = true}},
    {"ShortFileRefusedWhenAllRequired", "0\r\n2\r\nt\r\n16777215\r\n", false, std::nullopt},
    {"NegativeColourRefused", "0\r\n2\r\nt\r\n-1\r\n1\r\n", false, std::nullopt},
    {"ColourPastThirtyTwoBitsRefused", "0\r\n2\r\nt\r\n4294967296\r\n1\r\n", false, std::nullopt},
    {"ColourWithTailRefused", "0\r\n2\r\nt\r\n12a\r\n1\r\n", false, std::nullopt},
    {"ColourWithPlusRefused", "0\r\n2\r\nt\r\n+12\r\n1\r\n", false, std::nullopt},
    {"EmptyColourRefused", "0\r\n2\r\nt\r\n\r\n1\r\n", false, std::nullopt},
};

class SettingFieldsLoad : public ::testing::TestWithParam<LoadRow> {};

TEST_P(SettingFieldsLoad, ReadsEachLineByItsKind) {
  const LoadRow& row = GetParam();
  const std::optional<Probe> loaded =
      row.lenient ? Load(row.bytes, kLenientFields, ShortFile::kMissingLinesEmpty)
                  : Load(row.bytes, kProbeFields, ShortFile::kUnreadable);
  EXPECT_EQ(loaded, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingFieldsLoad, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

// Even the mode that reads missing lines as empty refuses a file that does not exist. It does not
// load an all-empty record as EmptyFileReadsAllEmpty does.
TEST(SettingFields, MissingFileIsRefused) {
  TempDir dir;
  Probe probe = kStart;
  EXPECT_FALSE(LoadSettingFields<Probe>(dir.File("missing.ini"), kLenientFields,
                                        ShortFile::kMissingLinesEmpty, probe));
  EXPECT_EQ(probe, kStart);
}

}  // namespace
}  // namespace quorvex
