/*
 * Gives a trigger its text form and its field table, which pairs the content keys with the two
 * members.
 */
#include "game/units/AnimatorTriggerInfo.h"

#include "engine/text/Format.h"

namespace game {

std::string AnimatorTriggerInfo::ToString() const {
  return engine::Format("Animation(Key:{0} Value:{1})", parameterName, parameterValue);
}

const engine::FieldTable<AnimatorTriggerInfo>& AnimatorTriggerInfo::JsonFields() {
  // Built on the first call; later calls return the same table.
  static const auto table = engine::FieldTable<AnimatorTriggerInfo>()
                                .Field("parameterName", &AnimatorTriggerInfo::parameterName)
                                .Field("parameterValue", &AnimatorTriggerInfo::parameterValue);
  return table;
}

}  // namespace game
