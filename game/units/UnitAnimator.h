#pragma once
// The concrete model component of unit skins. Its clip events: Check4Hit, Check4HitStart,
// Check4HitStop and Check4HitEnd send "check4Hit", "check4HitStart", "check4HitEnd" and
// "check4HitEnd" (the stop and the end send the same name); Ready hands over to the combat
// hub (back to IDLE while alive); PlaySFX plays a sound one metre above the model.

#include "game/units/AbstractUnitAnimator.h"

namespace game {

class UnitAnimator : public AbstractUnitAnimator {
 public:
  void Check4Hit() override;
  void Check4HitStart() override;
  void Check4HitStop() override;
  void Check4HitEnd() override;
  void Ready() override;
  void PlaySFX(const std::string& name) override;
};

}  // namespace game
