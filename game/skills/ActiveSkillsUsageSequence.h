#pragma once
// The hero's skill rules (content): per family, the skills tried in order when nothing runs;
// chain rules (while the rule's skill runs, one of its next skills may be queued to follow
// it); interrupt rules (while the rule's skill runs, one of its next skills may break it and
// start at once). Rules name skills by model and match a running skill by SkillName, so a
// rule applies to the instance made from any model of that type and key.
//
// Content form (content/skills/activeSkillsSequence.json):
//   { "models": { "HeroBasicCombo": {"type": "AttackSkillModel", "key": "HeroBasicCombo", ...} },
//     "skillsExecutionOrderByFamily": [ {"skillFamily": "Attack", "sequence": ["HeroBasicCombo"]} ],
//     "skillRunsAsSequence": [ {"skill": "HeroBasicCombo", "nextAvailableSkills": ["Launcher"]} ],
//     "skillInterruptors": [ {"skill": "HeroBasicCombo", "nextAvailableSkills": ["Evade"]} ] }
// A "models" entry is an inline model or the name of a model file (a model that no list names
// but the loadout may grant, such as a fatality the launcher picks).
// A skill reference is the name of a model of "models" (or of the resolver given to Read; the
// game's rules resolve other names to the model files beside them, "hero_melee_combo" ->
// content/skills/hero_melee_combo.json), or an inline model ({"type": ...}, see
// ActiveSkillModelRegistry). Every list may be left out.
//
// Bad content: a malformed model, an unknown name or a malformed entry logs an error naming
// the file, the JSON path and what was expected, and that entry (or reference) is left out;
// the rest still loads. A rule that lists its own skill as a chain follow-up is dropped from
// that rule with an error (a skill never queues itself).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/ActiveSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

struct SkillUsageSequence {
  std::string skillFamily;
  std::vector<std::shared_ptr<ActiveSkillModel>> sequence;
};

struct SkillSequenceRule {
  std::shared_ptr<ActiveSkillModel> skill;
  std::vector<std::shared_ptr<ActiveSkillModel>> nextAvailableSkills;
};

class ActiveSkillsUsageSequence {
 public:
  // Resolves a model name that the file itself does not define; null when unknown.
  using ModelResolver = std::function<std::shared_ptr<ActiveSkillModel>(const std::string& name)>;

  // The models the file defines by name (its "models" object).
  std::map<std::string, std::shared_ptr<ActiveSkillModel>, std::less<>> models;
  std::vector<SkillUsageSequence> skillsExecutionOrderByFamily;
  std::vector<SkillSequenceRule> skillRunsAsSequence;
  std::vector<SkillSequenceRule> skillInterruptors;

  // The sequence of the first entry of the family; null when none matches.
  const std::vector<std::shared_ptr<ActiveSkillModel>>* GetSequence(const std::string& family) const;
  // The next skills of the first chain rule whose skill's SkillName equals `key`; null when
  // none matches.
  const std::vector<std::shared_ptr<ActiveSkillModel>>* GetAvailableSkillsForSequence(const std::string& key) const;
  // The same over the interrupt rules.
  const std::vector<std::shared_ptr<ActiveSkillModel>>* GetAvailableSkillsForInterruption(
      const std::string& key) const;

  // The first model whose SkillName is `skillName`: of the file's named models (by name
  // order), then of the lists (sequences, chain rules, interrupt rules; a rule's skill before
  // its next skills); null when none is. The hero's loadout resolves the names its skills grant through it.
  std::shared_ptr<ActiveSkillModel> FindModel(const std::string& skillName) const;

  // Replaces the lists with the content of `node`; true when nothing had to be left out.
  // `file` names the source in errors; `registry` null: the game's registry.
  bool Read(const engine::Json& node, const std::string& file, const ActiveSkillModelRegistry* registry = nullptr,
            const ModelResolver& resolve = {});
  // Reads the file; a file that cannot be read logs an error and leaves the lists empty.
  bool Load(const std::string& path, const ActiveSkillModelRegistry* registry = nullptr,
            const ModelResolver& resolve = {});

  // Resolves a name to the model file "<folder>/<name>.json" (read through the game's model
  // registry, once per name and folder for the run: all resolvers of a folder share the
  // model objects, so one file gives one model wherever it is named). Names that are not plain file names, and files that cannot be
  // read, are logged and give null.
  static ModelResolver ModelFiles(const std::string& folder);

  static std::string DefaultContentPath();
  // The rules in the content root (names not defined in the file are model files beside
  // it), loaded on first use.
  static std::shared_ptr<const ActiveSkillsUsageSequence> Default();
};

}  // namespace game
