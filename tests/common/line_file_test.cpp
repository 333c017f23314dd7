/*
 * Checks how line files are split into lines and how they are written back, using table-driven
 * cases that each get a fresh temporary folder. The whole read and the bounded streaming read are
 * run on the same bytes and must agree, and the bounded read is also checked against its line cap,
 * length cap, empty-line skipping and "more" flag. Writes must end every line with CRLF, keep the
 * old file's permissions and leave no temporary file behind. Failing writes must throw a
 * FileWriteError whose kind and text name the file and the step that failed.
 */
#include "common/line_file.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/messages.h"
#include "gtest/gtest.h"
#include "support/temp_dir.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Names in the folder other than `keep`: leftover temporary files.
std::vector<std::string> OtherFiles(const fs::path& folder, const std::string& keep) {
  // Left unsorted, because callers only test whether the result is empty.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
  }
  return names;
}

// One read case: the exact bytes on disk and the lines both readers must return for them.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// A line ends at LF, at CR, or at CRLF taken as a single end. Example "a\n\rb": LF ends "a", then
// the lone CR ends an empty line, giving {"a", "", "b"}. A final end adds no line, so "a\r\r\n"
// gives {"a", ""}.
const ReadCase kReadCases[] = {
    {"EmptyFileHasNoLines", "", {}},
    {"LineWithoutEnd", "a", {"a"}},
    {"FinalCrLfAddsNoLine", "a\r\n", {"a"}},
    {"CrLfLines", "a\r\nb\r\n", {"a", "b"}},
    {"LfLines", "a\nb", {"a", "b"}},
    {"LoneCrLines", "a\rb\r", {"a", "b"}},
    {"OnlyALineEnd", "\r\n", {""}},
    {"EmptyLineInside", "a\r\n\r\nb", {"a", "", "b"}},
    {"LfThenCrAreTwoEnds", "a\n\rb", {"a", "", "b"}},
    {"CrThenCrLf", "a\r\r\n", {"a", ""}},
    {"MixedEnds", "1\r\n2\n3\r4", {"1", "2", "3", "4"}},
    {"BytesKept", std::string("\xE9\x92\0x", 4), {std::string("\xE9\x92\0x", 4)}},
    {"BlanksKept", " a \r\n\t", {" a ", "\t"}},
    // The bounded read streams 64 KiB at a time: line ends across the seams of its reads.
    {"CrLfSplitAcrossReads", std::string(65535, 'a') + "\r\nb", {std::string(65535, 'a'), "b"}},
    {"LoneCrEndsAReadThenLine",
     std::string(65535, 'a') + "\rb\r\n",
     {std::string(65535, 'a'), "b"}},
    {"LineLongerThanARead", std::string(200000, 'l') + "\nx", {std::string(200000, 'l'), "x"}},
};

class ReadLineFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLineFileTest, SplitsLines) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, GetParam().bytes);
  // Nullopt here would mean the file was treated as unreadable, so the comparison that follows is
  // skipped.
  const auto lines = ReadLineFile(file);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, GetParam().lines);
  // Without limits the streaming read splits the same way.
  const auto bounded = ReadLineFileBounded(file, {});
  // Passing default limits is expected to keep every line, so its lines must equal the whole
  // read's.
  ASSERT_TRUE(bounded.has_value());
  EXPECT_EQ(bounded->lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadLineFileTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoundedCase {
  const char* name;
  std::string bytes;
  LineReadLimits limits;
  std::vector<std::string> lines;
  // Number of lines dropped for exceeding max_line_length.
  size_t too_long;
  // Whether a line that could have been kept was left after the cap was reached.
  bool more;
};

// Builds the limits positionally so that each table row fits on one line.
LineReadLimits Limits(size_t max_lines, size_t max_line_length, bool skip_empty, bool note_more) {
  LineReadLimits limits;
  limits.max_lines = max_lines;
  limits.max_line_length = max_line_length;
  limits.skip_empty = skip_empty;
  limits.note_more = note_more;
  return limits;
}

// Stands for "no limit" on a line count or a line length.
constexpr size_t kAny = SIZE_MAX;

// SkippedLinesDoNotFillTheCap traced: the empty lines are skipped, "a" is kept, "long" (4 > 3) is
// dropped and counted, and "b" fills the cap of 2. "c" still follows, so more is true. In
// CapFilledExactlyIsNoMore only a skipped empty line follows "b", so more stays false.
const BoundedCase kBoundedCases[] = {
    {"HeadStopsAtItsLines",
     "a\r\nb\r\nc\r\nd",
     Limits(2, kAny, false, false),
     {"a", "b"},
     0,
     false},
    {"HeadOfAShortFileIsAllOfIt", "a\r\n", Limits(7, kAny, false, false), {"a"}, 0, false},
    {"HeadKeepsEmptyLines", "\r\n\r\nx", Limits(2, kAny, false, false), {"", ""}, 0, false},
    {"NoLinesWantedStillReadsTheFile", "a\r\n", Limits(0, kAny, false, false), {}, 0, false},
    {"MoreNoted", "a\nb\nc\nd\n", Limits(2, kAny, false, true), {"a", "b"}, 0, true},
    {"CapFilledExactlyIsNoMore", "a\nb\n\n", Limits(2, kAny, true, true), {"a", "b"}, 0, false},
    {"LineAtTheLengthKept", "abc\r\n", Limits(kAny, 3, false, false), {"abc"}, 0, false},
    {"LongerLinesSkippedAndCounted",
     "ab\r\nabcd\r\nabc",
     Limits(kAny, 3, false, false),
     {"ab", "abc"},
     1,
     false},
    {"LongLineOverManyReadsSkipped",
     std::string(300000, 'x') + "\r\nok",
     Limits(kAny, 65536, false, false),
     {"ok"},
     1,
     false},
    {"LongFinalLineWithoutEndSkipped",
     "ok\n" + std::string(70000, 'x'),
     Limits(kAny, 65536, false, true),
     {"ok"},
     1,
     false},
    {"SkippedLinesDoNotFillTheCap",
     "\n\na\n\nlong\nb\nc\n\nd",
     Limits(2, 3, true, true),
     {"a", "b"},
     1,
     true},
};

// Makes gtest print the row name instead of the raw struct bytes.
void PrintTo(const BoundedCase& row, std::ostream* out) { *out << row.name; }

class ReadLineFileBoundedTest : public ::testing::TestWithParam<BoundedCase> {};

TEST_P(ReadLineFileBoundedTest, KeepsWhatTheLimitsAllow) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, GetParam().bytes);
  const auto read = ReadLineFileBounded(file, GetParam().limits);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines, GetParam().lines);
  EXPECT_EQ(read->too_long, GetParam().too_long);
  EXPECT_EQ(read->more, GetParam().more);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadLineFileBoundedTest, ::testing::ValuesIn(kBoundedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a message about a cut read can say: how far the kept lines went, of how much.
TEST(ReadLineFileBounded, SaysHowFarTheKeptLinesWent) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, "a\r\n\r\nb\r\nc\r\nd\r\n");
  // Two lines at most, empty lines skipped, and a note when more lines follow.
  const auto read = ReadLineFileBounded(file, Limits(2, kAny, true, true));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(read->more);
  // Byte offsets: "a\r\n" ends at 3, the empty line at 5 and "b\r\n" at 8, where the second kept
  // line closes.
  EXPECT_EQ(read->bytes_read, 8u);
  // The three-byte lines "c" and "d" bring the full size to 14.
  EXPECT_EQ(read->file_size, 14u);
}

// The head read refuses what the whole read refuses, even when no line is wanted.
TEST(ReadLineFileHead, RefusesWhatReadLineFileRefuses) {
  TempDir dir;
  const fs::path big = dir.path() / "big.ini";
  WriteBytes(big, "1\r\n");
  fs::resize_file(big, kMaxLineFileSize + 1);
  const fs::path fifo = dir.path() / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Covers a missing file, a folder, a file one byte over the size limit and a FIFO. Each must
  // give nullopt with 0 wanted lines and with 7, so the refusal comes before any line is read.
  for (const fs::path& path : {dir.path() / "missing.ini", dir.path(), big, fifo}) {
    for (const size_t lines : {size_t{0}, size_t{7}}) {
      EXPECT_FALSE(ReadLineFileHead(path, lines).has_value()) << path << " " << lines;
    }
  }
}

TEST(ReadLineFileFailure, MissingFileIsNullopt) {
  TempDir dir;
  EXPECT_FALSE(ReadLineFile(dir.path() / "missing.ini").has_value());
}

TEST(ReadLineFileFailure, DirectoryIsNullopt) {
  TempDir dir;
  EXPECT_FALSE(ReadLineFile(dir.path()).has_value());
}

// One write case: the lines passed in and the exact bytes expected on disk.
struct WriteCase {
  const char* name;
  std::vector<std::string> lines;
  std::string bytes;
};

// An empty line still gets its CRLF, so {"", "x", ""} takes three line ends.
const WriteCase kWriteCases[] = {
    {"NoLinesEmptyFile", {}, ""},
    {"EveryLineEndsWithCrLf", {"a", "b"}, "a\r\nb\r\n"},
    {"EmptyLinesKept", {"", "x", ""}, "\r\nx\r\n\r\n"},
    {"BytesKept", {std::string("\xE9\0", 2)}, std::string("\xE9\0\r\n", 4)},
};

class WriteLineFileTest : public ::testing::TestWithParam<WriteCase> {};

// The file is read back to check that writing and reading round-trip, and the folder is checked so
// that no temporary file is left.
TEST_P(WriteLineFileTest, WritesCrLfAndReadsBack) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteLineFile(file, GetParam().lines);
  EXPECT_EQ(ReadBytes(file), GetParam().bytes);
  EXPECT_EQ(ReadLineFile(file), GetParam().lines);
  EXPECT_TRUE(OtherFiles(dir.path(), "data.ini").empty());
}

INSTANTIATE_TEST_SUITE_P(Table, WriteLineFileTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The old file is longer than the new one, so any leftover tail would show in the bytes.
TEST(WriteLineFileReplace, ReplacesWholeFileAndKeepsPermissions) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, "old line 1\r\nold line 2\r\nold line 3\r\n");
  ::chmod(file.c_str(), 0640);
  WriteLineFile(file, {"new"});
  EXPECT_EQ(ReadBytes(file), "new\r\n");
  struct stat status;
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // Masking with 0777 drops the file-type bits, so only the permission bits are compared.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_TRUE(OtherFiles(dir.path(), "data.ini").empty());
}

// Expects WriteLineFile to throw a FileWriteError that names the file and says what failed.
void ExpectWriteError(const fs::path& file, const std::vector<std::string>& lines,
                      MessageKind detail, const std::string& detail_text) {
  // A write that does not throw fails the test through FAIL(), which also keeps the catch from
  // running.
  try {
    WriteLineFile(file, lines);
    FAIL() << "no error for " << file;
  } catch (const FileWriteError& error) {
    EXPECT_EQ(error.detail_kind(), detail) << error.what();
    // rfind with position 0 is a prefix test. The trailing ": " requires a system reason after the
    // detail text.
    EXPECT_EQ(std::string(error.what())
                  .rfind("Could not write '" + file.string() + "': " + detail_text + ": ", 0),
              0u)
        << error.what();
  }
}

TEST(WriteLineFileFailure, MissingFolder) {
  TempDir dir;
  // The temporary file is created in the target's folder, so a missing folder fails before
  // anything is written.
  ExpectWriteError(dir.path() / "no-such-folder" / "data.ini", {"x"},
                   MessageKind::kWriteNoTemporary, "cannot create a temporary file");
}

TEST(WriteLineFileFailure, RenameOverDirectoryLeavesNoTempFile) {
  TempDir dir;
  const fs::path target = dir.path() / "data.ini";
  fs::create_directory(target);
  WriteBytes(target / "inside", "kept");
  // Renaming a file over a non-empty folder fails, and the folder and its contents must be left
  // untouched.
  ExpectWriteError(target, {"x"}, MessageKind::kWriteRenameFailed, "rename failed");
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(ReadBytes(target / "inside"), "kept");
  EXPECT_TRUE(OtherFiles(dir.path(), "data.ini").empty());
}

// A writable file in a read-only folder is rewritten in place (line_file_safety_test); one that
// is read-only itself cannot be saved at all.
TEST(WriteLineFileFailure, ReadOnlyFolderAndFileKeepOldFile) {
  // Root ignores permission bits, so the refusal this test needs would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, "old\r\n");
  ::chmod(file.c_str(), 0444);
  ::chmod(dir.path().c_str(), 0555);
  // Not even in place: the file itself takes no writes.
  ExpectWriteError(file, {"new"}, MessageKind::kWriteNoTemporary, "cannot create a temporary file");
  ::chmod(dir.path().c_str(), 0755);
  // The folder is reopened first so that the check and TempDir's cleanup can reach it.
  EXPECT_EQ(ReadBytes(file), "old\r\n");
  EXPECT_TRUE(OtherFiles(dir.path(), "data.ini").empty());
}

// Writing past the file-size limit fails in the middle of the data; the child ignores SIGXFSZ
// so the write returns an error instead of killing it. Exit codes tell what went wrong.
TEST(WriteLineFileFailure, FileSizeLimitKeepsOldFile) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  const std::string old_content = "old line\r\n";
  WriteBytes(file, old_content);
  // 2000 lines of 100 bytes plus CRLF make 204000 bytes, far past the 16384-byte limit set in the
  // child.
  const std::vector<std::string> lines(2000, std::string(100, 'x'));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Setting both the soft and hard limit to 16 KiB keeps writes from reaching the whole data.
    const struct rlimit limit = {16384, 16384};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    // Exit codes: 10 means setrlimit failed, 11 no exception, 12 the file not named, 13 some other
    // exception, 14 the wrong kind or text.
    int code = 11;  // no exception
    try {
      WriteLineFile(file, lines);
    } catch (const FileWriteError& error) {
      const bool named = std::string(error.what()).find(file.string()) != std::string::npos;
      const bool why = error.detail_kind() == MessageKind::kWriteFailed &&
                       std::string(error.what()).find("': write failed: ") != std::string::npos;
      // A missing name is checked first, so 14 is only reported for a message that does name the
      // file.
      code = !named ? 12 : !why ? 14 : 0;
    } catch (...) {
      code = 13;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A signal here would mean SIGXFSZ or some other signal ended the child before it could report.
  ASSERT_TRUE(WIFEXITED(status)) << "child killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The parent checks that the old bytes survived the failed write and that no temporary file was
  // left.
  EXPECT_EQ(ReadBytes(file), old_content);
  EXPECT_TRUE(OtherFiles(dir.path(), "data.ini").empty());
}

}  // namespace
}  // namespace quorvex
