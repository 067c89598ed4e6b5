/*
 * Gives an effect a timed life: retrieval starts a routine that waits and then returns the
 * element, and any return stops that routine, so a wait left from one use cannot cut short the
 * next.
 */
#include "game/effects/EffectPoolableElement.h"

#include "game/foundation/routines/RoutineExtension.h"

namespace game {

EffectPoolableElement::EffectPoolableElement() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
  _routines = std::make_unique<RoutineContainer>(RoutineTarget(static_cast<engine::RoutineHost&>(*this)));
}

EffectPoolableElement::~EffectPoolableElement() = default;

void EffectPoolableElement::OnRetrieved() {
  engine::Ref<EffectPoolableElement> self(this);
  _routines->Start(RoutineExtension::WaitAndStart(lifetime, [self] {
    if (EffectPoolableElement* e = self.Get()) e->ReturnElement();
  }));
}

void EffectPoolableElement::OnReturned() { _routines->Stop(); }

}  // namespace game
