#pragma once
// A named sound: mono float samples at 44100 Hz, made from a description the first time
// they are needed, or given ready (tests, generated sounds).
//
// - length() and samples() come from the description without synthesising anything.
// - Data() synthesises once (safe to call from several threads; every call returns the same
//   samples) and the samples never change afterwards, so a mixer thread may read them.
// - Synthesis is deterministic: the same description gives the same samples, bit for bit.
// - Values a description could get wrong are made safe here too (negative lengths count as
//   0, frequencies are clamped to 0..kMaxFrequency, levels to 0..1); content loading
//   reports them as errors first (ClipLibrary).
// Clips are shared (AudioClipPtr): sources and the mixer keep one alive while it plays.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/ClipDescription.h"

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  explicit AudioClip(ClipDescription description);
  AudioClip(std::string name, std::vector<float> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return _name; }
  // Seconds.
  float length() const { return static_cast<float>(_sampleCount) / kSampleRate; }
  // Number of samples.
  int samples() const { return _sampleCount; }
  int frequency() const { return kSampleRate; }
  int channels() const { return 1; }

  // The samples, synthesised on the first call.
  const std::vector<float>& Data() const;
  // The description it was made from (null for ready samples).
  const ClipDescription* description() const { return _hasDescription ? &_description : nullptr; }

  // The synthesis itself.
  static std::vector<float> Synthesise(const ClipDescription& description);

 private:
  std::string _name;
  ClipDescription _description;
  bool _hasDescription = false;
  int _sampleCount = 0;
  mutable std::once_flag _once;
  mutable std::vector<float> _data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
