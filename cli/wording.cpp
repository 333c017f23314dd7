/*
 * Maps the message kinds whose window text names a menu to the terminal's own kinds. It uses that
 * map to reword failed answers and refused x ranges, and keeps every other text unchanged.
 */
#include "cli/wording.h"

namespace quorvex::cli {

std::optional<MessageKind> TerminalKind(MessageKind kind) {
  switch (kind) {
    case MessageKind::kNotAFunction:
      return MessageKind::kCliNotAFunction;
    case MessageKind::kVariableLoop:
      return MessageKind::kCliVariableLoop;
    case MessageKind::kTooLongSubstituted:
      return MessageKind::kCliTooLongSubstituted;
    case MessageKind::kGraphCalculations:
      return MessageKind::kCliRangeErrors;
    case MessageKind::kEmptyRange:
      return MessageKind::kCliEmptyRange;
    case MessageKind::kIncrementTooSmall:
      return MessageKind::kCliIncrementTooSmall;
    default:
      return std::nullopt;
  }
}

std::string TerminalAnswer(const SolveOutcome& outcome) {
  // A successful solve keeps its answer as it is.
  if (!outcome.failure) return outcome.answer;
  const std::optional<MessageKind> own = TerminalKind(outcome.failure->kind);
  // A failure whose kind has no terminal wording also keeps the answer as it is.
  if (!own) return outcome.answer;
  const std::vector<std::string>& values = outcome.failure->values;
  // Every kind reworded takes at most one value.
  return values.empty() ? MessageText(*own) : MessageText(*own, {values[0]});
}

std::string RangeRefusalText(MessageKind refusal) {
  const std::optional<MessageKind> own = TerminalKind(refusal);
  // A refusal without its own terminal kind shows its original template.
  return std::string(MessageTemplate(own ? *own : refusal));
}

}  // namespace quorvex::cli
