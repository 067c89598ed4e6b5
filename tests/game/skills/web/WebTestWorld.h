#pragma once
// The real hero (content/config/playerUnit through the unit factory) holding the web skills
// of content/skills, and a real melee enemy (its behaviour tree stopped, so it stands where
// it is put), with what the tests observe: the skills that started, the reactions the enemy
// began, the hero's state. Input goes through the hero's skill task manager, as the buttons
// send it.
//
//   web_test::WebWorld f({-4, 0, 0});
//   f.AddWeb({"hero_web_launcher", "hero_web_strike", "hero_web_yank"});
//   f.Play({{0, "Web", BUTTONSTATE::PRESS}, {3, "Web", BUTTONSTATE::RELEASE}}, 150);
//   f.started   // {"WebSkillLauncher", "WebStrikeSkill"}
//   f.reactions // the enemy's reactions, in the order they began

#include <functional>
#include <string>
#include <vector>

#include "engine/bt/BehaviourTreeRunner.h"
#include "engine/core/ContentRoot.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/UnitReactionManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/units/AbstractMovement.h"
#include "game/units/UnitState.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace web_test {

using game::BUTTONSTATE;

constexpr float Frame = 0.02f;

// At `frame`, something happens: a button of the family changes state, or `act` runs.
struct Beat {
  int frame;
  std::string family;
  BUTTONSTATE state = BUTTONSTATE::None;
  std::function<void()> act = nullptr;
};

class WebWorld {
 public:
  explicit WebWorld(engine::Vector3 enemyAt = {-4, 0, 0}) {
    w.Stage();
    factory = w.engine().CreateGameObject("Factory")->AddComponent<game::UnitFactory>();
    hero = factory->CreateUnit(game::UnitPreset::Load("../../config/playerUnit"), {0, 0, 0}, false);
    enemy = factory->CreateUnit(game::UnitPreset::Load("melee_enemy"), enemyAt, true);
    w.Steps(2);
    Still(enemy);
    _skillToken = game::AbstractActiveSkillBase::SkillStarted.Add([this](const game::AbstractActiveSkillBase& skill) {
      if (skill.Unit() == hero) started.push_back(SkillName(skill));
    });
    _reactionToken = game::UnitReactionManager::ReactionStarted.Add([this](game::AbstractUnit* u, game::ReactionType t) {
      if (u == enemy) reactions.push_back(t);
    });
  }
  ~WebWorld() {
    game::AbstractActiveSkillBase::SkillStarted.Remove(_skillToken);
    game::UnitReactionManager::ReactionStarted.Remove(_reactionToken);
  }

  void Steps(int n) { w.Steps(n); }
  // Stops an enemy's behaviour tree: he stands where he is and only reacts.
  static void Still(game::AbstractUnit* enemy) {
    if (auto* runner = enemy->gameObject().GetComponent<engine::BehaviourTreeRunner>()) {
      runner->SetTree(nullptr);
      runner->setEnabled(false);
    }
    enemy->Movement()->StopMove();
  }
  game::CombatManager* Hub() const { return combat_test::CombatTestWorld::Hub(hero); }
  game::IActiveSkillsManager* Skills() const { return Hub()->ActiveSkills(); }
  // Gives the hero the skills of these model files.
  void AddWeb(const std::vector<std::string>& files) {
    static const auto models = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    for (const std::string& file : files) Skills()->Add(models(file).get());
  }
  game::IActiveSkill* Skill(const std::string& file) const {
    static const auto models = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    return Skills()->Get(models(file).get()).get();
  }
  game::UNITSTATE State(game::AbstractUnit* u) const { return u->State()->State(); }
  // Plays the beats, then runs to `frames` frames in all.
  void Play(std::vector<Beat> beats, int frames) {
    for (int f = 0; f < frames; ++f) {
      for (const Beat& b : beats) {
        if (b.frame != f) continue;
        if (b.act) b.act();
        if (!b.family.empty()) Hub()->SkillTaskManager()->HandleEvent(b.family, b.state);
      }
      w.Steps(1);
    }
  }
  bool Reacted(game::ReactionType t) const {
    for (game::ReactionType r : reactions)
      if (r == t) return true;
    return false;
  }

  combat_test::CombatTestWorld w;
  game::UnitFactory* factory = nullptr;
  game::AbstractUnit* hero = nullptr;
  game::AbstractUnit* enemy = nullptr;
  std::vector<std::string> started;
  std::vector<game::ReactionType> reactions;

 private:
  static std::string SkillName(const game::AbstractActiveSkillBase& skill) {
    std::string name = typeid(skill).name();
    // "N4game15WebStrikeSkillE" -> "WebStrikeSkill"
    const auto end = name.find_last_not_of("E");
    auto begin = name.find_last_of("0123456789", end);
    return name.substr(begin + 1, end - begin);
  }

  engine::EventToken _skillToken = 0;
  engine::EventToken _reactionToken = 0;
};

}  // namespace web_test
