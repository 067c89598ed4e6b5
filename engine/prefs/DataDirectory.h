#pragma once
// Where the player's saved data lives, and making that directory.
//
// ResolveDataDirectory picks, in order:
//   1. the `--data-dir DIR` value, when not empty;
//   2. the environment variable SIDEBRAWL_DATA_DIR, when not empty;
//   3. $XDG_DATA_HOME/sidebrawl/, when XDG_DATA_HOME is an absolute path (a relative one is
//      ignored, as the base-directory convention asks);
//   4. ~/.local/share/sidebrawl/ from HOME (or the account's home directory when HOME is unset).
// It returns "" only when none of these is known (no home at all); the caller then keeps
// saved data in memory for the run.

#include <string>

namespace engine {

std::string ResolveDataDirectory(const std::string& cliDataDir);

// Creates `dir` and any missing parents with mode 0700 (existing ones are left as they are).
// False when a part cannot be made or is not a directory; `error` then says why.
bool EnsureDirectory(const std::string& dir, std::string* error = nullptr);

// `dir` + "/" + `name`, without doubling a trailing slash.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace engine
