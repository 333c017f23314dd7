/*
 * Keeps one row per message kind, holding its severity and an English template with %1 to %9
 * slots, and turns kinds into finished text and finished text back into kinds. Lookups index the
 * table directly by the kind's value, which the compile-time checks keep sound. MessageText fills
 * the slots from the caller's values, and the named helpers at the end are short wrappers over it
 * for frequent messages. MatchMessage runs the other way: it tries each template against a
 * finished text with the backtracking Fits, gathers what stood in each slot, and prefers the
 * template whose own words cover most of the text. The table is constant, so no call order is
 * needed.
 */
#include "common/messages.h"

#include <cstddef>

namespace quorvex {
namespace {

using enum MessageKind;
using enum Severity;

// Each row pairs a kind with its severity and its text, and row i must hold the kind whose value
// is i. In a text, %1 to %9 are slots that MessageText fills in the order of the values given. The
// same texts are the patterns MatchMessage recognises, so changing a row's words changes both what
// is shown and which texts are read back as that kind. A '%' not followed by 1 to 9 stays as
// written.
constexpr MessageEntry kCatalogue[] = {
    {kNothingToEvaluate, kError, "Need something to evaluate"},
    {kEmptyBraces, kError, "Need something to evaluate inside { }"},
    {kTooLarge, kError, "Too large evaluate"},
    {kTooLong, kError, "Too long expression: at most 65536 characters"},
    {kTooLongSubstituted, kError,
     "Too long expression once its variables are in: at most 65536 characters. See "
     "(Tools/Variables/Assignments)"},
    {kRoundUnbalanced, kError, "One or more ( ) parentheses are unbalanced"},
    {kSquareUnbalanced, kError, "One or more [ ] function parentheses are unbalanced"},
    {kInvalidNesting, kError, "One or more ( ) parentheses are invalid nested"},
    {kFirstOperandNaN, kError, "Error syntax, position 1 or first position after ( or [ is NaN"},
    {kOperatorNaN, kError, "Error syntax, position before or after (%1) is NaN"},
    {kVariableLoop, kError, "Unstoppable variable loop. See (Tools/Variables/Assignments)"},
    {kInvalidFunctionExpression, kError, "Invalid function expression"},
    {kNoFunctionName, kError, "A function call needs a function name before ["},
    {kNotAFunction, kError,
     "'%1' is not a function. See (Tools/Functions) for a list of all available functions"},
    {kWrongParameterCount, kError, "Function '%1' need %2 parameter(s), got %3"},
    {kMax48Bit, kError, "Max 48 bit conversion"},
    {kCouldNotPaste, kError, "Could not paste '%1' to ans"},
    {kGraphCalculations, kError,
     "One or more errors occurred in (Tools/Graph options/Calculations)"},
    {kGraphScales, kError, "One or more errors occurred in (Tools/Graph options/Scales)"},
    {kGraphVisuals, kError, "One or more errors occurred in (Tools/Graph options/Visuals)"},
    {kTooManyX, kError, "Too many x var calculations"},
    {kCanceled, kInformation, "Operation was canceled"},
    {kEmptyRange, kError, "The x range holds no x value. See (Tools/Graph options/Calculations)"},
    {kIncrementTooSmall, kError,
     "The x increment is too small to change x. See (Tools/Graph options/Calculations)"},
    {kPointOutOfRange, kError, "The point x = %1, f(x) = %2 is outside the range of the graph"},
    {kGraphTiming, kInformation, "%1 calculation(s) done in %2 ms (%3 ms per calculation)"},
    {kGraphRunTooLarge, kError,
     "The x range holds %1 x values, more than this computer has memory to keep: at most %2. "
     "See (Tools/Graph options/Calculations)"},
    {kGraphOutOfMemory, kError,
     "Quorvex ran out of memory after %1 calculation(s): the run ended and keeps them"},
    {kCouldNotOpen, kError, "Quorvex could not find or open '%1'"},
    {kVariableFilesMissing, kError,
     "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'"},
    {kWillBeClosed, kError, "Quorvex will now be closed"},
    // The closing notice that follows it is the error; this one says what to do instead.
    {kFolderInUse, kWarning,
     "Quorvex is already open in this folder. Use that window: a second one could overwrite what "
     "the first one saves"},
    {kFolderNotLockable, kWarning,
     "Quorvex could not open the folder 'bin' for reading. It must be readable, so that a second "
     "window cannot overwrite what the first one saves"},
    {kDeclarationInUse, kWarning, "Error: Declaration line[%1]. '%2' is used by Quorvex"},
    {kCouldNotWrite, kError, "Could not write '%1': %2"},
    {kLogItemsCapped, kInformation,
     "Quorvex read only the first %1 expressions of 'bin/log.ini' (%2 of its %3 bytes): a list "
     "holds at most %4."},
    {kLogLineSkipped, kInformation,
     "Quorvex skipped 1 line of 'bin/log.ini' longer than %1 characters: no expression can be "
     "that long."},
    {kLogLinesSkipped, kInformation,
     "Quorvex skipped %1 lines of 'bin/log.ini' longer than %2 characters: no expression can be "
     "that long."},
    {kVariablesCapped, kInformation,
     "Quorvex read only the first %1 variables of 'bin/vard.ini' and 'bin/vara.ini', and no line "
     "longer than %2 characters. The variables will not be saved, so that the rest is kept."},
    {kVariablesNotSaved, kError,
     "The variables were not saved: 'bin/vard.ini' and 'bin/vara.ini' hold more than Quorvex "
     "read, which saving would lose."},
    {kLaunchFolderFailed, kError, "Quorvex could not make or enter its data folder '%1': %2"},
    {kLaunchCopyFailed, kError, "Quorvex could not copy its default data file '%1' to '%2': %3"},
    {kWriteNoTemporary, kError, "cannot create a temporary file"},
    {kWriteFailed, kError, "write failed"},
    {kWriteRenameFailed, kError, "rename failed"},
    {kWritePreviousSaveUnfinished, kError, "cannot finish the previous save"},
    {kWriteNoRegularFile, kError, "it is no regular file"},
    {kWriteGroupFolderClosed, kError,
     "its folder takes no new files, which a save of the whole group needs; no file of the group "
     "was changed"},
    {kWriteCommitFailed, kError, "cannot record the save"},
    {kWriteLineBreak, kError, "line %1 holds a line break"},
    {kWriteTooLarge, kError, "the file would be larger than %1 bytes"},
    {kWriteFolderClosed, kError,
     "its folder takes no new files, which replacing the file whole needs; the file was not "
     "changed"},
    {kFloatDivisionByZero, kError, "Floating point division by zero"},
    {kFloatInvalidOperation, kError, "Invalid floating point operation"},
    {kFloatOverflow, kError, "Floating point overflow"},
    {kPrimeTooLarge, kError, "'prime' accepts numbers up to 1E15"},
    {kPrimepiTooLarge, kError, "'primepi' accepts numbers up to 1E7"},
    // The financial functions' invalid-argument faults carry only the routine's name.
    {kFutureValueFault, kError, "FutureValue"},
    {kPaymentFault, kError, "Payment"},
    {kPresentValueFault, kError, "PresentValue"},
    {kNumberOfPeriodsFault, kError, "NumberOfPeriods"},
    {kInterestRateFault, kError, "InterestRate"},
    {kInterestPaymentFault, kError, "InterestPayment"},
    {kPeriodPaymentFault, kError, "PeriodPayment"},
    {kSlnDepreciationFault, kError, "SLNDepreciation"},
    {kFunctionNotFound, kWarning, "Could not find function '%1'"},
    {kConstantNotFound, kWarning, "Could not find constant '%1'"},
    {kCouldNotSave, kWarning, "Quorvex could not save '%1'"},
    {kNoEmailProgram, kWarning,
     "No e-mail program could be started. Please write to %1 with the subject \"%2\"."},
    {kNoWebBrowser, kWarning, "No web browser could be started. The homepage is %1"},
    {kLongRunReminder, kInformation,
     "The requested operation may take a very long time to complete. Do you want to let the "
     "calculation continue, or stop the operation now?"},
    {kTableCopied, kInformation, "Table copied"},
    {kFileSaved, kInformation, "Saved '%1'"},
    {kAnswerCopied, kInformation, "Answer copied"},
    {kSolutionCopied, kInformation, "Solution copied"},
    {kGraphCopied, kInformation, "Graph copied"},
    {kNoDisplay, kError,
     "quorvex: no display to open the window on (DISPLAY is not set); quorvex-cli solves "
     "without one"},
    {kCliError, kError, "Error: %1"},
    {kCliDirNeedsValue, kError, "quorvex-cli: --dir needs a folder"},
    {kCliUnknownOption, kError, "quorvex-cli: unknown option %1"},
    {kCliTryHelp, kInformation, "Try 'quorvex-cli --help'"},
    {kCliTakesNoValue, kError, "quorvex-cli: option %1 takes no '='"},
    {kCliBaseNeedsValue, kError, "quorvex-cli: --base needs 2, 4, 8, 10 or 16"},
    {kCliBaseRefused, kError, "quorvex-cli: --base takes 2, 4, 8, 10 or 16, not '%1'"},
    {kCliMaskNeedsValue, kError, "quorvex-cli: --mask needs a digit pattern"},
    {kCliMaskRefused, kError, "quorvex-cli: --mask takes one line, without a line break"},
    {kCliRangeNeedsValues, kError, "quorvex-cli: --range needs START STOP STEP"},
    {kCliRangeRefused, kError, "quorvex-cli: --range: %1"},
    {kCliSciNeedsDecimal, kError, "quorvex-cli: --sci needs the number system Decimal (--base 10)"},
    {kCliNoDataFiles, kError,
     "quorvex-cli: no data files in %1; name the folder that holds bin/ with --dir DIR"},
    // Hints before an answer: the expression is still solved.
    {kCliUnreadableCharacter, kWarning,
     "quorvex-cli: column %1: '%2' (%3) is no character of an expression; it is read as '?'"},
    {kCliUnreadableByte, kWarning,
     "quorvex-cli: column %1: '?' (byte) is no character of an expression; it is read as '?'"},
    {kCliOutputFailed, kError, "quorvex-cli: could not write to standard output: %1"},
    {kCliHistoryFolderFailed, kWarning, "quorvex-cli: no history: cannot create %1: %2"},
    {kCliHistoryNotSaved, kWarning, "quorvex-cli: history not saved to %1"},
    // The solve's messages that point to a window's menu, in the terminal's own words.
    {kCliNotAFunction, kError,
     "'%1' is not a function. See quorvex-cli --functions for a list of all available functions"},
    {kCliVariableLoop, kError,
     "Unstoppable variable loop: a variable's expression uses the variable itself. See --let and "
     "the variables of bin/vard.ini and bin/vara.ini"},
    {kCliTooLongSubstituted, kError,
     "Too long expression once its variables are in: at most 65536 characters. See --let and "
     "the variables of bin/vard.ini and bin/vara.ini"},
    {kCliRangeErrors, kError,
     "The x range cannot be read: START, STOP and STEP are numbers and STEP is above 0. See "
     "--range START STOP STEP"},
    {kCliEmptyRange, kError, "The x range holds no x value. See --range START STOP STEP"},
    {kCliIncrementTooSmall, kError,
     "The x increment is too small to change x. See --range START STOP STEP"},
    {kCliExponentHint, kWarning, "%1 is read as %2; a number with an exponent is written {%3}"},
    {kCliLetNeedsValue, kError, "quorvex-cli: --let needs NAME=EXPRESSION, on one line"},
    {kCliLetRefused, kError,
     "quorvex-cli: --let: '%1' is used by Quorvex: ans, x and the names of constants and "
     "functions name no variable"},
    {kCliDataFileUnusable, kError,
     "quorvex-cli: cannot use the data folder %1: could not find or open %2"},
    {kCliInputFailed, kError, "quorvex-cli: could not read standard input: %1"},
    {kCliNoSuchFunction, kError,
     "quorvex-cli: no function '%1'; quorvex-cli --functions lists them all"},
    {kCliNoSuchConstant, kError,
     "quorvex-cli: no constant '%1'; quorvex-cli --constants lists them all"},
};

// The table is indexed by kind, so a row out of order would hand out another kind's text.
constexpr bool InEnumOrder() {
  // Evaluated at compile time through the static_assert below, so an inserted or reordered row
  // stops the build instead of shifting later kinds onto a neighbour's text.
  for (size_t i = 0; i < std::size(kCatalogue); ++i) {
    if (static_cast<size_t>(kCatalogue[i].kind) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "catalogue rows must follow the enum");
// With row i holding kind i, this ties the row count to kCliNoSuchConstant's value plus one, so a
// kind beyond the last row fails here rather than reading past the table.
static_assert(static_cast<size_t>(kCliNoSuchConstant) + 1 == std::size(kCatalogue),
              "every kind needs its row");

// A direct index with no search; kind must be one of the enum's kinds, for which the asserts above
// guarantee a row.
const MessageEntry& Entry(MessageKind kind) { return kCatalogue[static_cast<size_t>(kind)]; }

}  // namespace

// A view of the constant table itself, valid for the whole program, with rows in enum order.
std::span<const MessageEntry> MessageCatalogue() { return kCatalogue; }

std::string_view MessageTemplate(MessageKind kind) { return Entry(kind).text; }

Severity MessageSeverity(MessageKind kind) { return Entry(kind).severity; }

// Copies the template, replacing %n with the n-th value. For kWrongParameterCount with {"max",
// "2", "3"} the result is "Function 'max' need 2 parameter(s), got 3". Only one digit is read, so
// "%10" would be %1 followed by a literal 0. A slot with no matching value is dropped from the
// text, and extra values are ignored.
std::string MessageText(MessageKind kind, std::initializer_list<std::string_view> values) {
  const std::string_view pattern = Entry(kind).text;
  std::string text;
  text.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(pattern[i + 1] - '1');
      if (index < values.size()) text += values.begin()[index];
      // Skips the digit so it is not copied after the value.
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

// The kind travels with the finished text, so a receiver can still look up its severity with
// MessageSeverity.
Message MakeMessage(MessageKind kind, std::initializer_list<std::string_view> values) {
  return {kind, MessageText(kind, values)};
}

namespace {

// The position of the first %1 ... %9 in pattern at or after from, or npos.
size_t FindPlaceholder(std::string_view pattern, size_t from = 0) {
  // The bound i + 1 < size means a '%' at the very end is never a placeholder, matching the check
  // in MessageText.
  for (size_t i = from; i + 1 < pattern.size(); ++i) {
    if (pattern[i] == '%' && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') return i;
  }
  return std::string_view::npos;
}

// Whether text fits pattern with some value standing for each placeholder; values gets them.
// A value ends where the pattern's next words are found, so a long text is read in one pass.
bool Fits(std::string_view pattern, std::string_view text, std::vector<std::string>& values) {
  // Works through the pattern one placeholder at a time: the literal words before the first
  // placeholder must start the text, then the function recurses on the rest of the pattern.
  const size_t placeholder = FindPlaceholder(pattern);
  // Without placeholders, the pattern and the text must be equal.
  if (placeholder == std::string_view::npos) return pattern == text;
  if (text.substr(0, placeholder) != pattern.substr(0, placeholder)) return false;
  const std::string_view rest = pattern.substr(placeholder + 2);
  const std::string_view value_on = text.substr(placeholder);
  // A placeholder that ends the pattern takes all the remaining text, even none.
  if (rest.empty()) {
    values.emplace_back(value_on);
    return true;
  }
  // The words up to the next placeholder (or the end) must follow the value.
  const std::string_view words = rest.substr(0, FindPlaceholder(rest));
  // last is true when no placeholder follows these words, so they are the tail of the pattern.
  const bool last = words.size() == rest.size();
  // Each occurrence of the words is a candidate end for the value, tried from the left, so the
  // shortest value that lets the rest fit wins. Example: "Function '%1' need %2 parameter(s), got
  // %3" against "Function 'max' need 2 parameter(s), got 3" gives a value_on starting at "max'"
  // and the words "' need ", found at 3. So %1 is "max", and the recursion matches "' need %2 ..."
  // against "' need 2 ...".
  for (size_t at = value_on.find(words); at != std::string_view::npos;
       at = value_on.find(words, at + 1)) {
    // Without a later placeholder the words must end the text.
    if (last && at + words.size() != value_on.size()) continue;
    // Records the value tentatively; it is popped below when the rest does not fit, so on success
    // values holds one entry per placeholder, in order.
    values.emplace_back(value_on.substr(0, at));
    if (Fits(rest, value_on.substr(at), values)) return true;
    values.pop_back();
  }
  // No placement of the value lets the rest of the pattern fit.
  return false;
}

}  // namespace

// Tries every row, so the cost grows with the table; the values returned are the parts of the text
// that stood for each slot.
std::optional<MessageMatch> MatchMessage(std::string_view text) {
  // A text may fit a general template and a specific one ("Quorvex could not find or open
  // '%1'"): the one whose own words cover most of it is its kind.
  std::optional<MessageMatch> best;
  // The total length of the best fit's values: the less text the slots take, the more of it the
  // template's own words cover.
  size_t best_values = 0;
  for (const MessageEntry& entry : kCatalogue) {
    std::vector<std::string> values;
    if (!Fits(entry.text, text, values)) continue;
    size_t length = 0;
    for (const std::string& value : values) length += value.size();
    // The >= keeps the earlier row on a tie, so among equal fits the lower kind wins. Example:
    // "Quorvex could not find or open 'bin/vara.ini' or 'bin/vard.ini'" fits kCouldNotOpen with
    // one long value. kVariableFilesMissing fits it with no values at all, a total of 0, and
    // replaces it.
    if (best && length >= best_values) continue;
    best = MessageMatch{entry.kind, std::move(values)};
    best_values = length;
  }
  // nullopt when no template fits the text.
  return best;
}

// A wrapper that fills the operator into the one slot of kOperatorNaN.
std::string OperatorNaNMessage(std::string_view op) { return MessageText(kOperatorNaN, {op}); }

std::string NotAFunctionMessage(std::string_view name) {
  return MessageText(kNotAFunction, {name});
}

std::string WrongParameterCountMessage(std::string_view name, int expected, int got) {
  // The counts become decimal text. The temporaries from std::to_string live until the whole call
  // ends, which keeps the string_views in the list valid while MessageText reads them.
  return MessageText(kWrongParameterCount, {name, std::to_string(expected), std::to_string(got)});
}

// Unlike the neighbouring helpers, returns a Message, so the kind stays with the text.
Message CouldNotOpenMessage(std::string_view file) { return MakeMessage(kCouldNotOpen, {file}); }

std::string DeclarationInUseMessage(int line, std::string_view name) {
  // The line number is written in decimal inside the brackets of "line[%1]".
  return MessageText(kDeclarationInUse, {std::to_string(line), name});
}

}  // namespace quorvex
