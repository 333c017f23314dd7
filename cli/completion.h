#pragma once

#include <string>
#include <vector>

#include "settings/variable_store.h"

namespace quorvex::cli {

// What Tab may complete at the prompt (UTF-8): each function name with its "[", each constant
// and each declared variable, sorted and without repeats.
std::vector<std::string> CompletionNames(const VariableStore& variables);

// The names of candidates that begin with prefix, in order.
std::vector<std::string> NamesStartingWith(const std::vector<std::string>& candidates,
                                           const std::string& prefix);

}  // namespace quorvex::cli
