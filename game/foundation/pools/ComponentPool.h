#pragma once
// Pooled copies handed out as the first component of their root.

#include "engine/scene/Component.h"
#include "game/foundation/pools/Pool.h"

namespace game {

class ComponentPool : public Pool<engine::Component> {};

}  // namespace game
