/*
 * Turns JSON files or text into named animator presets held in one vector that lookups scan in
 * order. A folder load calls the file load for each path, that one hands the bytes to the text
 * load, and each route ends in Add, where a taken name is refused. That check keeps the names
 * unique.
 */
#include "engine/anim/AnimatorPresetLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {


int AnimatorPresetLibrary::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  // A failed open and a failed step both end the loop with ec set; the paths already gathered are
  // then dropped and no file is loaded.
  if (ec) {
    Debug::LogError(folder + ": the animator presets folder cannot be read (" + ec.message() + ")");
    return 0;
  }
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const fs::path& f : files) loaded += LoadFile(f.string()) ? 1 : 0;
  return loaded;
}

bool AnimatorPresetLibrary::LoadFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError(path + ": the animator preset file cannot be read; \"" + name + "\" is an empty preset");
    // The result is ignored: if the name is taken, Add logs that too and the earlier preset stays.
    Add(std::make_shared<const AnimatorPreset>(name));
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(name, text.str(), path);
}

bool AnimatorPresetLibrary::LoadText(const std::string& name, std::string_view text, const std::string& file) {
  auto preset = AnimatorPreset::FromText(text, name, file);
  // Read before the move leaves preset null. An empty preset is still added, so its name is taken,
  // but the result is false.
  const bool good = !preset->IsEmpty();
  return Add(std::move(preset)) && good;
}

bool AnimatorPresetLibrary::Add(std::shared_ptr<const AnimatorPreset> preset) {
  // Keeps null out of _presets, whose entries Get, Has and Names dereference unchecked.
  if (!preset) return false;
  if (Has(preset->name())) {
    Debug::LogError((preset->file().empty() ? std::string() : preset->file() + ": ") + "animator preset \"" +
                    preset->name() + "\" is already loaded; the later one is ignored");
    return false;
  }
  _presets.push_back(std::move(preset));
  return true;
}

std::shared_ptr<const AnimatorPreset> AnimatorPresetLibrary::Get(std::string_view name) const {
  for (const auto& p : _presets)
    if (p->name() == name) return p;
  Debug::LogError("No animator preset \"" + std::string(name) + "\"; using an empty preset");
  return AnimatorPreset::Empty();
}

bool AnimatorPresetLibrary::Has(std::string_view name) const {
  return std::any_of(_presets.begin(), _presets.end(), [name](const auto& p) { return p->name() == name; });
}

std::vector<std::string> AnimatorPresetLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& p : _presets) names.push_back(p->name());
  return names;
}

}  // namespace engine
