#pragma once
// Names an animator trigger and its index ("Attack" 2), as skills, reactions and hits carry
// it. The (name, value, duration) form keeps the name and the value only: durations come
// from the unit's animator preset. Text form: "Animation(Key:{0} Value:{1})".

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct AnimatorTriggerInfo {
  std::string parameterName;
  int parameterValue = 0;

  AnimatorTriggerInfo() = default;
  AnimatorTriggerInfo(std::string name, int value, float duration = 0)
      : parameterName(std::move(name)), parameterValue(value) {}

  std::string ToString() const;

  static const engine::FieldTable<AnimatorTriggerInfo>& JsonFields();
};

}  // namespace game
