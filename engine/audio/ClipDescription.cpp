/*
 * Translates between waveform names and enum values, turns note names into frequencies and works
 * out how long a clip lasts, with no state shared between calls.
 */
#include "engine/audio/ClipDescription.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The order must match the values of Waveform, since both lookups below use the enum value as
// index.
constexpr const char* kWaveformNames[] = {"sine", "square", "saw", "triangle", "noise"};
}  // namespace

const char* WaveformName(Waveform waveform) {
  const int index = static_cast<int>(waveform);
  return (index >= 0 && index < 5) ? kWaveformNames[index] : "sine";
}

std::optional<Waveform> WaveformFromName(std::string_view name) {
  for (int i = 0; i < 5; ++i)
    if (name == kWaveformNames[i]) return static_cast<Waveform>(i);
  return std::nullopt;
}

std::optional<float> NoteFrequency(std::string_view name) {
  if (name == "rest") return 0.0f;
  if (name.size() < 2) return std::nullopt;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  std::string_view octaveText = name.substr(i);
  int octave = 0;
  if (octaveText == "-1") {
    octave = -1;
  } else if (octaveText.size() == 1 && octaveText[0] >= '0' && octaveText[0] <= '9') {
    octave = octaveText[0] - '0';
  } else {
    return std::nullopt;
  }
  // A4 gives 12 * 5 + 9 = 69, hence exactly 440 Hz. An accidental may cross the octave: "Cb4" has
  // semitone -1 and gives 59, the same as "B3".
  const int midi = 12 * (octave + 1) + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

float ClipDescription::Length() const {
  double total = 0;
  if (notes.empty()) {
    total = std::max(0.0f, duration);
  } else {
    // Each note is clamped by itself, so a negative one cannot shorten the others: 2, -1 and 3
    // last 5 seconds.
    for (const Note& n : notes) total += std::max(0.0f, n.duration);
  }
  if (!(total >= 0)) total = 0;  // NaN
  return static_cast<float>(std::min<double>(total, kMaxLengthSeconds));
}

}  // namespace engine
