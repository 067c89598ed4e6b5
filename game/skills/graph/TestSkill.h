#pragma once
// The skill that runs a node graph. Type Attack (2).
// - Construction: its own copy of the model's graph; the graph's "Unit" variable is bound to
//   the skill's CurrentUnit, so the nodes act on the skill's unit.
// - Available: the base test and a graph to run.
// - Use: the graph starts (its Start node becomes current), then the skill's routine runs the
//   graph to its end and completes the skill (a graph without a Start node completes at once,
//   one frame later).
// - Interrupt: the graph moves into its interrupt branch; the routine has been stopped by then,
//   so the branch is entered but not run.

#include "engine/graph/GenericSharedVariable.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/graph/SkillContext.h"
#include "game/skills/graph/TestSkillModel.h"

namespace game {

class TestSkill : public AbstractActiveSkill<TestSkillModel> {
 public:
  TestSkill(AbstractUnit* unit, const TestSkillModel& model);

  SkillType Type() const override { return SkillType::Attack; }
  bool IsAvailable() override;
  SkillContext& Context() { return _context; }

 protected:
  void OnUse() override;
  void OnInterrupt() override { _context.Interrupt(); }
  void OnSkillComplete() override {}
  engine::Routine SkillSequence() override;
  std::string SkillClassName() const override { return "TestSkill"; }

 private:
  static engine::Routine RunGraph(TestSkill* skill);

  SkillContext _context;
};

}  // namespace game

// The properties of a skill that graph variables bind to: "CurrentUnit".
template <>
const engine::PropertyTable<game::AbstractActiveSkillBase>& engine::PropertyTable<game::AbstractActiveSkillBase>::Of();
