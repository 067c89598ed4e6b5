/*
 * Stands in for skills and their registry so that a task manager's decisions can be checked call
 * by call. A model is made together with its one skill, and the registry gets that skill through
 * CreateSkill when the model is added; a test can therefore script the skill before or after the
 * manager exists. Inputs then reach the skill through the registry, and its main actions are
 * written to the shared journal in call order. The journal is held by raw pointer and must outlive
 * the skills.
 */
#pragma once
// Test doubles for the task managers: a scripted skill (availability, continue and use
// outcome set by the test; every call written to a shared journal), its model, and a small
// skills registry that keeps one skill per SkillName.
//
//   Journal journal;
//   auto a = FakeModel::Make(journal, "A", "Attack", BUTTONSTATE::PRESS);
//   a->skill->available = false;        // the skill the registry will hold for this model

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/skills/AbstractActiveSkill.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/EmptySkill.h"
#include "game/core/IActiveSkillsManager.h"

namespace tasks_test {

using Journal = std::vector<std::string>;

class FakeSkill : public game::IActiveSkill {
 public:
  // Refuse leaves the status as it was, Start ends in Running, and StartThenFail passes through
  // Running and ends in Failed, all before Use returns.
  enum class UseOutcome { Start, StartThenFail, Refuse };

  FakeSkill(Journal& journal, std::string key, std::string family, game::BUTTONSTATE trigger)
      : _journal(&journal), _key(std::move(key)), _family(std::move(family)), _trigger(trigger) {}

  // Ignored while `availableOnlyInHandOver` is set. Use does not look at it either, so the caller
  // has to check first.
  bool available = true;
  // Available only inside a hand-over scope of `handOverUnit` (as a base skill in ATTACK).
  bool availableOnlyInHandOver = false;
  const game::AbstractUnit* handOverUnit = nullptr;
  bool continues = false;
  UseOutcome useOutcome = UseOutcome::Start;
  float cooldown = 0.5f;
  engine::Vector2 usageRange{0, 1};
  game::ActiveSkillPtr next;

  // The status is stored before the event is raised, so a listener that asks Status() gets the new
  // value. Setting the same status again raises the event again.
  void SetStatus(game::SkillStatus status) {
    _status = status;
    _statusAction.Raise(status);
  }
  // The short name used in the journal ("A" for key "A_skill_FakeSkillModel").
  std::string Name() const { return _key.substr(0, _key.find('_')); }

  engine::Event<game::SkillStatus>& setStatusAction() override { return _statusAction; }
  const std::string& Id() const override { return _id; }
  void Id(std::string value) override { _id = std::move(value); }
  int UsePriority() const override { return 0; }
  void UsePriority(int) override {}
  int BreakPriority() const override { return 100; }
  void BreakPriority(int) override {}
  bool IsRange() const override { return false; }
  game::SkillType Type() const override { return game::SkillType::Attack; }
  const std::string& Key() const override { return _key; }
  const std::string& Family() const override { return _family; }
  game::BUTTONSTATE UseTrigger() const override { return _trigger; }
  game::SkillStatus Status() const override { return _status; }
  float Cooldown() const override { return cooldown; }
  float CooldownDuration() const override { return 0; }
  void CooldownDuration(float) override {}
  engine::Vector2 UsageRange() const override { return usageRange; }

  // Only leaves a journal entry; the status and `next` stay as they are.
  void Reset() override { Log("Reset"); }
  // The call is logged even when nothing runs, but only a running skill becomes Failed. An earlier
  // Success is kept.
  void Interrupt() override {
    Log("Interrupt");
    if (_status == game::SkillStatus::Running) SetStatus(game::SkillStatus::Failed);
  }
  // Refuses at any priority, so a caller that breaks the skill by priority gets nowhere, while
  // Interrupt still works.
  bool TryInterrupt(int) override {
    Log("TryInterrupt");
    return false;
  }
  void Use() override {
    Log("Use");
    Start();
  }
  void UseHandedOver() override {
    Log("UseHandedOver");
    Start();
  }
  bool TryContinue(game::BUTTONSTATE) override {
    Log("TryContinue");
    return continues;
  }
  bool IsAvailable() override {
    if (availableOnlyInHandOver) return game::AbstractActiveSkillBase::HandOverScope::IsActive(handOverUnit);
    return available;
  }
  bool TargetInRange() override { return true; }
  // Does not start `next`; a test that needs the successor to run has to use skills on the real
  // base.
  void SkillComplete() override {
    if (_status == game::SkillStatus::Running) SetStatus(game::SkillStatus::Success);
  }
  // The first successor stays, and the skill itself is not accepted as its own. The call is logged
  // even when the offer is dropped.
  void AddNextSkillToSequence(game::ActiveSkillPtr skill) override {
    Log("AddNext");
    if (!next && skill.get() != this) next = std::move(skill);
  }

 private:
  void Log(const std::string& what) { _journal->push_back(what + ":" + Name()); }
  void Start() {
    switch (useOutcome) {
      case UseOutcome::Refuse: return;
      case UseOutcome::Start: SetStatus(game::SkillStatus::Running); return;
      case UseOutcome::StartThenFail:
        SetStatus(game::SkillStatus::Running);
        SetStatus(game::SkillStatus::Failed);
        return;
    }
  }

  Journal* _journal;
  std::string _id;
  std::string _key;
  std::string _family;
  game::BUTTONSTATE _trigger;
  game::SkillStatus _status = game::SkillStatus::Inactive;
  engine::Event<game::SkillStatus> _statusAction;
};

// A model whose CreateSkill gives the one skill made with it.
struct FakeModel : game::ActiveSkillModel {
  std::shared_ptr<FakeSkill> skill;

  // The key must be set before SkillName() is asked, because the skill takes that name as its own
  // key: "A" becomes "A_skill_FakeSkillModel", which the registry later searches for.
  static std::shared_ptr<FakeModel> Make(Journal& journal, const std::string& name, const std::string& family,
                                         game::BUTTONSTATE trigger) {
    auto model = std::make_shared<FakeModel>();
    model->key = name;
    model->skillFamily = family;
    model->useButtonTrigger = trigger;
    model->skill = std::make_shared<FakeSkill>(journal, model->SkillName(), family, trigger);
    return model;
  }
  const char* ModelTypeName() const override { return "FakeSkillModel"; }
  // Gives the same object each time, so a model removed and added again brings back its skill with
  // the old status and settings.
  std::shared_ptr<game::IActiveSkill> CreateSkill(game::AbstractUnit*) const override { return skill; }
};

// A registry of skills by SkillName; ids are the Key with the add count.
class FakeSkillsManager : public game::IActiveSkillsManager {
 public:
  std::vector<game::ActiveSkillPtr> skills;
  // Not lowered on removal, so a skill added again gets a new id: "A_skill_FakeSkillModel_0" may
  // come back as "A_skill_FakeSkillModel_1".
  int adds = 0;
  std::vector<std::string> removed;

  void Init() override {}
  // Empties the registry without interrupting skills or noting them in `removed`.
  void Clean() override { skills.clear(); }
  std::vector<game::IActiveSkill*> AllSkills() const override {
    std::vector<game::IActiveSkill*> out;
    for (const auto& s : skills) out.push_back(s.get());
    return out;
  }
  std::vector<game::IActiveSkill*> ActiveSkills() const override {
    std::vector<game::IActiveSkill*> out;
    for (const auto& s : skills)
      if (s->Status() == game::SkillStatus::Running) out.push_back(s.get());
    return out;
  }
  void Reset() override {}
  // A null model gives an empty id. A model whose SkillName is already held gives the existing id
  // and makes no second skill. The unit passed on is null, which FakeModel ignores.
  std::string Add(const game::ActiveSkillModel* model) override {
    if (!model) return {};
    if (auto held = ByKey(model->SkillName())) return held->Id();
    game::ActiveSkillPtr skill = model->CreateSkill(nullptr);
    skill->Id(skill->Key() + "_" + std::to_string(adds++));
    skills.push_back(skill);
    return skill->Id();
  }
  void Remove(const game::ActiveSkillModel* model) override {
    if (model) Remove(ByKey(model->SkillName()));
  }
  void Remove(const std::string& id) override { Remove(ById(id)); }
  // Gives an EmptySkill, not null, for a null or unheld model, so callers can use the result
  // without a check.
  game::ActiveSkillPtr Get(const game::ActiveSkillModel* model) const override {
    auto skill = model ? ByKey(model->SkillName()) : nullptr;
    return skill ? skill : std::make_shared<game::EmptySkill>();
  }
  game::ActiveSkillPtr Get(const std::string& id) const override {
    auto skill = ById(id);
    return skill ? skill : std::make_shared<game::EmptySkill>();
  }
  game::ActiveSkillPtr Use(const game::ActiveSkillModel* model) override {
    auto skill = Get(model);
    skill->Use();
    return skill;
  }
  game::ActiveSkillPtr Use(const std::string& id) override {
    auto skill = Get(id);
    skill->Use();
    return skill;
  }
  game::SkillStatus GetSkillStatus(const game::ActiveSkillModel* model) const override {
    return Get(model)->Status();
  }

 private:
  game::ActiveSkillPtr ByKey(const std::string& key) const {
    for (const auto& s : skills)
      if (s->Key() == key) return s;
    return nullptr;
  }
  game::ActiveSkillPtr ById(const std::string& id) const {
    for (const auto& s : skills)
      if (s->Id() == id) return s;
    return nullptr;
  }
  // A running skill is interrupted while it is still registered, so its listeners hear of the
  // failure first. The search comes after that, so a listener that changes the list cannot spoil
  // the iterator.
  void Remove(const game::ActiveSkillPtr& skill) {
    if (!skill) return;
    if (skill->Status() == game::SkillStatus::Running) skill->Interrupt();
    removed.push_back(skill->Id());
    auto it = std::find(skills.begin(), skills.end(), skill);
    if (it != skills.end()) skills.erase(it);
  }
};

}  // namespace tasks_test
