// The level runtime on the units test world: the layout of walls and stages, and a level of
// two stages played with real melee enemies made by the unit factory — waves entering one
// after another, a stage wall that opens only when its last wave is dead (its last death come,
// not only its health gone), the next stage started once by its trigger, the level completed
// once, after the last death.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/levels/BaseLevelManager.h"
#include "game/levels/StagesFactory.h"
#include "game/loot/BreakableObject.h"
#include "game/loot/PropTemplates.h"
#include "game/loot/TrainingDummy.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;
using combat_test::CombatTestWorld;

namespace {

Stage MakeStage(float width, std::vector<int> wavesOfEnemies, std::shared_ptr<const UnitPreset> preset) {
  Stage stage;
  stage.stageWidth = width;
  for (int count : wavesOfEnemies) {
    Wave wave;
    for (int i = 0; i < count; ++i) {
      EnemyContainer c;
      c.preset = preset;
      wave.enemyPresets.push_back(c);
    }
    stage.Waves.push_back(wave);
  }
  return stage;
}

class LevelRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero({7, 0, 0});
    hero->gameObject().setTag("Player");
    factory = w.engine().CreateGameObject("Factory")->AddComponent<UnitFactory>();
    context.makeUnit = [this](const UnitPreset& p) { return factory->CreateUnit(p, engine::Vector3(), true); };
  }
  std::unique_ptr<BaseLevelManager> Manager(std::vector<Stage> stages, engine::Vector3 start) {
    Level level;
    level.Stages = std::move(stages);
    StagesFactory stagesFactory(context);
    auto manager = std::make_unique<BaseLevelManager>(level, stagesFactory, start, hero, context.wallSize);
    manager->OnLevelComplete().Add([this] { ++levelComplete; });
    manager->OnStageComplete().Add([this] { ++stageComplete; });
    manager->OnNextStageStart().Add([this] { ++nextStage; });
    return manager;
  }
  // Frames past an enemy's death delay (1 s of 0.02 s frames, and a margin).
  static constexpr int kDeathFrames = 60;
  static void Kill(AbstractUnit* enemy) {
    enemy->Health()->SetCurrentHp(0);
    enemy->RequestDeath();
  }

  CombatTestWorld w;
  PlayerController* hero = nullptr;
  UnitFactory* factory = nullptr;
  StageContext context;
  std::shared_ptr<const UnitPreset> melee = std::make_shared<UnitPreset>(UnitPreset::Load("melee_enemy"));
  int levelComplete = 0, stageComplete = 0, nextStage = 0;
};

}  // namespace

TEST_F(LevelRuntimeTest, StagesAreLaidOutFromTheStartTowardNegativeX) {
  auto level = Manager({MakeStage(15, {}, melee), MakeStage(20, {}, melee), MakeStage(10, {}, melee)}, {0, 0, 0});
  const float half = context.wallSize.x / 2;
  EXPECT_EQ(level->LevelRange(), engine::Vector2(-half, -45 + half)) << "the whole level before the start";
  const float starts[] = {0, -15, -35}, walls[] = {-15, -35, -45}, nextWidths[] = {20, 10, 10};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* stage = dynamic_cast<AbstractLevelStage*>(level->StageAt(i));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Range(), engine::Vector2(starts[i], walls[i] + half)) << i;
    EXPECT_FLOAT_EQ(stage->ExitWall()->transform().position().x, walls[i] - 0.25f * nextWidths[i]) << i;
    EXPECT_TRUE(stage->ExitWall()->trigger()->isTrigger);
    EXPECT_FALSE(stage->BlockWall()->trigger()->isTrigger);
  }
  // Stages without waves complete one after another, each on the frame after its start.
  level->StartLevel();
  EXPECT_EQ(level->LevelRange().y, -15 + half);
  EXPECT_EQ(stageComplete, 0) << "nothing completes inside the start";
  w.Steps(1);
  EXPECT_EQ(stageComplete, 1);
  EXPECT_EQ(level->LevelRange().y, -35 + half) << "the prepared stage's wall bounds the level";
}

TEST_F(LevelRuntimeTest, AStageWallOpensOnlyWhenItsLastWaveIsDead) {
  auto level = Manager({MakeStage(8, {1, 1}, melee), MakeStage(8, {1}, melee)}, {9, 0, 0});
  auto* first = dynamic_cast<AbstractLevelStage*>(level->StageAt(0));
  auto* second = dynamic_cast<AbstractLevelStage*>(level->StageAt(1));
  AbstractUnit* e1 = first->Record()->Waves[0].Enemies()[0].Get();
  AbstractUnit* e2 = first->Record()->Waves[1].Enemies()[0].Get();
  AbstractUnit* e3 = second->Record()->Waves[0].Enemies()[0].Get();
  ASSERT_TRUE(e1 && e2 && e3);
  EXPECT_FALSE(e1->gameObject().activeSelf()) << "wave enemies wait hidden";

  level->StartLevel();
  level->StartLevel();  // a second start changes nothing
  EXPECT_EQ(nextStage, 1);
  w.Steps(1);
  EXPECT_TRUE(e1->gameObject().activeSelf());
  EXPECT_FALSE(e2->gameObject().activeSelf());
  const float x = e1->transform().position().x;
  EXPECT_TRUE(x >= first->Range().y && x <= first->Range().x) << "entered inside its stage at " << x;

  Kill(e1);
  w.Steps(5);
  EXPECT_TRUE(e2->gameObject().activeSelf()) << "the second wave entered";
  EXPECT_TRUE(first->BlockWall()->gameObject().activeSelf()) << "the wall holds while a wave is left";
  EXPECT_EQ(stageComplete, 0);

  Kill(e2);
  w.Steps(5);
  EXPECT_TRUE(first->BlockWall()->gameObject().activeSelf()) << "the last enemy is still dying";
  EXPECT_EQ(stageComplete, 0);
  w.Steps(kDeathFrames);
  EXPECT_FALSE(first->BlockWall()->gameObject().activeSelf()) << "the wall opens with its death";
  EXPECT_EQ(stageComplete, 1);
  EXPECT_FALSE(second->IsStarted()) << "the next stage waits for its trigger";
  EXPECT_FALSE(e3->gameObject().activeSelf()) << "its enemies heard nothing of the first stage's fight";
  EXPECT_EQ(level->LevelRange().y, second->Range().y);

  // The hero leaves the trigger toward -x with two colliders in one step: one start.
  TriggerWall* trigger = first->ExitWall();
  hero->transform().setPosition({trigger->transform().position().x - 1, 0, 0});
  engine::Collider* body = hero->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(body, nullptr);
  trigger->OnTriggerExit(*body);
  trigger->OnTriggerExit(*body);
  EXPECT_EQ(nextStage, 2);
  EXPECT_TRUE(second->IsStarted());
  EXPECT_FALSE(trigger->gameObject().activeSelf());
  w.Steps(1);
  EXPECT_TRUE(e3->gameObject().activeSelf());

  // The level is won with the last enemy's death, not before it.
  bool deadAtVictory = false;
  level->OnLevelComplete().Add([&] { deadAtVictory = e3->StatsManager()->IsDead(); });
  Kill(e3);
  w.Steps(5);
  EXPECT_EQ(levelComplete, 0) << "not while the last enemy is dying";
  w.Steps(kDeathFrames);
  EXPECT_EQ(levelComplete, 1);
  EXPECT_TRUE(deadAtVictory);
  EXPECT_EQ(stageComplete, 1) << "the last stage completes the level instead";
  EXPECT_FLOAT_EQ(level->Progress().Value(), 1.0f);
  level->DestroyLevel();
  w.Steps(1);
  EXPECT_EQ(w.engine().FindObjectOfType<TriggerWall>(true), nullptr) << "every wall is gone";
}

TEST_F(LevelRuntimeTest, AStagesPropsStandWhereItPlacesThemUntilItGoes) {
  PropTemplates::Register(w.engine(), PropSettings(), nullptr);
  Stage first = MakeStage(10, {}, melee);
  first.props = {{PropTemplates::Crate, 0.5f, 0}, {PropTemplates::Barrel, 1, 1}};
  Stage second = MakeStage(10, {}, melee);
  second.props = {{PropTemplates::TrainingDummy, 0, 0.5f}};
  auto level = Manager({first, second}, {0, 0, 0});
  auto* one = dynamic_cast<AbstractLevelStage*>(level->StageAt(0));
  auto* two = dynamic_cast<AbstractLevelStage*>(level->StageAt(1));
  const std::vector<engine::GameObject*> props = one->Props();
  ASSERT_EQ(props.size(), 2u);
  ASSERT_EQ(two->Props().size(), 1u);
  // Along the stage from its start toward its wall, kept 0.75 m inside the wall; without a
  // depth band they stand on the level's line.
  EXPECT_EQ(props[0]->transform().position(), engine::Vector3(-5, 0, 0));
  EXPECT_FLOAT_EQ(props[1]->transform().position().x, one->Range().y + 0.75f);
  EXPECT_FLOAT_EQ(two->Props()[0]->transform().position().x, -10 - 0.75f) << "the second stage's start, kept inside";
  EXPECT_NE(props[0]->GetComponent<BreakableObject>(), nullptr);

  level->DestroyLevel();
  w.Steps(1);
  EXPECT_TRUE(w.engine().FindObjectsOfType<BreakableObject>().empty()) << "the level's props go with it";
  EXPECT_TRUE(w.engine().FindObjectsOfType<TrainingDummy>().empty());
}

// A stage's weapon lies loose in it from the start and goes with the level.
TEST_F(LevelRuntimeTest, AStagesWeaponLiesLooseInItFromTheStartAndGoesWithTheLevel) {
  WeaponTemplates::Register(w.engine());
  WeaponsDatabase weapons;
  ASSERT_TRUE(weapons.LoadFile(WeaponsDatabase::DefaultContentPath()));
  Stage first = MakeStage(15, {}, melee), second = MakeStage(20, {}, melee);
  second.weapons.push_back(StageWeapon{*weapons.Find("bat"), 3, 0.5f});
  second.weapons.push_back(StageWeapon{*weapons.Find("pistol"), 40, 0.5f});  // past the wall: kept inside
  auto level = Manager({first, second}, {0, 0, 0});
  std::vector<WeaponController*> lying = w.engine().FindObjectsOfType<WeaponController>();
  ASSERT_EQ(lying.size(), 2u);
  std::sort(lying.begin(), lying.end(), [](auto* a, auto* b) { return a->Preset().name < b->Preset().name; });
  EXPECT_EQ(lying[0]->Preset().name, "bat");
  EXPECT_FLOAT_EQ(lying[0]->transform().position().x, -15 - 3) << "3 m into the second stage";
  EXPECT_FLOAT_EQ(lying[1]->transform().position().x, -35 + context.wallSize.x / 2 + 1) << "a metre inside its wall";
  for (WeaponController* weapon : lying) {
    EXPECT_FALSE(weapon->IsEquipped());
    EXPECT_FALSE(weapon->rigidBody->isKinematic) << "it lies loose, to be picked up";
    EXPECT_TRUE(weapon->DetectTrigger()->enabled());
  }
  level.reset();
  w.Steps(1);
  EXPECT_TRUE(w.engine().FindObjectsOfType<WeaponController>().empty());
}

// A hero who comes to rest inside a stage's next-stage trigger (a charge can stop him there)
// still stands on the ground, and walks on through the trigger into the next stage.
TEST_F(LevelRuntimeTest, AHeroAtRestInsideTheNextStageTriggerWalksOn) {
  auto level = Manager({MakeStage(8, {}, melee), MakeStage(8, {1}, melee)}, {9, 0, 0});
  auto* first = dynamic_cast<AbstractLevelStage*>(level->StageAt(0));
  auto* second = dynamic_cast<AbstractLevelStage*>(level->StageAt(1));
  level->StartLevel();
  w.Steps(2);
  ASSERT_FALSE(first->BlockWall()->gameObject().activeSelf()) << "the empty stage is open";
  TriggerWall* trigger = first->ExitWall();
  hero->transform().setPosition({trigger->transform().position().x, 0, 0});
  w.Steps(10);
  EXPECT_EQ(hero->State()->State(), UNITSTATE::IDLE);
  EXPECT_TRUE(hero->Movement()->IsOnGround()) << "the trigger is no hole in the floor";
  for (int i = 0; i < 100 && !second->IsStarted(); ++i) {
    hero->Movement()->Move({-1, 0}, true, -1);
    w.Steps(1);
  }
  EXPECT_TRUE(second->IsStarted()) << "hero stopped at x " << hero->transform().position().x;
  level->DestroyLevel();
}
