/*
 * Turns a clip description into mono samples. The notes, or a single frequency sweep when there
 * are none, become a list of tones, and each tone runs through an oscillator shaped by an
 * envelope. The constructor only adds up the counts of that same list, so the length is known
 * early and matches what Synthesise yields later. Data() fills the samples once behind a
 * once_flag, which clips built from ready samples use up at construction.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr long long kMaxSamples = static_cast<long long>(ClipDescription::kMaxLengthSeconds) * AudioClip::kSampleRate;

// A value that is not a number reads as `fallback`; the rest is clamped to [lo, hi].
float Safe(float v, float lo, float hi, float fallback = 0.0f) {
  // NaN is the one value unequal to itself, and std::clamp would let it through.
  if (!(v == v)) return fallback;
  return std::clamp(v, lo, hi);
}

long long SamplesFor(float seconds) {
  const float s = Safe(seconds, 0.0f, ClipDescription::kMaxLengthSeconds);
  return std::llround(static_cast<double>(s) * AudioClip::kSampleRate);
}

// The tones a description plays, one after another.
struct Tone {
  float from = 0, to = 0;
  long long count = 0;
  bool rest = false;  // a note of frequency 0: silence whatever the waveform
};

std::vector<Tone> TonesOf(const ClipDescription& d) {
  std::vector<Tone> tones;
  long long total = 0;
  auto add = [&](float from, float to, float seconds, bool rest) {
    // The tone that crosses the cap is cut short, and later ones get a count of 0 and are left
    // out.
    long long count = std::min(SamplesFor(seconds), kMaxSamples - total);
    if (count <= 0) return;
    total += count;
    tones.push_back(
        {Safe(from, 0, ClipDescription::kMaxFrequency), Safe(to, 0, ClipDescription::kMaxFrequency), count, rest});
  };
  if (d.notes.empty()) {
    add(d.frequencyStart, d.frequencyEnd, d.duration, false);
  } else {
    // Written as a negation so that NaN counts as a rest too, like zero and negative frequencies.
    for (const Note& n : d.notes) add(n.frequency, n.frequency, n.duration, !(n.frequency > 0));
  }
  return tones;
}

long long CountOf(const ClipDescription& d) {
  long long total = 0;
  for (const Tone& t : TonesOf(d)) total += t.count;
  return total;
}

// Envelope level at sample i of n.
struct Shape {
  double attack, decay, release, sustain;
  Shape(const Envelope& e, long long n) {
    attack = Safe(e.attack, 0, ClipDescription::kMaxLengthSeconds) * AudioClip::kSampleRate;
    decay = Safe(e.decay, 0, ClipDescription::kMaxLengthSeconds) * AudioClip::kSampleRate;
    release = Safe(e.release, 0, ClipDescription::kMaxLengthSeconds) * AudioClip::kSampleRate;
    sustain = Safe(e.sustain, 0, 1, 1);
    const double sum = attack + decay + release;
    // Stages longer than the tone shrink together: 4410, 4410 and 8820 samples on a tone of 8820
    // give k = 0.5, so they become 2205, 2205 and 4410 and the release still ends with the tone.
    if (sum > static_cast<double>(n) && sum > 0) {
      const double k = static_cast<double>(n) / sum;
      attack *= k;
      decay *= k;
      release *= k;
    }
  }
  double At(double i, double n) const {
    // A stage of length 0 is never entered, as i runs from 0 to n - 1, so none of the divisions
    // here is by zero.
    if (i < attack) return i / attack;
    if (i < attack + decay) return 1.0 - (1.0 - sustain) * (i - attack) / decay;
    if (i >= n - release) return sustain * std::max(0.0, n - i) / release;
    return sustain;
  }
};

// Small deterministic generator for noise (the engine's gameplay source must not be used:
// synthesis would then change the game's draws).
struct NoiseSource {
  std::uint32_t state;
  explicit NoiseSource(const std::string& seedText) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char ch : seedText) h = (h ^ ch) * 16777619u;
    // A state of zero would stay zero through the shifts in Next.
    state = h ? h : 0x9E3779B9u;
  }
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;  // [-1, 1)
  }
};

}  // namespace

// _name is declared before _description, so the name is copied before the move takes the
// description's strings.
AudioClip::AudioClip(ClipDescription description)
    : _name(description.name), _description(std::move(description)), _hasDescription(true) {
  _sampleCount = static_cast<int>(CountOf(_description));
}

AudioClip::AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)) {
  if (static_cast<long long>(samples.size()) > kMaxSamples) samples.resize(static_cast<std::size_t>(kMaxSamples));
  _sampleCount = static_cast<int>(samples.size());
  _data = std::move(samples);
  std::call_once(_once, [] {});  // ready: Data() has nothing to make
}

const std::vector<float>& AudioClip::Data() const {
  std::call_once(_once, [this] { _data = Synthesise(_description); });
  return _data;
}

std::vector<float> AudioClip::Synthesise(const ClipDescription& d) {
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(CountOf(d)));
  const float volume = Safe(d.volume, 0, 1, 1);
  NoiseSource noise(d.name);
  for (const Tone& tone : TonesOf(d)) {
    const Shape shape(d.envelope, tone.count);
    const double n = static_cast<double>(tone.count);
    double phase = 0;  // cycles, in [0, 1); each tone starts at 0
    float held = noise.Next();
    for (long long i = 0; i < tone.count; ++i) {
      const double f = tone.from + (tone.to - tone.from) * (static_cast<double>(i) / n);
      double value = 0;
      switch (d.waveform) {
        case Waveform::Sine:
          value = std::sin(kTwoPi * phase);
          break;
        case Waveform::Square:
          value = phase < 0.5 ? 1.0 : -1.0;
          break;
        case Waveform::Saw:
          value = 2.0 * phase - 1.0;
          break;
        case Waveform::Triangle:
          value = 1.0 - 4.0 * std::fabs(phase - 0.5);
          break;
        case Waveform::Noise:
          value = held;
          break;
      }
      const double next = phase + f / kSampleRate;
      // Noise holds one value per cycle, so at 4410 Hz it changes about every 10 samples. A
      // frequency of 0 would never wrap, so it draws a new value for each sample instead.
      const bool wrapped = next >= 1.0 || f <= 0;
      phase = next - std::floor(next);
      if (d.waveform == Waveform::Noise && wrapped) held = noise.Next();
      // Zeroed after the draw, so a rest under the noise waveform still advances the generator for
      // later tones.
      if (tone.rest) value = 0;
      out.push_back(static_cast<float>(value * shape.At(static_cast<double>(i), n) * volume));
    }
  }
  return out;
}

}  // namespace engine
