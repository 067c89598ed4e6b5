/*
 * Turns a JSON description of skill order, chaining and interruption into lists of models, then
 * answers lookups by family or skill name. Read empties the old lists and fills the named models
 * first, since the sequences and rules after them resolve their string references against those
 * names. A name not found there goes to the resolver; the one from ModelFiles loads a JSON file
 * per name and remembers the outcome. A bad entry is logged and turns the result false, but
 * reading goes on with the next one.
 */
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

#include "engine/core/Debug.h"
#include "engine/json/JsonReader.h"
#include "game/skills/ActiveSkillModelRegistry.h"

namespace game {

namespace {

using ModelPtr = std::shared_ptr<ActiveSkillModel>;
using ModelList = std::vector<ModelPtr>;

// Reads one file's lists; every error is logged and its entry left out.
class SequenceReader {
 public:
  // The registry and the resolver are kept by reference, so both must outlive the reader; Read
  // meets this by using it as a local.
  SequenceReader(const std::string& file, const ActiveSkillModelRegistry& registry,
                 const ActiveSkillsUsageSequence::ModelResolver& resolve)
      : _reader(file), _registry(registry), _resolve(resolve) {}

  bool clean() const { return _clean; }

  const std::map<std::string, ModelPtr, std::less<>>& named() const { return _named; }

  // Entries are added one by one, and ReadRef looks in _named first. A string value can therefore
  // name an entry read earlier in this loop, while one that comes later is not there yet and goes
  // to the resolver.
  void ReadModels(const engine::Json& root) {
    const engine::Json* models = engine::JsonReader::Member(root, "models");
    if (!models || models->is_null()) return;
    auto scope = _reader.EnterMember("models");
    if (!models->is_object()) {
      Fail("an object of named skill models", models);
      return;
    }
    for (auto it = models->begin(); it != models->end(); ++it) {
      auto item = _reader.EnterMember(it.key());
      // A name stands for a model file: a model the loadout may grant that no list names.
      ModelPtr model;
      if (it.value().is_string()) {
        // ReadRef logs its own failures; the direct registry call below does not, which is why
        // only that branch calls Report.
        model = ReadRef(&it.value());
      } else if (!(model = _registry.Read(it.value(), _reader))) {
        Report();
      }
      if (!model) continue;
      _named[it.key()] = std::move(model);
    }
  }

  // Entries of the same family are all kept, in file order, and GetSequence answers with the
  // first.
  void ReadSequences(const engine::Json& root, std::vector<SkillUsageSequence>& out) {
    const engine::Json* list = List(root, "skillsExecutionOrderByFamily");
    if (!list) return;
    auto scope = _reader.EnterMember("skillsExecutionOrderByFamily");
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto item = _reader.EnterIndex(i);
      const engine::Json& node = (*list)[i];
      SkillUsageSequence entry;
      if (!node.is_object()) {
        Fail("a family sequence object", &node);
        continue;
      }
      {
        // The inner block closes this path scope before the sequence is read, so errors there are
        // not reported under skillFamily.
        auto member = _reader.EnterMember("skillFamily");
        const engine::Json* family = engine::JsonReader::Member(node, "skillFamily");
        if (!family || !family->is_string() || family->get<std::string>().empty()) {
          Fail("the name of a skill family", family);
          continue;
        }
        entry.skillFamily = family->get<std::string>();
      }
      // An entry whose references all failed is still kept. GetSequence then gives a pointer to an
      // empty list, which differs from the null of an unknown family.
      entry.sequence = ReadRefs(node, "sequence");
      out.push_back(std::move(entry));
    }
  }

  // Serves both rule lists. Only chain rules pass through DropSelf, so an interrupt rule may name
  // its own skill among the next ones.
  void ReadRules(const engine::Json& root, const char* name, bool chain, std::vector<SkillSequenceRule>& out) {
    const engine::Json* list = List(root, name);
    if (!list) return;
    auto scope = _reader.EnterMember(name);
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto item = _reader.EnterIndex(i);
      const engine::Json& node = (*list)[i];
      if (!node.is_object()) {
        Fail("a rule object", &node);
        continue;
      }
      SkillSequenceRule rule;
      {
        auto member = _reader.EnterMember("skill");
        rule.skill = ReadRef(engine::JsonReader::Member(node, "skill"));
      }
      // ReadRef has already logged the failure. The follow-ups of a dropped rule are not read, so
      // errors inside them stay unreported.
      if (!rule.skill) continue;
      rule.nextAvailableSkills = ReadRefs(node, "nextAvailableSkills");
      if (chain) DropSelf(rule);
      out.push_back(std::move(rule));
    }
  }

 private:
  // An absent or null list is valid and gives null without an error; another type gives null too,
  // but is logged and makes the result false.
  const engine::Json* List(const engine::Json& root, const char* name) {
    const engine::Json* list = engine::JsonReader::Member(root, name);
    if (!list || list->is_null()) return nullptr;
    if (list->is_array()) return list;
    auto scope = _reader.EnterMember(name);
    Fail("an array", list);
    return nullptr;
  }

  // Failed references leave no gap: ["A", "Unknown", "B"] gives the models of A and B, in that
  // order, so positions may differ from those in the file.
  ModelList ReadRefs(const engine::Json& node, const char* member) {
    ModelList out;
    const engine::Json* list = engine::JsonReader::Member(node, member);
    if (!list || list->is_null()) return out;
    auto scope = _reader.EnterMember(member);
    if (!list->is_array()) {
      Fail("an array of skill models", list);
      return out;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto item = _reader.EnterIndex(i);
      if (ModelPtr model = ReadRef(&(*list)[i])) out.push_back(std::move(model));
    }
    return out;
  }

  // Names defined in the file win over the resolver, which is skipped when it is an empty
  // function. A null node, meaning the member is absent, falls through to the last Fail.
  ModelPtr ReadRef(const engine::Json* node) {
    if (node && node->is_string()) {
      const std::string name = node->get<std::string>();
      if (auto it = _named.find(name); it != _named.end()) return it->second;
      if (_resolve)
        if (ModelPtr model = _resolve(name)) return model;
      Fail("the name of a skill model", node);
      return nullptr;
    }
    if (node && node->is_object()) {
      ModelPtr model = _registry.Read(*node, _reader);
      if (!model) Report();
      return model;
    }
    Fail("a skill model name or an inline skill model", node);
    return nullptr;
  }

  // A skill chained to itself would restart inside its own completion.
  void DropSelf(SkillSequenceRule& rule) {
    // Compares skill names, not pointers, so an inline model with the rule's own name is dropped
    // as well. For the skill "Combo", the follow-ups Combo and Launcher become just Launcher.
    const std::string key = rule.skill->SkillName();
    ModelList kept;
    for (ModelPtr& next : rule.nextAvailableSkills) {
      if (next && next->SkillName() == key) {
        auto member = _reader.EnterMember("nextAvailableSkills");
        engine::Debug::LogError(_reader.File() + ": " + _reader.Path() + ": the skill " + key +
                                " cannot follow itself; left out");
        _clean = false;
        continue;
      }
      kept.push_back(std::move(next));
    }
    rule.nextAvailableSkills = std::move(kept);
  }

  void Fail(std::string_view expected, const engine::Json* found) {
    _reader.Fail(expected, found);
    Report();
  }
  // The error is cleared once logged so that it cannot be taken for the failure of a later entry.
  // The result turns false even when the reader holds no error text.
  void Report() {
    if (_reader.Error()) engine::Debug::LogError(_reader.Error()->Text() + "; left out");
    _reader.ClearError();
    _clean = false;
  }

  engine::JsonReader _reader;
  const ActiveSkillModelRegistry& _registry;
  const ActiveSkillsUsageSequence::ModelResolver& _resolve;
  std::map<std::string, ModelPtr, std::less<>> _named;
  bool _clean = true;
};

// The first matching rule wins and later rules for the same skill are not merged into it. The
// result points into the rule itself, so it is valid only until the lists change.
const ModelList* RuleFor(const std::vector<SkillSequenceRule>& rules, const std::string& key) {
  for (const SkillSequenceRule& rule : rules)
    if (rule.skill && rule.skill->SkillName() == key) return &rule.nextAvailableSkills;
  return nullptr;
}

}  // namespace

// The pointer refers to the stored entry, so a later Read or Load on this object invalidates it.
const ModelList* ActiveSkillsUsageSequence::GetSequence(const std::string& family) const {
  for (const SkillUsageSequence& entry : skillsExecutionOrderByFamily)
    if (entry.skillFamily == family) return &entry.sequence;
  return nullptr;
}

const ModelList* ActiveSkillsUsageSequence::GetAvailableSkillsForSequence(const std::string& key) const {
  return RuleFor(skillRunsAsSequence, key);
}

const ModelList* ActiveSkillsUsageSequence::GetAvailableSkillsForInterruption(const std::string& key) const {
  return RuleFor(skillInterruptors, key);
}

// Compares the model's own SkillName, not its name in the models map; the two can differ, for
// example when an entry stands for a model file.
std::shared_ptr<ActiveSkillModel> ActiveSkillsUsageSequence::FindModel(const std::string& skillName) const {
  auto match = [&skillName](const ModelPtr& model) { return model && model->SkillName() == skillName; };
  for (const auto& [name, model] : models)
    if (match(model)) return model;
  for (const SkillUsageSequence& entry : skillsExecutionOrderByFamily)
    for (const ModelPtr& model : entry.sequence)
      if (match(model)) return model;
  for (const auto* rules : {&skillRunsAsSequence, &skillInterruptors}) {
    for (const SkillSequenceRule& rule : *rules) {
      if (match(rule.skill)) return rule.skill;
      for (const ModelPtr& model : rule.nextAvailableSkills)
        if (match(model)) return model;
    }
  }
  return nullptr;
}

bool ActiveSkillsUsageSequence::Read(const engine::Json& node, const std::string& file,
                                     const ActiveSkillModelRegistry* registry, const ModelResolver& resolve) {
  // Cleared before the type check, so a node that is not an object leaves empty lists instead of
  // the previous rules.
  models.clear();
  skillsExecutionOrderByFamily.clear();
  skillRunsAsSequence.clear();
  skillInterruptors.clear();
  SequenceReader reader(file, registry ? *registry : ActiveSkillModelRegistry::Default(), resolve);
  if (!node.is_object()) {
    engine::Debug::LogError(file + ": $: expected the skill rules object");
    return false;
  }
  reader.ReadModels(node);
  models = reader.named();
  reader.ReadSequences(node, skillsExecutionOrderByFamily);
  reader.ReadRules(node, "skillRunsAsSequence", true, skillRunsAsSequence);
  reader.ReadRules(node, "skillInterruptors", false, skillInterruptors);
  return reader.clean();
}

bool ActiveSkillsUsageSequence::Load(const std::string& path, const ActiveSkillModelRegistry* registry,
                                     const ModelResolver& resolve) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    // Read does this clearing on the normal path, but it is not reached when the file cannot be
    // read.
    models.clear();
    skillsExecutionOrderByFamily.clear();
    skillRunsAsSequence.clear();
    skillInterruptors.clear();
    engine::Debug::LogError(error);
    return false;
  }
  return Read(*json, path, registry, resolve);
}

ActiveSkillsUsageSequence::ModelResolver ActiveSkillsUsageSequence::ModelFiles(const std::string& folder) {
  // One cache per folder for the whole run: every resolver of a folder gives the same model
  // object for a file, wherever it is named from (the loadout, the rules, the decoders).
  using Cache = std::map<std::string, ModelPtr, std::less<>>;
  static std::map<std::string, std::shared_ptr<Cache>, std::less<>> caches;
  // The folder text is the cache key as given, so two spellings of one directory have separate
  // caches. The returned function holds its own shared pointer to the cache it uses.
  std::shared_ptr<Cache>& cache = caches[folder];
  if (!cache) cache = std::make_shared<Cache>();
  auto loaded = cache;
  return [folder, loaded](const std::string& name) -> ModelPtr {
    // Failures are remembered too: a name stored as null is returned from here, so its file is not
    // read again and its error is not logged again.
    if (auto it = loaded->find(name); it != loaded->end()) return it->second;
    // Marked while it loads: a model that names itself (a fatality list holding its own
    // launcher) reads the name as unknown instead of loading without end.
    (*loaded)[name] = nullptr;
    ModelPtr model;
    // Checked before the path is built, so the name cannot lead out of the folder: "sub/hit" is
    // refused for its separator and "..hit" for its two dots.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
      engine::Debug::LogError("Skill model name " + name + " is not a model file name");
    } else {
      const std::string path = folder + "/" + name + ".json";
      std::string error;
      if (auto json = engine::ReadJsonFile(path, &error)) {
        engine::JsonReader reader(path);
        // Uses the default registry even when the rules themselves are read with another one
        // passed to Read or Load.
        model = ActiveSkillModelRegistry::Default().Read(*json, reader);
        if (!model && reader.Error()) engine::Debug::LogError(reader.Error()->Text());
      } else {
        engine::Debug::LogError(error);
      }
    }
    (*loaded)[name] = model;
    return model;
  };
}

std::string ActiveSkillsUsageSequence::DefaultContentPath() {
  return engine::ContentPath(ContentFiles::ActiveSkillsSequence);
}

std::shared_ptr<const ActiveSkillsUsageSequence> ActiveSkillsUsageSequence::Default() {
  // A static local is initialized once, even when several threads arrive together. The result of
  // Load is not checked, so faulty content gives partial or empty rules, never a null pointer.
  static const std::shared_ptr<const ActiveSkillsUsageSequence> rules = [] {
    auto loaded = std::make_shared<ActiveSkillsUsageSequence>();
    loaded->Load(DefaultContentPath(), nullptr, ModelFiles(engine::ContentPath(ContentFiles::SkillModels)));
    return loaded;
  }();
  return rules;
}

}  // namespace game
