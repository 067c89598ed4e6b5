#pragma once
// The fatalities' test world: the melee world (the real hero and dummies) with a web shooter
// in the scene that records every web it shoots and lets go, and helpers for attack power.
//
//   fatality_test::FatalityWorld f;                 // one dummy touching the hero's front
//   auto* knee = f.m.AddContent("hero_knee_finish");
//   f.webs->shots;  f.webs->despawned;  f.SetPower(80);

#include <vector>

#include "engine/scene/Transform.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/skills/IWebShooter.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace fatality_test {

using namespace melee_test;

class RecordingWebs : public engine::Component, public IWebShooter {
 public:
  struct Shot {
    WebId id;
    engine::Transform* spawn;
    engine::Transform* target;
    float flyDuration;
  };
  struct Despawn {
    WebId id;
    bool detachSpawn;
    bool detachTarget;
  };
  std::vector<Shot> shots;
  std::vector<Despawn> despawned;

  WebId Shoot(engine::Transform* spawn, engine::Transform* target, float flyDuration) override {
    shots.push_back({shots.size() + 1, spawn, target, flyDuration});
    return shots.size();
  }
  void Despawn(WebId web, bool detachSpawn, bool detachTarget) override {
    despawned.push_back({web, detachSpawn, detachTarget});
  }
  // Webs shot and not let go.
  std::size_t Out() const { return shots.size() - despawned.size(); }
};

// Where a victim stands within the knee's reach (the capsules touch).
inline constexpr float CloseX = -0.65f;

struct FatalityWorld {
  explicit FatalityWorld(std::vector<engine::Vector3> dummiesAt = {{CloseX, 0, 0}}) : m(std::move(dummiesAt)) {
    webs = m.w.engine().CreateGameObject("Webs")->AddComponent<RecordingWebs>();
  }
  int Power() const { return m.hero->StatsManager()->Resources->Amount(UnitResourcesList::attackPower); }
  void SetPower(int value) { m.hero->StatsManager()->Resources->Storage().Set(UnitResourcesList::attackPower, value); }

  MeleeWorld m;
  RecordingWebs* webs = nullptr;
};

}  // namespace fatality_test
