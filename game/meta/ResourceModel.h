#pragma once
// A configured amount of one resource: `resource` names it, `amount` says how much.

#include <string>

#include "engine/json/FieldTable.h"
#include "game/meta/ResourceId.h"

namespace game {

struct ResourceModel {
  std::string resource;
  int amount = 0;

  ResourceId Id() const { return ResourceId(resource); }

  static const engine::FieldTable<ResourceModel>& JsonFields();
};

}  // namespace game
