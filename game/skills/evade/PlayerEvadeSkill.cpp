/*
 * Turns content JSON into evade models, makes the dodge skill that fits the unit, and lets hero
 * and enemy each choose where to dodge. Read fills a model once Register has put it under its type
 * name; CreateSkill later binds that model to a unit. From then on the base class runs the dodge
 * and calls back here for the animation direction and, for the hero, the slide direction. The
 * hero's answers come from the live stick input and facing, the enemy's from the model and the
 * clips it has.
 */
#include "game/skills/evade/PlayerEvadeSkill.h"

#include <vector>

#include "engine/core/Debug.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/units/AbstractUnit.h"

namespace game {

namespace {

// Works by negating the enum's integer, so the values of DIRECTION must stay paired as n and -n;
// renumbering them breaks the hero's dodge without input.
DIRECTION Opposite(DIRECTION d) { return static_cast<DIRECTION>(-static_cast<int>(d)); }

// An absent or null pack is no error and leaves the pack's triggers empty; a value that is not an
// object fails the read.
bool ReadPack(const engine::Json& node, const char* member, EvadeSkillModel::AnimationsPack& pack,
              engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_object()) return reader.Fail("a pack of four dodge triggers", value);
  for (auto [name, field] : {std::pair<const char*, AnimatorTriggerInfo*>{"leftEvadeAnimation", &pack.leftEvadeAnimation},
                             {"rightEvadeAnimation", &pack.rightEvadeAnimation},
                             {"topEvadeAnimation", &pack.topEvadeAnimation},
                             {"bottomEvadeAnimation", &pack.bottomEvadeAnimation}}) {
    const engine::Json* trigger = engine::JsonReader::Member(*value, name);
    // A trigger left out stays empty, which EvadeAnimation reports as no dodge for that direction.
    if (!trigger || trigger->is_null()) continue;
    auto inner = reader.EnterMember(name);
    if (!AnimatorTriggerInfo::JsonFields().ReadFields(trigger, *field, reader)) return false;
  }
  return true;
}

}  // namespace

// Enemies are sorted out first, since only the hero's skill needs a PlayerMovement. A null unit
// takes the same path as a hero with the wrong movement: logged, and no skill.
std::shared_ptr<IActiveSkill> EvadeSkillModel::CreateSkill(AbstractUnit* unit) const {
  if (unit && unit->unitType == UnitType::Enemy) return std::make_shared<EnemyEvadeSkill>(unit, *this);
  auto* movement = unit ? dynamic_cast<PlayerMovement*>(unit->Movement()) : nullptr;
  if (!movement) {
    engine::Debug::LogError("Created evade skill for player without PLayerMovememnt");
    return nullptr;
  }
  return std::make_shared<PlayerEvadeSkill>(unit, *this, movement);
}

// Absent or null members keep the defaults of the model, while one malformed member discards the
// whole model.
std::shared_ptr<ActiveSkillModel> EvadeSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<EvadeSkillModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader) ||
      !ReadPack(node, "groundedAnimations", model->groundedAnimations, reader) ||
      !ReadPack(node, "airAnimations", model->airAnimations, reader))
    return nullptr;
  for (auto [name, out] : {std::pair<const char*, float*>{"moveSpeed", &model->moveSpeed}}) {
    if (const engine::Json* v = engine::JsonReader::Member(node, name); v && !v->is_null()) {
      auto scope = reader.EnterMember(name);
      if (!reader.Read(v, *out)) return nullptr;
    }
  }
  if (const engine::Json* v = engine::JsonReader::Member(node, "peekRandomDirection"); v && !v->is_null()) {
    auto scope = reader.EnterMember("peekRandomDirection");
    if (!reader.Read(v, model->peekRandomDirection)) return nullptr;
  }
  if (const engine::Json* v = engine::JsonReader::Member(node, "defaultDirection"); v && !v->is_null()) {
    auto scope = reader.EnterMember("defaultDirection");
    const std::string text = v->is_string() ? v->get<std::string>() : "";
    // Names match exactly, case included; anything else, a value that is not a string among them,
    // rejects the model rather than falling back to Left.
    if (text == "Left") model->defaultDirection = DIRECTION::Left;
    else if (text == "Right") model->defaultDirection = DIRECTION::Right;
    else if (text == "Up") model->defaultDirection = DIRECTION::Up;
    else if (text == "Down") model->defaultDirection = DIRECTION::Down;
    else {
      reader.Fail("a direction (Left, Right, Up or Down)", v);
      return nullptr;
    }
  }
  return model;
}

void EvadeSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// The input is not normalised, so its length carries into the slide: a stick at (0.5, 0) gives
// (-0.5, 0, 0), half the step of a full push.
engine::Vector3 PlayerEvadeSkill::MoveDirection() const {
  if (PlayerMovement* movement = playerMoveController.Get(); movement && movement->currentInput != engine::Vector2(0, 0))
    return {-movement->currentInput.x, 0, -movement->currentInput.y};
  return AbstractEvadeSkill::MoveDirection();
}

DIRECTION PlayerEvadeSkill::EvadeDirection() {
  PlayerMovement* movement = playerMoveController.Get();
  if (!movement) return Data().defaultDirection;
  if (movement->currentInput != engine::Vector2(0, 0)) return movement->InputDirection();
  // With the default Left, a hero facing Right dodges Left and one facing Left dodges Right.
  return movement->Direction() == DIRECTION::Right ? Data().defaultDirection : Opposite(Data().defaultDirection);
}

DIRECTION EnemyEvadeSkill::EvadeDirection() {
  if (!Data().peekRandomDirection) return Data().defaultDirection;
  std::vector<DIRECTION> offered;
  for (DIRECTION d : {DIRECTION::Left, DIRECTION::Right})
    if (!EvadeAnimation(d).parameterName.empty()) offered.push_back(d);
  // With no clip on either side nothing is drawn, so the random source does not advance.
  if (offered.empty()) return Data().defaultDirection;
  // The index is valid only while Range leaves out its upper bound: with two directions offered it
  // must give 0 or 1.
  return offered[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(offered.size())))];
}

// Checks the same two sides the random draw picks from; an Up or Down clip alone must not make a
// randomly dodging enemy available.
bool EnemyEvadeSkill::HasAnyAnimation() {
  if (!Data().peekRandomDirection) return AbstractEvadeSkill::HasAnyAnimation();
  return !EvadeAnimation(DIRECTION::Left).parameterName.empty() || !EvadeAnimation(DIRECTION::Right).parameterName.empty();
}

}  // namespace game
