#pragma once
// What the two build states read of a level scene: a marker's world position (the origin,
// with an error naming the state, when the scene has no such marker) and the battle HUD's
// hero panel (name, health fraction, icon), set up when the HUD and the hero exist.

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/di/TypeKey.h"
#include "game/foundation/screens/UI.h"
#include "game/ui/BattleHudScreen.h"
#include "game/assembly/PlayerController.h"

namespace game {

struct SpawnMarkers {
  template <class Marker>
  static engine::Vector3 Position(const std::string& who) {
    engine::Engine* engine = engine::Engine::Current();
    if (Marker* marker = engine ? engine->FindObjectOfType<Marker>() : nullptr) return marker->transform().position();
    engine::Debug::LogError(who + ": the scene has no " + engine::TypeNameOf<Marker>() + "; using the origin");
    return engine::Vector3(0, 0, 0);
  }

  static void InitHeroPanel(PlayerController* hero) {
    BattleHudScreen* hud = UI::GetScreen<BattleHudScreen>();
    if (!hud || !hero) return;
    PlayerHud* panel = hud->player.Get();
    if (!panel) return;
    HealthSystem* health = hero->Health();
    panel->Init(hero->UnitName(), health ? health->NormalizedHealth() : 0.0f, hero->UnitIcon());
  }
};

}  // namespace game
