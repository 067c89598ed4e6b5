/*
 * Implements the position part of a sound player through its object's transform.
 */
#include "game/foundation/sound/AbstractSoundController.h"

#include "engine/scene/Transform.h"

namespace game {

void AbstractSoundController::SetPosition(const engine::Vector3& position) { transform().setPosition(position); }

}  // namespace game
