/*
 * Start launches a coroutine with the lifetime held at that moment, which waits it out and then
 * destroys the whole object, not just this component.
 */
#include "game/loot/TimedDestroy.h"

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
engine::Routine DestroyLater(TimedDestroy* self, float lifetime) {
  co_await engine::Seconds(lifetime);
  self->gameObject().engine().Destroy(&self->gameObject());
}
}  // namespace

void TimedDestroy::Start() { StartCoroutine(DestroyLater(this, lifetime)); }

}  // namespace game
