// Clip synthesis: lengths, determinism, the envelope's shape, note names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

using namespace engine;

namespace {

// The tone sweeps from 300 to 900 Hz. Its envelope takes 0.01 + 0.02 + 0.05 = 0.08 s around a
// sustain level of 0.5, so it fits even the 0.1 s tones below. Tests that set notes pass 0
// seconds.
ClipDescription Tone(Waveform wave, float seconds, const char* name = "tone") {
  ClipDescription d;
  d.name = name;
  d.waveform = wave;
  d.frequencyStart = 300;
  d.frequencyEnd = 900;
  d.duration = seconds;
  d.envelope = {0.01f, 0.02f, 0.5f, 0.05f};
  d.volume = 0.8f;
  return d;
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

}  // namespace

TEST(AudioClipTest, LengthComesFromTheDescriptionAndMatchesTheSamples) {
  ClipDescription notes = Tone(Waveform::Square, 0, "notes");
  // Each note is a frequency and a length in seconds, with frequency 0 as a rest. The notes set
  // the length even though the duration is 0: 0.1 + 0.05 + 0.2 s at 44100 Hz gives 15435 samples.
  notes.notes = {{440, 0.1f}, {0, 0.05f}, {660, 0.2f}};
  // Lengths are capped at 120 s, so this asks for 5292000 samples and not for 1e9 seconds of them.
  ClipDescription huge = Tone(Waveform::Sine, 1e9f, "huge");
  ClipDescription negative = Tone(Waveform::Sine, -1, "negative");
  ClipDescription notANumber = Tone(Waveform::Sine, std::nanf(""), "nan");
  struct Case {
    const ClipDescription* description;
    int samples;
  } cases[] = {
      {nullptr, 22050},  // the 0.5 s tone below
      {&notes, 4410 + 2205 + 8820},
      {&huge, 120 * 44100},
      {&negative, 0},
      {&notANumber, 0},
  };
  const ClipDescription half = Tone(Waveform::Sine, 0.5f);
  for (const Case& c : cases) {
    const ClipDescription& d = c.description ? *c.description : half;
    SCOPED_TRACE(d.name);
    AudioClip clip(d);
    EXPECT_EQ(clip.samples(), c.samples);  // known before synthesis
    EXPECT_NEAR(clip.length(), c.samples / 44100.0f, 1e-6f);
    // Longer clips are checked by their count alone, so the capped one is never synthesised here.
    if (c.samples <= 44100) {
      EXPECT_EQ(static_cast<int>(clip.Data().size()), c.samples);
    }
  }
}

TEST(AudioClipTest, SynthesisIsDeterministicAndShapedByTheEnvelope) {
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
    SCOPED_TRACE(WaveformName(wave));
    const ClipDescription d = Tone(wave, 0.3f);
    AudioClip a(d), b(d);
    const std::vector<float>& samples = a.Data();
    EXPECT_EQ(samples, b.Data());
    EXPECT_EQ(&samples, &a.Data());  // made once
    EXPECT_LE(Peak(samples), d.volume + 1e-5f);
    // A lower bound as well, since silence would pass every other check on the samples.
    EXPECT_GT(Peak(samples), 0.3f);
    EXPECT_FLOAT_EQ(samples.front(), 0.0f);       // attack starts from silence
    EXPECT_LT(std::fabs(samples.back()), 0.01f);  // release ends in silence
  }
  // Noise depends on the clip's name, nothing else.
  EXPECT_NE(AudioClip(Tone(Waveform::Noise, 0.1f, "a")).Data(), AudioClip(Tone(Waveform::Noise, 0.1f, "b")).Data());
}

TEST(AudioClipTest, EnvelopesLongerThanTheToneShrinkAndRestsAreSilent) {
  ClipDescription d = Tone(Waveform::Sine, 0.1f);
  d.envelope = {1.0f, 1.0f, 0.5f, 2.0f};  // 4 s of envelope on a 0.1 s tone
  // Unshrunk, the 1 s attack would be a tenth of the way up when the tone ends, a peak near 0.08.
  EXPECT_GT(Peak(AudioClip(d).Data()), 0.3f);

  ClipDescription rest = Tone(Waveform::Noise, 0, "rest");
  // Noise makes the check strict: a sine at 0 Hz could be silent without any handling of rests.
  rest.notes = {{0, 0.1f}};
  EXPECT_EQ(Peak(AudioClip(rest).Data()), 0.0f);
}

TEST(AudioClipTest, NoteNames) {
  struct Case {
    const char* name;
    float hz;  // < 0: not a note
  } cases[] = {
      {"A4", 440.0f}, {"C4", 261.626f}, {"A#4", 466.164f}, {"Bb4", 466.164f}, {"C-1", 8.176f}, {"rest", 0.0f},
      {"H4", -1},     {"C10", -1},      {"C", -1},         {"", -1},          {"c4", -1},      {"C#", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<float> hz = NoteFrequency(c.name);
    // A rest is a valid name with 0 Hz, so it must give a value, while a bad name gives none.
    ASSERT_EQ(hz.has_value(), c.hz >= 0);
    if (hz) {
      EXPECT_NEAR(*hz, c.hz, 0.01f);
    }
  }
}
