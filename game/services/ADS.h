#pragma once
// The persistent ads holder: one scene object "ADS" made by the services installer. It
// keeps its object across scene loads, gives screens that are not injected the ads service
// (ADS::Service), and runs timed routines for anyone who hands it one: they keep running
// across scene changes until they end or are stopped.
//
// Construct(adsService) (injection) sets ADS::Service. Find the holder with
// ADS::Instance() (the first one; a second holder is never used).

#include "engine/di/IConstructable.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/foundation/utility/Singletone.h"

namespace game {

class IAdsService;

class ADS : public Singletone<ADS>, public IRoutineRunner, public engine::IConstructable {
 public:
  static inline IAdsService* Service = nullptr;

  ADS() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  void Construct(IAdsService* adsService);
  // Container injection: the IAdsService binding.
  void Construct(engine::DiContainer& container) override;

  engine::RoutineHandle StartRoutine(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::RoutineHandle routine) override { StopCoroutine(routine); }

  void Awake() override;
  void OnDestroy() override;

 private:
  IAdsService* _constructedWith = nullptr;
};

}  // namespace game
