#include "game/shell/FightTactics.h"

#include <algorithm>
#include <limits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/foundation/screens/UI.h"
#include "game/loot/HealthPickup.h"
#include "game/skills/SkillTaskManager.h"
#include "game/ui/InputScreen.h"
#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "game/assembly/PlayerController.h"

namespace game {

namespace {
constexpr float kReach = 1.1f;         // metres along x within which the hero's blows land
constexpr float kDefendRange = 2.0f;   // an enemy attacking closer than this is blocked
constexpr float kPickupSearch = 6.0f;  // metres within which a hurt hero goes for health
constexpr float kPickupAlign = 0.5f;   // metres along x within which he only steps in depth
constexpr int kPickupFrames = 240;     // frames after which he gives up on one pickup
constexpr int kSkillInterval = 30;     // frames between two skill button taps
constexpr int kHoldFrames = 24;        // a held skill button: longer than the input's hold delay
constexpr int kDefendFrames = 60;      // the longest block of one attack
const char* const kEvadeFamily = "Evade";  // the dodge skill's button
constexpr float kAirReach = 3.0f;      // metres along x within which the hero jumps after a launched enemy
const char* const kWebFamily = "Web";  // the web button: held on a webbed enemy it throws him
const char* const kLaunchFamily = "Launch";  // the air launcher's button: the air combo follows it
const char* const kLeapFamily = "Leap";  // the jump-and-hit's button: a leap at an enemy a few steps away
constexpr float kLeapReach = 5.0f;     // metres along x within which the hero leaps at an enemy
using Finger = ScriptedTouch::Finger;
}  // namespace

bool FightView::InReach() const { return target && std::abs(dx) < kReach; }

// Phases: 0 the finger goes down; 1 to downFrames it is down (lifted during downFrames); the
// three after rest.
bool ButtonTap::Step(ScriptedTouch& touch, engine::RectTransform* widget) {
  if (_phase == 0) {
    if (touch.IsDown(Finger::RightThumb) || !touch.Down(Finger::RightThumb, widget)) return false;
  } else if (_phase == downFrames) {
    touch.Up(Finger::RightThumb);
  }
  if (++_phase == downFrames + 3) {
    _phase = 0;
    return false;
  }
  return true;
}

void ButtonTap::Cancel(ScriptedTouch& touch) {
  if (_phase >= 1 && _phase <= downFrames) touch.Up(Finger::RightThumb);
  _phase = 0;
}

namespace {

// Holds the stick with the left thumb, pushed all the way toward world x and z (a direction;
// only its sign and share matter). The stick is mirrored onto the world: pushing right walks
// the hero toward lower x, pushing up toward lower z (away from the camera).
void Steer(ScriptedTouch& touch, float x, float z) {
  InputScreen* controls = UI::GetScreen<InputScreen>();
  engine::Joystick* stick = controls ? controls->joystick.Get() : nullptr;
  auto* stickRect = stick ? stick->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!stickRect) return;
  if (!touch.IsDown(Finger::LeftThumb) && !touch.Down(Finger::LeftThumb, stickRect)) return;
  const engine::Rect rect = stickRect->screenRect();
  const float radius = 0.5f * std::min(rect.width, rect.height);
  const float length = std::sqrt(x * x + z * z);
  if (length <= 0) return;
  touch.MoveTo(Finger::LeftThumb, engine::Vector2(-x, -z) * (radius / length));
}

}  // namespace

bool ApproachTactic::Act(const FightView& view) {
  ScriptedTouch& touch = *view.touch;
  if (view.InReach()) {
    touch.Up(Finger::LeftThumb);
    return false;
  }
  // With nobody to fight the hero walks on into the level (toward -x), through the opened
  // stage wall and the next stage's trigger.
  Steer(touch, view.target && view.dx > 0 ? 1.0f : -1.0f, 0);
  return false;
}

bool PickupTactic::Act(const FightView& view) {
  if (!view.hero || view.InReach()) return false;
  HealthSystem* health = view.hero->Health();
  if (!health || health->CurrentHp() >= health->MaxHp()) return false;
  const engine::Vector3 at = view.hero->transform().position();
  HealthPickup* best = nullptr;
  engine::Vector3 toBest;
  for (HealthPickup* pickup : view.hero->gameObject().engine().ObjectsOfType<HealthPickup>()) {
    if (pickup->gameObject().IsPendingDestroy() ||
        std::find(_givenUp.begin(), _givenUp.end(), engine::Ref<HealthPickup>(pickup)) != _givenUp.end())
      continue;
    engine::Vector3 d = pickup->transform().position() - at;
    d.y = 0;
    if (d.Magnitude() < kPickupSearch && (!best || d.Magnitude() < toBest.Magnitude())) {
      best = pickup;
      toBest = d;
    }
  }
  if (!best) return false;
  // As a player gives up on health he cannot get to (behind a wall's corner, say).
  if (best != _chasing.Get()) {
    _chasing = best;
    _chasedFrames = 0;
  }
  if (++_chasedFrames > kPickupFrames) {
    _givenUp.emplace_back(best);
    _chasing = nullptr;
    return false;
  }
  // Once level with it, only depth: a push along x against a wall would hold the hero there.
  Steer(*view.touch, std::abs(toBest.x) < kPickupAlign ? 0.0f : toBest.x, toBest.z);
  return false;
}

engine::RectTransform* DefendTactic::EvadeButton(ScriptedTouch& touch) {
  InputScreen* controls = UI::GetScreen<InputScreen>();
  if (!controls) return nullptr;
  for (SkillButton* button : controls->Skills()) {
    if (button->Family() != kEvadeFamily || !button->IsReady()) continue;
    auto* rt = button->gameObject().GetComponent<engine::RectTransform>();
    return rt && touch.Reachable(rt) ? rt : nullptr;
  }
  return nullptr;
}

bool DefendTactic::Act(const FightView& view) {
  ScriptedTouch& touch = *view.touch;
  if (engine::RectTransform* dodging = _dodging.Get()) {
    if (_dodge.Step(touch, dodging)) return true;
    _dodging = nullptr;
  }
  CombatManager* enemy = view.target ? CombatManager::Of(view.target, _targetHub) : nullptr;
  const bool attacking = enemy && enemy->HasActiveSkills();
  const bool started = attacking && _attacker.Get() != view.target;
  _attacker = attacking ? view.target : nullptr;
  if (started && std::abs(view.dx) < kDefendRange && !_holding && !touch.IsDown(Finger::RightThumb)) {
    const bool dodge = _dodgeTurn;
    _dodgeTurn = !_dodgeTurn;
    if (engine::RectTransform* evade = dodge ? EvadeButton(touch) : nullptr) {
      if (_dodge.Step(touch, evade)) {
        _dodging = evade;
        return true;
      }
    }
    _holding = touch.Down(Finger::RightThumb, touch.Find("DefendButton"));
    _heldFrames = 0;
  }
  if (_holding && (!attacking || ++_heldFrames > kDefendFrames)) {
    Release(touch);
  }
  return _holding;
}

void DefendTactic::Release(ScriptedTouch& touch) {
  if (_holding) touch.Up(Finger::RightThumb);
  _holding = false;
  _dodge.Cancel(touch);
  _dodging = nullptr;
}

namespace {

// The hero's air launcher (the "Launch" button's skill) is running.
bool LaunchRuns(CombatManager* hub) {
  IActiveSkillsManager* skills = hub->ActiveSkills();
  if (!skills) return false;
  for (IActiveSkill* skill : skills->ActiveSkills())
    if (skill && skill->Family() == kLaunchFamily) return true;
  return false;
}

}  // namespace

bool SkillButtonsTactic::Act(const FightView& view) {
  ScriptedTouch& touch = *view.touch;
  if (engine::RectTransform* tapping = _tapping.Get()) {
    if (_tap.Step(touch, tapping)) return true;
    _tapping = nullptr;
  }
  // The one press made during a move, at once: on every other launch that takes an enemy up,
  // the web button on him (the hero yanks him down from the air; on the others he jumps
  // after him into an air combo). A launch that takes nobody up has no turn.
  CombatManager* launching = CombatManager::Of(view.hero, _heroHub);
  InputScreen* screen = UI::GetScreen<InputScreen>();
  const bool launch = launching && LaunchRuns(launching) && view.target && view.targetAirborne;
  if (launch && !_launchSeen) _yankThisLaunch = !_yankThisLaunch;
  _launchSeen = launch;
  if (launch && _yankThisLaunch && screen) {
    for (SkillButton* button : screen->Skills()) {
      auto* rt = button->gameObject().GetComponent<engine::RectTransform>();
      if (button->Family() != kWebFamily || !button->IsReady() || !rt || !touch.Reachable(rt)) continue;
      _tap.downFrames = 3;
      if (!_tap.Step(touch, rt)) return false;
      // (Tried again after the tap while the launch lasts: the enemy may not be up yet.)
      _tapping = rt;
      return true;
    }
  }
  if (_wait > 0) --_wait;
  // A few steps from the enemy, as a player leaps at him; the other skills wait for reach.
  const bool fromAfar = view.target && !view.InReach() && std::abs(view.dx) < kLeapReach;
  if ((!view.InReach() && !fromAfar) || _wait > 0) return false;
  // As a player waits for the hero's move to end (a skill pressed meanwhile would not start),
  // and leaves an enemy lying in front to the attack button's blow on the ground.
  CombatManager* hub = CombatManager::Of(view.hero, _heroHub);
  InputScreen* controls = UI::GetScreen<InputScreen>();
  if (hub && (hub->HasActiveSkills() || hub->IsNearbyEnemyDown())) return false;
  if (!controls) return false;
  const std::vector<SkillButton*> buttons = controls->Skills();
  // The turn starts after the family tapped last (from the first when it is gone). Of the
  // ready buttons, a player first throws an enemy held in a web (the web button, held), then
  // spends a full "Ultimate" bar at once, else tries the skill used least so far (the turn
  // order between equals), so every skill gets its chances in a short fight.
  std::size_t start = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->Family() == _lastFamily) start = i + 1;
  int fewestPresses = std::numeric_limits<int>::max();
  for (SkillButton* button : buttons) fewestPresses = std::min(fewestPresses, _ordinaryPresses[button->Family()]);
  SkillButton* chosen = nullptr;
  engine::RectTransform* chosenRect = nullptr;
  int chosenRank = 0, chosenPresses = 0;
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    SkillButton* button = buttons[(start + k) % buttons.size()];
    auto* rt = button->gameObject().GetComponent<engine::RectTransform>();
    if (!button->IsReady() || !rt || !touch.Reachable(rt)) continue;
    const std::string& family = button->Family();
    // From afar only in its turn, as the skill used least, so the hero does not leap at every enemy.
    if (fromAfar && (family != kLeapFamily || _ordinaryPresses[family] > fewestPresses)) continue;
    if (family == kLaunchFamily && !view.targetOpen) continue;
    const int rank = view.targetWebbed && family == kWebFamily       ? 0
                     : family == SkillTaskManager::FATALITY_FAMILY_NAME ? 1
                                                                        : 2;
    const int presses = _ordinaryPresses[family];
    if (!chosen || rank < chosenRank || (rank == chosenRank && presses < chosenPresses)) {
      chosen = button;
      chosenRect = rt;
      chosenRank = rank;
      chosenPresses = presses;
    }
  }
  if (!chosen) return false;
  // As a player holds a button now and then: every other press, from the first, and always
  // to throw. The web button is tapped first (its strike), then held (its yank).
  int& ordinary = _ordinaryPresses[chosen->Family()];
  const int firstHeld = chosen->Family() == kWebFamily ? 1 : 0;
  _tap.downFrames = chosenRank == 0 || ordinary % 2 == firstHeld ? kHoldFrames : 3;
  if (!_tap.Step(touch, chosenRect)) return false;
  if (chosenRank != 0) ++ordinary;
  _lastFamily = chosen->Family();
  _tapping = chosenRect;
  _wait = kSkillInterval;
  return true;
}

// Blows on the enemy in reach, and a tap after a launched enemy still in the air close by (the
// hero jumps after him into an air combo).
bool AttackTactic::Act(const FightView& view) {
  const bool juggling = view.target && view.targetAirborne && std::abs(view.dx) < kAirReach;
  if (!view.InReach() && !juggling) {
    Release(*view.touch);
    return false;
  }
  return _tap.Step(*view.touch, view.touch->Find("AttackButton"));
}

}  // namespace game
