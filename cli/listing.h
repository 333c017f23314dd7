#pragma once

#include <ostream>

#include "cli/options.h"

namespace quorvex::cli {

// Writes what --functions or --constants asked for, from the built-in tables: every entry by
// category, one line each (its syntax or value and its description), or one entry at length.
// The exit status: 0, or 1 after a message on err when no entry has the name.
int PrintListing(const Listing& listing, std::ostream& out, std::ostream& err);

}  // namespace quorvex::cli
