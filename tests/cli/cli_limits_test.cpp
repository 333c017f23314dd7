// quorvex-cli over a million lines of standard input, and over one line of 400 MB: every line
// is answered, and the peak memory is that of a short run, not one that grows with the input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/sanitizer.h"
#include "support/temp_workdir.h"

namespace quorvex {
namespace {

using testing_support::TempWorkdir;

struct CliRun {
  int status = -1;
  long peak_rss_kb = 0;
  size_t output_lines = 0;
};

// Runs quorvex-cli with lines copies of line on standard input.
CliRun RunWithLines(const TempWorkdir& dir, const std::string& line, size_t lines) {
  {
    std::ofstream input(dir.File("stdin.txt"), std::ios::binary);
    for (size_t i = 0; i < lines; ++i) input << line << '\n';
  }
  const std::string in_path = dir.File("stdin.txt").string();
  const std::string out_path = dir.File("stdout.txt").string();
  const std::string root = dir.root().string();
  // A sanitizer build keeps freed memory in quarantine, which would look like growth.
  std::string asan = "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
  if (const char* given = getenv("ASAN_OPTIONS")) asan = std::string(given) + ":" + asan;

  const pid_t child = fork();
  if (child == 0) {
    const int in = open(in_path.c_str(), O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || null < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(null, 2);
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    execl(QUORVEX_CLI, QUORVEX_CLI, "--dir", root.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  CliRun run;
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peak_rss_kb = usage.ru_maxrss;
  std::ifstream out(out_path, std::ios::binary);
  run.output_lines = std::count(std::istreambuf_iterator<char>(out), {}, '\n');
  return run;
}

TEST(CliLimits, MillionLinesOfStandardInputInConstantMemory) {
  TempWorkdir dir;
  const CliRun short_run = RunWithLines(dir, "1+1", 1000);
  const CliRun long_run = RunWithLines(dir, "1+1", 1000000);
  EXPECT_EQ(short_run.status, 0);
  EXPECT_EQ(long_run.status, 0);
  EXPECT_EQ(short_run.output_lines, 1000u * 2);  // the step line and the answer
  EXPECT_EQ(long_run.output_lines, 1000000u * 2);
  // Keeping every line would cost at least 32 bytes each, 32 MB here.
  EXPECT_LT(long_run.peak_rss_kb, short_run.peak_rss_kb + 8 * 1024)
      << "short run " << short_run.peak_rss_kb << " KB, long run " << long_run.peak_rss_kb << " KB";
}

// A line far beyond the expression limit, streamed through a pipe: it is answered as too long
// after reading at most the kept part of it, the next line is solved, and memory stays that of
// a short run.
TEST(CliLimits, HugeStandardInputLineInBoundedMemory) {
  TempWorkdir dir;
  const CliRun short_run = RunWithLines(dir, "1+1", 1000);
  constexpr size_t kLineBytes = 400u * 1000 * 1000;

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    close(pipe_fds[0]);
    const std::string chunk(1 << 20, '1');
    for (size_t sent = 0; sent < kLineBytes; sent += chunk.size()) {
      if (write(pipe_fds[1], chunk.data(), chunk.size()) < 0) _exit(1);
    }
    const char tail[] = "\n2+3\n";
    _exit(write(pipe_fds[1], tail, sizeof tail - 1) < 0 ? 1 : 0);
  }
  close(pipe_fds[1]);
  const std::string out_path = dir.File("stdout.txt").string();
  const std::string root = dir.root().string();
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(126);
    dup2(pipe_fds[0], 0);
    dup2(out, 1);
    execl(QUORVEX_CLI, QUORVEX_CLI, "-q", "--dir", root.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[0]);
  int status = 0;
  struct rusage usage {};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  int writer_status = 0;
  waitpid(writer, &writer_status, 0);
  EXPECT_EQ(WEXITSTATUS(writer_status), 0) << "the whole line was read";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream out(out_path, std::ios::binary);
  const std::string printed{std::istreambuf_iterator<char>(out), {}};
  EXPECT_EQ(printed, "Too long expression: at most 65536 characters\n= 5\n");
  EXPECT_LT(usage.ru_maxrss, short_run.peak_rss_kb + 8 * 1024)
      << "short run " << short_run.peak_rss_kb << " KB, huge line " << usage.ru_maxrss << " KB";
}

// The peak resident memory of quorvex-cli with args, its output thrown away.
long PeakOfRun(const TempWorkdir& dir, const std::vector<std::string>& args) {
  std::string asan = "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
  if (const char* given = getenv("ASAN_OPTIONS")) asan = std::string(given) + ":" + asan;
  const std::string root = dir.root().string();
  std::vector<const char*> argv = {QUORVEX_CLI, "--dir", root.c_str()};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) _exit(126);
    dup2(null, 1);
    dup2(null, 2);
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    execv(QUORVEX_CLI, const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  return usage.ru_maxrss;
}

// A graph run of quorvex-cli keeps no points, with or without its table's rows, which go out as
// they are calculated: a million x values peak as a thousand do (kept, they would take 16 bytes
// each for the chart and 10 more for the table, 26 MB).
TEST(CliLimits, GraphRunsKeepNoPoints) {
  if (testing_support::kAddressSanitizer) {
    GTEST_SKIP() << "freed blocks wait in AddressSanitizer's quarantine; the plain build measures";
  }
  TempWorkdir dir;
  for (const char* table : {"--answer", "--table"}) {
    SCOPED_TRACE(table);
    const long short_run = PeakOfRun(dir, {table, "--range", "1", "1000", "1", "sin[x]"});
    const long long_run = PeakOfRun(dir, {table, "--range", "1", "1000000", "1", "sin[x]"});
    EXPECT_LT(long_run, short_run + 8 * 1024)
        << "short run " << short_run << " KB, long run " << long_run << " KB";
  }
}

}  // namespace
}  // namespace quorvex
