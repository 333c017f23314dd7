#pragma once

#include <string>

namespace quorvex {

// Whether path is a folder of this user's own that nobody else may enter or change: a real
// folder (not a link to one), owned by the user, with no permissions for group or others.
bool IsPrivateFolder(const std::string& path);

// The folder for the hand-over sockets: $XDG_RUNTIME_DIR when it is private, otherwise a
// private folder the program makes under $TMPDIR or /tmp. A name that another user took first
// is passed over for the next, so nobody can stop a start by creating or holding a file. Empty
// when no private folder can be had (the start then goes on without a hand-over).
std::string PrivateSocketFolder();

}  // namespace quorvex
