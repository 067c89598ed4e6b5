#pragma once
// The game's animator presets by name, loaded from a content folder (the game's animators/):
// every "<name>.json" there is the preset "<name>" (file form in AnimatorPreset.h).
//
// - A file that cannot be read, is not JSON or has wrong values is logged (file, JSON path,
//   what was expected) and its name holds an empty preset, so units using it stand still
//   instead of the game stopping.
// - Get of a name never loaded logs an error and gives the shared empty preset.
// - A name loaded twice keeps the first preset (an error is logged).
// Files load in name order, so the log reads the same on every machine.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorPreset.h"

namespace engine {

class AnimatorPresetLibrary {
 public:

  // Loads every *.json of the folder; returns how many loaded without errors.
  int LoadFolder(const std::string& folder);
  // Loads one file as the preset named after its stem; false when it had errors.
  bool LoadFile(const std::string& path);
  // Loads JSON text as the preset `name`; `file` names it in messages.
  bool LoadText(const std::string& name, std::string_view text, const std::string& file);
  // Adds a preset made in code (tests); false when its name is taken.
  bool Add(std::shared_ptr<const AnimatorPreset> preset);

  // The preset of that name; the empty preset (and a logged error) when there is none.
  std::shared_ptr<const AnimatorPreset> Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  // Names in load order.
  std::vector<std::string> Names() const;
  int Count() const { return static_cast<int>(_presets.size()); }

 private:
  std::vector<std::shared_ptr<const AnimatorPreset>> _presets;
};

}  // namespace engine
