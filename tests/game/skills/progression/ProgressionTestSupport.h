#pragma once
// Shared pieces of the skill progression tests: skill-tree builders and a world with the
// skill store, the global store, analytics going to a recorder and a SkillsService over them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RecordingAnalyticsSink.h"
#include "engine/reactive/ReactiveModule.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/services/Analytics.h"
#include "game/skills/progression/SkillPricesConfiguration.h"
#include "game/skills/progression/SkillsConfiguration.h"
#include "game/skills/progression/SkillsService.h"
#include "tests/fixtures/TestWorld.h"

namespace progression_test {

using game::SkillName;

// A configured skill with `levels` levels and these children.
inline game::SkillConfiguration Skill(SkillName name, int levels, std::vector<SkillName> unlocks = {},
                                      bool initial = false) {
  game::SkillConfiguration c;
  c.Name = name;
  c.SkillLevels.resize(static_cast<std::size_t>(levels));
  c.UnlocksSkills = std::move(unlocks);
  c.IsInitial = initial;
  return c;
}

inline game::SkillsConfiguration Tree(std::vector<game::SkillConfiguration> skills) {
  game::SkillsConfiguration tree;
  tree.SetSkillConfigurations(std::move(skills));
  return tree;
}

inline game::SkillLevelPrice Price(SkillName name, std::vector<int> prices) {
  game::SkillLevelPrice p;
  p.SkillName = name;
  p.LevelPrices = std::move(prices);
  return p;
}

// One run of the game's skill side in a test world (in-memory saved data that lives as long
// as the world). Declared members outlive the service; the world outlives them all.
class SkillsWorld {
 public:
  SkillsWorld() {
    engine::ReactiveModule::Install(world.engine());
    analytics.Construct(nullptr, nullptr, nullptr, nullptr, &sink, nullptr);
    analytics.Initialize();
  }
  ~SkillsWorld() { Stop(); }

  // A new service over fresh stores (a restart over the same saved data).
  game::SkillsService& Start(int softCoins = 0) {
    Stop();
    skills = std::make_unique<game::IntResourcesService>("_SKILLS_V1", std::vector<game::ResourceId>{}, true);
    global = std::make_unique<game::IntResourcesService>("_GLOBAL_V1", std::vector<game::ResourceId>{}, false);
    global->ResourceOperations().TryInitialize(game::GameResourcesList::softCoins, softCoins);
    service = std::make_unique<game::SkillsService>(*skills, tree, &prices, &global->ResourceOperations());
    service->SkillLevelUp.Add([this](SkillName s, int level) { levelUps.push_back({s, level}); });
    return *service;
  }
  void Stop() {
    service.reset();
    global.reset();
    skills.reset();
  }

  int Coins() { return global->Amount(game::GameResourcesList::softCoins); }
  int Level(SkillName s) { return service->GetSkillLevel(s); }
  // The levels of the given skills, for table comparisons.
  std::map<SkillName, int> Levels(const std::vector<SkillName>& names) {
    std::map<SkillName, int> out;
    for (SkillName s : names) out[s] = Level(s);
    return out;
  }

  engine::RecordingAnalyticsSink sink;
  testing_support::TestWorld world;
  game::Analytics analytics;
  game::SkillsConfiguration tree;
  game::SkillPricesConfiguration prices;
  std::vector<std::pair<SkillName, int>> levelUps;
  std::unique_ptr<game::IntResourcesService> skills;
  std::unique_ptr<game::IntResourcesService> global;
  std::unique_ptr<game::SkillsService> service;
};

}  // namespace progression_test
