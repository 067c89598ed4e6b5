#pragma once
// Where the game's content files are read from, found once at start, and naming a file
// inside it.
//
// ResolveContentRoot picks, in order:
//   1. the `--content-dir DIR` value, when not empty;
//   2. the environment variable SIDEBRAWL_CONTENT_DIR, when not empty;
//   3. the folder installed beside the program, <program folder>/../share/sidebrawl/content
//      (the program found through /proc/self/exe), when it is a folder;
//   4. the source tree's content folder (SourceContentDir), when it is a folder: a build
//      run from its build folder.
// A folder named by 1 or 2 is the player's explicit choice: it is taken or the start fails,
// never passed over for a later one. 3 and 4 are taken only when they exist. With no folder
// found, `error` names every folder tried.
//
// Every content file is then named relative to the root: ContentPath("combat/hits.json").
// The engine names no content file of its own; the game passes the paths to what loads them.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct ContentRootChoice {
  std::string folder;                // the content root; empty when none was found
  std::string source;                // how it was chosen: "--content-dir", "SIDEBRAWL_CONTENT_DIR", ...
  std::vector<std::string> tried;    // every folder looked at, in order
  std::string error;                 // set when no usable folder was found
};

// `programPath` is the running program's file; empty: read from /proc/self/exe.
ContentRootChoice ResolveContentRoot(const std::string& cliContentDir, const std::string& programPath = {});

// The running program's file (through /proc/self/exe); empty when it cannot be read.
std::string ProgramPath();

// The relative names in `files` that are not regular files under `root`, in their order.
std::vector<std::string> MissingContentFiles(const std::string& root, const std::vector<std::string>& files);

// `relative` under the current engine's content root, or under the source tree's content
// folder when no engine is current or its root is unset (tests).
std::string ContentPath(std::string_view relative);
// The same under `engine`'s root.
std::string ContentPath(const Engine& engine, std::string_view relative);

}  // namespace engine
