/*
 * Builds the names Tab may complete and filters them by a prefix. CompletionNames gathers every
 * function name with its "[", every constant and every non-empty declared variable, each turned
 * from Windows-1252 into UTF-8. NamesStartingWith keeps the matching names in the order it is
 * given.
 */
#include "cli/completion.h"

#include <algorithm>

#include "common/cp1252.h"
#include "library/constant_table.h"
#include "library/function_table.h"

namespace quorvex::cli {

std::vector<std::string> CompletionNames(const VariableStore& variables) {
  std::vector<std::string> names;
  // The appended "[" keeps a function distinct from a constant or variable spelled the same.
  for (const FunctionRow& row : FunctionTable()) names.push_back(Cp1252ToUtf8(row.name) + "[");
  for (const ConstantRow& row : ConstantTable()) names.push_back(Cp1252ToUtf8(row.name));
  for (const std::string& declaration : variables.declarations) {
    if (!declaration.empty()) names.push_back(Cp1252ToUtf8(declaration));
  }
  // Sorting comes first because std::unique drops only adjacent repeats.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> NamesStartingWith(const std::vector<std::string>& candidates,
                                           const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& name : candidates) {
    if (name.starts_with(prefix)) found.push_back(name);
  }
  return found;
}

}  // namespace quorvex::cli
