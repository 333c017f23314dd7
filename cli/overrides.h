#pragma once

#include <ostream>

#include "app/calculator.h"
#include "cli/options.h"

namespace quorvex::cli {

// Puts the settings for this run into the loaded records, in memory only. False, after one
// line on err, when one cannot go with what the files hold: scientific notation acts only with
// the number system Decimal, whose dialog disables it otherwise.
bool ApplyOverrides(const Overrides& overrides, Calculator& calculator, std::ostream& err);

}  // namespace quorvex::cli
