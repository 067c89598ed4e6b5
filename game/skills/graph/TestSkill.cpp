/*
 * Loads a skill whose behaviour is a node graph and runs it like other active skills. Reading the
 * model loads the graph asset; each skill then makes its own copy and ties the graph's unit
 * variable to a property of the skill. On use the graph is started before the routine, because the
 * routine carries on from the node that Start makes current.
 */
#include "game/skills/graph/TestSkill.h"

#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/graph/SkillSharedVariables.h"
#include "game/units/AbstractUnit.h"

// The getter takes the skill as an argument, so one table, built on the first call, serves all
// skills.
template <>
const engine::PropertyTable<game::AbstractActiveSkillBase>& engine::PropertyTable<game::AbstractActiveSkillBase>::Of() {
  static const PropertyTable<game::AbstractActiveSkillBase> table = [] {
    PropertyTable<game::AbstractActiveSkillBase> t;
    t.Add<Ref<game::AbstractUnit>>("CurrentUnit", [](const game::AbstractActiveSkillBase& skill) {
      return Ref<game::AbstractUnit>(skill.CurrentUnit());
    });
    return t;
  }();
  return table;
}

namespace game {

std::shared_ptr<IActiveSkill> TestSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<TestSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> TestSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<TestSkillModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader) ||
      !ActiveSkillModelRegistry::ReadTrigger(node, "animation", model->animation, reader))
    return nullptr;
  const engine::Json* context = engine::JsonReader::Member(node, "context");
  // Entered before the checks so that both failures below are reported within this member.
  auto scope = reader.EnterMember("context");
  if (!context || !context->is_string()) {
    reader.Fail("the path of a skill graph file", context);
    return nullptr;
  }
  model->context = engine::NodeGraphAsset::Load(SkillContext::Types(), context->get<std::string>());
  if (!model->context) {
    reader.Fail("a skill graph that can run (its problems are logged above)", context);
    return nullptr;
  }
  return model;
}

void TestSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

TestSkill::TestSkill(AbstractUnit* unit, const TestSkillModel& model)
    : AbstractActiveSkill(unit, model), _context(model.context.get()) {
  // A graph that declares no "Unit" variable is left unbound. The cast picks the property table
  // above, which is defined for AbstractActiveSkillBase and not for TestSkill.
  if (auto* self = _context.Graph().Variable<UnitSharedVariable>("Unit"))
    self->InitializePropertyMapping(static_cast<AbstractActiveSkillBase*>(this), "CurrentUnit");
}

// Read refuses a model without a graph, so the context test matters for a model built in code.
bool TestSkill::IsAvailable() { return Data().context && AbstractActiveSkill::IsAvailable(); }

void TestSkill::OnUse() {
  _context.Start();
  StartSkillSequence();
}

engine::Routine TestSkill::SkillSequence() { return RunGraph(this); }

engine::Routine TestSkill::RunGraph(TestSkill* skill) {
  co_await skill->_context.OnUpdate();
  // Reached only after the graph has run to its end.
  skill->SkillComplete();
}

}  // namespace game
