#pragma once
// The game's sound effects (content/sounds/sounds.json), one SoundsManager player each.
//
// Content form: {"Sounds": [{"Key": "click", "BlockDuplicates": false, "Volume": 1,
//                            "PitchRange": [0.95, 1.05], "Clips": ["click", ...]}, ...]}
// Clips are names of the clip library (content/sounds/clips.json). Volume 0..1 (default 1),
// PitchRange within the source's pitch limits (default [1, 1]).
// Errors never stop loading, each is logged naming the file, the JSON path and what was
// expected: a file that cannot be read gives no sounds; an entry of the wrong kind or without
// a key is skipped; a clip name the library lacks is dropped from its sound; a volume or
// pitch range out of range falls back to its default.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "game/foundation/sound/SoundSettings.h"

namespace game {

class SoundsDatabase {
 public:
  std::vector<SoundSettings> Sounds;

  // Reads the sounds of a file, resolving clip names in `clips`.
  static SoundsDatabase LoadFile(const std::string& path, const engine::ClipLibrary& clips);
  static SoundsDatabase LoadText(std::string_view text, const std::string& file, const engine::ClipLibrary& clips);
  // sounds/sounds.json under the content root.
  static std::string DefaultPath();
};

}  // namespace game
