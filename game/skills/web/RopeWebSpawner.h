#pragma once
// The webs' keeper: one persistent object (made by Ensure on first use, kept across scene
// loads) under which every web lives, so a web outlives the skill and the units it joined.
// - Shoot(spawn, target, duration, type): a new web "Web_" + n under the spawner, spawned
//   (see RopeWebRenderer), appended to websList and returned as a handle.
// - UpdateWebs: Update on every living web in list order, once per physics step and once per
//   frame (after the animators, so the ends follow the bones of this frame). Destroyed webs
//   leave the list.
// - Its look and settings come from content/skills/ropeWeb.json.
// - As the IWebShooter of skills that are not web skills (the fatalities): a soft web per
//   shot, known by a number until it is let go.

#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/utility/Singletone.h"
#include "game/skills/IWebShooter.h"
#include "game/skills/web/RopeWebRenderer.h"
#include "game/skills/web/RopeWebSettings.h"

namespace game {

class RopeWebSpawner : public Singletone<RopeWebSpawner>, public IWebShooter {
 public:
  RopeWebSpawner();

  // The current engine's spawner, made (and its content read) when there is none.
  static RopeWebSpawner& Ensure();

  engine::Ref<RopeWebRenderer> Shoot(engine::Transform* spawnPoint, engine::Transform* targetPoint, float duration,
                                     WebType type);
  WebId Shoot(engine::Transform* spawn, engine::Transform* target, float flyDuration) override;
  void Despawn(WebId web, bool detachSpawn, bool detachTarget) override;
  void UpdateWebs();
  // The living webs, in shot order.
  std::vector<RopeWebRenderer*> Webs() const;

  RopeWebContent content;
  std::vector<engine::Ref<RopeWebRenderer>> websList;

  void FixedUpdate() override { UpdateWebs(); }
  void LateUpdate() override { UpdateWebs(); }

 private:
  struct NumberedWeb {
    WebId id;
    engine::Ref<RopeWebRenderer> web;
  };
  std::vector<NumberedWeb> _numbered;
  WebId _lastId = 0;
};

}  // namespace game
