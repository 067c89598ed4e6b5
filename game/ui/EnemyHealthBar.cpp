/*
 * Keeps a health bar over one enemy. InitUnit binds the unit and places the bar; after that two
 * paths run separately: UpdatePosition moves the bar toward the projected anchor, and LateUpdate
 * polls the health, passes changes to ChangeHealth and counts down to hiding an emptied panel.
 * Both paths read the unit through a Ref, so a lost unit shows up as null.
 */
#include "game/ui/EnemyHealthBar.h"

#include "engine/core/Time.h"
#include "engine/draw/ScreenProjection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitFigure.h"

namespace game {

AbstractUnit* EnemyHealthBar::Unit() const { return _unit.Get(); }

engine::Vector3 EnemyHealthBar::Anchor() const {
  AbstractUnit* unit = _unit.Get();
  return unit ? UnitFigure::HeadTop(*unit) + offset : offset;
}

engine::Vector2 EnemyHealthBar::CanvasPoint(const engine::Vector3& world, const engine::Camera* camera) const {
  if (!camera) return OffScreen();
  const engine::ScreenProjection view(*camera, engine::Screen::width(), engine::Screen::height());
  return CanvasPoint(world, view, nullptr);
}

// Projects a world point to a pixel, then converts it to the parent's local space, where the bar
// is positioned. Each failed step gives the off-screen point, so callers need no error case.
engine::Vector2 EnemyHealthBar::CanvasPoint(const engine::Vector3& world, const engine::ScreenProjection& view,
                                            engine::RectTransform** placed) const {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::Transform* parent = gameObject().transform().parent();
  auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !parentRect) return OffScreen();
  engine::Vector2 pixel;
  if (!view.Project(world, pixel)) return OffScreen();
  engine::Vector2 local;
  // The projection's rows grow downward; the UI's screen points grow upward.
  const engine::Vector2 screen(pixel.x, view.height() - pixel.y);
  // Placing a bar moves only the bar: its parent's chain stays as the last refresh left it.
  if (!placed || *placed != parentRect) {
    parentRect->RefreshChain();
    if (placed) *placed = parentRect;
  }
  if (!engine::RectTransformUtility::LocalPointAsPlaced(*parentRect, screen, nullptr, local)) return OffScreen();
  return local;
}

void EnemyHealthBar::InitUnit(AbstractUnit* unit, const engine::Camera* camera) {
  _unit = unit;
  // Without this flag, a bar set up with no unit would look the same as one whose unit has since
  // gone; UpdatePosition hides only the latter.
  _hadUnit = unit != nullptr;
  // Differs from a health of zero or more, so the first LateUpdate reports even an unchanged
  // value.
  _seenHealth = -1;
  _hideIn = -1;
  HealthSystem* health = unit ? unit->Health() : nullptr;
  if (PlayerHud* panel = hud.Get()) panel->Init("", health ? health->Noramalized() : 1.0f, "");
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    rect->SetAnchors(engine::Vector2(0.5f, 0.5f), engine::Vector2(0.5f, 0.5f));
    rect->setAnchoredPosition(CanvasPoint(Anchor(), camera));
  }
  gameObject().SetActive(true);
}

void EnemyHealthBar::ChangeHealth(float fraction) {
  if (PlayerHud* panel = hud.Get()) panel->Health(fraction);
  // The second test keeps a countdown already under way from starting over.
  if (fraction == 0 && _hideIn < 0) _hideIn = HideDelay;
}

void EnemyHealthBar::UpdatePosition(const engine::Camera* camera, engine::RectTransform** placed) {
  if (!camera) return;
  UpdatePosition(engine::ScreenProjection(*camera, engine::Screen::width(), engine::Screen::height()), placed);
}

void EnemyHealthBar::UpdatePosition(const engine::ScreenProjection& view, engine::RectTransform** placed) {
  if (_hadUnit && !_unit.Get()) {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    return;
  }
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // At moveSpeed 3, a bar 10 units away moves 3, 3, 3 and then 1, without overshooting.
  rect->setAnchoredPosition(engine::Vector2::MoveTowards(rect->anchoredPosition(), CanvasPoint(Anchor(), view, placed), moveSpeed));
}

void EnemyHealthBar::LateUpdate() {
  AbstractUnit* unit = _unit.Get();
  if (HealthSystem* health = unit ? unit->Health() : nullptr) {
    const float now = health->CurrentHp();
    if (now != _seenHealth) {
      _seenHealth = now;
      ChangeHealth(health->Noramalized());
    }
  }
  if (_hideIn < 0) return;
  // The frame that first reads zero health already counts: with 0.2 s frames, 0.5 goes to 0.3, 0.1
  // and -0.1, so the panel hides on the third.
  _hideIn -= engine::Time::deltaTime();
  if (_hideIn <= 0) {
    _hideIn = -1;
    if (PlayerHud* panel = hud.Get()) panel->gameObject().SetActive(false);
  }
}

}  // namespace game
