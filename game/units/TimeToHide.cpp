/*
 * Starts a coroutine on every activation that waits out the lifetime and then switches the whole
 * object off.
 */
#include "game/units/TimeToHide.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
engine::Routine HideLater(TimeToHide* self, float lifetime) {
  co_await engine::Seconds(lifetime);
  self->gameObject().SetActive(false);
}
}  // namespace

void TimeToHide::OnEnable() { StartCoroutine(HideLater(this, lifetime)); }

}  // namespace game
