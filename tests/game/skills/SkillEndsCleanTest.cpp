// Every skill, completed or interrupted, leaves the hero able to act: alive, in IDLE unless
// a reaction owns the state, gravity on, on its own layer, root motion on, no stats decorator
// and no animation-event subscription left. One row per skill.

#include <gtest/gtest.h>
#include "engine/core/ContentRoot.h"

#include <functional>
#include <string>
#include <vector>

#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/throw/ThrowTemplates.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::SkillStatus;
using skills_test::SkillWorld;

struct SkillEndsCleanCase {
  const char* name;
  // Sets the world up (targets, content) and gives the hero's skill, held by its manager.
  std::function<game::IActiveSkill*(SkillWorld&)> make;
  // Called every frame while the skill runs to its completion (button input and the like).
  std::function<void(SkillWorld&, game::IActiveSkill&)> eachFrame = nullptr;
  // Longest run to completion, in seconds.
  float maxSeconds = 5;
  // Time between the use and the interrupt, in seconds.
  float interruptAfter = 0.1f;
  // The skill hands the hero to a successor that outlives its end (the launcher's and the
  // picker's fatality): the check waits for that one.
  bool handsOver = false;
};

// The hero's skill of a model file of content/skills.
game::IActiveSkill* Content(SkillWorld& f, const std::string& name) {
  static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
  std::shared_ptr<game::ActiveSkillModel> model = files(name);
  return model ? f.manager->Get(f.manager->Add(model.get())).get() : nullptr;
}

const std::vector<SkillEndsCleanCase>& Cases() {
  static const std::vector<SkillEndsCleanCase> cases = {
      {"scripted skill", [](SkillWorld& f) -> game::IActiveSkill* {
         skills_test::ScriptedSkill* skill = f.AddNew();
         skill->duration = 0.3f;  // sets the hero up on use and leaves the undoing to the base
         return skill;
       }},
      {"melee combo", [](SkillWorld& f) -> game::IActiveSkill* {
         static const auto model = game::AttackSkillModel::Load(engine::ContentPath("skills/hero_melee_combo.json"));
         return model ? f.manager->Get(f.manager->Add(model.get())).get() : nullptr;
       },
       [](SkillWorld&, game::IActiveSkill& skill) { skill.TryContinue(game::BUTTONSTATE::PRESS); }, 3},
      {"power strike", [](SkillWorld& f) { return Content(f, "hero_power_strike"); },
       [](SkillWorld&, game::IActiveSkill& skill) { skill.TryContinue(game::BUTTONSTATE::PRESS); }, 3},
      {"air launcher", [](SkillWorld& f) {
         f.w.Enemy({-1.2f, 0, 0});
         return Content(f, "hero_air_launcher");
       }},
      {"grounded attack", [](SkillWorld& f) {
         f.w.Enemy({-1.2f, 0, 0})->State()->State(game::UNITSTATE::KNOCKDOWNGROUNDED);
         return Content(f, "hero_grounded_attack");
       }},
      {"evade", [](SkillWorld& f) { return Content(f, "hero_evade"); }, nullptr, 2, 0.2f},
      {"taunt (node graph)", [](SkillWorld& f) { return Content(f, "hero_taunt"); }},
      {"poison potion", [](SkillWorld& f) {
         game::ThrowTemplates::Register(f.w.engine(), nullptr);
         return Content(f, "hero_poison_potion");
       }},
      {"quick shots", [](SkillWorld& f) {
         game::WeaponTemplates::Register(f.w.engine());
         f.w.Enemy({-3, 0, 0});
         return Content(f, "hero_quick_shots");
       }},
      {"weapon interaction", [](SkillWorld& f) {
         game::WeaponTemplates::Register(f.w.engine());
         game::WeaponsDatabase weapons;
         weapons.LoadFile(game::WeaponsDatabase::DefaultContentPath());
         f.hero->gameObject().GetComponent<game::WeaponsManager>()->EquipWeapon(weapons.Find("pistol"));
         return Content(f, "hero_weapon_interaction");
       }},
      {"ultimate", [](SkillWorld& f) {
         f.hero->StatsManager()->Resources->Storage().Set(game::UnitResourcesList::attackPower, 100);
         return Content(f, "hero_ultimate");
       }},
      {"knee finish", [](SkillWorld& f) {
         f.w.Enemy({-0.65f, 0, 0});  // touching: the knee reaches no farther
         return Content(f, "hero_knee_finish");
       }},
      {"web flip strike", [](SkillWorld& f) {
         f.w.Enemy({-0.65f, 0, 0});  // touching: the knee reaches no farther
         return Content(f, "hero_web_flip_strike");
       }},
      {"fatality picker", [](SkillWorld& f) {
         f.w.Enemy({-0.65f, 0, 0});  // touching: the knee reaches no farther
         f.hero->StatsManager()->Resources->Storage().Set(game::UnitResourcesList::attackPower, 100);
         Content(f, "hero_web_flip_strike");
         return Content(f, "hero_fatality");
       }, nullptr, 5, 0.1f, true},
      {"fatality launcher", [](SkillWorld& f) {
         f.w.Enemy({-0.65f, 0, 0});  // touching: the knee reaches no farther
         f.hero->StatsManager()->Resources->Storage().Set(game::UnitResourcesList::attackPower, 100);
         Content(f, "hero_knee_finish");
         return Content(f, "hero_fatality_launcher");
       }, nullptr, 5, 0, true},
  };
  return cases;
}

void ExpectAbleToAct(SkillWorld& f, const char* when) {
  SCOPED_TRACE(when);
  game::PlayerController* hero = f.hero;
  game::UnitStatsManager* stats = hero->StatsManager();
  ASSERT_NE(stats, nullptr);
  EXPECT_TRUE(stats->IsAlive());
  if (!f.Hub()->HasActiveReactions()) {
    EXPECT_EQ(f.State(), game::UNITSTATE::IDLE);
  }
  EXPECT_TRUE(hero->Movement()->Gravity());
  EXPECT_EQ(hero->gameObject().layer(), game::UnitUtils::PlayerLayer());
  EXPECT_FALSE(hero->Movement()->rootMotionDisabled);
  EXPECT_TRUE(stats->ChangeableStats.allStatsDecorators.empty());
  EXPECT_TRUE(hero->UnitAnimator()->animationEvent.Empty());
  EXPECT_TRUE(f.manager->ActiveSkills().empty());
}

TEST(SkillEndsCleanTest, EverySkillLeavesTheHeroAbleToAct) {
  constexpr float frame = 0.02f;
  for (const SkillEndsCleanCase& c : Cases()) {
    for (const bool interrupt : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (interrupt ? ", interrupted" : ", completed"));
      SkillWorld f;
      game::IActiveSkill* skill = c.make(f);
      ASSERT_NE(skill, nullptr);
      ExpectAbleToAct(f, "before the use");
      ASSERT_TRUE(skill->IsAvailable());
      skill->Use();
      ASSERT_EQ(skill->Status(), SkillStatus::Running);

      if (interrupt) {
        f.w.Steps(static_cast<int>(c.interruptAfter / frame));
        ASSERT_EQ(skill->Status(), SkillStatus::Running);
        skill->Interrupt();
        EXPECT_EQ(skill->Status(), SkillStatus::Failed);
      } else {
        for (int i = 0; i < static_cast<int>(c.maxSeconds / frame) && skill->Status() == SkillStatus::Running; ++i) {
          if (c.eachFrame) c.eachFrame(f, *skill);
          f.w.Steps(1);
        }
        EXPECT_EQ(skill->Status(), SkillStatus::Success);
      }
      for (int i = 0; c.handsOver && i < static_cast<int>(c.maxSeconds / frame) && !f.manager->ActiveSkills().empty(); ++i)
        f.w.Steps(1);
      ExpectAbleToAct(f, "at the end");
      f.w.Steps(3);
      ExpectAbleToAct(f, "a few frames later");
    }
  }
}

}  // namespace
