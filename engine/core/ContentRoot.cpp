/*
 * Finds the folder content is read from and names files inside it. ResolveContentRoot tries its
 * candidates in a fixed order and reports the folder, how it was chosen, what was tried and an
 * error when none is usable. The choice is not stored here: ContentPath asks the engine for its
 * root on each call.
 */
#include "engine/core/ContentRoot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/BuildInfo.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// stat follows links, so a link to a folder counts as one.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "/usr/bin/game" gives "/usr/bin", "/game" gives "/" and a bare "game" gives ".".
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder that ends in "/" gets no second slash, and an empty folder gives the bare name.
std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty() || folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

}  // namespace

std::string ProgramPath() {
  std::string buffer(4096, '\0');
  // readlink adds no terminator and cuts a long path without an error, so a result that fills the
  // buffer may be incomplete and is answered as empty.
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

ContentRootChoice ResolveContentRoot(const std::string& cliContentDir, const std::string& programPath) {
  ContentRootChoice choice;
  // For an explicit choice: on failure `folder` stays empty and `error` is set, and the callers
  // return the result at once, so no later candidate is tried.
  auto chosen = [&](const std::string& folder, const char* source) {
    choice.tried.push_back(folder);
    choice.source = source;
    if (IsDirectory(folder)) {
      choice.folder = folder;
    } else {
      choice.error = "the content folder " + folder + " (from " + source + ") is not a folder";
    }
    return choice;
  };
  if (!cliContentDir.empty()) return chosen(cliContentDir, "--content-dir");
  const char* fromEnv = std::getenv("SIDEBRAWL_CONTENT_DIR");
  if (fromEnv && *fromEnv) return chosen(fromEnv, "SIDEBRAWL_CONTENT_DIR");

  const std::string program = programPath.empty() ? ProgramPath() : programPath;
  // A program at "/usr/bin/game" looks in "/usr/share/sidebrawl/content". When the program's path
  // cannot be read, this candidate is skipped and does not appear in `tried`.
  if (!program.empty()) {
    // The program's path has its links resolved, so dropping "bin/.." by text is exact.
    const std::string installed =
        std::filesystem::path(Join(ParentFolder(program), "../share/sidebrawl/content")).lexically_normal().string();
    choice.tried.push_back(installed);
    if (IsDirectory(installed)) {
      choice.folder = installed;
      choice.source = "the installed program";
      return choice;
    }
  }
  const std::string source = SourceContentDir();
  choice.tried.push_back(source);
  if (IsDirectory(source)) {
    choice.folder = source;
    choice.source = "the source tree";
    return choice;
  }
  choice.error = "no content folder found; tried ";
  for (std::size_t i = 0; i < choice.tried.size(); ++i) choice.error += (i ? ", " : "") + choice.tried[i];
  choice.error += " (give one with --content-dir DIR or SIDEBRAWL_CONTENT_DIR)";
  return choice;
}

std::vector<std::string> MissingContentFiles(const std::string& root, const std::vector<std::string>& files) {
  std::vector<std::string> missing;
  for (const std::string& file : files)
    if (!IsRegularFile(Join(root, file))) missing.push_back(file);
  return missing;
}

std::string ContentPath(const Engine& engine, std::string_view relative) {
  const std::string& root = engine.ContentRoot();
  return Join(root.empty() ? std::string(SourceContentDir()) : root, relative);
}

std::string ContentPath(std::string_view relative) {
  if (const Engine* current = Engine::Current()) return ContentPath(*current, relative);
  return Join(SourceContentDir(), relative);
}

}  // namespace engine
