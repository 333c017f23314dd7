/*
 * Keeps the user variables as two parallel line lists and loads and saves the pair as one unit
 * through the grouped line-file reader and writer, which share a commit file. SettleVariableStore
 * finishes or removes what a stopped save left before the pair is read. Loading assigns both lists
 * only after both files were read, and declarations are checked against the names the engine
 * reserves.
 */
#include "settings/variable_store.h"

#include "common/line_file.h"
#include "common/messages.h"
#include "library/constant_table.h"
#include "library/function_table.h"
#include "settings/expression_log.h"

namespace quorvex {

// This is a linear scan where the first match wins, so a later duplicate declaration is never
// found.
int VariableStore::Find(std::string_view name) const {
  for (size_t i = 0; i < declarations.size(); ++i) {
    if (declarations[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view VariableStore::Assignment(int index) const {
  // A negative index or one past the assignments gives an empty view; the view points into
  // assignments and is valid only until that list changes.
  if (index < 0 || static_cast<size_t>(index) >= assignments.size()) return {};
  return assignments[static_cast<size_t>(index)];
}

namespace {

// The pair's commit file sits beside the declarations.
std::filesystem::path CommitFile(const std::filesystem::path& declarations_file) {
  // Only the file name is taken from kVariablesCommitFile; the folder comes from the declarations
  // path, so pairs passed by explicit path keep their commit file beside them.
  return declarations_file.parent_path() / std::filesystem::path(kVariablesCommitFile).filename();
}

}  // namespace

bool LoadVariableStore(const std::filesystem::path& declarations_file,
                       const std::filesystem::path& assignments_file, VariableStore& store,
                       bool* capped) {
  LineReadLimits limits;
  limits.max_lines = kMaxVariables;
  // Lines past the cap are reported rather than silently dropped, which is what feeds capped.
  limits.note_more = true;
  // No solve takes a longer name or expression; empty keeps the pairs in line.
  limits.max_line_length = kMaxLogLineLength;
  limits.blank_too_long = true;
  std::optional<std::vector<BoundedLines>> pair = ReadLineFileGroupBounded(
      {declarations_file, assignments_file}, CommitFile(declarations_file), limits);
  // Nothing has been assigned yet, so a failed read leaves the store as it was.
  if (!pair) return false;
  if (capped != nullptr) {
    *capped = false;
    // Capped becomes true when either file had lines past kMaxVariables or a line blanked for
    // length.
    for (const BoundedLines& file : *pair) *capped = *capped || file.more || file.too_long > 0;
  }
  // Element 0 holds the declarations and element 1 the assignments, following the order the paths
  // were passed in.
  store.declarations = std::move((*pair)[0].lines);
  store.assignments = std::move((*pair)[1].lines);
  return true;
}

bool LoadVariableStore(const DataDir& dir, VariableStore& store, bool* capped) {
  return LoadVariableStore(dir.File(kDeclarationsFile), dir.File(kAssignmentsFile), store, capped);
}

void SaveVariableStore(const std::filesystem::path& declarations_file,
                       const std::filesystem::path& assignments_file, const VariableStore& store) {
  // The same commit file that loading and settling use keys this group write, and the declarations
  // come first, in the order the loader reads them back.
  WriteLineFileGroup(
      {{declarations_file, store.declarations}, {assignments_file, store.assignments}},
      CommitFile(declarations_file));
}

void SaveVariableStore(const DataDir& dir, const VariableStore& store) {
  SaveVariableStore(dir.File(kDeclarationsFile), dir.File(kAssignmentsFile), store);
}

void SettleVariableStore(const DataDir& dir) {
  SettleLineFileGroup({dir.File(kDeclarationsFile), dir.File(kAssignmentsFile)},
                      dir.File(kVariablesCommitFile));
}

std::optional<std::string> ValidateDeclarations(const VariableStore& store) {
  for (size_t i = 0; i < store.declarations.size(); ++i) {
    const std::string& name = store.declarations[i];
    if (name == "ans" || name == "x" || FindConstant(name) != nullptr ||
        FindFunction(name) != nullptr) {
      return DeclarationInUseMessage(static_cast<int>(i + 1), name);
    }
  }
  return std::nullopt;
}

void AppendVariable(VariableStore& store, std::string_view declaration,
                    std::string_view assignment) {
  // No lengths are compared: with 3 declarations and 2 assignments, the new declaration lands at
  // index 3 and the new assignment at index 2.
  store.declarations.emplace_back(declaration);
  store.assignments.emplace_back(assignment);
}

}  // namespace quorvex
