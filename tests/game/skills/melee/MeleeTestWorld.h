#pragma once
// A melee fight for skill tests: the real hero and dummies of the combat test world, each with
// an active-skills manager, crits and blocks scripted off, and a runner that uses a skill and
// records, frame by frame, the clips the hero plays and the hits each watched victim takes.
//
//   melee_test::MeleeWorld m({{-1.2f, 0, 0}});   // one dummy 1.2 to the hero's front
//   auto* skill = m.Add(m.HeroCombo());
//   melee_test::Timeline t = m.Run(skill, {5, 30});   // presses before frames 5 and 30
//   t.Clips();  t.received[0];  t.end;

#include <gtest/gtest.h>
#include "engine/core/BuildInfo.h"

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/combat/DamageCatalogue.h"
#include "game/skills/ActiveSkillsManager.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/units/UpdateStatsDecorator.h"
#include "game/skills/melee/ActiveAttackSkill.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace melee_test {

using namespace game;

inline constexpr float Frame = 0.02f;

inline std::string ContentPath(const std::string& file) { return std::string(engine::SourceContentDir()) + "/skills/" + file; }

// A configured hit of content/combat/hits.json, as a combo entry that may be changed.
inline DamageObjectPtr Hit(const std::string& name) {
  const DamageObject* hit = DamageCatalogue::Default().Get(name);
  EXPECT_NE(hit, nullptr) << name;
  return hit ? DamageObject::Copy(hit) : std::make_shared<DamageObject>();
}
inline DamageObjectPtr Hit(const std::string& name, AnimatorTriggerInfo trigger, std::function<void(DamageObject&)> tune = {}) {
  DamageObjectPtr hit = Hit(name);
  hit->attackTrigger = std::move(trigger);
  if (tune) tune(*hit);
  return hit;
}

// One clip that began on a unit's model, in seconds after the use.
struct Played {
  float at;
  std::string clip;
};
// One hit a unit took.
struct Received {
  float at;
  DamageObjectPtr hit;
};

struct Timeline {
  std::vector<Played> played;
  std::vector<std::vector<Received>> received;  // per watched victim
  float endedAt = -1;                           // the skill was no longer Running
  SkillStatus end = SkillStatus::Running;
  std::vector<std::string> Clips() const {
    std::vector<std::string> out;
    for (const Played& p : played) out.push_back(p.clip);
    return out;
  }
};

// Notices the clips a unit's model starts (a clip played again counts anew).
class ClipWatch {
 public:
  explicit ClipWatch(AbstractUnit* unit) : _animator(unit->UnitAnimator()->Anim()) { Poll(0, nullptr); }
  void Poll(float at, std::vector<Played>* out) {
    const std::string clip = _animator->currentStateName();
    const float time = _animator->currentClipTime();
    const bool started = clip != _clip || time < _time;
    if (started && out && clip != "Idle" && clip != "Walk" && clip != "Run") out->push_back({at, clip});
    _clip = clip;
    _time = time;
  }

 private:
  engine::Animator* _animator;
  std::string _clip;
  float _time = 0;
};

struct MeleeWorld {
  std::deque<std::shared_ptr<AttackSkillModel>> models;  // outlive the skills
  std::deque<skills_test::ScriptedSkillModel> scriptedModels;
  combat_test::CombatTestWorld w;
  PlayerController* hero = nullptr;
  std::vector<DummyEnemy*> dummies;
  ActiveSkillsManager* heroSkills = nullptr;

  explicit MeleeWorld(std::vector<engine::Vector3> dummiesAt = {{-1.2f, 0, 0}}) {
    w.Stage();
    hero = w.Hero();
    for (const engine::Vector3& at : dummiesAt) dummies.push_back(w.Enemy(at));
    combat_test::CombatTestWorld::Arm(hero);
    for (DummyEnemy* d : dummies) combat_test::CombatTestWorld::Arm(d);
    heroSkills = Equip(hero);
    // No crits, evasions or blocks: every hit lands as configured.
    CombatRolls::Script(std::deque<int>(2000, 99));
    w.Steps(2);
  }
  DummyEnemy* dummy() const { return dummies.front(); }

  static ActiveSkillsManager* Equip(AbstractUnit* unit) {
    auto made = std::make_shared<ActiveSkillsManager>(unit);
    CombatManager* hub = combat_test::CombatTestWorld::Hub(unit);
    hub->Build(made, nullptr, nullptr, nullptr);
    hub->Init();
    return made.get();
  }

  std::shared_ptr<AttackSkillModel> Model(std::vector<DamageObjectPtr> attacks,
                                          std::function<void(AttackSkillModel&)> tune = {}) {
    auto combo = std::make_shared<ComboModel>();
    combo->name = "TestCombo";
    combo->optimalUsageDistance = {0, 1.5f};
    combo->attacks = std::move(attacks);
    auto model = std::make_shared<AttackSkillModel>();
    model->key = "TestCombo" + std::to_string(models.size());
    model->skillFamily = "Attack";
    model->cooldown = 5;
    model->attackSeriesCount = 1;
    model->breakPriority = 1;
    model->usageRange = {0, 1.5f};
    model->useButtonTrigger = BUTTONSTATE::PRESS;
    model->finalAttackDuration = 0.3f;
    model->combo = combo;
    if (tune) tune(*model);
    models.push_back(model);
    return model;
  }
  std::shared_ptr<AttackSkillModel> HeroCombo() {
    std::shared_ptr<AttackSkillModel> model = AttackSkillModel::Load(ContentPath("hero_melee_combo.json"));
    EXPECT_NE(model, nullptr);
    if (model) models.push_back(model);
    return model;
  }
  ActiveAttackSkill* Add(ActiveSkillsManager* skills, const std::shared_ptr<AttackSkillModel>& model) {
    return dynamic_cast<ActiveAttackSkill*>(skills->Get(skills->Add(model.get())).get());
  }
  ActiveAttackSkill* Add(const std::shared_ptr<AttackSkillModel>& model) { return Add(heroSkills, model); }
  // The hero's skill of a model file of content/skills (one model object per file for the run).
  AbstractActiveSkillBase* AddContent(const std::string& name) {
    static const auto files = ActiveSkillsUsageSequence::ModelFiles(std::string(engine::SourceContentDir()) + "/skills");
    std::shared_ptr<ActiveSkillModel> model = files(name);
    EXPECT_NE(model, nullptr) << name;
    if (!model) return nullptr;
    return dynamic_cast<AbstractActiveSkillBase*>(heroSkills->Get(heroSkills->Add(model.get())).get());
  }
  // Adds `value` to a changeable stat of the hero for the world's life.
  void RaiseStat(const std::string& stat, float value) {
    auto decorator = std::make_shared<UpdateStatsDecorator>(
        std::vector<StatOperationModel>{StatOperationModel{stat, StatOperation::Plus, value}});
    hero->StatsManager()->ChangeableStats.AddDecoratorAtEnd(decorator);
    decorators.push_back(decorator);
  }
  std::vector<std::shared_ptr<UpdateStatsDecorator>> decorators;
  std::shared_ptr<IActiveSkill> Scripted() {
    skills_test::ScriptedSkillModel& model = scriptedModels.emplace_back();
    model.key = "Follow" + std::to_string(scriptedModels.size());
    return heroSkills->Get(heroSkills->Add(&model));
  }

  // Uses the skill and runs `frames` frames. Before frame f (1-based) the presses of frame f
  // reach TryContinue, which never answers true; `each` runs after every frame.
  Timeline Run(AbstractActiveSkillBase* skill, std::set<int> presses = {}, int frames = 150,
               std::vector<AbstractUnit*> victims = {}, BUTTONSTATE phase = BUTTONSTATE::PRESS,
               const std::function<void(int, Timeline&)>& each = {}) {
    if (victims.empty()) victims.assign(dummies.begin(), dummies.end());
    Timeline t;
    t.received.resize(victims.size());
    ClipWatch clips(skill->Unit());
    std::vector<DamageObjectPtr> last;
    for (AbstractUnit* v : victims) last.push_back(combat_test::CombatTestWorld::Hub(v)->LastHit.dmg);
    skill->Use();
    for (int f = 1; f <= frames; ++f) {
      if (presses.count(f)) {
        EXPECT_FALSE(skill->TryContinue(phase)) << "a press is never a success";
      }
      w.Steps(1);
      const float at = static_cast<float>(f) * Frame;
      clips.Poll(at, &t.played);
      for (std::size_t i = 0; i < victims.size(); ++i) {
        const DamageObjectPtr& hit = combat_test::CombatTestWorld::Hub(victims[i])->LastHit.dmg;
        if (hit != last[i]) t.received[i].push_back({at, hit});
        last[i] = hit;
      }
      if (t.endedAt < 0 && skill->Status() != SkillStatus::Running) {
        t.endedAt = at;
        t.end = skill->Status();
      }
      if (each) each(f, t);
    }
    return t;
  }
};

// Start times one frame apart count as equal (a wait resumes in the frame it runs out).
inline void ExpectTimes(const std::vector<Played>& played, const std::vector<float>& expected) {
  ASSERT_EQ(played.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(played[i].at - played[0].at, expected[i], Frame + 1e-3f) << played[i].clip << " #" << i;
}

}  // namespace melee_test
