/*
 * Sends the hero to a weapon on the ground and picks it up by touch. Each Act call first finishes
 * a running tap and its settling time, then chooses a goal, and either steers toward it or taps
 * the interaction button once it is around the hero. Act returns true on calls that steered or
 * tapped. Weapons that could not be reached or picked up go into _leftAlone, which Goal skips.
 */
#include "game/shell/WeaponTactic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/assembly/PlayerController.h"
#include "game/combat/CombatManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/foundation/screens/UI.h"
#include "game/ui/InputScreen.h"

namespace game {

namespace {
using Finger = ScriptedTouch::Finger;

// A reference whose weapon is gone yields null and so matches nothing, as Goal rules out null
// weapons first.
bool Contains(const std::vector<engine::Ref<WeaponController>>& list, const WeaponController* weapon) {
  return std::any_of(list.begin(), list.end(), [weapon](const auto& r) { return r.Get() == weapon; });
}
}  // namespace

// Picks the nearest candidate by ground distance, ignoring height. Starting at kNoticeRange with a
// strict comparison leaves out a weapon exactly at that range. The hero's own last dropped weapon
// is skipped so that it is not fetched straight back.
WeaponController* WeaponTactic::Goal(const FightView& view) const {
  const engine::Vector3 at = view.hero->transform().position();
  auto* weapons = view.hero->gameObject().GetComponent<WeaponsManager>();
  const WeaponController* ownDropped = weapons ? weapons->LastDroppedWeapon() : nullptr;
  WeaponController* best = nullptr;
  float bestDistance = kNoticeRange;
  for (WeaponController* weapon : view.hero->gameObject().engine().ObjectsOfType<WeaponController>()) {
    if (!weapon || weapon == ownDropped || weapon->IsEquipped() || Contains(_leftAlone, weapon)) continue;
    const engine::Vector3 p = weapon->transform().position();
    const float distance = std::hypot(p.x - at.x, p.z - at.z);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = weapon;
    }
  }
  return best;
}

// The world's x and z come from the stick mirrored (pushing right walks toward lower x,
// pushing up toward lower z).
bool WeaponTactic::Steer(ScriptedTouch& touch, float dx, float dz) {
  InputScreen* controls = UI::GetScreen<InputScreen>();
  engine::Joystick* stick = controls ? controls->joystick.Get() : nullptr;
  auto* stickRect = stick ? stick->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!stickRect) return false;
  if (!touch.IsDown(Finger::LeftThumb) && !touch.Down(Finger::LeftThumb, stickRect)) return false;
  const engine::Rect rect = stickRect->screenRect();
  const float radius = 0.5f * std::min(rect.width, rect.height);
  const float length = std::hypot(dx, dz);
  if (length <= 0) return false;
  // The stick is pushed to its full radius whatever the distance. For dx 3, dz 4 and a 200 by 160
  // stick, length is 5 and radius 80, giving an offset of (-48, -64).
  touch.MoveTo(Finger::LeftThumb, engine::Vector2(-dx / length, -dz / length) * radius);
  _steering = true;
  return true;
}

bool WeaponTactic::Act(const FightView& view) {
  ScriptedTouch& touch = *view.touch;
  if (_tapping) {
    if (_tap.Step(touch, touch.Find("InteractionButton"))) return true;
    _tapping = false;
    _settle = kSettleFrames;
  }
  // The pick-up plays its animation first; a weapon still lying there after it is not tried
  // again.
  if (_settle > 0 && --_settle > 0) return false;
  if (_settle == 0 && _pressed) {
    _pressed = false;
    if (WeaponController* goal = _goal.Get(); goal && !goal->IsEquipped()) _leftAlone.emplace_back(goal);
    _goal = nullptr;
  }
  auto* weapons = view.hero->gameObject().GetComponent<WeaponsManager>();
  CombatManager* hub = CombatManager::Of(view.hero);
  WeaponController* goal = nullptr;
  // A goal is sought only with empty hands, nothing in reach and no active skill; otherwise it
  // stays null and any steering is released below.
  if (weapons && !weapons->IsEquipped() && !view.InReach() && !(hub && hub->HasActiveSkills())) goal = Goal(view);
  if (goal != _goal.Get()) {
    _goal = goal;
    _frames = 0;
  }
  if (!goal) {
    Release(touch);
    return false;
  }
  // Counts calls spent on the same goal, so a weapon the hero cannot get to does not hold him
  // forever.
  if (++_frames > kGiveUpFrames) {
    _leftAlone.emplace_back(goal);
    Release(touch);
    return false;
  }
  const std::vector<WeaponController*> around = weapons->WeaponsAround();
  if (std::find(around.begin(), around.end(), goal) != around.end()) {
    if (_steering) Release(touch);
    _tap.downFrames = 3;
    // If the tap does not start, both flags stay false and the next call tries again, still
    // counting toward kGiveUpFrames.
    _tapping = _tap.Step(touch, touch.Find("InteractionButton"));
    _pressed = _tapping;
    return _tapping;
  }
  const engine::Vector3 from = view.hero->transform().position();
  const engine::Vector3 to = goal->transform().position();
  return Steer(touch, to.x - from.x, to.z - from.z);
}

// Lifts the thumb only if this tactic steered with it, leaving alone a thumb that something else
// put down.
void WeaponTactic::Release(ScriptedTouch& touch) {
  if (_steering) touch.Up(Finger::LeftThumb);
  _steering = false;
  if (_tapping) _tap.Cancel(touch);
  _tapping = false;
}

}  // namespace game
