/*
 * Reads a unit's default variant lists from the animator preset once, at construction, and answers
 * duration queries from the same preset afterwards. Each list is replaced whole or left alone, and
 * duration misses are remembered so that repeated queries do not flood the log.
 */
#include "game/units/UnitAnimatorPreset.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

namespace {

void ReadList(const engine::AnimatorPreset& preset, const char* name, std::vector<int>& out) {
  const engine::Json& extra = preset.extra();
  if (!extra.is_object() || !extra.contains(name)) return;
  const engine::Json& list = extra[name];
  // Values gather here first, so a bad entry halfway, as in [0, 1.5], leaves the default list
  // untouched.
  std::vector<int> read;
  bool ok = list.is_array();
  if (ok)
    for (const engine::Json& v : list) {
      if (!v.is_number_integer()) {
        ok = false;
        break;
      }
      read.push_back(v.get<int>());
    }
  if (!ok) {
    engine::Debug::LogError(engine::Format("{0}: $.extra.{1}: expected an array of integers, found {2}", preset.file(),
                                           name, engine::JsonKindName(&list)));
    return;
  }
  // An empty array is valid and replaces the default with an empty list.
  out = std::move(read);
}

}  // namespace

UnitAnimatorPreset::UnitAnimatorPreset(std::shared_ptr<const engine::AnimatorPreset> animator)
    : _animator(std::move(animator)) {
  if (!_animator) return;
  ReadList(*_animator, "defaultHits", defaultHits);
  ReadList(*_animator, "defaultDefends", defaultDefends);
  ReadList(*_animator, "defaultEvasions", defaultEvasions);
  ReadList(*_animator, "defaultDeaths", defaultDeaths);
  ReadList(*_animator, "defaultStandUp", defaultStandUp);
}

float UnitAnimatorPreset::GetDuration(const std::string& trigger, int index) const {
  if (_animator)
    if (std::optional<float> d = _animator->GetDuration(trigger, index)) return *d;
  // The insert succeeds only for a new pair, which makes the first miss the only one logged.
  if (_reported->emplace(trigger, index).second)
    engine::Debug::LogError(engine::Format("Trigger {0} {1} not inited in animator preset", trigger, index));
  return 0;
}

}  // namespace game
