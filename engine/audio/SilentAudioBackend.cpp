/*
 * Keeps a list of records in place of sound: Play appends one, and Update and Stop find it by id
 * and change it until it is stopped. The queries read the same list, and the pointers they return
 * point into it, so a later Play or Clear can invalidate them.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudioBackend::Play(const AudioClipPtr& clip, const VoiceState& state, double time, double offset) {
  if (_played.capacity() < kMaxRecords) _played.reserve(kMaxRecords);
  if (_played.size() >= kMaxRecords) {
    // Drop the oldest stopped half; playing voices keep their records.
    std::size_t dropped = 0;
    // `dropped` counts only stopped records, because && skips the increment for playing ones. At
    // 4096 records, up to 2048 stopped ones go, oldest first, and the rest keep their order.
    std::erase_if(_played, [&](const PlayedSound& p) { return p.stopped && dropped++ < kMaxRecords / 2; });
  }
  PlayedSound record;
  record.id = _nextId++;
  record.clip = clip ? clip->name() : std::string();
  record.start = record.current = state;
  record.startTime = time;
  record.offset = offset;
  _played.push_back(std::move(record));
  return _played.back().id;
}

PlayedSound* SilentAudioBackend::FindMutable(VoiceId id) {
  // Ids grow with the records, so the newest are at the back.
  for (auto it = _played.rbegin(); it != _played.rend(); ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

void SilentAudioBackend::Update(VoiceId id, const VoiceState& state) {
  if (PlayedSound* p = FindMutable(id); p && !p->stopped) p->current = state;
}

// Only the first Stop counts; a repeated one leaves the recorded time and `ended` as they were.
void SilentAudioBackend::Stop(VoiceId id, double time, bool ended) {
  PlayedSound* p = FindMutable(id);
  if (!p || p->stopped) return;
  p->stopped = true;
  p->ended = ended;
  p->stopTime = time;
}

const PlayedSound* SilentAudioBackend::Find(VoiceId id) const {
  // The cast only shares the search; FindMutable itself changes nothing.
  return const_cast<SilentAudioBackend*>(this)->FindMutable(id);
}

const PlayedSound* SilentAudioBackend::Last(std::string_view clip) const {
  for (auto it = _played.rbegin(); it != _played.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

int SilentAudioBackend::CountOf(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(_played.begin(), _played.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

std::vector<const PlayedSound*> SilentAudioBackend::Playing() const {
  std::vector<const PlayedSound*> out;
  for (const PlayedSound& p : _played)
    if (!p.stopped) out.push_back(&p);
  return out;
}

}  // namespace engine
