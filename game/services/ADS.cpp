/*
 * Publishes the injected ads service through a static pointer and keeps the holder's object alive
 * across scene loads.
 */
#include "game/services/ADS.h"

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/services/IAdsService.h"

namespace game {

void ADS::Construct(IAdsService* adsService) {
  _constructedWith = adsService;
  Service = adsService;
}

void ADS::Construct(engine::DiContainer& container) { Construct(container.Resolve<IAdsService>()); }

void ADS::Awake() { gameObject().engine().DontDestroyOnLoad(&gameObject()); }

void ADS::OnDestroy() {
  // Clears the pointer only while it still holds this holder's service, so one set since by
  // someone else survives.
  if (Service && Service == _constructedWith) Service = nullptr;
}

}  // namespace game
