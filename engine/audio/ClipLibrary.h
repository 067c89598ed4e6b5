#pragma once
// The game's clips by name, loaded from a content file (the game's
// sounds/clips.json).
//
// File form: {"clips": [entry, ...]}, comments allowed. An entry:
//   "name"      text, required, unique in the library
//   "waveform"  "sine" | "square" | "saw" | "triangle" | "noise" (default "sine")
//   "volume"    0..1 (default 1)
//   "envelope"  {"attack", "decay", "sustain", "release"} (see ClipDescription.h)
// and either a tone
//   "frequency" Hz, a number or [start, end] (0..20000)
//   "duration"  seconds, above 0
// or a note sequence
//   "notes"     [{"note": "C4" | "rest", "duration": s} or {"frequency": Hz, "duration": s}, ...]
// A clip may last at most ClipDescription::kMaxLengthSeconds.
//
// Errors never stop loading: a file that cannot be read or is not JSON loads nothing; an
// entry with a wrong or missing value is skipped. Each is logged as an error
// "file: path: expected X, found Y; ..." with the JSON path of the value ("$.clips[2].duration").
// Members the loader does not know are logged as warnings and ignored. A name already in
// the library is an error and the later entry is skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
 public:

  // Adds the clips of a file; returns how many were added.
  int LoadFile(const std::string& path);
  // Adds the clips of JSON text; `file` names it in messages.
  int LoadText(std::string_view text, const std::string& file);

  // Adds a clip made in code; false (and a logged error) when the name is taken or empty.
  bool Add(AudioClipPtr clip);

  // The clip with exactly this name, or null.
  AudioClipPtr Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name) != nullptr; }
  // Names in the order they were added.
  std::vector<std::string> Names() const;
  int Count() const { return static_cast<int>(_clips.size()); }
  void Clear() { _clips.clear(); }

 private:
  std::vector<AudioClipPtr> _clips;
};

}  // namespace engine
