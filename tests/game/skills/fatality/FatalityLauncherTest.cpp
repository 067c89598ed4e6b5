// The fatality launcher and the picker on the real hero (content/skills/
// hero_fatality_launcher.json and hero_fatality.json, or scripted fatalities): what is
// prepared or selected, the attack-power price and when it is spent, and the victim's death
// waiting for the fatality that killed it, also when a picker resets that fatality.

#include <gtest/gtest.h>

#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/enemies/EnemyController.h"
#include "game/skills/AttackPowerCost.h"
#include "game/skills/fatality/FatalityLauncher.h"
#include "game/skills/fatality/FatalitySkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/fatality/FatalityTestSupport.h"

namespace {

using namespace fatality_test;
using skills_test::ScriptedSkill;

// A model of the world held by a list that shares its models.
std::shared_ptr<ActiveSkillModel> Shared(ActiveSkillModel& model) {
  // The empty owner makes this pointer share no ownership: it never deletes the model, which must
  // therefore stay alive for as long as a list uses the pointer. An ordinary shared_ptr would try
  // to free an object that belongs to a container or to the stack.
  return std::shared_ptr<ActiveSkillModel>(std::shared_ptr<void>(), &model);
}

// Scripted fatalities A, B, C of the hero: `held` and `available` by letter.
struct ScriptedFatalities {
  // Holds A, B and C in that order, also those the hero does not hold, so one index fits both
  // vectors.
  std::vector<std::shared_ptr<ActiveSkillModel>> models;
  std::vector<ScriptedSkill*> skills;  // null where not held

  ScriptedFatalities(FatalityWorld& f, const std::string& held, const std::string& available) {
    for (const char letter : std::string("ABC")) {
      // Shared() below keeps the address of this element, so the container must not move its
      // elements when the next letter is added.
      skills_test::ScriptedSkillModel& model = f.m.scriptedModels.emplace_back();
      model.key = std::string(1, letter);
      model.skillFamily = "Ultimate";
      models.push_back(Shared(model));
      ScriptedSkill* skill = nullptr;
      if (held.find(letter) != std::string::npos) {
        skill = dynamic_cast<ScriptedSkill*>(f.m.heroSkills->Get(f.m.heroSkills->Add(&model)).get());
        skill->duration = 0.3f;
        // A fatality that is held but not available is one on a cooldown far longer than the test
        // runs.
        if (available.find(letter) == std::string::npos) skill->Cooldown(100);
      }
      skills.push_back(skill);
    }
  }
};

// The launcher takes the last available fatality in the order of its list, not the first, and
// power equal to the threshold is enough. With A and C available and 0 points above, index 2 (C)
// is prepared; with -1 nothing is, although all three are available.
TEST(FatalityLauncherTest, ThePowerAndTheLastAvailableFatalityDecide) {
  struct Case {
    const char* name;
    std::string held, available;
    int powerAboveThreshold;
    int prepared;  // index into ABC, -1 none
  };
  const Case cases[] = {
      {"A and C available: C", "ABC", "AC", 0, 2},
      {"only A available", "ABC", "A", 10, 0},
      {"C not held", "AB", "AB", 0, 1},
      {"none available", "ABC", "", 10, -1},
      {"one point short", "ABC", "ABC", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FatalityWorld f;
    ScriptedFatalities abc(f, c.held, c.available);
    auto model = std::make_shared<FatalityLauncherModel>();
    model->key = "Launcher";
    model->attackSeriesCount = 1;
    // The list names all three models whatever the hero holds, so in the "C not held" case the
    // launcher has to pass over C and settle on B, index 1.
    model->fatality = abc.models;
    auto* launcher = dynamic_cast<FatalityLauncher*>(f.m.heroSkills->Get(f.m.heroSkills->Add(model.get())).get());
    // Asked from the cost itself, so the cases keep their meaning if the price changes.
    const int threshold = AttackPowerCost::ForUltimate();
    f.SetPower(threshold + c.powerAboveThreshold);
    ASSERT_EQ(launcher->IsAvailable(), c.prepared >= 0);
    // An index of -1 must not reach the lookups below, where the cast would turn it into a huge
    // one.
    if (c.prepared < 0) continue;
    EXPECT_EQ(launcher->PreparedFatality(), abc.skills[static_cast<std::size_t>(c.prepared)]);
    launcher->Use();
    EXPECT_EQ(f.Power(), threshold + c.powerAboveThreshold) << "nothing spent before the frame is over";
    // The launcher hands over in a later frame, not inside Use(). In the "only A available" case
    // the power is threshold + 10 up to here and 10 afterwards.
    f.m.w.Steps(2);
    EXPECT_EQ(launcher->Status(), SkillStatus::Success);
    EXPECT_EQ(abc.skills[static_cast<std::size_t>(c.prepared)]->Status(), SkillStatus::Running);
    EXPECT_EQ(f.Power(), c.powerAboveThreshold) << "the threshold is spent once";
    EXPECT_EQ(f.m.hero->State()->State(), UNITSTATE::ATTACK) << "the fatality's state stays";
    // Long enough for the scripted 0.3 s to run out and give the hero his idle state back.
    f.m.w.Steps(20);
    EXPECT_EQ(f.m.hero->State()->State(), UNITSTATE::IDLE);
  }
}

// Both cases strike between Use() and the next frame, while the fatality is chosen but not
// started. An interrupted launcher fails silently; a hit hero leaves the launcher with Success and
// a logged warning. In neither case may the power drop below 100.
TEST(FatalityLauncherTest, NothingIsSpentWhenTheFatalityCannotStart) {
  struct Case {
    const char* name;
    bool interruptLauncher;  // else the hero is hit during the frame
  };
  for (const Case c : {Case{"launcher interrupted", true}, Case{"hero hit in the frame", false}}) {
    SCOPED_TRACE(c.name);
    FatalityWorld f;
    auto* launcher = f.m.AddContent("hero_fatality_launcher");
    // The launcher needs a held fatality to prepare, or it would not be available at all.
    f.m.AddContent("hero_knee_finish");
    f.SetPower(100);
    ASSERT_TRUE(launcher->IsAvailable());
    launcher->Use();
    if (c.interruptLauncher)
      launcher->Interrupt();
    else
      f.m.hero->State()->State(UNITSTATE::HIT);
    f.m.w.Steps(3);
    EXPECT_EQ(f.Power(), 100);
    EXPECT_EQ(launcher->Status(), c.interruptLauncher ? SkillStatus::Failed : SkillStatus::Success);
    EXPECT_TRUE(f.m.heroSkills->ActiveSkills().empty()) << "no fatality started";
    EXPECT_EQ(f.m.w.log().Contains(engine::LogType::Warning, "did not start"), !c.interruptLauncher);
  }
}

TEST(FatalitySkillTest, ThePickerTakesTurnsAndSkipsWhatIsNotAvailable) {
  FatalityWorld f;
  ScriptedFatalities abc(f, "ABC", "ABC");
  auto model = std::make_shared<FatalitySkillModel>();
  model->key = "Picker";
  model->attackSeriesCount = 1;
  model->FatalityList = abc.models;
  auto* picker = dynamic_cast<FatalitySkill*>(f.m.heroSkills->Get(f.m.heroSkills->Add(model.get())).get());
  ASSERT_NE(picker, nullptr);
  // The shuffled order's second entry is never available.
  const auto& order = picker->ShuffledModels();
  ASSERT_EQ(order.size(), 3u);
  // The shuffle makes the letters unpredictable, so the test speaks of positions in the order and
  // looks up the hero's skill by the model found there.
  auto skillOf = [&](std::size_t i) {
    return dynamic_cast<ScriptedSkill*>(f.m.heroSkills->Get(order[i].get()).get());
  };
  skillOf(1)->Cooldown(1000);
  const int threshold = AttackPowerCost::ForUltimate();
  std::vector<IActiveSkill*> used;
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE(use);
    // Each use spends the whole threshold, so the power is refilled for every turn.
    f.SetPower(threshold);
    ASSERT_TRUE(picker->IsAvailable());
    picker->Use();
    ASSERT_EQ(picker->Status(), SkillStatus::Running);
    used.push_back(picker->SelectedFatality());
    // The picker starts its fatality inside Use(), so the price is gone without a step, unlike
    // with the launcher.
    EXPECT_EQ(f.Power(), 0) << "spent once the fatality runs";
    f.m.w.Steps(25);
    EXPECT_EQ(picker->Status(), SkillStatus::Success);
    EXPECT_EQ(used.back()->Status(), SkillStatus::Inactive) << "reset for its next turn";
    EXPECT_EQ(f.m.hero->State()->State(), UNITSTATE::IDLE);
  }
  // Position 1 is on cooldown: the first use takes 0, the second skips to 2, the third wraps round
  // to 0. That third use relies on the reset after the first.
  EXPECT_EQ(used, (std::vector<IActiveSkill*>{skillOf(0), skillOf(2), skillOf(0)}));
  f.SetPower(threshold - 1);
  EXPECT_FALSE(picker->IsAvailable());
}

// A fatality that gives up as soon as it starts.
class GivingUpSkill : public ScriptedSkill {
 public:
  using ScriptedSkill::ScriptedSkill;

 protected:
  // The skill has already ended when its Use() returns, so the picker never sees it running.
  void OnUse() override { Interrupt(); }
};
struct GivingUpModel : skills_test::ScriptedSkillModel {
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override {
    return std::make_shared<GivingUpSkill>(unit, *this);
  }
};

TEST(FatalitySkillTest, APickerWhoseFatalityGivesUpFailsAndSpendsNothing) {
  FatalityWorld f;
  GivingUpModel fatality;
  fatality.key = "GivesUp";
  f.m.heroSkills->Add(&fatality);
  auto model = std::make_shared<FatalitySkillModel>();
  model->key = "Picker";
  model->attackSeriesCount = 1;
  model->FatalityList = {Shared(fatality)};
  IActiveSkill* picker = f.m.heroSkills->Get(f.m.heroSkills->Add(model.get())).get();
  f.SetPower(100);
  ASSERT_TRUE(picker->IsAvailable());
  picker->Use();
  // No step is needed: the failure is known within the picker's own Use().
  EXPECT_EQ(picker->Status(), SkillStatus::Failed);
  EXPECT_EQ(f.Power(), 100);
  EXPECT_EQ(f.m.hero->State()->State(), UNITSTATE::IDLE);
  EXPECT_TRUE(f.m.hero->StatsManager()->ChangeableStats.allStatsDecorators.empty()) << "no invulnerability left";
}

// The victim dies when the fatality that took its last health ends, not before; the web's hit
// kills (it does not spare the victim), the strikes spare it until then.
TEST(FatalityDeathTest, TheVictimDiesWhenItsFatalityEnds) {
  struct Case {
    const char* name;
    const char* starter;  // the skill the hero uses
  };
  const Case cases[] = {{"knee finish", "hero_knee_finish"},
                        {"through the launcher", "hero_fatality_launcher"},
                        {"through a picker, which resets it", "picker"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FatalityWorld f(std::vector<engine::Vector3>{});
    auto* factory = f.m.w.engine().CreateGameObject("Factory")->AddComponent<UnitFactory>();
    auto* enemy = dynamic_cast<EnemyController*>(factory->CreateUnit(UnitPreset::Load("melee_enemy"), {CloseX - 0.1f, 0, 0}, true));
    ASSERT_NE(enemy, nullptr);
    enemy->UnitTarget(f.m.hero);
    f.m.w.Steps(2);
    // With its AI on, the enemy could leave the spot set below or disturb the hero's skill.
    enemy->EnableAI(false);
    // Capsules touching in front of the hero: within the knee's reach.
    enemy->transform().setPosition({-(f.m.hero->CapsuleScaledRadius() + enemy->CapsuleScaledRadius()), 0, 0});
    // Left is toward +x, so the enemy looks at the hero from the smaller x.
    enemy->Movement()->SetDirection(DIRECTION::Left);
    f.m.w.Steps(1);
    combat_test::CombatTestWorld::Arm(f.m.hero);
    // One point of health lets the first blow that hurts take the last of it, long before the
    // fatality ends.
    enemy->Health()->SetCurrentHp(1);
    f.SetPower(100);
    auto* knee = f.m.AddContent("hero_knee_finish");
    IActiveSkill* starter = nullptr;
    // Declared outside the branch because Add() gets only a raw pointer, and the model has to
    // outlive the block that fills it.
    auto picker = std::make_shared<FatalitySkillModel>();  // a picker that takes the knee finish
    if (std::string(c.starter) == "picker") {
      picker->key = "KneePicker";
      picker->attackSeriesCount = 1;
      picker->FatalityList = {Shared(const_cast<ActiveSkillModel&>(knee->Model()))};
      starter = f.m.heroSkills->Get(f.m.heroSkills->Add(picker.get())).get();
    } else {
      starter = f.m.AddContent(c.starter);
    }
    ASSERT_TRUE(starter->IsAvailable());
    starter->Use();
    float endedAt = -1, diedAt = -1;
    for (int frame = 1; frame <= 250 && diedAt < 0; ++frame) {
      f.m.w.Steps(1);
      // The knee's status alone is not enough: a launcher or picker may be active while the knee
      // is not running, and a reset knee reads Inactive.
      const bool running = knee->Status() == SkillStatus::Running ||
                           (f.m.heroSkills->ActiveSkills().size() > 0);
      // The first five frames are left out, so a gap during the hand-over is not taken for the
      // end.
      if (endedAt < 0 && frame > 5 && !running) endedAt = frame * Frame;
      if (enemy->StatsManager()->IsDead()) diedAt = frame * Frame;
      if (frame == 30) {
        EXPECT_LE(enemy->Health()->CurrentHp(), 0) << "the web's hit took the last health";
        EXPECT_FALSE(enemy->StatsManager()->IsDead()) << "the death waits for the fatality";
      }
    }
    // A death that comes too early stops the loop with endedAt still -1 and fails here.
    ASSERT_GT(endedAt, 0);
    ASSERT_GT(diedAt, 0) << "the victim never died";
    EXPECT_NEAR(diedAt, endedAt, 2 * Frame);
  }
}

}  // namespace

namespace {

// A killing skill reset at once after its end (as a picker resets its fatality) reads
// Inactive, never Success or Failed: the waiting death must still come.
TEST(FatalityDeathTest, ADeathWaitingForASkillComesWhenThatSkillIsReset) {
  FatalityWorld f(std::vector<engine::Vector3>{});
  auto* factory = f.m.w.engine().CreateGameObject("Factory")->AddComponent<UnitFactory>();
  auto* enemy = dynamic_cast<EnemyController*>(factory->CreateUnit(UnitPreset::Load("melee_enemy"), {-3, 0, 0}, true));
  ASSERT_NE(enemy, nullptr);
  f.m.w.Steps(2);
  enemy->EnableAI(false);
  std::shared_ptr<IActiveSkill> killer = f.m.Scripted();
  killer->Use();
  DamageObjectPtr hit = std::make_shared<DamageObject>();
  // The death finds the skill it must wait for through the last hit, so hit, skill and zero health
  // are all set by hand before RequestDeath().
  hit->skill = killer;
  combat_test::CombatTestWorld::Hub(enemy)->LastHit.dmg = hit;
  enemy->Health()->SetCurrentHp(0);
  enemy->RequestDeath();
  f.m.w.Steps(2);
  EXPECT_FALSE(enemy->StatsManager()->IsDead()) << "waits while the skill runs";
  killer->Reset();
  ASSERT_EQ(killer->Status(), SkillStatus::Inactive);
  f.m.w.Steps(2);
  EXPECT_TRUE(enemy->StatsManager()->IsDead());
}

}  // namespace
