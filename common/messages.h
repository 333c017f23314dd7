#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Every message the program shows: in the answer box, in a message box, as the text of an
// untrapped fault or on quorvex-cli's standard error. Each kind has one text and a severity;
// a parametrised text holds %1, %2, ... where its values go.
namespace quorvex {

enum class Severity { kError, kWarning, kInformation };

enum class MessageKind {
  // A solve that ends in the answer box.
  kNothingToEvaluate,
  kEmptyBraces,
  kTooLarge,
  kTooLong,
  kTooLongSubstituted,
  kRoundUnbalanced,
  kSquareUnbalanced,
  kInvalidNesting,
  kFirstOperandNaN,
  kOperatorNaN,  // %1 the operator
  kVariableLoop,
  kInvalidFunctionExpression,
  kNoFunctionName,
  kNotAFunction,         // %1 the name
  kWrongParameterCount,  // %1 the name, %2 expected, %3 got
  kMax48Bit,
  kCouldNotPaste,  // %1 the pasted text
  // A graph run that ends in the answer box.
  kGraphCalculations,
  kGraphScales,
  kGraphVisuals,
  kTooManyX,
  kCanceled,
  kEmptyRange,
  kIncrementTooSmall,
  kPointOutOfRange,  // %1 x, %2 f(x)
  kGraphTiming,      // %1 count, %2 elapsed ms, %3 ms per calculation
  // %1 the points asked for, %2 the most this machine keeps.
  kGraphRunTooLarge,
  // %1 the points calculated.
  kGraphOutOfMemory,
  // Data files and the working folder.
  kCouldNotOpen,  // %1 the file
  kVariableFilesMissing,
  kWillBeClosed,
  kFolderInUse,
  kFolderNotLockable,
  kDeclarationInUse,  // %1 the 1-based line, %2 the name
  kCouldNotWrite,     // %1 the path, %2 what failed
  kLogItemsCapped,    // %1 items read, %2 bytes read, %3 the log's size, %4 the cap
  kLogLineSkipped,    // %1 the longest expression
  kLogLinesSkipped,   // %1 how many, %2 the longest expression
  kVariablesCapped,   // %1 the most variables, %2 the longest line
  kVariablesNotSaved,
  kLaunchFolderFailed,  // %1 the folder, %2 the system's reason
  kLaunchCopyFailed,    // %1 the default file, %2 the target, %3 the system's reason
  // What failed in a save: the %2 of kCouldNotWrite.
  kWriteNoTemporary,
  kWriteFailed,
  kWriteRenameFailed,
  kWritePreviousSaveUnfinished,
  kWriteNoRegularFile,
  kWriteGroupFolderClosed,
  kWriteCommitFailed,
  kWriteLineBreak,  // %1 the 1-based line
  kWriteTooLarge,   // %1 the largest size in bytes
  kWriteFolderClosed,
  // Untrapped faults of the built-in functions and the float arithmetic.
  kFloatDivisionByZero,
  kFloatInvalidOperation,
  kFloatOverflow,
  kPrimeTooLarge,
  kPrimepiTooLarge,
  kFutureValueFault,
  kPaymentFault,
  kPresentValueFault,
  kNumberOfPeriodsFault,
  kInterestRateFault,
  kInterestPaymentFault,
  kPeriodPaymentFault,
  kSlnDepreciationFault,
  // The windows.
  kFunctionNotFound,  // %1 the searched text
  kConstantNotFound,  // %1 the searched text
  kCouldNotSave,      // %1 the path
  kNoEmailProgram,    // %1 the address, %2 the subject
  kNoWebBrowser,      // %1 the address
  kLongRunReminder,
  kTableCopied,
  kFileSaved,  // %1 the file name
  kAnswerCopied,
  kSolutionCopied,
  kGraphCopied,
  kNoDisplay,
  // quorvex-cli.
  kCliError,  // %1 the message or fault text
  kCliDirNeedsValue,
  kCliUnknownOption,  // %1 the option
  kCliTryHelp,
  kCliTakesNoValue,  // %1 the option
  kCliBaseNeedsValue,
  kCliBaseRefused,  // %1 the given base
  kCliMaskNeedsValue,
  kCliMaskRefused,
  kCliRangeNeedsValues,
  kCliRangeRefused,  // %1 the graph run's refusal
  kCliSciNeedsDecimal,
  kCliNoDataFiles,          // %1 the folders looked in
  kCliUnreadableCharacter,  // %1 the column, %2 the character, %3 its code point as U+XXXX
  kCliUnreadableByte,       // %1 the column
  kCliOutputFailed,         // %1 the system's reason
  kCliHistoryFolderFailed,  // %1 the folder, %2 the system's reason
  kCliHistoryNotSaved,      // %1 the history file
  kCliNotAFunction,         // %1 the name
  kCliVariableLoop,
  kCliTooLongSubstituted,
  kCliRangeErrors,
  kCliEmptyRange,
  kCliIncrementTooSmall,
  kCliExponentHint,  // %1 as typed, %2 how it is read, %3 the number in braces
  kCliLetNeedsValue,
  kCliLetRefused,        // %1 the name
  kCliDataFileUnusable,  // %1 the data folder, %2 the file
  kCliInputFailed,       // %1 the system's reason
  kCliNoSuchFunction,    // %1 the name
  kCliNoSuchConstant,    // %1 the name
};

struct MessageEntry {
  MessageKind kind;
  Severity severity;
  std::string_view text;
};

// One row per kind, in enum order.
std::span<const MessageEntry> MessageCatalogue();

std::string_view MessageTemplate(MessageKind kind);
Severity MessageSeverity(MessageKind kind);

// The text of a kind with its values put in for %1, %2, ...; a value is put in as it is, so a
// "%1" that a user typed stays.
std::string MessageText(MessageKind kind, std::initializer_list<std::string_view> values = {});

// A message as it travels to whoever shows it: its kind and its finished text.
struct Message {
  MessageKind kind;
  std::string text;
};

Message MakeMessage(MessageKind kind, std::initializer_list<std::string_view> values = {});

// A finished text read back as its kind and the values that went in for %1, %2, ...
struct MessageMatch {
  MessageKind kind;
  std::vector<std::string> values;
};

// The kind whose text with some values is exactly text (the most specific one), or nullopt;
// for the solver's failures, which travel as their text.
std::optional<MessageMatch> MatchMessage(std::string_view text);

// The parametrised texts with their values named.
std::string OperatorNaNMessage(std::string_view op);
std::string NotAFunctionMessage(std::string_view name);
std::string WrongParameterCountMessage(std::string_view name, int expected, int got);
// A data file that cannot be read; shown in a message box before the closing notice.
Message CouldNotOpenMessage(std::string_view file);
std::string DeclarationInUseMessage(int line, std::string_view name);

}  // namespace quorvex
