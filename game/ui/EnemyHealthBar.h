#pragma once
// A small health bar of the battle HUD that follows one enemy over its head.
//
// - InitUnit(unit, camera): follows `unit`, shown at once where its anchor projects, with
//   the enemy's health. Anchor: the top of the head + offset (world space).
// - Every frame (LateUpdate) it reads the enemy's health; on the first reading and on every
//   change the bar shows health / maximum, and at exactly 0 it hides 0.5 s later.
// - UpdatePosition(camera): an enemy that is gone hides the bar; otherwise the bar steps
//   toward the anchor's canvas point by at most moveSpeed layout units this frame (a step
//   per frame, not per second, so a fast enemy's bar lags and catches up). With no camera
//   the point is far off the screen, (1500, 2000). With `placed`, a parent whose chain is
//   already refreshed this pass (the HUD's pool shares one) is not refreshed again, and the
//   parent refreshed here is written to it.
// - A bar is pooled by the HUD: hidden, it waits for the next enemy.

#include "engine/core/Object.h"
#include "engine/draw/ScreenProjection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PlayerHud.h"

namespace game {

class AbstractUnit;

class EnemyHealthBar : public engine::Component {
 public:
  static constexpr float HideDelay = 0.5f;

  EnemyHealthBar() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = true;
  }

  engine::Vector3 offset{0, 0.35f, 0};
  float moveSpeed = 3;
  engine::Ref<PlayerHud> hud;

  void InitUnit(AbstractUnit* unit, const engine::Camera* camera);
  void UpdatePosition(const engine::Camera* camera, engine::RectTransform** placed = nullptr);
  // The same through a projection made once for every bar of the frame (the camera as it is now).
  void UpdatePosition(const engine::ScreenProjection& view, engine::RectTransform** placed = nullptr);
  void ChangeHealth(float fraction);
  AbstractUnit* Unit() const;
  engine::Vector3 Anchor() const;

  void LateUpdate() override;

 private:
  static engine::Vector2 OffScreen() { return engine::Vector2(1500, 2000); }
  engine::Vector2 CanvasPoint(const engine::Vector3& world, const engine::Camera* camera) const;
  engine::Vector2 CanvasPoint(const engine::Vector3& world, const engine::ScreenProjection& view,
                              engine::RectTransform** placed) const;

  engine::Ref<AbstractUnit> _unit;
  bool _hadUnit = false;
  float _seenHealth = -1;
  float _hideIn = -1;  // seconds until the emptied bar hides; -1 when none is pending
};

}  // namespace game
