#pragma once
// The backend of tests and headless runs: nothing is heard, everything is recorded.
//
// Each Play adds a record: the clip's name, the state it started with (volume, mute, pitch,
// loop, position, spatial blend), its start time and offset; `current` follows every
// Update; a Stop marks it stopped with the time (and whether the clip reached its end).
// Records stay in play order. A long run keeps at most kMaxRecords: beyond that, the
// oldest stopped records are dropped. Room for them all is made at the first Play, so a
// fight that plays more sounds at once than before never grows the list in its frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

struct PlayedSound {
  VoiceId id = 0;
  std::string clip;
  VoiceState start;    // as it started
  VoiceState current;  // as it is now (or was when it stopped)
  double startTime = 0;
  double offset = 0;
  bool stopped = false;
  bool ended = false;  // stopped because the clip was over
  double stopTime = 0;
};

class SilentAudioBackend : public IAudioBackend {
 public:
  static constexpr std::size_t kMaxRecords = 4096;

  const char* Name() const override { return "silent"; }
  VoiceId Play(const AudioClipPtr& clip, const VoiceState& state, double time, double offset) override;
  void Update(VoiceId id, const VoiceState& state) override;
  void Stop(VoiceId id, double time, bool ended) override;

  const std::vector<PlayedSound>& played() const { return _played; }
  // The record of a voice, or null.
  const PlayedSound* Find(VoiceId id) const;
  // The last record of a clip, or null.
  const PlayedSound* Last(std::string_view clip) const;
  // How many times a clip was started (records kept).
  int CountOf(std::string_view clip) const;
  // Voices not stopped.
  std::vector<const PlayedSound*> Playing() const;
  void Clear() { _played.clear(); }

 private:
  PlayedSound* FindMutable(VoiceId id);
  std::vector<PlayedSound> _played;
  VoiceId _nextId = 1;
};

}  // namespace engine
