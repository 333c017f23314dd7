// Reads that a large file must not blow up: the start-up files read only the lines their record
// uses, and the log keeps at most kMaxLogItems items of at most kMaxLogLineLength, saying what
// it left out. Memory is measured in a child process, whose peak starts afresh.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/line_file.h"
#include "gtest/gtest.h"
#include "settings/expression_log.h"
#include "settings/general_settings.h"
#include "settings/graph_settings.h"
#include "settings/mask_settings.h"
#include "settings/other_settings.h"
#include "settings/variable_store.h"
#include "support/sanitizer.h"
#include "support/temp_dir.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Lines = std::vector<std::string>;

std::string RepeatedLines(const std::string& line, size_t count) {
  std::string bytes;
  bytes.reserve((line.size() + 2) * count);
  for (size_t i = 0; i < count; ++i) bytes += line + "\r\n";
  return bytes;
}

struct LogCase {
  const char* name;
  std::string bytes;
  size_t items;  // what Insert log takes; the viewer takes the same here (no empty lines)
  bool more;
  size_t too_long;
};

void PrintTo(const LogCase& row, std::ostream* out) { *out << row.name; }

const std::string kLongest(kMaxLogLineLength, '9');

const LogCase kLogCases[] = {
    {"SmallLogWhole", "2+3\r\n4*5\r\n", 2, false, 0},
    {"CapFilledExactly", RepeatedLines("1", kMaxLogItems), kMaxLogItems, false, 0},
    {"ItemsPastTheCapNoted", RepeatedLines("1", kMaxLogItems + 3), kMaxLogItems, true, 0},
    {"LongestExpressionKept", "2+3\r\n" + kLongest + "\r\n4", 3, false, 0},
    {"LongerLinesSkipped", kLongest + "9\r\n2+3\r\n" + kLongest + "99", 1, false, 2},
};

class LogLimitTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogLimitTest, InsertAndViewerKeepWhatFitsAndCountTheRest) {
  TempDir dir;
  const fs::path file = dir.path() / "log.ini";
  WriteBytes(file, GetParam().bytes);
  auto as_expected = [](const LogShortfall& shortfall) {
    return shortfall.kept == GetParam().items && shortfall.more == GetParam().more &&
           shortfall.too_long == GetParam().too_long &&
           shortfall.file_size == GetParam().bytes.size();
  };

  Lines list;
  LogShortfall shortfall;
  ASSERT_TRUE(InsertExpressionLog(file, list, &shortfall));
  EXPECT_EQ(list.size(), GetParam().items);
  EXPECT_TRUE(as_expected(shortfall))
      << shortfall.kept << " " << shortfall.more << " " << shortfall.too_long;
  for (const std::string& item : list) EXPECT_LE(item.size(), kMaxLogLineLength);

  const auto viewer = ReadLogViewer(file, &shortfall);
  ASSERT_TRUE(viewer.has_value());
  EXPECT_EQ(*viewer, list);
  EXPECT_TRUE(as_expected(shortfall))
      << shortfall.kept << " " << shortfall.more << " " << shortfall.too_long;

  // A list that already holds items takes nothing and hears of nothing left out.
  Lines full = {"7"};
  ASSERT_TRUE(InsertExpressionLog(file, full, &shortfall));
  EXPECT_EQ(full, Lines{"7"});
  EXPECT_FALSE(shortfall.any());
}

INSTANTIATE_TEST_SUITE_P(Logs, LogLimitTest, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogShortfallMessage, SaysHowMuchWasReadAndWhy) {
  EXPECT_EQ(LogShortfallMessage({100000, true, 300000, 67108863, 0}).text,
            "Quorvex read only the first 100000 expressions of 'bin/log.ini' (300000 of its "
            "67108863 bytes): a list holds at most 100000.");
  EXPECT_EQ(LogShortfallMessage({2, false, 10, 70010, 1}).text,
            "Quorvex skipped 1 line of 'bin/log.ini' longer than 65536 characters: no expression "
            "can be that long.");
  EXPECT_EQ(LogShortfallMessage({100000, true, 500000, 900000, 2}).text,
            "Quorvex read only the first 100000 expressions of 'bin/log.ini' (500000 of its 900000 "
            "bytes): a list holds at most 100000. Quorvex skipped 2 lines of 'bin/log.ini' longer "
            "than 65536 characters: no expression can be that long.");
}

// The peak resident memory of this process in KiB.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

struct MemoryCase {
  const char* name;
  std::function<bool(const fs::path&)> read;
  long max_growth_kib;
  // Read from a file of one line as long as the limit allows instead of the shortest lines.
  bool one_long_line = false;
};

void PrintTo(const MemoryCase& row, std::ostream* out) { *out << row.name; }

const MemoryCase kMemoryCases[] = {
    {"GeneralSettings",
     [](const fs::path& file) {
       GeneralSettings settings;
       return LoadGeneralSettings(file, settings);
     },
     2048},
    {"GraphSettings",
     [](const fs::path& file) {
       GraphSettings settings;
       return LoadGraphSettings(file, settings);
     },
     2048},
    {"MaskSettings",
     [](const fs::path& file) {
       MaskSettings settings;
       return LoadMaskSettings(file, settings);
     },
     2048},
    {"OtherSettings",
     [](const fs::path& file) {
       OtherSettings settings;
       return LoadOtherSettings(file, settings);
     },
     2048},
    // 100,000 short items kept: a few MB.
    {"InsertLog",
     [](const fs::path& file) {
       Lines list;
       return InsertExpressionLog(file, list) && list.size() == kMaxLogItems;
     },
     16384},
    {"LogViewer",
     [](const fs::path& file) {
       const auto lines = ReadLogViewer(file);
       return lines && lines->size() == kMaxLogItems;
     },
     16384},
    // The same file as both lists: 22 million variables, of which the store keeps its cap.
    {"VariableStore",
     [](const fs::path& file) {
       VariableStore store;
       bool capped = false;
       return LoadVariableStore(file, file, store, &capped) && capped &&
              store.declarations.size() == kMaxVariables;
     },
     16384},
    // A line longer than its field can use is never held whole.
    {"MaskSettingsOneLongLine",
     [](const fs::path& file) {
       MaskSettings settings;
       return LoadMaskSettings(file, settings) && settings.prefix.empty();
     },
     2048, true},
    {"GraphSettingsOneLongLine",
     [](const fs::path& file) {
       GraphSettings settings;
       return !LoadGraphSettings(file, settings);
     },
     2048, true},
    {"VariableStoreOneLongLine",
     [](const fs::path& file) {
       VariableStore store;
       bool capped = false;
       return LoadVariableStore(file, file, store, &capped) && capped &&
              store.declarations == Lines{""};
     },
     2048, true},
};

class LargeFileMemoryTest : public ::testing::TestWithParam<MemoryCase> {
 protected:
  // The largest file of the shortest lines: 22 million lines in 64 MiB.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    WriteBytes(File(false), RepeatedLines("1", kMaxLineFileSize / 3));
    WriteBytes(File(true), std::string(kMaxLineFileSize - 2, '0') + "\r\n");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path File(bool one_long_line) {
    return dir_->path() / (one_long_line ? "long.ini" : "large.ini");
  }
  static TempDir* dir_;
};

TempDir* LargeFileMemoryTest::dir_ = nullptr;

TEST_P(LargeFileMemoryTest, ReadCostsWhatIsKept) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The peak starts afresh from what the child holds now.
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long before = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    const bool read = GetParam().read(File(GetParam().one_long_line));
    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
    const std::string report =
        std::to_string(read) + " " + std::to_string(PeakKiB() - before) + " " + std::to_string(ms);
    (void)!::write(pipe_fds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  char buffer[128] = {};
  const ssize_t got = ::read(pipe_fds[0], buffer, sizeof buffer - 1);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_GT(got, 0);
  int read = 0;
  long growth_kib = 0;
  long ms = 0;
  ASSERT_EQ(std::sscanf(buffer, "%d %ld %ld", &read, &growth_kib, &ms), 3);
  EXPECT_TRUE(read);
  EXPECT_LE(growth_kib, testing_support::SanitizedBudget(GetParam().max_growth_kib));
  RecordProperty("peak_growth_kib", std::to_string(growth_kib));
  RecordProperty("ms", std::to_string(ms));
  std::printf("%s: peak growth %ld KiB, %ld ms\n", GetParam().name, growth_kib, ms);
}

// A line longer than its field can use reads as empty in its place: the lines after it keep
// theirs, and one just within the limit is kept whole.
TEST(SettingLineLimit, LongerLineReadsEmptyInItsPlace) {
  TempDir dir;
  const fs::path file = dir.path() / "mask.ini";
  const std::string longest(kMaxSettingLineLength, '0');
  WriteBytes(file, "= \r\n" + longest + "0\r\n m\r\n");
  MaskSettings mask;
  ASSERT_TRUE(LoadMaskSettings(file, mask));
  EXPECT_EQ(mask.prefix, "= ");
  EXPECT_EQ(mask.mask, "");
  EXPECT_EQ(mask.suffix, " m");
  WriteBytes(file, "= \r\n" + longest + "\r\n m\r\n");
  ASSERT_TRUE(LoadMaskSettings(file, mask));
  EXPECT_EQ(mask.mask, longest);
}

INSTANTIATE_TEST_SUITE_P(Readers, LargeFileMemoryTest, ::testing::ValuesIn(kMemoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
