#pragma once
// How a clip sounds, as content describes it: the game ships no audio files, every clip is
// synthesised from one of these.
//
// - A tone: one waveform whose frequency glides linearly from frequencyStart to
//   frequencyEnd over `duration` seconds, shaped by the envelope and scaled by `volume`.
// - A note sequence (`notes` not empty): each note is a tone of its own frequency and
//   duration with the same waveform, envelope and volume; frequency 0 is a rest. The clip's
//   length is the sum of the note durations; frequencyStart/End and duration are unused.
// - Envelope (seconds; sustain is a level 0..1): rise 0 -> 1 over attack, fall to sustain
//   over decay, hold, fall to 0 over the last `release` seconds. The release lies inside
//   the tone, so the tone is exactly `duration` long. When attack + decay + release is
//   longer than the tone, all three shrink in proportion.
// - Noise is sample-and-hold white noise: a new random level `frequency` times a second
//   (every sample at 0), from a generator seeded by the clip's name, so a clip always
//   synthesises to the same samples.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Sine = 0, Square = 1, Saw = 2, Triangle = 3, Noise = 4 };

// "sine", "square", "saw", "triangle", "noise".
const char* WaveformName(Waveform waveform);
std::optional<Waveform> WaveformFromName(std::string_view name);

struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.01f;
};

struct Note {
  float frequency = 0.0f;  // Hz; 0 is a rest
  float duration = 0.0f;   // seconds
};

// Equal-tempered frequency of a note name with A4 = 440 Hz: a letter A-G, an optional '#'
// or 'b', an octave -1..9 ("C4", "F#3", "Bb5"). "rest" is 0. nullopt for anything else.
std::optional<float> NoteFrequency(std::string_view name);

struct ClipDescription {
  // Synthesis limits: frequencies above this alias at our sample rate, lengths above the
  // other would only be a content mistake (a huge allocation).
  static constexpr float kMaxFrequency = 20000.0f;
  static constexpr float kMaxLengthSeconds = 120.0f;

  std::string name;
  Waveform waveform = Waveform::Sine;
  float frequencyStart = 440.0f;
  float frequencyEnd = 440.0f;
  float duration = 0.0f;
  Envelope envelope;
  float volume = 1.0f;
  std::vector<Note> notes;

  // Seconds the clip lasts (capped at kMaxLengthSeconds; negative durations count as 0).
  float Length() const;
};

}  // namespace engine
