#pragma once
// The skill system's answer to one input: the family it is for, the response, and the
// cooldown (seconds) the family's button shows.

#include <string>

#include "engine/text/Format.h"
#include "game/core/SkillResponseType.h"

namespace game {

struct InvokedSkillResponse {
  std::string inputFamilyName;
  SkillResponseType responce = SkillResponseType::Available;
  float cooldown = 0;

  InvokedSkillResponse() = default;
  InvokedSkillResponse(std::string family, float cooldownSeconds, SkillResponseType type)
      : inputFamilyName(std::move(family)), responce(type), cooldown(cooldownSeconds) {}

  // "InvokedSkillResponse family:{family} cooldown:{cooldown}".
  std::string ToString() const {
    return engine::Format("InvokedSkillResponse family:{0} cooldown:{1}", inputFamilyName, cooldown);
  }
};

}  // namespace game
