#pragma once
// A small scripted skill on the skill base, its model, and a fixture with the hero of the
// combat test world holding an active-skills manager on its combat hub.
//
//   ScriptedSkillModel model;            // key "Probe", family "Attack"
//   ScriptedSkill* skill = f.Add(model); // added through the manager
//   skill->Use();                        // ATTACK, skill layer, no gravity, no root motion,
//                                        // invulnerable, animator events; routine on the hub

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/ActiveSkillsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace skills_test {

class ScriptedSkill;

struct ScriptedSkillModel : game::ActiveSkillModel {
  // The model's type name as the identity sees it (two models of one type and key are one skill).
  const char* typeName = "ScriptedSkillModel";

  ScriptedSkillModel() {
    key = "Probe";
    skillFamily = "Attack";
    cooldown = 0;
    cooldownInAttacksSeries = 0;
    attackSeriesCount = 1;
    breakPriority = 2;
    globalAttackPriority = 3;
    usageRange = {0.5f, 2.0f};
  }
  const char* ModelTypeName() const override { return typeName; }
  std::shared_ptr<game::IActiveSkill> CreateSkill(game::AbstractUnit* unit) const override;
};

class ScriptedSkill : public game::AbstractActiveSkill<ScriptedSkillModel> {
 public:
  using AbstractActiveSkill::AbstractActiveSkill;

  // Seconds the routine runs before it completes the skill; below 0 it waits until told.
  float duration = -1;
  // OnUse sets the unit up the way a real skill does (state, layer, gravity, root motion,
  // invulnerability, animator events) and leaves the undoing to the base.
  bool setUpUnit = true;
  // OnSkillComplete starts the queued skill.
  bool chain = false;
  // SkillSequence gives no routine.
  bool noRoutine = false;

  std::vector<std::string> hooks;
  std::vector<std::string> events;
  int finalized = 0;
  bool startedNext = false;

  game::SkillType Type() const override { return game::SkillType::Attack; }

  using AbstractActiveSkillBase::ConstructDamage;
  using AbstractActiveSkillBase::HasRoutine;
  using AbstractActiveSkillBase::MadeInvulnerable;
  using AbstractActiveSkillBase::MadeNonInvulnerable;
  using AbstractActiveSkillBase::RegisterAnimatorEvents;
  using AbstractActiveSkillBase::SetState;
  using AbstractActiveSkillBase::StartTrigger;
  using AbstractActiveSkillBase::TryFinalizeAttack;
  using AbstractActiveSkillBase::TurnToTarget;
  using AbstractActiveSkillBase::UnregisterAnimatorEvents;

 protected:
  void OnUse() override {
    hooks.push_back("OnUse");
    if (setUpUnit) {
      game::AbstractUnit* unit = Unit();
      SetState(game::UNITSTATE::ATTACK);
      RegisterAnimatorEvents();
      MadeInvulnerable();
      game::UnitUtils::UseSkillLayer(unit);
      if (game::AbstractMovement* movement = unit->Movement()) {
        movement->Gravity(false);
        movement->rootMotionDisabled = true;
      }
    }
    StartSkillSequence();
  }
  void OnSkillComplete() override {
    hooks.push_back("OnSkillComplete");
    if (chain) startedNext = TryStartNextSkill();
  }
  void OnInterrupt() override { hooks.push_back("OnInterrupt"); }
  engine::Routine SkillSequence() override {
    if (noRoutine) return {};
    return Run(this, duration);
  }
  void AnimatorEventsListener(const std::string& eventName) override { events.push_back(eventName); }
  void FinalizeAttack() override { ++finalized; }

 private:
  static engine::Routine Run(ScriptedSkill* skill, float seconds) {
    if (seconds < 0) co_await engine::Until([] { return false; });
    co_await engine::Seconds(seconds);
    skill->SkillComplete();
  }
};

inline std::shared_ptr<game::IActiveSkill> ScriptedSkillModel::CreateSkill(game::AbstractUnit* unit) const {
  return std::make_shared<ScriptedSkill>(unit, *this);
}

// The hero (x = 0, facing Right) on the floor with a combat hub holding `manager`.
class SkillWorld {
 public:
  SkillWorld() {
    w.Stage();
    hero = w.Hero();
    Equip(hero);
    w.Steps(2);
  }

  // Gives the unit's hub a new active-skills manager (kept in `managers`).
  game::ActiveSkillsManager* Equip(game::AbstractUnit* unit) {
    auto made = std::make_shared<game::ActiveSkillsManager>(unit);
    game::CombatManager* hub = combat_test::CombatTestWorld::Hub(unit);
    hub->Build(made, nullptr, nullptr, nullptr);
    hub->Init();
    if (unit == hero) manager = made.get();
    return made.get();
  }

  // A model kept for the world's life (models outlive their skills).
  ScriptedSkillModel& Model(const std::string& key = "Probe") {
    ScriptedSkillModel& model = models.emplace_back();
    model.key = key;
    return model;
  }
  // The hero's skill of `model`, added through the manager.
  ScriptedSkill* Add(const game::ActiveSkillModel& model) {
    return dynamic_cast<ScriptedSkill*>(manager->Get(manager->Add(&model)).get());
  }
  ScriptedSkill* AddNew(const std::string& key = "Probe") { return Add(Model(key)); }
  // Keeps a model of any kind for the world's life and gives the hero's skill of it.
  game::IActiveSkill* AddOwned(game::ActiveSkillModelPtr model) {
    ownedModels.push_back(model);
    return manager->Get(manager->Add(model.get())).get();
  }

  game::CombatManager* Hub() const { return combat_test::CombatTestWorld::Hub(hero); }
  game::UNITSTATE State() const { return hero->State()->State(); }
  float Now() const { return engine::Time::time(); }

  std::deque<ScriptedSkillModel> models;
  std::vector<game::ActiveSkillModelPtr> ownedModels;
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::ActiveSkillsManager* manager = nullptr;
};

}  // namespace skills_test
