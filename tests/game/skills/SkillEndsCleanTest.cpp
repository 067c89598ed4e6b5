// Every skill, completed or interrupted, leaves the hero able to act: alive, in IDLE unless
// a reaction owns the state, gravity on, on its own layer, root motion on, no stats decorator
// and no animation-event subscription left. One row per skill.

#include <gtest/gtest.h>
#include "engine/core/ContentRoot.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/combat/LongAttackController.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/skills/web/IWebSkill.h"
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
  // Time after a completion before the checks, for the follow-up the skill handed over to.
  float settleSeconds = 0;
};

// The hero's skill of a model file of content/skills.
game::IActiveSkill* Content(SkillWorld& f, const std::string& name) {
  static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
  std::shared_ptr<game::ActiveSkillModel> model = files(name);
  return model ? f.manager->Get(f.manager->Add(model.get())).get() : nullptr;
}

// A web follow-up of content/skills told the enemy the launcher would hand it.
game::IActiveSkill* WebFollowUp(SkillWorld& f, const std::string& name) {
  game::AbstractUnit* enemy = f.w.Enemy({-4, 0, 0});
  game::IActiveSkill* skill = Content(f, name);
  if (auto* web = dynamic_cast<game::IWebSkill*>(skill)) web->SetTarget(enemy);
  return skill;
}

// An enemy in front, thrown into the air by the hero's launcher (which has ended by now).
void LaunchEnemy(SkillWorld& f) {
  game::UnitReactionSettings& reactions = f.w.provider.reactions;
  reactions.enemyAirLaunch = game::AnimatorTriggerInfo("AirLaunch", 0);
  reactions.airLaunchData.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  reactions.airLaunchData.valueScaler = 3;
  game::DummyEnemy* enemy = f.w.Enemy({-1.2f, 0, 0});
  combat_test::CombatTestWorld::Arm(f.hero);
  combat_test::CombatTestWorld::Arm(enemy);
  game::CombatRolls::Script(std::deque<int>(200, 99));
  f.w.Steps(2);
  game::IActiveSkill* launcher = Content(f, "hero_air_launcher");
  launcher->Use();
  f.w.Steps(31);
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
      {"web launcher with its strike", [](SkillWorld& f) {
         f.w.Enemy({-4, 0, 0});
         Content(f, "hero_web_strike");
         return Content(f, "hero_web_launcher");
       },
       [](SkillWorld&, game::IActiveSkill& skill) { skill.TryContinue(game::BUTTONSTATE::RELEASE); }, 2, 0.2f, false, 2},
      {"web strike", [](SkillWorld& f) { return WebFollowUp(f, "hero_web_strike"); }, nullptr, 3, 0.5f},
      // Reports Success while the stun still follows: the checks wait for the routine to end.
      {"web yank", [](SkillWorld& f) { return WebFollowUp(f, "hero_web_yank"); }, nullptr, 3, 0.6f, false, 0.5f},
      {"web shot", [](SkillWorld& f) {
         f.w.Enemy({-4, 0, 0});
         return Content(f, "hero_web_shoot");
       }},
      // Interrupted between its jump (invulnerable) and its web.
      {"web swing", [](SkillWorld& f) {
         f.w.Enemy({-3, 0, 0});
         return Content(f, "hero_web_swing");
       }, nullptr, 2, 0.06f},
      {"continuous attacks", [](SkillWorld& f) {
         f.w.Enemy({-1.2f, 0, 0});
         return Content(f, "hero_continuous_attacks");
       }, nullptr, 3, 0.5f},
      {"jump and hit", [](SkillWorld& f) {
         f.w.Enemy({-3.5f, 0, 0});
         return Content(f, "hero_jump_and_hit");
       }, nullptr, 3, 0.4f},
      {"magic jump", [](SkillWorld& f) {
         f.w.Enemy({-4, 0, 0});
         return Content(f, "hero_magic_jump");
       }, nullptr, 3, 0.8f},
      {"rage run", [](SkillWorld& f) {
         f.w.Enemy({-4, 0, 0});
         game::LongAttackController::AddTo(*f.hero);
         f.w.Steps(1);
         return Content(f, "hero_rage_run");
       }, nullptr, 6, 0.8f},
      {"splash", [](SkillWorld& f) {
         f.w.Enemy({-1.2f, 0, 0});
         return Content(f, "hero_splash");
       }},
      {"air combo", [](SkillWorld& f) {
         LaunchEnemy(f);
         return Content(f, "hero_air_combo");
       },
       [](SkillWorld&, game::IActiveSkill& skill) { skill.TryContinue(game::BUTTONSTATE::PRESS); }, 4, 0.7f},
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
      {"flame strike", [](SkillWorld& f) {
         game::WeaponTemplates::Register(f.w.engine());
         game::WeaponsDatabase weapons;
         weapons.LoadFile(game::WeaponsDatabase::DefaultContentPath());
         f.hero->gameObject().GetComponent<game::WeaponsManager>()->EquipWeapon(weapons.Find("pistol"));
         f.w.Enemy({-4, 0, 0});
         return Content(f, "enemy_flame_strike");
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
        f.w.Steps(static_cast<int>(c.settleSeconds / frame));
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
