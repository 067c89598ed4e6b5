/*
 * Creates webs, updates them and lets them go by number. Both Shoot forms put the web in the same
 * list of handles, which read empty once a web is gone; the numbered form adds an id for callers
 * that do not hold the web itself. Going through Ensure loads the content before the first shot,
 * which matters because Init is given that content.
 */
#include "game/skills/web/RopeWebSpawner.h"

#include <algorithm>

#include "engine/core/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

RopeWebSpawner::RopeWebSpawner() { wantsUpdate = false; }

RopeWebSpawner& RopeWebSpawner::Ensure() {
  if (RopeWebSpawner* found = Instance()) return *found;
  engine::Engine* e = engine::Engine::Current();
  engine::GameObject* o = e->CreateGameObject("RopeWebSpawner");
  e->DontDestroyOnLoad(o);
  auto* spawner = o->AddComponent<RopeWebSpawner>();
  spawner->content = RopeWebContent::Load(engine::ContentPath("skills/ropeWeb.json"));
  return *Instance();
}

engine::Ref<RopeWebRenderer> RopeWebSpawner::Shoot(engine::Transform* spawnPoint, engine::Transform* targetPoint,
                                                   float duration, WebType type) {
  if (!spawnPoint || !targetPoint) return {};
  engine::Transform& self = transform();
  // The number is the current child count, not a running one, so a name can come back after older
  // webs are gone; do not look webs up by it.
  engine::GameObject* o =
      gameObject().engine().CreateGameObject("Web_" + std::to_string(self.childCount()), true, &self);
  auto* web = o->AddComponent<RopeWebRenderer>();
  web->Init(content, type);
  web->Spawn(spawnPoint, targetPoint, duration);
  websList.emplace_back(web);
  return web;
}

IWebShooter::WebId RopeWebSpawner::Shoot(engine::Transform* spawn, engine::Transform* target, float flyDuration) {
  engine::Ref<RopeWebRenderer> web = Shoot(spawn, target, flyDuration, WebType::Soft);
  if (!web) return 0;
  std::erase_if(_numbered, [](const NumberedWeb& n) { return !n.web; });
  // The counter is raised before use, so ids start at 1 and 0 stays free to mean that no web was
  // made.
  _numbered.push_back({++_lastId, web});
  return _lastId;
}

void RopeWebSpawner::Despawn(WebId id, bool detachSpawn, bool detachTarget) {
  for (auto it = _numbered.begin(); it != _numbered.end(); ++it) {
    if (it->id != id) continue;
    // The handle is copied out because the erase destroys the entry; with the entry gone, a second
    // Despawn with this id finds nothing.
    engine::Ref<RopeWebRenderer> web = it->web;
    _numbered.erase(it);
    if (RopeWebRenderer* w = web.Get()) w->Despawn(detachSpawn, detachTarget);
    return;
  }
}

void RopeWebSpawner::UpdateWebs() {
  std::erase_if(websList, [](const engine::Ref<RopeWebRenderer>& web) { return !web; });
  // Iterating a copy keeps the loop valid if a web's Update changes websList.
  const std::vector<engine::Ref<RopeWebRenderer>> snapshot = websList;
  for (const auto& web : snapshot)
    if (RopeWebRenderer* w = web.Get()) w->Update();
}

std::vector<RopeWebRenderer*> RopeWebSpawner::Webs() const {
  std::vector<RopeWebRenderer*> out;
  for (const auto& web : websList)
    if (RopeWebRenderer* w = web.Get(); w && w->State() != RopeWebState::Destroyed) out.push_back(w);
  return out;
}

}  // namespace game
