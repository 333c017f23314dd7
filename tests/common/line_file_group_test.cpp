// A group of files that changes together, read back from every state that a save passes
// through: a save stopped at any point reads as the old group or the new one, never a mix, and
// the next save starts cleanly from there.
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

using Group = std::vector<std::vector<std::string>>;

const Group kOld = {{"a", "b"}, {"1", "2"}};
const Group kNew = {{"b", "a", "c"}, {"2", "1", "3"}};

// What lies on disk when a save stops: each file old or new, its staged copy, the commit file.
struct StopCase {
  const char* name;
  bool first_staged;
  bool second_staged;
  bool committed;
  bool first_moved;
  bool second_moved;
  const Group* reads;
};

void PrintTo(const StopCase& row, std::ostream* out) { *out << row.name; }

const StopCase kStops[] = {
    {"BeforeAnything", false, false, false, false, false, &kOld},
    {"FirstStaged", true, false, false, false, false, &kOld},
    {"BothStagedNoCommit", true, true, false, false, false, &kOld},
    {"Committed", true, true, true, false, false, &kNew},
    {"CommittedFirstMoved", false, true, true, true, false, &kNew},
    {"CommittedBothMoved", false, false, true, true, true, &kNew},
    {"Done", false, false, false, true, true, &kNew},
};

std::string Bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class GroupStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(GroupStopTest, ReadsOneWholeGroupAndSavesOnFromIt) {
  TempDir dir;
  const StopCase& stop = GetParam();
  const fs::path first = dir.path() / "vard.ini";
  const fs::path second = dir.path() / "vara.ini";
  const fs::path commit = dir.path() / "vars.commit";
  WriteBytes(first, Bytes(stop.first_moved ? kNew[0] : kOld[0]));
  WriteBytes(second, Bytes(stop.second_moved ? kNew[1] : kOld[1]));
  if (stop.first_staged) WriteBytes(dir.path() / "vard.ini.new", Bytes(kNew[0]));
  if (stop.second_staged) WriteBytes(dir.path() / "vara.ini.new", Bytes(kNew[1]));
  if (stop.committed) WriteBytes(commit, "");

  EXPECT_EQ(ReadLineFileGroup({first, second}, commit), *stop.reads);

  const Group next = {{"z"}, {"26"}};
  WriteLineFileGroup({{first, next[0]}, {second, next[1]}}, commit);
  EXPECT_EQ(ReadLineFileGroup({first, second}, commit), next);
  EXPECT_EQ(ReadLineFile(first), next[0]);
  EXPECT_EQ(ReadLineFile(second), next[1]);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"vara.ini", "vard.ini"}));
}

INSTANTIATE_TEST_SUITE_P(EveryStop, GroupStopTest, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

// Drops root in a child process, so that a folder of mode 0555 really takes no new files.
bool DropRoot() {
  return ::geteuid() != 0 ||
         (::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
          ::setresuid(65534, 65534, 65534) == 0);
}

// Runs body in an unprivileged child; its exit status, or -1 when it did not end by itself.
int InChild(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(DropRoot() && body() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder that takes no new files around writable members: the group can no longer be staged,
// so every state a stopped save left must still read whole, and a save must be refused rather
// than rewrite the members one by one.
TEST_P(GroupStopTest, ReadOnlyFolderReadsWholeAndRefusesToSave) {
  TempDir dir;
  const StopCase& stop = GetParam();
  const fs::path first = dir.path() / "vard.ini";
  const fs::path second = dir.path() / "vara.ini";
  const fs::path commit = dir.path() / "vars.commit";
  WriteBytes(first, Bytes(stop.first_moved ? kNew[0] : kOld[0]));
  WriteBytes(second, Bytes(stop.second_moved ? kNew[1] : kOld[1]));
  if (stop.first_staged) WriteBytes(dir.path() / "vard.ini.new", Bytes(kNew[0]));
  if (stop.second_staged) WriteBytes(dir.path() / "vara.ini.new", Bytes(kNew[1]));
  if (stop.committed) WriteBytes(commit, "");
  const std::vector<std::string> names = Names(dir.path());
  ::chmod(first.c_str(), 0666);
  ::chmod(second.c_str(), 0666);
  ::chmod(dir.path().c_str(), 0555);
  const int status = InChild([&] {
    if (::access(dir.path().c_str(), W_OK) == 0) return false;
    if (ReadLineFileGroup({first, second}, commit) != *stop.reads) return false;
    // A committed save is finished first; here its staged contents cannot be moved.
    const MessageKind refusal = stop.committed && (stop.first_staged || stop.second_staged)
                                    ? MessageKind::kWritePreviousSaveUnfinished
                                    : MessageKind::kWriteGroupFolderClosed;
    try {
      WriteLineFileGroup({{first, {"z"}}, {second, {"26"}}}, commit);
      return false;
    } catch (const FileWriteError& error) {
      if (error.detail_kind() != refusal) return false;
      const std::string why = refusal == MessageKind::kWriteGroupFolderClosed
                                  ? "its folder takes no new files, which a save of the whole "
                                    "group needs; no file of the group was changed: "
                                  : "cannot finish the previous save: ";
      if (std::string(error.what()).find("': " + why) == std::string::npos) return false;
    }
    return ReadLineFileGroup({first, second}, commit) == *stop.reads;
  });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Names(dir.path()), names);
}

std::vector<std::string> Generation(char kind, long generation) {
  // Enough lines that a kill often lands inside a write.
  return std::vector<std::string>(200, std::string(1, kind) + std::to_string(generation));
}

struct KillCase {
  const char* name;
  bool read_only_folder;
};

void PrintTo(const KillCase& row, std::ostream* out) { *out << row.name; }

const KillCase kKills[] = {
    {"WritableFolder", false},
    // bin/ takes no new files but the pair's files are writable.
    {"ReadOnlyFolderWritableFiles", true},
};

class GroupKillTest : public ::testing::TestWithParam<KillCase> {};

// Saves again and again in a child and kills it at random moments: every kill must leave one
// whole save of the pair, never the declarations of one with the assignments of another.
TEST_P(GroupKillTest, NoKillLeavesAMixedPair) {
  constexpr int kKillCount = 200;
  TempDir dir;
  const fs::path first = dir.path() / "vard.ini";
  const fs::path second = dir.path() / "vara.ini";
  const fs::path commit = dir.path() / "vars.commit";
  WriteLineFileGroup({{first, Generation('d', 0)}, {second, Generation('a', 0)}}, commit);
  ::chmod(first.c_str(), 0666);
  ::chmod(second.c_str(), 0666);
  if (GetParam().read_only_folder) ::chmod(dir.path().c_str(), 0555);
  std::mt19937 random(25);
  std::uniform_int_distribution<int> delay_us(0, 4000);
  int kills = 0;
  int mixed = 0;
  int unreadable = 0;
  for (int round = 0; round < kKillCount; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (GetParam().read_only_folder && !DropRoot()) ::_exit(2);
      for (long generation = round * 1000000L + 1;; ++generation) {
        try {
          WriteLineFileGroup(
              {{first, Generation('d', generation)}, {second, Generation('a', generation)}},
              commit);
        } catch (const FileWriteError&) {
        }
      }
    }
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    if (::kill(child, SIGKILL) == 0) ++kills;
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto pair = ReadLineFileGroup({first, second}, commit);
    if (!pair) {
      ++unreadable;
      continue;
    }
    const std::string declared = (*pair)[0].empty() ? "" : (*pair)[0].front().substr(1);
    const std::string assigned = (*pair)[1].empty() ? "" : (*pair)[1].front().substr(1);
    if ((*pair)[0] != Generation('d', std::stol("0" + declared)) ||
        (*pair)[1] != Generation('a', std::stol("0" + assigned)) || declared != assigned) {
      ++mixed;
    }
  }
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(kills, kKillCount);
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(unreadable, 0);
}

INSTANTIATE_TEST_SUITE_P(SavePaths, GroupKillTest, ::testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that fails before its commit: the error names the file and the reason, and the old
// group stays with nothing staged beside it.
struct GroupFailureCase {
  const char* name;
  std::function<void(const fs::path&)> spoil;  // given the folder
  std::string commit;                          // relative to the folder
  std::string named;                           // the file the error names
  MessageKind detail;
  std::string detail_text;
};

void PrintTo(const GroupFailureCase& row, std::ostream* out) { *out << row.name; }

const GroupFailureCase kGroupFailures[] = {
    // Past the commit nothing may fail for a reason known before it.
    {"FolderInPlaceOfTheSecondMember",
     [](const fs::path& dir) { fs::create_directories(dir / "vara.ini" / "inside"); },
     "vars.commit", "vara.ini", MessageKind::kWriteNoRegularFile, "it is no regular file"},
    {"CommitFileInAMissingFolder",
     [](const fs::path& dir) { WriteBytes(dir / "vara.ini", "1\r\n"); }, "gone/vars.commit",
     "vard.ini", MessageKind::kWriteCommitFailed,
     "cannot record the save: No such file or directory"},
};

class GroupFailureTest : public ::testing::TestWithParam<GroupFailureCase> {};

TEST_P(GroupFailureTest, FailsBeforeAnythingChanges) {
  TempDir dir;
  const GroupFailureCase& row = GetParam();
  WriteBytes(dir.path() / "vard.ini", "a\r\n");
  row.spoil(dir.path());
  const std::vector<std::string> names = Names(dir.path());
  try {
    WriteLineFileGroup({{dir.path() / "vard.ini", {"b"}}, {dir.path() / "vara.ini", {"2"}}},
                       dir.path() / row.commit);
    FAIL() << "the save reported success";
  } catch (const FileWriteError& error) {
    EXPECT_EQ(error.detail_kind(), row.detail);
    EXPECT_EQ(std::string(error.what()),
              "Could not write '" + (dir.path() / row.named).string() + "': " + row.detail_text);
  }
  EXPECT_EQ(ReadLineFile(dir.path() / "vard.ini"), std::vector<std::string>{"a"});
  EXPECT_EQ(Names(dir.path()), names);
}

INSTANTIATE_TEST_SUITE_P(Causes, GroupFailureTest, ::testing::ValuesIn(kGroupFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupRead, MissingMemberFailsTheGroup) {
  TempDir dir;
  WriteBytes(dir.path() / "vard.ini", "a\r\n");
  EXPECT_FALSE(ReadLineFileGroup({dir.path() / "vard.ini", dir.path() / "vara.ini"},
                                 dir.path() / "vars.commit")
                   .has_value());
}

}  // namespace
}  // namespace quorvex
