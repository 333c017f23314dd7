#include "engine/substitution.h"

#include <string_view>
#include <unordered_map>

#include "common/messages.h"
#include "common/number_text.h"
#include "engine/name_index.h"
#include "engine/tokenizer.h"
#include "library/constant_table.h"

namespace quorvex {
namespace {

// VariableStore::Find for every token of a solve. Each token that is no constant is looked up,
// so with many declarations a scan per token adds up: from kIndexedFrom declarations on, the
// first lookup builds a hash of the names, each to its first line, as the scan finds it.
class VariableLookup {
 public:
  explicit VariableLookup(const VariableStore& variables) : variables_(variables) {}

  int Find(std::string_view name) {
    const std::vector<std::string>& names = variables_.declarations;
    if (names.size() < kIndexedFrom) return variables_.Find(name);
    if (index_.empty()) {
      index_.reserve(names.size());
      for (size_t i = 0; i < names.size(); ++i) index_.try_emplace(names[i], static_cast<int>(i));
    }
    const auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
  }

 private:
  static constexpr size_t kIndexedFrom = 64;
  const VariableStore& variables_;
  std::unordered_map<std::string_view, int> index_;
};

// Replaces the token at slot by the tokens of the assignment on line.
std::optional<std::string_view> SpliceVariable(EngineState& state, const VariableStore& variables,
                                               int slot, int line) {
  TokenList& tokens = state.working;
  const int old_count = tokens.count;
  state.last_copy = EngineState::LastCopy::kAssignment;
  if (auto failure = Tokenize(variables.Assignment(line), old_count, state.assignment)) {
    return failure;
  }
  const int added = state.assignment.count;
  if (added > 1) {
    for (int j = old_count - 1; j > slot; --j) tokens[j + added - 1] = std::move(tokens[j]);
  } else if (added == 0) {
    for (int j = slot + 1; j < old_count; ++j) tokens[j - 1] = std::move(tokens[j]);
  }
  for (int j = 0; j < added; ++j) tokens[slot + j] = state.assignment[j];
  tokens.count = old_count + added - 1;
  return std::nullopt;
}

// Saves the substituted tokens and records the slots holding x.
void RecordXPositions(EngineState& state) {
  state.x_positions.clear();
  state.original.CopyFrom(state.working);
  state.last_copy = EngineState::LastCopy::kOriginal;
  for (int i = 0; i < state.working.count; ++i) {
    if (state.working[i].Is('x')) state.x_positions.push_back(i);
  }
  // A graph run restores the original tokens for every x: read their numbers and look up
  // their function names once, here.
  if (!state.x_positions.empty()) {
    TokenList& original = state.original;
    for (int i = 0; i < original.count; ++i) {
      original[i].Number();
      if (i + 1 < original.count && original[i + 1].Is('[')) original[i].Function();
    }
  }
}

}  // namespace

std::optional<std::string_view> SubstituteSymbols(EngineState& state,
                                                  const VariableStore& variables) {
  TokenList& tokens = state.working;
  int splices = 0;
  int i = 0;
  static const NameIndex<ConstantRow> constants(ConstantTable());
  VariableLookup variable_lookup(variables);
  // An upper bound of the texts' total length: every substitution adds all of its text.
  size_t length = 0;
  for (int j = 0; j < tokens.count; ++j) length += tokens[j].View().size();
  while (i < tokens.count) {
    if (length > kMaxSubstitutedLength) return MessageTemplate(MessageKind::kTooLongSubstituted);
    const std::string_view token = tokens[i].View();
    if (const ConstantRow* constant = constants.Find(token)) {
      length += constant->value.size();
      tokens[i].SetText(constant->value);
      ++i;
    } else if (token == "ans") {
      length += 24;  // the longest general form, "-1,23456789012345E-4951"
      tokens[i].SetNumber(state.ans);
      ++i;
    } else if (const int line = variable_lookup.Find(token); line >= 0) {
      length += variables.Assignment(line).size();
      if (length > kMaxSubstitutedLength) return MessageTemplate(MessageKind::kTooLongSubstituted);
      if (auto failure = SpliceVariable(state, variables, i, line)) return failure;
      ++splices;
      if (splices + tokens.count > TokenList::kCapacity)
        return MessageTemplate(MessageKind::kVariableLoop);
      // The slot now holds the assignment's first token: substitute inside it too.
    } else {
      ++i;
    }
  }
  if (length > kMaxSubstitutedLength) return MessageTemplate(MessageKind::kTooLongSubstituted);
  RecordXPositions(state);
  return std::nullopt;
}

}  // namespace quorvex
