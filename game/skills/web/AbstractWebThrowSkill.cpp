/*
 * Works out where a web throw lands, how far the spin must still turn to release towards that
 * point, and whom the web line knocks off on the way. The landing point starts from the nearest
 * living enemy in a window ahead of the hero, or from a fixed distance when there is none. The
 * release angle compares two directions on the floor plane by the quarter turn each lies in. These
 * helpers are static and take the hero and the model as arguments, so code outside the skill can
 * call them during a spin.
 */
#include "game/skills/web/AbstractWebThrowSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/skills/web/WebThrowDrawer.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// The quarter of the floor plane a direction lies in, numbered along a positive turn, and the
// axis each quarter starts at.
int Section(const engine::Vector3& v) {
  // The bounds make the quarters cover the whole plane without overlap: -z is section 0 at 0
  // degrees, -x is still section 0 at 90, +z is section 1 at 90, and +x is section 3 at 0.
  if (v.x <= 0) return v.z <= 0 ? 0 : 1;
  return v.z > 0 ? 2 : 3;
}

engine::Vector3 SectionAxis(int section) {
  static const engine::Vector3 axes[] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  return axes[section];
}

float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
  const float m = a.Magnitude() * b.Magnitude();
  if (m < 1e-6f) return 0;
  // Rounding can push the cosine just past 1 or -1, where acos gives NaN, hence the clamp.
  return engine::Mathf::Rad2Deg * std::acos(std::clamp(engine::Vector3::Dot(a, b) / m, -1.0f, 1.0f));
}

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v;
}

// A vector too short to have a direction gives zero instead of a division by almost nothing.
engine::Vector3 Direction(const engine::Vector3& v) {
  const float m = v.Magnitude();
  return m > 1e-6f ? v / m : engine::Vector3();
}

}  // namespace

AbstractWebThrowSkill::AbstractWebThrowSkill(AbstractUnit* unit, const WebThrowSkillModel& model)
    : AbstractWebSkill(unit, model) {
  if (!unit) return;
  // An existing drawer on the unit is reused, so making the skill again does not add a second one.
  WebThrowDrawer* drawer = unit->gameObject().GetComponent<WebThrowDrawer>();
  webDrawer = drawer ? drawer : unit->gameObject().AddComponent<WebThrowDrawer>();
}

engine::Vector3 AbstractWebThrowSkill::Rotate(const engine::Vector3& v, float degrees) {
  const float r = engine::Mathf::Deg2Rad * degrees;
  const float c = std::cos(r), s = std::sin(r);
  // For example (0, 0, -1) turned by 90 degrees has c = 0 and s = 1 and becomes (-1, 0, 0); the
  // height is untouched.
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

AbstractUnit* AbstractWebThrowSkill::FindTargetToHit(AbstractUnit* hero, const WebThrowSkillModel& model,
                                                     AbstractUnit* thrown) {
  CombatManager* hub = hero ? CombatManager::Of(hero) : nullptr;
  if (!hub) return nullptr;
  const float x = hero->transform().position().x;
  const float d = TargetingGeometry::Facing(hero);
  // With the hero at x = 10, d = 1 and distances (1, 6) the window runs from 11 to 16; with d = -1
  // it runs from 9 to 4, the larger bound first.
  const engine::Vector2 window{x + d * model.validTargetDistance.x, x + d * model.validTargetDistance.y};
  AbstractUnit* best = nullptr;
  float nearest = 0;
  for (AbstractUnit* enemy : hub->EnemyAround()) {
    if (!enemy || enemy == thrown || !TargetingGeometry::IsAlive(enemy)) continue;
    if (!TargetingGeometry::Contains(window, enemy->transform().position().x)) continue;
    const float distance = UnitUtility::DistanceToUnit(hero, enemy);
    if (!best || distance < nearest) {
      best = enemy;
      nearest = distance;
    }
  }
  return best;
}

engine::Vector3 AbstractWebThrowSkill::CalculateLandPoint(AbstractUnit* hero, const WebThrowSkillModel& model,
                                                          AbstractUnit* thrown) {
  if (!hero) return {};
  const engine::Vector3 h = hero->transform().position();
  AbstractUnit* target = FindTargetToHit(hero, model, thrown);
  if (!target) return h + engine::Vector3(model.throwDistance * TargetingGeometry::Facing(hero), 0, 0);
  engine::Vector3 t = target->transform().position();
  // Levelling the heights also keeps a height difference out of the distance test below.
  t.y = h.y;  // on the floor the hero stands on
  const engine::Vector3 away = t - h;
  if (away.Magnitude() >= model.minimalThrowDistance) return t;
  // A target practically on top of the hero gives no usable line, so the facing stands in. With a
  // minimum of 4, a target 1 away is replaced by a point 4 away, beyond it.
  const engine::Vector3 along =
      away.Magnitude() > 1e-4f ? away.Normalized() : engine::Vector3(TargetingGeometry::Facing(hero), 0, 0);
  return h + along * model.minimalThrowDistance;
}

engine::Vector3 AbstractWebThrowSkill::CorrectDistance(float lerp, const engine::Vector3& local, float distance) {
  // With local (2, 0, 0), distance 4 and lerp 0.5 the result is (3, 0, 0). Only the length
  // changes, so the turn already made is kept.
  return engine::Vector3::Lerp(local, Direction(local) * distance, std::clamp(lerp, 0.0f, 1.0f));
}

// Each direction is a section, worth 90 degrees apiece, plus an angle from that section's axis;
// the result is the second total minus the first, brought into one positive turn. With the landing
// towards +x, b points to -x (section 0, 90 degrees), so an object at -z (section 0, 0 degrees)
// still has 90 to turn.
float AbstractWebThrowSkill::GetCorrectAngle(const engine::Vector3& rotated, const engine::Vector3& centre,
                                             const engine::Vector3& land) {
  const engine::Vector3 a = Direction(rotated - centre);
  const engine::Vector3 b = Direction(land - centre) * -1.0f;  // the release points away from the landing
  const int sa = Section(a), sb = Section(b);
  const float alphaA = AngleBetween(SectionAxis(sa), Flat(a));
  const float alphaB = AngleBetween(SectionAxis(sb), Flat(b));
  const auto text = [](const engine::Vector3& v) { return engine::Format("({0}, {1}, {2})", v.x, v.y, v.z); };
  engine::Debug::Log(engine::Format("EnemyPos{0} section - {2}\nTargetPos{1} section - {3}", text(a), text(b), sa, sb));
  float result;
  if (sa == sb) {
    // Directions equal but for rounding count as equal: a full turn, never a sliver.
    constexpr float same = 1e-3f;
    // From 30 to 50 degrees in one section takes 20; from 50 back to 30 takes 360 - 20 = 340, as
    // the spin never reverses.
    result = alphaB > alphaA + same ? alphaB - alphaA : 360 - std::abs(alphaA - alphaB);
    engine::Debug::Log(engine::Format("Same sections angle {0}", result));
  } else if ((sa + sb) % 2 == 1) {
    // b one quarter behind a: three quarters of a turn ahead.
    const float beta = sb == (sa + 3) % 4 ? alphaB + 180 : alphaB;
    // The rest of a's quarter plus b's share: a at 30 in section 0 and b at 40 in section 1 give
    // 60 + 40 = 100. With b in section 3 it is 60 + 220 = 280.
    result = 90 - alphaA + beta;
    engine::Debug::Log(engine::Format("Line sections angle {0}", result));
  } else {
    result = 90 - alphaA + alphaB + 90;
    engine::Debug::Log(engine::Format("Opposite sections angle {0}", result));
  }
  engine::Debug::Log(engine::Format("EnemyAngle{0}\nTargetAngle{1}\n CorrectResult is {2}degrease", alphaA, alphaB,
                                    result));
  return result;
}

void AbstractWebThrowSkill::KnockOffAttempt(AbstractUnit* hero, const WebThrowSkillModel& model,
                                            const engine::Vector3& from, const engine::Vector3& to) {
  UnitStatsManager* stats = hero ? hero->StatsManager() : nullptr;
  if (!stats || stats->ChangeableStats.GetStat(StatsUtility::KNOCK_OFF_THROW_SKILL) <= 0) return;
  CombatManager* hub = CombatManager::Of(hero);
  if (!hub || !hub->DamageSender() || !model.knockOffDamage) return;
  const engine::Vector3 line = to - from;
  const float length = line.Magnitude();
  // Too short a line has no direction, and the ray below divides by its length.
  if (length < 1e-4f) return;
  std::vector<AbstractUnit*> hit;
  for (const engine::RaycastHit& h : engine::Physics::RaycastAll(from, line / length, length, engine::LayerMask::GetMask(model.knockOffLayers))) {
    AbstractUnit* unit = h.collider ? h.collider->gameObject().GetComponent<AbstractUnit>() : nullptr;
    // A unit with several colliders on the line is listed once, so it takes the damage once.
    if (!unit || unit == hero || std::find(hit.begin(), hit.end(), unit) != hit.end()) continue;
    if (UnitState* state = unit->State(); state && state->State() == UNITSTATE::HIT) continue;
    hit.push_back(unit);
  }
  if (hit.empty()) return;
  // The model's damage is shared between throws, so the fields of this hit are set on a copy.
  DamageObjectPtr knock = DamageObject::Copy(model.knockOffDamage.get());
  knock->inflictor = hero;
  knock->skillInvoker = SkillType::WebThrow;
  knock->priority = model.breakPriority;
  knock->overridedData.reaction = ReactionType::HitKnockdown;
  hub->DamageSender()->SendDamage(*knock, hit);
}

// The facing changes at the call itself, before the returned routine turns the body towards it. An
// equal x faces Left; with no object the hero turns to the direction he already has.
engine::Routine AbstractWebThrowSkill::TurnToSelectedObject(engine::Transform* thrown) {
  AbstractUnit* unit = Unit();
  if (unit && thrown)
    if (AbstractMovement* movement = unit->Movement())
      movement->Direction(thrown->position().x < unit->transform().position().x ? DIRECTION::Right : DIRECTION::Left);
  return TurnToCurrentDirection(Data().returnToNormalRotationDuration);
}

}  // namespace game
