// quorvex-cli as a shell user meets it: run from a folder without bin/ it finds the per-user
// or the installed data files, prints only the answer when asked, takes settings for one run
// and refuses them as their dialogs would, skips blank and comment lines, reads typographic
// symbols, and says what went wrong in one line. Each row runs an installed copy of the
// program (prefix/bin) in a fresh folder tree with its own HOME, so that every fallback is
// the row's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Where the data files of a row lie; {root} in the rows names the tree's top.
enum class Data {
  // Each value selects one case of MakeTree's switch. The mask prefixes that CopyDefaults writes
  // make the answer line show which folder the run read, e.g. "home: 2", where the plain copies in
  // work/bin give "= 5" for 2+3.
  kWork,            // work/bin, the current folder
  kNone,            // nowhere
  kDataHome,        // home/.local/share/quorvex/bin, mask prefix "home: "
  kXdgDataHome,     // xdg/quorvex/bin with XDG_DATA_HOME=xdg, mask prefix "xdg: "
  // The row expects the "home: " prefix, so a work/bin holding only a program must not count as
  // the data folder.
  kUnrelatedBin,    // work/bin holds only a program; the data home has the files
  kInstalled,       // prefix/share/quorvex/bin, mask prefix "installed: "
  kElsewhere,       // data/bin, mask prefix "data: ", for --dir
  // Every other default is present, so the expected message names only bin/mask.ini and the work
  // folder.
  kWorkWithoutMask  // work/bin without mask.ini
};

// One test case. The program runs once with args, input on standard input and env added. out and
// err are matched as patterns built by Pattern, and status must match exactly.
struct Row {
  const char* name;
  Data data;
  std::vector<std::string> args;
  std::string input;
  std::string out;  // exact, but {root} is the tree and {ms} any millisecond figure
  std::string err;
  int status;
  // Values may contain {root}. RunInstalled sets them after HOME and after clearing the XDG
  // variables, so a row can set XDG_DATA_HOME itself.
  std::map<std::string, std::string> env = {};
  bool full_output = false;   // standard output is /dev/full
  bool folder_input = false;  // standard input is a folder
};

// Lets gtest print a failing row by its name instead of dumping its fields.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Creates bin and its parents, then copies each entry of the built default data folder into it.
// fs::copy_file without options fails on an existing target, so bin must not already hold these
// names.
void CopyDefaults(const fs::path& bin, const std::string& prefix = "") {
  fs::create_directories(bin);
  for (const auto& entry : fs::directory_iterator(QUORVEX_DEFAULT_BIN)) {
    fs::copy_file(entry.path(), bin / entry.path().filename());
  }
  // mask.ini is written with the prefix and three empty CRLF lines. The rows then expect answers
  // such as "xdg: 2" where the unchanged copy gives "= 2".
  if (!prefix.empty()) WriteBytes(bin / "mask.ini", prefix + "\r\n\r\n\r\n");
}

// Every tree has work as the current folder, home as HOME, and the program copied to prefix/bin.
// The kInstalled row relies on prefix/share/quorvex/bin lying beside that copy. Only the data
// placement differs between rows.
void MakeTree(const fs::path& root, Data data) {
  fs::create_directories(root / "work");
  fs::create_directories(root / "home");
  fs::create_directories(root / "prefix/bin");
  fs::copy_file(QUORVEX_CLI, root / "prefix/bin/quorvex-cli");
  switch (data) {
    case Data::kWork:
      CopyDefaults(root / "work/bin");
      break;
    case Data::kNone:
      break;
    case Data::kDataHome:
      CopyDefaults(root / "home/.local/share/quorvex/bin", "home: ");
      break;
    case Data::kXdgDataHome:
      CopyDefaults(root / "xdg/quorvex/bin", "xdg: ");
      // Both copies are made so the rows can show which one wins. An absolute XDG_DATA_HOME gives
      // "xdg: 2", and a relative one gives "home: 2".
      CopyDefaults(root / "home/.local/share/quorvex/bin", "home: ");
      break;
    case Data::kUnrelatedBin:
      // A file that is not a data file, so work/bin exists but cannot serve as the data folder.
      WriteBytes(root / "work/bin/tool", "#!/bin/sh\n");
      CopyDefaults(root / "home/.local/share/quorvex/bin", "home: ");
      break;
    case Data::kInstalled:
      CopyDefaults(root / "prefix/share/quorvex/bin", "installed: ");
      break;
    case Data::kElsewhere:
      CopyDefaults(root / "data/bin", "data: ");
      break;
    case Data::kWorkWithoutMask:
      CopyDefaults(root / "work/bin");
      // The file is removed after the full copy, so the folder is complete except for this one
      // file.
      fs::remove(root / "work/bin/mask.ini");
      break;
  }
}

// Replaces every occurrence, from left to right. at moves past the inserted text, so a replacement
// that contains from is not replaced again. E.g. "{root}/a{root}" with to "/t" gives "/t/a/t".
std::string Substitute(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Every file below root with its bytes: a run must leave them as they were.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Folders are recorded with empty contents, so an added or removed folder changes the map as
  // well as a changed file's bytes.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    files[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "";
  }
  return files;
}

// status stays -1 when fork or the wait fails, or when the program did not exit normally. No row
// expects -1, so such a run fails on the status check.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the installed copy in a child process and waits for it. The child's current folder is work.
// Standard input comes from io/stdin, or from the io folder itself. Standard output goes to
// io/stdout or /dev/full, and standard error to io/stderr. The exit status and both captured files
// are returned. io lies outside root, so these files never enter the snapshot.
Result RunInstalled(const fs::path& root, const fs::path& io, const Row& row) {
  WriteBytes(io / "stdin", row.input);
  std::vector<std::string> args = {"quorvex-cli"};
  // {root} in an argument becomes the tree path. E.g. "--dir={root}/data" names the absolute data
  // folder of this tree.
  for (const std::string& arg : row.args) args.push_back(Substitute(arg, "{root}", root.string()));
  const pid_t child = fork();
  // Only the child runs this block. It leaves through execv or _exit and never returns into the
  // test code.
  if (child == 0) {
    // Statuses 126 and 127 mark setup failures in the child. No row expects them, so such a
    // failure shows as a status mismatch.
    if (chdir((root / "work").c_str()) != 0) _exit(126);
    setenv("HOME", (root / "home").c_str(), 1);
    // The test runner's own XDG variables are cleared. Only HOME and the row's env then decide
    // where the program looks.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_STATE_HOME");
    for (const auto& [name, value] : row.env) {
      setenv(name.c_str(), Substitute(value, "{root}", root.string()).c_str(), 1);
    }
    // With folder_input the io folder itself is opened. O_RDONLY open succeeds on a directory, and
    // a read from it fails with EISDIR, the "Is a directory" the FolderAsStandardInput row
    // expects.
    const int in = open(row.folder_input ? io.c_str() : (io / "stdin").c_str(), O_RDONLY);
    // /dev/full accepts the open but fails writes with ENOSPC, the "No space left on device" in
    // kOutputFull. io is a new folder for each test, so the created files start empty.
    const int out = row.full_output ? open("/dev/full", O_WRONLY)
                                    : open((io / "stdout").c_str(), O_WRONLY | O_CREAT, 0644);
    const int err = open((io / "stderr").c_str(), O_WRONLY | O_CREAT, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    // dup2 onto descriptors 0, 1 and 2 makes these files the program's standard streams across
    // execv.
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    // argv points into args, which lives until execv replaces the process. argv[0] is the bare
    // name quorvex-cli, not the path that is executed.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // execv does not search PATH. It passes the environment as changed above.
    execv((root / "prefix/bin/quorvex-cli").c_str(), argv.data());
    _exit(127);
  }
  Result result;
  int status = 0;
  // If fork failed or the wait did not return this child, the default status -1 comes back with
  // empty texts.
  if (child < 0 || waitpid(child, &status, 0) != child) return result;
  // A child ended by a signal also yields -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(io / "stdout");
  result.err = ReadBytes(io / "stderr");
  return result;
}

// The expected text as a pattern: literal but for {root} and {ms}.
std::regex Pattern(const std::string& expected, const std::string& root) {
  // Matches each ECMAScript regex metacharacter. In the replacement, "$&" puts the matched
  // character after a literal backslash.
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  // The root is escaped on its own, so a path with dots or plus signs matches only itself.
  const std::string escaped_root = std::regex_replace(root, special, R"(\$&)");
  std::string pattern = std::regex_replace(expected, special, R"(\$&)");
  // After escaping, the placeholder reads \{root\}, so that escaped form is what gets replaced.
  // E.g. "{root}/nowhere" becomes the escaped tree path followed by "/nowhere".
  pattern = Substitute(pattern, R"(\{root\})", escaped_root);
  // {ms} becomes a run of digits, commas, E and minus signs, which covers figures written as 12,
  // 0,5 or 1E-3.
  pattern = Substitute(pattern, R"(\{ms\})", "[0-9,E-]+");
  // The caller uses std::regex_match, so the whole output must match and any extra or missing line
  // fails the row.
  return std::regex(pattern);
}

// Shared by rows that find no data. Pattern fills {root}, so the message must name this tree's
// absolute home and prefix paths.
const std::string kNoDataFiles =
    "quorvex-cli: no data files in ./bin, {root}/home/.local/share/quorvex/bin or "
    "{root}/prefix/share/quorvex/bin; name the folder that holds bin/ with --dir DIR\n";
// Appended to usage errors, as in the unknown option, --dir and --range rows.
const std::string kTryHelp = "Try 'quorvex-cli --help'\n";
// Shared by the zero STEP row and the non-numeric STOP row, which must give the same message.
const std::string kCalculations =
    "quorvex-cli: --range: The x range cannot be read: START, STOP and STEP are numbers and STEP "
    "is above 0. See --range START STOP STEP\n";
// Expected on standard error by every row whose standard output is /dev/full.
const std::string kOutputFull =
    "quorvex-cli: could not write to standard output: No space left on device\n";

// Each row is one test case. The fields after status are optional, so a row that sets full_output
// or folder_input must also spell out env as {}.
const Row kRows[] = {
    // Where the data files come from.
    {"CurrentFolderWithBin", Data::kWork, {"2+3"}, "", "Step 1: 2+3\n= 5\n", "", 0},
    {"EmptyFolderWithoutDataHome", Data::kNone, {"1+1"}, "", "", kNoDataFiles, 2},
    {"EmptyFolderWithDataHome", Data::kDataHome, {"1+1"}, "", "Step 1: 1+1\nhome: 2\n", "", 0},
    {"XdgDataHomeFirst",
     Data::kXdgDataHome,
     {"1+1"},
     "",
     "Step 1: 1+1\nxdg: 2\n",
     "",
     0,
     {{"XDG_DATA_HOME", "{root}/xdg"}}},
    {"RelativeXdgDataHomeIsIgnored",
     Data::kXdgDataHome,
     {"1+1"},
     "",
     "Step 1: 1+1\nhome: 2\n",
     "",
     0,
     {{"XDG_DATA_HOME", "xdg"}}},
    {"UnrelatedBinIsPassedOver", Data::kUnrelatedBin, {"1+1"}, "", "Step 1: 1+1\nhome: 2\n", "", 0},
    {"InstalledDefaultsReadOnly",
     Data::kInstalled,
     {"1+1"},
     "",
     "Step 1: 1+1\ninstalled: 2\n",
     "",
     0},
    {"BrokenDataFolderNamesItsFile",
     Data::kWorkWithoutMask,
     {"1+1"},
     "",
     "",
     "quorvex-cli: cannot use the data folder {root}/work/: could not find or open "
     "bin/mask.ini\n",
     2},
    {"WrongDirNamesTheFolderInOneLine",
     Data::kWork,
     {"--dir", "{root}/nowhere", "1+1"},
     "",
     "",
     "quorvex-cli: cannot use the data folder {root}/nowhere: could not find or open "
     "bin/general.ini\n",
     2},
    {"DirWithEquals",
     Data::kElsewhere,
     {"--dir={root}/data", "1+1"},
     "",
     "Step 1: 1+1\ndata: 2\n",
     "",
     0},
    {"DirAsNextArgument",
     Data::kElsewhere,
     {"--dir", "{root}/data", "1+1"},
     "",
     "Step 1: 1+1\ndata: 2\n",
     "",
     0},
    {"DirWithoutFolder",
     Data::kWork,
     {"--dir"},
     "",
     "",
     "quorvex-cli: --dir needs a folder\n" + kTryHelp,
     2},

    // Only the answer.
    {"AnswerOnly", Data::kWork, {"--answer", "2*3+4", "sqrt[16]"}, "", "= 10\n= 4\n", "", 0},
    {"ShortAnswerOnlyKeepsMessages",
     Data::kWork,
     {"-q", "2*(3", "1+1"},
     "",
     "One or more ( ) parentheses are unbalanced\n= 2\n",
     "",
     1},
    {"AnswerOnlyChangesNoJson",
     Data::kWork,
     {"-q", "--json", "2+3"},
     "",
     R"j({"expression":"2+3","steps":["Step 1: 2+3"],"answer":"= 5","bits":"3 bit","ans":"5",)j"
     R"j("fault":null,"graph":null,"value":5.0,"ok":true})j"
     "\n",
     "",
     0},

    // Settings for one run, and their refusals.
    {"BaseHexadecimal", Data::kWork, {"--base", "16", "255"}, "", "Step 1: 255\n0  FF\n", "", 0},
    {"BaseBinaryWithEquals", Data::kWork, {"--base=2", "-q", "5"}, "", "0  101\n", "", 0},
    {"BaseOctal", Data::kWork, {"--base", "8", "-q", "-5"}, "", "1  13\n", "", 0},
    {"BaseQuaternary", Data::kWork, {"--base", "4", "-q", "2,5"}, "", "0  2  2\n", "", 0},
    {"BaseRefused",
     Data::kWork,
     {"--base", "3", "1"},
     "",
     "",
     "quorvex-cli: --base takes 2, 4, 8, 10 or 16, not '3'\n",
     2},
    {"BaseNamedRefused",
     Data::kWork,
     {"--base=hex", "1"},
     "",
     "",
     "quorvex-cli: --base takes 2, 4, 8, 10 or 16, not 'hex'\n",
     2},
    {"Mask", Data::kWork, {"--mask", "0.00", "-q", "pi"}, "", "= 3,14\n", "", 0},
    {"MaskWithEqualsAndGrouping",
     Data::kWork,
     {"--mask=#,##0", "-q", "1234567,8"},
     "",
     "= 1 234 568\n",
     "",
     0},
    {"MaskWithLineBreakRefused",
     Data::kWork,
     {"--mask", "0\n0", "1"},
     "",
     "",
     "quorvex-cli: --mask takes one line, without a line break\n",
     2},
    {"Scientific",
     Data::kWork,
     {"--sci", "-q", "12345", "0,05"},
     "",
     "1,2345*10^4\n5*10^-2\n",
     "",
     0},
    {"ScientificRefusedOutsideDecimal",
     Data::kWork,
     {"--sci", "--base", "16", "1"},
     "",
     "",
     "quorvex-cli: --sci needs the number system Decimal (--base 10)\n",
     2},
    {"Range",
     Data::kWork,
     {"--range", "1", "3", "1", "-q", "--table", "x^2"},
     "",
     "x: 1 <=> f(x): = 1\nx: 2 <=> f(x): = 4\nx: 3 <=> f(x): = 9\n"
     "3 calculation(s) done in {ms} ms ({ms} ms per calculation)\n",
     "",
     0},
    {"RangeWithDecimalComma",
     Data::kWork,
     {"--range", "0", "1", "0,5", "--json", "x"},
     "",
     R"j({"expression":"x","steps":[],"answer":"3 calculation(s) done in {ms} ms ({ms} ms per )j"
     R"j(calculation)","bits":null,"ans":"1","fault":null,"graph":{"formula":"f(x) = x , xE[0;1]",)j"
     R"j("points":3},"value":null,"ok":true})j"
     "\n",
     "",
     0},
    {"RangeIncrementZeroRefused",
     Data::kWork,
     {"--range", "1", "10", "0", "x"},
     "",
     "",
     kCalculations,
     2},
    {"RangeNotANumberRefused",
     Data::kWork,
     {"--range", "1", "ten", "1", "x"},
     "",
     "",
     kCalculations,
     2},
    {"RangeWithDecimalPoint",
     Data::kWork,
     {"--range", "0", "1", "0.25", "-q", "--table", "x"},
     "",
     "x: 0 <=> f(x): = 0\nx: 0,25 <=> f(x): = 0,25\nx: 0,5 <=> f(x): = 0,5\n"
     "x: 0,75 <=> f(x): = 0,75\nx: 1 <=> f(x): = 1\n"
     "5 calculation(s) done in {ms} ms ({ms} ms per calculation)\n",
     "",
     0},
    {"RangeWithoutXValueRefused",
     Data::kWork,
     {"--range", "10", "1", "1", "x"},
     "",
     "",
     "quorvex-cli: --range: The x range holds no x value. See --range START STOP STEP\n",
     2},
    {"RangeTooManyRefused",
     Data::kWork,
     {"--range", "0", "1E10", "1E-10", "x"},
     "",
     "",
     "quorvex-cli: --range: Too many x var calculations\n",
     2},
    {"RangeMissingStep",
     Data::kWork,
     {"--range", "1", "2"},
     "",
     "",
     "quorvex-cli: --range needs START STOP STEP\n" + kTryHelp,
     2},

    // Standard input.
    {"BlankAndCommentLinesSkipped",
     Data::kWork,
     {},
     "2+3\n\n   \n\t\r\n# a note\n  # indented\n4*5",
     "Step 1: 2+3\n= 5\nStep 1: 4*5\n= 20\n",
     "",
     0},
    {"CommentLinesInJson",
     Data::kWork,
     {"--json", "-q"},
     "# values\n1+1\n\n",
     R"j({"expression":"1+1","steps":["Step 1: 1+1"],"answer":"= 2","bits":"1 bit","ans":"2",)j"
     R"j("fault":null,"graph":null,"value":2.0,"ok":true})j"
     "\n",
     "",
     0},
    {"EmptyArgumentIsStillAnExpression",
     Data::kWork,
     {""},
     "",
     "Need something to evaluate\n",
     "",
     1},
    {"HashInsideAnExpressionIsNoComment",
     Data::kWork,
     {"-q"},
     "1+#\n",
     "Error syntax, position before or after (+) is NaN\n",
     "",
     1},

    // Typographic symbols.
    {"Times", Data::kWork, {"-q", "2\u00D73"}, "", "= 6\n", "", 0},
    {"MiddleDot", Data::kWork, {"-q", "2\u00B73"}, "", "= 6\n", "", 0},
    {"DotOperator", Data::kWork, {"-q", "2\u22C53"}, "", "= 6\n", "", 0},
    {"BulletOperator", Data::kWork, {"-q", "2\u22193"}, "", "= 6\n", "", 0},
    {"DivisionSign", Data::kWork, {"-q", "6\u00F72"}, "", "= 3\n", "", 0},
    {"DivisionSlash", Data::kWork, {"-q", "6\u22152"}, "", "= 3\n", "", 0},
    {"MinusSign", Data::kWork, {"5\u22122"}, "", "Step 1: 5-2\n= 3\n", "", 0},
    {"EnDash", Data::kWork, {"-q", "5\u20132"}, "", "= 3\n", "", 0},
    {"Pi", Data::kWork, {"-q", "2*\u03C0"}, "", "= 6,28318530717958\n", "", 0},
    {"NoBreakSpace", Data::kWork, {"-q", "1\u00A0000+1"}, "", "= 1001\n", "", 0},
    {"ThinSpace", Data::kWork, {"-q", "1\u2009000"}, "", "= 1000\n", "", 0},
    {"NarrowNoBreakSpace", Data::kWork, {"-q", "1\u202F000"}, "", "= 1000\n", "", 0},
    {"FullWidthDigitsAndOperators",
     Data::kWork,
     {"-q", "\uFF11\uFF12\uFF0B\uFF13"},
     "",
     "= 15\n",
     "",
     0},
    {"TypographyFromStandardInput",
     Data::kWork,
     {"-q"},
     "2\u00D73\u22121\n\u00A0\n",
     "= 5\n",
     "",
     0},
    {"UnknownCharacterHint",
     Data::kWork,
     {"\u221A2"},
     "",
     "Step 1: ?*2\nError syntax, position before or after (*) is NaN\n",
     "quorvex-cli: column 1: '\u221A' (U+221A) is no character of an expression; it is read as "
     "'?'\n",
     1},
    {"JsonKeepsTheExpressionAsGiven",
     Data::kWork,
     {"--json", "6\u00F72"},
     "",
     R"j({"expression":"6÷2","steps":["Step 1: 6/2"],"answer":"= 3","bits":"2 bit","ans":"3",)j"
     R"j("fault":null,"graph":null,"value":3.0,"ok":true})j"
     "\n",
     "",
     0},

    // Unusable arguments and output.
    {"UnknownOption",
     Data::kWork,
     {"--frobnicate", "1"},
     "",
     "",
     "quorvex-cli: unknown option --frobnicate\n" + kTryHelp,
     2},
    {"FlagWithValue",
     Data::kWork,
     {"--json=yes", "1"},
     "",
     "",
     "quorvex-cli: option --json takes no '='\n" + kTryHelp,
     2},
    {"LeadingMinusIsAnExpression", Data::kWork, {"-q", "-5+2"}, "", "= -3\n", "", 0},
    {"FullOutput",
     Data::kWork,
     {"1+1"},
     "",
     "",
     "quorvex-cli: could not write to standard output: No space left on device\n",
     1,
     {},
     true},
    {"FullOutputEndsABatch",
     Data::kWork,
     {},
     std::string(200000, '\n') +
         [] {
           // 100000 lines of "1" follow 200000 blank lines, so writing starts only after a long
           // stretch of skipped input. The row expects the failure message exactly once, so the
           // batch must end at the first failed write instead of reporting each line.
           std::string lines;
           for (int i = 0; i < 100000; ++i) lines += "1\n";
           return lines;
         }(),
     "",
     "quorvex-cli: could not write to standard output: No space left on device\n",
     1,
     {},
     true},

    // The value key.
    {"ValueIsAJsonNumber",
     Data::kWork,
     {"--json", "-q", "0,1+0,2", "-2,5", "{1E300}*{1E300}", "1/0"},
     "",
     R"j({"expression":"0,1+0,2","steps":["Step 1: 0,1+0,2"],"answer":"= 0,3","bits":"0 bit",)j"
     R"j("ans":"0,3","fault":null,"graph":null,"value":0.3,"ok":true})j"
     "\n"
     R"j({"expression":"-2,5","steps":["Step 1: -2,5"],"answer":"= -2,5","bits":"2 bit",)j"
     R"j("ans":"-2,5","fault":null,"graph":null,"value":-2.5,"ok":true})j"
     "\n"
     R"j({"expression":"{1E300}*{1E300}","steps":["Step 1: 1E300*1E300"],"answer":"= 1E600",)j"
     R"j("bits":"1994 bit","ans":"1E600","fault":null,"graph":null,"value":null,"ok":true})j"
     "\n"
     R"j({"expression":"1/0","steps":["Step 1: 1/0"],)j"
     R"j("answer":"Error syntax, position before or after (/) is NaN","bits":null,"ans":"1E600",)j"
     R"j("fault":null,"graph":null,"value":null,"ok":false})j"
     "\n",
     "",
     1},
    {"ValueInAnotherNumberSystem",
     Data::kWork,
     {"--json", "--base", "16", "255"},
     "",
     R"j({"expression":"255","steps":["Step 1: 255"],"answer":"0  FF","bits":"8 bit","ans":"255",)j"
     R"j("fault":null,"graph":null,"value":255.0,"ok":true})j"
     "\n",
     "",
     0},

    // Messages in the terminal's own words, statuses that tell a failure, output for scripts.
    {"NotAFunctionPointsToTheListing",
     Data::kWork,
     {"-q", "Sin[1]"},
     "",
     "'Sin' is not a function. See quorvex-cli --functions for a list of all available "
     "functions\n",
     "",
     1},
    {"RefusedBaseConversionFails",
     Data::kWork,
     {"--base", "16", "-q", "2^48", "2^47"},
     "",
     "Max 48 bit conversion\n0  800000000000\n",
     "",
     1},
    {"RefusedBaseConversionIsNoJsonValue",
     Data::kWork,
     {"--base", "16", "--json", "2^48"},
     "",
     R"j({"expression":"2^48","steps":["Step 1: 2^48"],"answer":"Max 48 bit conversion",)j"
     R"j("bits":"48 bit","ans":"281474976710656","fault":null,"graph":null,"value":null,)j"
     R"j("ok":false})j"
     "\n",
     "",
     1},
    {"HelpToAFullDevice", Data::kWork, {"--help"}, "", "", kOutputFull, 1, {}, true},
    {"VersionToAFullDevice", Data::kWork, {"-V"}, "", "", kOutputFull, 1, {}, true},
    {"ListingToAFullDevice", Data::kWork, {"--constants"}, "", "", kOutputFull, 1, {}, true},
    {"FolderAsStandardInput",
     Data::kWork,
     {"-q"},
     "",
     "",
     "quorvex-cli: could not read standard input: Is a directory\n",
     2,
     {},
     false,
     true},
    {"MinusHAfterDoubleDashIsAnExpression",
     Data::kWork,
     {"-q", "--", "-h", "-5+2"},
     "",
     "Error syntax, position 1 or first position after ( or [ is NaN\n= -3\n",
     "",
     1},
    {"PlainAnswer",
     Data::kWork,
     {"--plain", "2*pi", "-2,5", "{6.022E23}", "1/3"},
     "",
     "6.28318530717958\n-2.5\n6.022E23\n0.333333333333333\n",
     "",
     0},
    {"PlainIgnoresMaskAndBase",
     Data::kWork,
     {"--plain", "--mask", "0.00", "--base", "16", "255"},
     "",
     "255\n",
     "",
     0},
    {"PlainFailureOnlyOnStandardError",
     Data::kWork,
     {"--plain", "1/0", "6*7"},
     "",
     "42\n",
     "Error: Error syntax, position before or after (/) is NaN\n",
     1},
    {"JsonTableAsNumbers",
     Data::kWork,
     {"--json", "--table", "--range", "0", "1", "0.5", "x^2-0,25"},
     "",
     // The rows are written as they are calculated, so the graph object comes first.
     R"j({"expression":"x^2-0,25","graph":{"table":["x: 0 <=> f(x): = -0,25",)j"
     R"j("x: 0,5 <=> f(x): = 0","x: 1 <=> f(x): = 0,75"],"formula":)j"
     R"j("f(x) = x^2-0,25 , xE[0;1]","points":3,"count":"3","maxvalue":"0,75",)j"
     R"j("minvalue":"-0,25","sum":"0,5","area":"1","top":[],"tcount":"0",)j"
     R"j("max":["x: 1 <=> f(x): = 0,75"],"maxcount":"1","bottom":[],"bcount":"0",)j"
     R"j("min":["x: 0 <=> f(x): = -0,25"],"mincount":"1","zero":["x: 0,5 <=> f(x): = 0"],)j"
     R"j("zcount":"1","values":[[0.0,-0.25],[0.5,0.0],[1.0,0.75]],"statistics":{"count":3,)j"
     R"j("maxvalue":0.75,"minvalue":-0.25,"sum":0.5,"area":1.0,"tcount":0,"maxcount":1,)j"
     R"j("bcount":0,"mincount":1,"zcount":1}},"steps":[],"answer":"3 calculation(s) done in )j"
     R"j({ms} ms ({ms} ms per calculation)","bits":null,"ans":"0,75","fault":null,)j"
     R"j("value":null,"ok":true})j"
     "\n",
     "",
     0},
    {"LetDeclaresVariablesForTheRun",
     Data::kWork,
     {"--let", "rate=5", "--let", "months=12*2", "-q", "rate*months", "(months)"},
     "",
     "= 120\n= 24\n",
     "",
     0},
    {"FunctionDescribed",
     Data::kWork,
     {"--functions", "epay"},
     "",
     "epay[n1;n2;n3;n4]\nCategory: Financial\nParameters: 4, n1 to n4\nReturns the fully "
     "amortized payment of borrowing present value n3 at rate percent n1 per period over n2 "
     "periods. It assumes that interest is paid at the end of each period. Future value n4 is "
     "the value that the investment will reach at some point. (Cash flows occur at the end of "
     "the period)\n",
     "",
     0},
    {"ConstantDescribed",
     Data::kWork,
     {"--constants=r"},
     "",
     "r = 2,1798741E-11\nCategory: Physical\nReturns the Rydberg constant in ergs\n",
     "",
     0},
};

// Each instance builds its own folders, so no two rows share any state.
class CliEverydayTest : public ::testing::TestWithParam<Row> {};

// Builds the tree and snapshots it, runs the row, and checks output, errors and status. Last, it
// checks that the run changed nothing below root.
TEST_P(CliEverydayTest, PrintsAndEndsAsExpected) {
  const Row& row = GetParam();
  // tree and io are separate temporary folders, so the captured stdout and stderr files stay out
  // of root's snapshot.
  TempDir tree;
  TempDir io;
  const fs::path root = tree.path();
  MakeTree(root, row.data);
  // Taken after MakeTree, so only changes made by the run itself count.
  const std::map<std::string, std::string> before = Snapshot(root);

  const Result result = RunInstalled(root, io.path(), row);
  // On failure the actual text is printed after the assertion message.
  EXPECT_TRUE(std::regex_match(result.out, Pattern(row.out, root.string()))) << result.out;
  EXPECT_TRUE(std::regex_match(result.err, Pattern(row.err, root.string()))) << result.err;
  EXPECT_EQ(result.status, row.status);
  // Compares every path and its bytes. A file the run creates or changes anywhere below root,
  // including home and work, fails here.
  EXPECT_TRUE(Snapshot(root) == before) << "a run changed the folders it read";
}

// Test names come from the row names, which gtest requires to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CliEverydayTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
