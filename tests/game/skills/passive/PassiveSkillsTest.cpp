// Passive skills and unit stages on the hero of the combat test world: stat decorators and
// their order, the low-health attack-power bonus at its threshold, the manager's identity,
// Init and Tick rules, the factory's order, and stages that switch a unit's skills at their
// health borders through a transition that waits for calm. Frames are 0.02 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/combat/counters/CounterAttacksFactory.h"
#include "game/combat/counters/CounterAttacksManager.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/AbstractPassiveSkillsFactory.h"
#include "game/skills/SkillTaskManager.h"
#include "game/skills/passive/ExtraAttackPowerForHealthModel.h"
#include "game/skills/passive/PassiveSkillModelCatalogue.h"
#include "game/skills/passive/PassiveSkillsManager.h"
#include "game/skills/passive/SetStatsModel.h"
#include "game/skills/stages/UnitStagesSkill.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::StatOperation;
using skills_test::SkillWorld;

// Reads the value with every decorator currently on the hero applied, so a test takes its base
// value before it adds any skill.
float Stat(SkillWorld& f, const std::string& name) { return f.hero->StatsManager()->ChangeableStats.GetStat(name); }
// Counts what skills have left on the hero. The tests read zero as proof that all was taken back,
// which holds because the hero starts with no stat decorators.
std::size_t Decorators(SkillWorld& f) { return f.hero->StatsManager()->ChangeableStats.allStatsDecorators.size(); }
// Sets health as a share of the maximum, so 0.5 is half whatever the hero's maximum is. Stages and
// the low-health bonus don't react inside this call; a test runs a physics step before it checks
// them.
void SetHealth(SkillWorld& f, float fraction) {
  game::HealthSystem* health = f.hero->Health();
  health->SetCurrentHp(health->MaxHp() * fraction);
}

// The manager names the skill from this key plus "_passive_skill_SetStatsModel", so two models
// made here with the same key count as one skill even if their operations differ.
std::shared_ptr<game::SetStatsModel> Stats(const std::string& key, std::vector<game::StatOperationModel> ops) {
  auto model = std::make_shared<game::SetStatsModel>();
  model->key = key;
  model->stats = std::move(ops);
  return model;
}

// The multiplication is listed before the addition on purpose: the kind of operation decides the
// order, not its place in the list. With a base of 10 the result is (10 + 10) * 2 = 40, where list
// order would give 10 * 2 + 10 = 30.
TEST(PassiveSkillsTest, SetStatsAddsFirstAndMultipliesLastAndTakesAllBack) {
  SkillWorld f;
  const float base = Stat(f, "baseDamage");
  game::PassiveSkillsManager manager(f.hero);
  manager.Add(Stats("Strong", {{"baseDamage", StatOperation::Multiplie, 2}, {"baseDamage", StatOperation::Plus, 10}}));
  manager.Add(Stats("Strong", {{"baseDamage", StatOperation::Plus, 99}}));  // the same skill: ignored
  EXPECT_EQ(manager.Skills().size(), 1u);
  EXPECT_FLOAT_EQ(Stat(f, "baseDamage"), base) << "adding does not enable";
  manager.Init();
  EXPECT_FLOAT_EQ(Stat(f, "baseDamage"), (base + 10) * 2);
  manager.Init();  // once only
  EXPECT_FLOAT_EQ(Stat(f, "baseDamage"), (base + 10) * 2);
  // Clean must remove the decorators themselves, not just cancel their effect, hence the count
  // check beside the value.
  manager.Clean();
  EXPECT_FLOAT_EQ(Stat(f, "baseDamage"), base);
  EXPECT_EQ(Decorators(f), 0u);
}

// The bonus is on at or below half health. The steps cross that border in both directions and also
// stay below it, to show that the bonus is neither lost nor added twice.
TEST(PassiveSkillsTest, LowHealthBonusFollowsTheThresholdWhileOn) {
  SkillWorld f;
  auto model = std::make_shared<game::ExtraAttackPowerForHealthModel>();
  model->key = "LowHp";
  model->attackPowerBonus = 0.5f;
  const std::string scaler = game::StatsUtility::ATTACK_POWER_HEALTH_BONUS_SCALER;
  const float base = Stat(f, scaler);
  game::PassiveSkillsManager manager(f.hero);
  // Health is already low before the skill is enabled, so Init has to judge the present health
  // itself; no later change will report it.
  SetHealth(f, 0.3f);
  manager.Add(model);
  EXPECT_FLOAT_EQ(Stat(f, scaler), base) << "nothing on the unit before Init";
  manager.Init();
  EXPECT_FLOAT_EQ(Stat(f, scaler), base + 0.5f);

  struct Step {
    float health;
    bool bonus;
  };
  // The sequence starts with the bonus on from Init: 0.51 takes it off, exactly 0.5 brings it
  // back, 0.49 keeps a single bonus of 0.5 rather than 1.0, and full health takes it off again.
  for (const Step& step : {Step{0.51f, false}, Step{0.5f, true}, Step{0.49f, true}, Step{1.0f, false}}) {
    SCOPED_TRACE(step.health);
    SetHealth(f, step.health);
    f.w.Steps(1);  // the health watch runs once per physics step
    EXPECT_FLOAT_EQ(Stat(f, scaler), base + (step.bonus ? 0.5f : 0.0f));
  }
  // Brings the bonus back first, so that Remove has an active effect to undo.
  SetHealth(f, 0.2f);
  f.w.Steps(1);
  manager.Remove(*model);
  EXPECT_FLOAT_EQ(Stat(f, scaler), base);
  EXPECT_EQ(Decorators(f), 0u);
}

// Only Init enables skills, and it has already run when the second one is added. That skill stays
// inactive and the next Tick clears it out.
TEST(PassiveSkillsTest, ASkillAddedAfterInitIsDroppedAtTheNextTickLeavingNothing) {
  SkillWorld f;
  SetHealth(f, 0.2f);
  game::PassiveSkillsManager manager(f.hero);
  auto timed = Stats("Timed", {{"baseDamage", StatOperation::Plus, 1}});
  timed->duration = 5;
  manager.Add(timed);
  manager.Init();
  auto late = std::make_shared<game::ExtraAttackPowerForHealthModel>();
  late->key = "Late";
  late->attackPowerBonus = 1;
  // Health is at 0.2, so this skill would grant its bonus if it were active. The decorator count
  // staying at 1, the timed skill's own, shows that it does not.
  manager.Add(late);
  manager.HandleEvent(game::UnitEvent::HealthChanged);  // an inactive skill ignores events
  EXPECT_EQ(Decorators(f), 1u);
  // Ten seconds is twice the timed skill's duration, yet that skill survives this tick; only the
  // inactive one is dropped.
  manager.Tick(10);
  ASSERT_EQ(manager.Skills().size(), 1u);
  EXPECT_EQ(manager.Skills().front().first, "Timed_passive_skill_SetStatsModel");
  EXPECT_EQ(Decorators(f), 1u);
  // A duration never ends by itself: only a read of TimeLeft does.
  EXPECT_FLOAT_EQ(manager.Skills().front().second->Lifetime(), 10);
  // This check has to come before the TimeLeft read below, because that read switches the skill
  // off.
  EXPECT_TRUE(manager.Skills().front().second->IsActive());
  // The remaining time is 5 - 10 = -5, which is reported as 0 and not as a negative number. The
  // same call takes the skill's decorator off, with no further tick.
  EXPECT_EQ(manager.Skills().front().second->TimeLeft(), 0.0f);
  EXPECT_FALSE(manager.Skills().front().second->IsActive());
  EXPECT_EQ(Decorators(f), 0u);
}

TEST(PassiveSkillsTest, TicksReachEverySkillAndLetGoOfTheOnesThatLeave) {
  SkillWorld f;
  game::PassiveSkillsManager manager(f.hero);
  auto timed = Stats("Timed", {{"baseDamage", StatOperation::Plus, 1}});
  timed->duration = 5;
  auto kept = Stats("Kept", {{"baseDamage", StatOperation::Plus, 2}});
  auto removed = Stats("Removed", {{"baseDamage", StatOperation::Plus, 3}});
  for (const auto& model : {timed, kept, removed}) manager.Add(model);
  manager.Init();
  // Finds a skill by the start of its name, since the full name also carries the model type. It
  // returns a weak pointer so that the test does not keep the skill alive itself.
  const auto skill = [&](const std::string& key) {
    for (const auto& [name, s] : manager.Skills())
      if (name.rfind(key, 0) == 0) return std::weak_ptr<game::IPassiveSkill>(s);
    return std::weak_ptr<game::IPassiveSkill>();
  };
  // Shared pointers here would defeat the expiry checks below. Each lock() later on makes a
  // temporary owner that is gone by the end of its statement.
  const std::weak_ptr<game::IPassiveSkill> timedSkill = skill("Timed"), keptSkill = skill("Kept"), removedSkill = skill("Removed");
  for (int i = 0; i < 3; ++i) manager.Tick(1);
  EXPECT_FLOAT_EQ(keptSkill.lock()->Lifetime(), 3);
  EXPECT_FLOAT_EQ(timedSkill.lock()->Lifetime(), 3);
  manager.Remove(*removed);
  EXPECT_TRUE(removedSkill.expired()) << "a removed skill is let go at once";
  manager.Tick(1);
  EXPECT_FLOAT_EQ(keptSkill.lock()->Lifetime(), 4);
  // Brings the timed skill to 3 + 1 + 2 = 6 seconds, past its duration of 5, so the next read of
  // its time ends it.
  manager.Tick(2);
  EXPECT_EQ(timedSkill.lock()->TimeLeft(), 0.0f);  // the read that ends it
  manager.Tick(1);
  EXPECT_TRUE(timedSkill.expired()) << "a skill that went off is dropped and let go at the next tick";
  EXPECT_EQ(manager.Skills().size(), 1u);
  // The kept skill missed no tick while its neighbours left the list: 3 + 1 + 2 + 1 = 7.
  EXPECT_FLOAT_EQ(keptSkill.lock()->Lifetime(), 7);
  manager.Clean();
  EXPECT_TRUE(keptSkill.expired());
  EXPECT_EQ(Decorators(f), 0u);
}

TEST(PassiveSkillsTest, FactoryPutsThePresetFirstThenTheExtrasByName) {
  SkillWorld f;
  // The base class does the building; this subclass supplies only the names of the extra skills.
  class Factory : public game::AbstractPassiveSkillsFactory {
   public:
    using AbstractPassiveSkillsFactory::AbstractPassiveSkillsFactory;
    // The first name is in the catalogue below and the second is not, which covers both a found
    // extra and an unknown one.
    std::vector<std::string> ExtraPassiveSkills() const override {
      return {"Extra_passive_skill_SetStatsModel", "Missing_passive_skill_SetStatsModel"};
    }
  };
  auto catalogue = std::make_shared<game::PassiveSkillModelCatalogue>();
  // One good model, one of an unknown type and one that repeats the first key and type. Read
  // reports failure for the two bad entries but still keeps the good one.
  auto json = engine::ParseJson(R"({"models": [
      {"type": "SetStatsModel", "key": "Extra", "stats": [{"name": "baseDamage", "operation": 2, "value": 3}]},
      {"type": "NoSuchModel", "key": "Bad"},
      {"type": "SetStatsModel", "key": "Extra"}]})");
  EXPECT_FALSE(catalogue->Read(*json, "passive.json"));
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, "passive.json: $.models[1].type"));
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, "is given already"));
  ASSERT_EQ(catalogue->models.size(), 1u);

  game::SkillsList preset;
  preset.passiveSkills.push_back(Stats("Preset", {{"baseDamage", StatOperation::Plus, 1}}));
  const float base = Stat(f, "baseDamage");
  // The factory is a temporary and is gone after this line, while the manager it built goes on
  // being used.
  auto manager = Factory(f.hero, preset, catalogue).Build();
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, "Missing_passive_skill_SetStatsModel"));
  // The preset and the one extra that was found. The unknown name is logged and skipped, and the
  // build still succeeds.
  ASSERT_EQ(manager->Skills().size(), 2u);
  manager->Init();
  // With a base of 10 this is (10 + 1) * 3 = 33: the preset's addition, then the extra's
  // multiplication.
  EXPECT_FLOAT_EQ(Stat(f, "baseDamage"), (base + 1) * 3);
}

// Checks the shipped content file rather than test data, so a bad entry added there fails this
// test.
TEST(PassiveSkillsContentTest, TheGamesPassiveModelsLoadCleanly) {
  testing_support::TestWorld world;
  game::PassiveSkillModelCatalogue catalogue;
  EXPECT_TRUE(catalogue.Load(game::PassiveSkillModelCatalogue::DefaultContentPath()));
  EXPECT_NE(catalogue.FindModel("LowHpFocus_passive_skill_ExtraAttackPowerForHealthModel"), nullptr);
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 0);
}

// ---- unit stages ----------------------------------------------------------------------------

struct StagesWorld {
  // Declared before the two stage models because they are created through it, and members are
  // initialised in the order of declaration.
  SkillWorld f;
  skills_test::ScriptedSkillModel& high = f.Model("HighStage");
  skills_test::ScriptedSkillModel& low = f.Model("LowStage");
  std::shared_ptr<game::UnitStagesModel> model = std::make_shared<game::UnitStagesModel>();
  std::shared_ptr<game::SkillTaskManager> tasks;
  std::shared_ptr<game::PassiveSkillsManager> passive;
  std::shared_ptr<game::CounterAttacksManager> counters;
  // The two counters have equal default contents, so the tests can tell them apart only by which
  // object they are. Keep them as separate objects.
  game::CounterAttackModelPtr highCounter = std::make_shared<game::CounterAttackModel>();
  game::CounterAttackModelPtr lowCounter = std::make_shared<game::CounterAttackModel>();

  explicit StagesWorld(bool stageAnimation) {
    // Two health bands from high to low, each with one skill and one counter of its own. They
    // share the border 0.5, which lets a test check which band wins there.
    auto stages = std::make_shared<std::vector<game::UnitStage>>(2);
    (*stages)[0].healthBorders = {1, 0.5f};
    (*stages)[1].healthBorders = {0.5f, 0};
    (*stages)[0].skillsOnStage.push_back(Entry(high));
    (*stages)[1].skillsOnStage.push_back(Entry(low));
    (*stages)[0].counterActions.push_back(highCounter);
    (*stages)[1].counterActions.push_back(lowCounter);
    counters = std::make_shared<game::CounterAttacksManager>(f.hero, std::make_unique<game::CounterAttacksFactory>());
    if (stageAnimation) (*stages)[1].EnableStageAnimation = game::AnimatorTriggerInfo("Stun", 0);  // 0.5 s
    model->key = "Boss";
    model->stages = stages;
    // Starts with no skills of its own, so any active skill the hero holds has come from a stage
    // or a weapon.
    tasks = std::make_shared<game::SkillTaskManager>(f.hero, ManagerHandle(), std::vector<game::ActiveSkillContainer>{},
                                                      nullptr);
    passive = std::make_shared<game::PassiveSkillsManager>(f.hero);
    // Must happen before the hub's Init: a passive skill added afterwards would never be enabled.
    passive->Add(model);
    // The hub gets the same active-skills manager that the task manager was given, and the one
    // that Holds searches.
    f.Hub()->Build(ManagerHandle(), passive, counters, tasks);
    // The first stage is in place when this returns; the tests check its skill and counter without
    // running a step.
    f.Hub()->Init();
  }
  // The world owns the scripted model, so the shared pointer gets a deleter that does nothing. The
  // model must therefore outlive every container made from it.
  static game::ActiveSkillContainer Entry(skills_test::ScriptedSkillModel& m) {
    game::ActiveSkillContainer c;
    c.skillModel = std::shared_ptr<game::ActiveSkillModel>(&m, [](game::ActiveSkillModel*) {});
    return c;
  }
  // Creates the manager on the first call and returns that one afterwards. The constructor calls
  // it twice, and a second manager would split the skills between two owners.
  std::shared_ptr<game::IActiveSkillsManager> ManagerHandle() {
    if (!_manager) _manager = std::make_shared<game::ActiveSkillsManager>(f.hero);
    return _manager;
  }
  bool HoldsCounter(const game::CounterAttackModelPtr& model) const { return counters->Get(model) != nullptr; }
  bool Holds(const skills_test::ScriptedSkillModel& m) {
    for (game::IActiveSkill* s : _manager->AllSkills())
      if (s->Key() == m.SkillName()) return true;
    return false;
  }
  // Null when the skill is missing or is of another type.
  game::UnitStagesSkill* Skill() {
    return dynamic_cast<game::UnitStagesSkill*>(passive->Get("Boss_passive_skill_UnitStagesModel"));
  }
  // Zero means the hero can be hurt; a transition between stages raises it until the switch is
  // over.
  float Invulnerable() { return Stat(f, game::StatsUtility::INVULNERABLE); }

 private:
  std::shared_ptr<game::ActiveSkillsManager> _manager;
};

// A switch has two halves: the old skills leave in the step that sees the new health, and the new
// ones join only when the unit is calm. In between the unit holds neither set and is invulnerable.
TEST(UnitStagesTest, HealthBordersSwitchTheStageSkillsOnceTheUnitIsCalm) {
  StagesWorld s(false);
  ASSERT_NE(s.Skill(), nullptr);
  EXPECT_EQ(s.Skill()->CurrentStageIndex(), 0);
  EXPECT_TRUE(s.Holds(s.high));
  EXPECT_FALSE(s.Holds(s.low));

  // 0.5 lies in both bands: the first wins, nothing changes.
  SetHealth(s.f, 0.5f);
  s.f.w.Steps(1);
  EXPECT_EQ(s.Skill()->CurrentStageIndex(), 0);

  // Busy attacking when the border is crossed: invulnerable until calm.
  s.f.hero->State()->State(game::UNITSTATE::ATTACK);
  // 0.4 lies only in the second band, so unlike 0.5 it has to change the stage.
  SetHealth(s.f, 0.4f);
  s.f.w.Steps(1);
  EXPECT_EQ(s.Skill()->CurrentStageIndex(), 1);
  EXPECT_FALSE(s.Holds(s.high)) << "the old stage's skills leave at once";
  EXPECT_TRUE(s.Skill()->IsSwitching());
  EXPECT_GT(s.Invulnerable(), 0);
  // More steps alone don't finish the switch while the hero is still attacking.
  s.f.w.Steps(5);
  EXPECT_FALSE(s.Holds(s.low));
  s.f.hero->State()->State(game::UNITSTATE::IDLE);
  s.f.w.Steps(1);
  EXPECT_TRUE(s.Holds(s.low));
  EXPECT_FALSE(s.Skill()->IsSwitching());
  EXPECT_EQ(s.Invulnerable(), 0);
}

TEST(UnitStagesTest, AStagesCounterActionsComeAndGoWithItsSkills) {
  StagesWorld s(false);
  EXPECT_TRUE(s.HoldsCounter(s.highCounter));
  EXPECT_FALSE(s.HoldsCounter(s.lowCounter));
  s.f.hero->State()->State(game::UNITSTATE::ATTACK);
  SetHealth(s.f, 0.4f);
  s.f.w.Steps(1);
  EXPECT_FALSE(s.HoldsCounter(s.highCounter)) << "the old stage's counters leave at once";
  EXPECT_FALSE(s.HoldsCounter(s.lowCounter)) << "the new ones wait for the calm";
  s.f.hero->State()->State(game::UNITSTATE::IDLE);
  s.f.w.Steps(1);
  EXPECT_TRUE(s.HoldsCounter(s.lowCounter));
  // Exactly one counter is left, so the switch replaced the old one and did not pile the new one
  // on top.
  EXPECT_EQ(s.counters->CounterAttacks().size(), 1u);
}

// While such a weapon is held, its skills and counter replace the stage's and health changes move
// no stage. Dropping it hands control back to the stages.
TEST(UnitStagesTest, AWeaponWithItsOwnSettingsOverridesTheStagesWhileHeld) {
  StagesWorld s(false);
  game::WeaponTemplates::Register(s.f.w.engine());
  game::WeaponsDatabase database;
  ASSERT_TRUE(database.LoadFile(game::WeaponsDatabase::DefaultContentPath()));
  skills_test::ScriptedSkillModel& weaponSkill = s.f.Model("WeaponSkill");
  // Both presets are copies of the same pistol, so the difference in behaviour comes from the
  // settings and not from the weapon.
  game::WeaponPreset plain = *database.Find("pistol");
  plain.UseWeaponSettings = false;
  game::WeaponPreset own = plain;
  own.UseWeaponSettings = true;
  own.settingsForUnit.CounterAttackModels.emplace_back();
  own.settingsForUnit.ActiveSkillContainers.push_back(
      std::make_shared<const game::ActiveSkillContainer>(StagesWorld::Entry(weaponSkill)));
  auto* weapons = s.f.hero->gameObject().GetComponent<game::WeaponsManager>();
  ASSERT_NE(weapons, nullptr);
  s.f.w.Steps(1);

  weapons->EquipWeapon(&plain);
  EXPECT_FALSE(s.Skill()->IsWeaponSettingsSelected()) << "a weapon without settings changes nothing";
  EXPECT_TRUE(s.Holds(s.high));
  weapons->Drop(true, {});

  weapons->EquipWeapon(&own);
  EXPECT_TRUE(s.Skill()->IsWeaponSettingsSelected());
  EXPECT_FALSE(s.Holds(s.high)) << "the stage's skills leave";
  EXPECT_FALSE(s.HoldsCounter(s.highCounter)) << "and its counters";
  EXPECT_TRUE(s.Holds(weaponSkill)) << "the weapon's skills join";
  ASSERT_EQ(s.counters->CounterAttacks().size(), 1u) << "and its counter";
  // Without the weapon this health would start the second stage. It is also the value that must
  // take effect once the weapon is dropped.
  SetHealth(s.f, 0.4f);
  s.f.w.Steps(2);
  EXPECT_EQ(s.Skill()->CurrentStageIndex(), 0) << "health moves no stage while the weapon rules";
  EXPECT_FALSE(s.Holds(s.low));

  weapons->Drop(true, {});
  EXPECT_FALSE(s.Skill()->IsWeaponSettingsSelected());
  EXPECT_FALSE(s.Holds(weaponSkill)) << "the weapon's grants leave with it";
  // Health has not changed since the weapon was dropped, so the stage is chosen from the current
  // value without waiting for a new change.
  s.f.w.Steps(1);
  EXPECT_EQ(s.Skill()->CurrentStageIndex(), 1) << "the health is applied again";
  EXPECT_TRUE(s.Holds(s.low));
  EXPECT_TRUE(s.HoldsCounter(s.lowCounter));
  EXPECT_EQ(s.counters->CounterAttacks().size(), 1u);
}

TEST(UnitStagesTest, AStagesCounterActionsReadFromContent) {
  testing_support::TestWorld world;
  const auto json = engine::Json::parse(R"([{"healthBorders": [1, 0],
      "counterActions": [{"cooldown": 2, "triggerSkills": 2, "attackBreakPriorityLimit": 3}]}])");
  engine::JsonReader reader("boss.json");
  std::vector<game::UnitStage> stages;
  ASSERT_TRUE(game::UnitStagesModel::ReadStages(json, reader, stages));
  ASSERT_EQ(stages.size(), 1u);
  ASSERT_EQ(stages[0].counterActions.size(), 1u);
  EXPECT_FLOAT_EQ(stages[0].counterActions[0]->cooldown, 2);
  EXPECT_EQ(stages[0].counterActions[0]->attackBreakPriorityLimit, 3);

  // A single object where a list is expected. Reading must fail, and the error must name the path
  // with the stage's index so that the faulty entry can be found.
  const auto bad = engine::Json::parse(R"([{"counterActions": {"cooldown": 2}}])");
  engine::JsonReader badReader("boss.json");
  std::vector<game::UnitStage> none;
  EXPECT_FALSE(game::UnitStagesModel::ReadStages(bad, badReader, none));
  ASSERT_TRUE(badReader.Error());
  EXPECT_EQ(badReader.Error()->path, "$[0].counterActions");
}

TEST(UnitStagesTest, StageAnimationStunsForItsLengthAndDeathEndsATransition) {
  {
    StagesWorld s(true);
    SetHealth(s.f, 0.3f);
    // Only 0.04 s have passed, well inside the 0.5 s animation, so the hero is stunned and the new
    // skills are still held back.
    s.f.w.Steps(2);
    EXPECT_EQ(s.f.State(), game::UNITSTATE::STUNN);
    EXPECT_FALSE(s.Holds(s.low));
    // Thirty frames are 0.6 s, enough to outlast the 0.5 s clip.
    s.f.w.Steps(30);
    EXPECT_EQ(s.f.State(), game::UNITSTATE::IDLE);
    EXPECT_TRUE(s.Holds(s.low));
    EXPECT_EQ(s.Invulnerable(), 0);
  }
  {
    StagesWorld s(false);
    // Keeps the hero busy so that the transition is still waiting when death comes.
    s.f.hero->State()->State(game::UNITSTATE::ATTACK);
    SetHealth(s.f, 0.3f);
    s.f.w.Steps(1);
    ASSERT_TRUE(s.Skill()->IsSwitching());
    SetHealth(s.f, 0);  // a killing blow: the wait for calm would never end
    s.f.w.Steps(2);
    EXPECT_FALSE(s.Skill()->IsSwitching());
    EXPECT_EQ(s.Invulnerable(), 0);
    // Death ends the transition without completing it: the invulnerability goes, but the new
    // stage's skills are not granted.
    EXPECT_FALSE(s.Holds(s.low));
  }
}

}  // namespace
