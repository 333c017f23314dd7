// What a data file may be and what a save may meet: anything but a regular file of a sane size
// reads as unopenable (without waiting or running out of memory), no line can smuggle in a line
// break, a link is written through to its target, leftovers of killed saves are swept, and a
// folder that takes no new files refuses saves instead of rewriting files in place.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/line_file.h"
#include "common/messages.h"
#include "gtest/gtest.h"
#include "support/temp_dir.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A read that blocks ends the test binary instead of hanging it.
class Watchdog {
 public:
  Watchdog() { ::alarm(20); }
  ~Watchdog() { ::alarm(0); }
};

struct OddFileCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void PrintTo(const OddFileCase& row, std::ostream* out) { *out << row.name; }

const OddFileCase kOddFiles[] = {
    {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
    {"FifoWithAWriter",
     [](const fs::path& file) {
       ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
       // A writer that never writes: a blocking read would wait for ever.
       static int keep = -1;
       keep = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
       ASSERT_GE(keep, 0);
     }},
    {"Directory", [](const fs::path& file) { fs::create_directory(file); }},
    {"LinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
    {"LinkToDevUrandom", [](const fs::path& file) { fs::create_symlink("/dev/urandom", file); }},
    {"HundredMegabytes",
     [](const fs::path& file) {
       WriteBytes(file, "1\r\n");
       fs::resize_file(file, 100u * 1024 * 1024);
     }},
    {"OneByteOverTheLimit",
     [](const fs::path& file) {
       WriteBytes(file, "1\r\n");
       fs::resize_file(file, kMaxLineFileSize + 1);
     }},
    {"DanglingLink", [](const fs::path& file) { fs::create_symlink("nowhere.ini", file); }},
};

class OddFileTest : public ::testing::TestWithParam<OddFileCase> {};

TEST_P(OddFileTest, ReadsAsUnopenable) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  GetParam().make(file);
  const Watchdog watchdog;
  EXPECT_FALSE(ReadLineFile(file).has_value());
  EXPECT_FALSE(ReadLineFileGroup({file, file}, dir.path() / "pair.commit").has_value());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OddFile, LinkToARegularFileReads) {
  TempDir dir;
  WriteBytes(dir.path() / "real.ini", "a\r\nb\r\n");
  fs::create_symlink("real.ini", dir.path() / "data.ini");
  EXPECT_EQ(ReadLineFile(dir.path() / "data.ini"), (std::vector<std::string>{"a", "b"}));
}

struct LineBreakCase {
  const char* name;
  std::vector<std::string> lines;
  std::string line_number;  // "line <n>"
};

void PrintTo(const LineBreakCase& row, std::ostream* out) { *out << row.name; }

const LineBreakCase kLineBreaks[] = {
    {"LfInOnlyLine", {"5\n"}, "line 1"},
    {"CrInLaterLine", {"a", "b\rc"}, "line 2"},
    {"CrLfInTheMiddle", {"AB\r\nCD", "x"}, "line 1"},
};

class LineBreakTest : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreakTest, RefusedAndOldFileKept) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, "old\r\n");
  try {
    WriteLineFile(file, GetParam().lines);
    FAIL() << "a line break was written";
  } catch (const FileWriteError& error) {
    const std::string text = error.what();
    EXPECT_EQ(error.detail_kind(), MessageKind::kWriteLineBreak);
    EXPECT_EQ(text, "Could not write '" + file.string() + "': " + GetParam().line_number +
                        " holds a line break");
  }
  try {
    WriteLineFileGroup({{dir.path() / "other.ini", {"ok"}}, {file, GetParam().lines}},
                       dir.path() / "pair.commit");
    FAIL() << "a line break was written in a group";
  } catch (const FileWriteError&) {
  }
  EXPECT_EQ(ReadBytes(file), "old\r\n");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"data.ini"});
}

INSTANTIATE_TEST_SUITE_P(Lines, LineBreakTest, ::testing::ValuesIn(kLineBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteLineFileLimit, FileLargerThanTheReadLimitIsRefused) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, "old\r\n");
  const std::vector<std::string> lines(65, std::string(1024 * 1024 - 2, 'x'));
  try {
    WriteLineFile(file, lines);
    FAIL() << "a file past the read limit was written";
  } catch (const FileWriteError& error) {
    EXPECT_EQ(error.detail_kind(), MessageKind::kWriteTooLarge);
    EXPECT_EQ(std::string(error.what()), "Could not write '" + file.string() +
                                             "': the file would be larger than 67108864 bytes");
  }
  EXPECT_EQ(ReadBytes(file), "old\r\n");
}

struct LinkCase {
  const char* name;
  std::string link_text;  // relative to the folder unless absolute
  bool target_exists;
};

void PrintTo(const LinkCase& row, std::ostream* out) { *out << row.name; }

const LinkCase kLinks[] = {
    {"RelativeLink", "real.ini", true},
    {"LinkIntoSubfolder", "sub/real.ini", true},
    {"LinkToALink", "hop.ini", true},
    {"DanglingLinkCreatesItsTarget", "real.ini", false},
};

class LinkWriteTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkWriteTest, WritesThroughAndKeepsTheLink) {
  TempDir dir;
  fs::create_directory(dir.path() / "sub");
  const fs::path real = dir.path() / GetParam().link_text;
  const fs::path final_target = GetParam().link_text == "hop.ini" ? dir.path() / "real.ini" : real;
  if (GetParam().link_text == "hop.ini") fs::create_symlink("real.ini", dir.path() / "hop.ini");
  if (GetParam().target_exists) WriteBytes(final_target, "old\r\n");
  const fs::path link = dir.path() / "data.ini";
  fs::create_symlink(GetParam().link_text, link);

  WriteLineFile(link, {"new"});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(final_target), "new\r\n");
  EXPECT_EQ(ReadLineFile(link), std::vector<std::string>{"new"});

  WriteLineFileGroup({{link, {"pair 1"}}, {dir.path() / "second.ini", {"pair 2"}}},
                     dir.path() / "pair.commit");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(final_target), "pair 1\r\n");
  for (const fs::path& folder : {dir.path(), dir.path() / "sub"}) {
    for (const std::string& name : Names(folder)) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
      EXPECT_EQ(name.find(".new"), std::string::npos) << name;
      EXPECT_NE(name, "pair.commit");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkWriteTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.name); });

// The pid of a process that has ended and been reaped.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(StaleTemporaries, ThoseOfDeadProcessesAreRemovedOthersKept) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  WriteBytes(file, "old\r\n");
  const std::string dead = "data.ini.tmp" + std::to_string(DeadPid()) + "-0";
  const std::string dead_later = "data.ini.tmp" + std::to_string(DeadPid()) + "-17";
  const std::string living = "data.ini.tmp1-0";  // pid 1 always runs
  const std::string own = "data.ini.tmp" + std::to_string(::getpid()) + "-99";
  const std::string not_ours = "data.ini.tmpnotes";
  const std::string other_file = "mask.ini.tmp" + std::to_string(DeadPid()) + "-0";
  for (const std::string& name : {dead, dead_later, living, own, not_ours, other_file}) {
    WriteBytes(dir.path() / name, "partial");
  }
  WriteLineFile(file, {"new"});
  std::vector<std::string> expected = {"data.ini", living, own, not_ours, other_file};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.path()), expected);
  EXPECT_EQ(ReadBytes(file), "new\r\n");
}

// Runs body in a child that can no longer write into folder (0555, and no longer root), with an
// optional file-size limit; body returns an empty text for success.
std::string AsUnprivileged(const fs::path& folder, rlim_t size_limit,
                           const std::function<std::string()>& body) {
  ::chmod(folder.c_str(), 0555);
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    std::string text;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0)) {
      text = "could not drop root";
    } else {
      if (size_limit != RLIM_INFINITY) {
        ::signal(SIGXFSZ, SIG_DFL);
        const struct rlimit limit = {size_limit, size_limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      text = body();
    }
    (void)!::write(pipe_fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
  return text;
}

// A folder that takes no new files around a writable file: the file cannot be replaced whole,
// and one rewritten in place is torn by a kill part way, so the save is refused and the old
// content kept, whatever the new content's size.
struct ClosedFolderCase {
  const char* name;
  std::vector<std::string> lines;
};

void PrintTo(const ClosedFolderCase& row, std::ostream* out) { *out << row.name; }

const ClosedFolderCase kClosedFolder[] = {
    {"Shorter", {"n"}},
    {"Longer", {std::string(5000, 'n'), "more"}},
    {"EmptyFile", {}},
};

class ClosedFolderTest : public ::testing::TestWithParam<ClosedFolderCase> {};

TEST_P(ClosedFolderTest, SaveIsRefusedAndTheOldFileKept) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  const fs::path second = dir.path() / "second.ini";
  const std::string old = "old line one\r\nold line two\r\n";
  WriteBytes(file, old);
  WriteBytes(second, old);
  ::chmod(file.c_str(), 0666);
  ::chmod(second.c_str(), 0666);
  const ClosedFolderCase& row = GetParam();
  const std::string text = AsUnprivileged(dir.path(), RLIM_INFINITY, [&]() -> std::string {
    if (::access(dir.path().c_str(), W_OK) == 0) return "folder still writable";
    std::string problems;
    try {
      WriteLineFileGroup({{second, {"pair"}}, {file, row.lines}}, dir.path() / "pair.commit");
      problems += "the group was saved in place; ";
    } catch (const FileWriteError& error) {
      if (std::string(error.what()).find("no file of the group was changed") == std::string::npos) {
        problems += std::string("refusal without saying so: ") + error.what() + "; ";
      }
    }
    try {
      WriteLineFile(file, row.lines);
      problems += "the file was saved in place; ";
    } catch (const FileWriteError& error) {
      const std::string expected = "Could not write '" + file.string() +
                                   "': its folder takes no new files, which replacing the file "
                                   "whole needs; the file was not changed: Permission denied";
      if (error.detail_kind() != MessageKind::kWriteFolderClosed || error.what() != expected) {
        problems += std::string(error.what()) + "; ";
      }
    }
    return problems;
  });
  EXPECT_EQ(text, "");
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(ReadBytes(second), old);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"data.ini", "second.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedFolderTest, ::testing::ValuesIn(kClosedFolder),
                         [](const auto& info) { return std::string(info.param.name); });

// What is no regular file in a closed folder is refused just the same, without waiting on it or
// reading it.
struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void PrintTo(const UnreadableCase& row, std::ostream* out) { *out << row.name; }

const UnreadableCase kUnreadable[] = {
    {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); }},
    {"PastTheReadLimit",
     [](const fs::path& file) {
       WriteBytes(file, "1\r\n");
       fs::resize_file(file, kMaxLineFileSize + 1);
     }},
};

class ClosedFolderOddFileTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(ClosedFolderOddFileTest, IsRefusedUntouched) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  GetParam().make(file);
  ::chmod(file.c_str(), 0666);
  struct stat before;
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const Watchdog watchdog;
  const std::string text = AsUnprivileged(dir.path(), RLIM_INFINITY, [&]() -> std::string {
    try {
      WriteLineFile(file, {"new"});
      return "saved";
    } catch (const FileWriteError& error) {
      return error.detail_kind() == MessageKind::kWriteFolderClosed ? "" : error.what();
    }
  });
  EXPECT_EQ(text, "");
  struct stat after;
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClosedFolderOddFileTest, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Generation(long generation) {
  // Enough lines that a kill often lands inside a write.
  return std::vector<std::string>(300, "g" + std::to_string(generation));
}

// Where a save is killed: bin/ as usual; bin/ taking no new files (its files writable); and a
// link in such a bin/ to a file in a folder of the user's own, as a synced folder is.
struct KillCase {
  const char* name;
  bool closed_folder;
  bool through_link;
};

void PrintTo(const KillCase& row, std::ostream* out) { *out << row.name; }

const KillCase kKills[] = {
    {"WritableFolder", false, false},
    {"FolderTakesNoNewFiles", true, false},
    {"LinkInAClosedFolder", true, true},
};

class SingleFileKillTest : public ::testing::TestWithParam<KillCase> {};

// Saves again and again in a child and kills it at random moments: every kill must leave one
// whole save, the old one or a new one, and a link stays a link.
TEST_P(SingleFileKillTest, NoKillLeavesATornFile) {
  constexpr int kKillCount = 200;
  const KillCase& row = GetParam();
  TempDir dir;
  const fs::path bin = dir.path() / "bin";
  const fs::path elsewhere = dir.path() / "synced";
  fs::create_directories(bin);
  fs::create_directories(elsewhere);
  const fs::path file = bin / "general.ini";
  const fs::path stored = row.through_link ? elsewhere / "general.ini" : file;
  if (row.through_link) fs::create_symlink("../synced/general.ini", file);
  WriteLineFile(file, Generation(0));
  ::chmod(stored.c_str(), 0666);
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(elsewhere.c_str(), 0777);
  if (row.closed_folder) ::chmod(bin.c_str(), 0555);
  // The children drop root as the ones below do: a closed bin/ refuses for its own reason, and
  // the link's folder takes the file.
  auto drop_root = [] {
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
            ::setresuid(65534, 65534, 65534) == 0);
  };
  if (row.closed_folder) {
    const pid_t probe = ::fork();
    ASSERT_GE(probe, 0);
    if (probe == 0) {
      if (!drop_root()) ::_exit(2);
      try {
        WriteLineFile(file, Generation(0));
        ::_exit(row.through_link ? 0 : 3);
      } catch (const FileWriteError& error) {
        ::_exit(!row.through_link && error.detail_kind() == MessageKind::kWriteFolderClosed ? 0
                                                                                            : 4);
      }
    }
    int status = 0;
    ::waitpid(probe, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
  std::mt19937 random(36);
  std::uniform_int_distribution<int> delay_us(0, 4000);
  int kills = 0;
  int torn = 0;
  long newest = 0;
  for (int round = 0; round < kKillCount; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (row.closed_folder && !drop_root()) ::_exit(2);
      for (long generation = round * 1000000L + 1;; ++generation) {
        try {
          WriteLineFile(file, Generation(generation));
        } catch (const FileWriteError&) {
        }
      }
    }
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    if (::kill(child, SIGKILL) == 0) ++kills;
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::optional<std::vector<std::string>> lines = ReadLineFile(file);
    const std::string first = lines && !lines->empty() ? lines->front().substr(1) : "";
    if (!lines || *lines != Generation(std::stol("0" + first))) {
      ++torn;
    } else {
      newest = std::max(newest, std::stol("0" + first));
    }
  }
  ::chmod(bin.c_str(), 0755);
  // The temporary file of the last killed save, as the next writer sweeps it.
  RemoveStaleTemporaries(file);
  EXPECT_EQ(kills, kKillCount);
  EXPECT_EQ(torn, 0);
  // Through the link the target's own folder takes the new file; a closed bin/ keeps the old.
  EXPECT_EQ(newest > 0, !row.closed_folder || row.through_link);
  EXPECT_EQ(fs::is_symlink(file), row.through_link);
  EXPECT_EQ(Names(bin), std::vector<std::string>{"general.ini"});
}

INSTANTIATE_TEST_SUITE_P(SavePaths, SingleFileKillTest, ::testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure that needs a disk failing on demand: what it would report is built here.
struct FailureTextCase {
  const char* name;
  MessageKind detail;
  int error;
  std::string value;
  std::string text;
};

void PrintTo(const FailureTextCase& row, std::ostream* out) { *out << row.name; }

const FailureTextCase kFailureTexts[] = {
    {"RenameFailedWithTheSystemsReason", MessageKind::kWriteRenameFailed, EIO, "",
     "Could not write 'bin/vara.ini': rename failed: Input/output error"},
    {"NumberedDetailWithoutAReason", MessageKind::kWriteLineBreak, 0, "3",
     "Could not write 'bin/vara.ini': line 3 holds a line break"},
};

class FailureTextTest : public ::testing::TestWithParam<FailureTextCase> {};

TEST_P(FailureTextTest, PathDetailAndReason) {
  const FailureTextCase& row = GetParam();
  const FileWriteError error("bin/vara.ini", row.detail, row.error, {row.value});
  EXPECT_EQ(error.detail_kind(), row.detail);
  EXPECT_EQ(std::string(error.what()), row.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, FailureTextTest, ::testing::ValuesIn(kFailureTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
