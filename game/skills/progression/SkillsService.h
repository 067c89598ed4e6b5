#pragma once
// The player's skills: one level per SkillName in the saved store "_SKILLS_V1", the skill
// tree's rules (locked, open to buy, owned, maxed; children opened when their parents are
// maxed), skills lent for one level after a rewarded ad, and the level-up bought with soft
// coins. One instance for the whole run.
//
// Levels: -1 (LOCKED_SKILL_LEVEL) locked; 0 open to buy; 1 and above owned at that level.
// A skill's maximum level is the number of its SkillLevels; it is purchased above 0 and
// maxed when it has a configuration and its level is not below its maximum. A skill
// without a configuration can never level up, is never maxed, opens nothing and adds
// nothing to the tree.
//
// Saved data: each skill under its name in the skill store (saved as name + "_SKILLS_V1",
// e.g. "Evasion_SKILLS_V1"); the lending store "_temporarySkills" of this service holds 1
// while a skill is lent and -1 otherwise ("Evasion_temporarySkills"). Both are written on
// the frame after a change, so changes made together in one frame reach the disk together.
//
// Construction: every SkillName, in order, is registered with 0 (the initial skill) or -1
// (the others) and a lending value of -1; a value saved earlier wins. Skills still marked
// as lent (a run that ended during a lending) are then taken back, so a lending never
// outlives the run.
//
// Rules of the operations (analytics "SkillPurchase" carries "SkillName" and "Count" =
// GetPurchasedSkillsCount()):
// - Unlock step after a level gain (LevelUpSkill, PurchaseSkill, the coin level-up): when
//   the skill's parents are all maxed, it has a configuration and it stands exactly at its
//   maximum level, each of its children that is locked and whose parents are all maxed
//   opens (0); a child already owned and maxed passes the step on to its own children.
//   Every skill takes the step at most once per gain, so a cycle in the content ends.
// - LevelUpSkill: level + 1 (callers test CanLevelUpSkill first), unlock step, analytics,
//   SkillLevelUp(name, new level).
// - ObtainSkill (a skill bought on an offer card): level 1, analytics; when its parents are
//   all maxed and it has exactly one level, its locked children whose parents are all maxed
//   open (no passing on). It never lowers a level already above 1, and it ends a lending
//   of that skill so that the bought level is not taken back. No SkillLevelUp.
// - UnlockSkillForTrying: lends the skill at level 1 and raises SkillLevelUp(name, 1). A
//   skill that is already owned or lent is refused (logged): lending it would overwrite, and
//   the take-back lose, the player's own level.
// - RemoveSkillsForTrying: every lent skill goes back to where the tree would have it without
//   the lending: 0 when it is the initial skill, or when it has parents and all of them are
//   owned at their last level; else -1. Its lending value goes to -1; no event.
// - PurchaseSkill: a lent skill counts as level 0 (its lending ends), so buying it gives
//   level 1, never a free second level; then max(level + 1, 1), unlock step, analytics,
//   SkillLevelUp.
// - SetSkillLevel stores the level (never below -1) and sends the analytics when it is
//   above 0. RemoveSkill lowers a level by one, never below -1. SetSkill resets a skill to
//   its start value and registers its lending value.
// - GetSkillTree: the initial skill, then its children, their children and so on, row by
//   row in content order, each skill once.
//
// Level-up for soft coins (the skill pane's button; needs the price list and the global
// store): the button acts only when the skill is open (level 0 or more), can level up and
// has a price. The price of a level is LevelPrices[level] of the skill's prices, the last
// price from the end of the list on, and the first for a locked skill; a skill without
// prices (no entry or an empty list) has none, which is logged once per skill.
// TryLevelUpSkillForCoins spends the price of softCoins and raises the level in the same
// call, or does neither: short of coins nothing changes, and a level the store refuses
// gives the coins back. After the level is stored it sends "CashMovement" (-price,
// "SkillPurchase", the skill's name), then goes on as LevelUpSkill.
//
// Main thread only.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/meta/IResourceOperations.h"
#include "game/meta/ResourceId.h"
#include "game/core/SkillName.h"
#include "game/skills/progression/SkillsConfiguration.h"

namespace game {

class IntResourcesService;
class SkillPricesConfiguration;

class SkillsService {
 public:
  static constexpr int LOCKED_SKILL_LEVEL = -1;
  static constexpr const char* SkillsStoreName = "_SKILLS_V1";
  static constexpr const char* TemporarySkillsStoreName = "_temporarySkills";

  // The skill store (the "_SKILLS_V1" store of the container) and the skill tree. Without
  // prices and a wallet the coin level-up is refused (logged).
  SkillsService(IntResourcesService& skillsStore, const SkillsConfiguration& skillsConfiguration);
  // Also the price list and the global store whose softCoins pay for level-ups.
  SkillsService(IntResourcesService& skillsStore, const SkillsConfiguration& skillsConfiguration,
                const SkillPricesConfiguration* prices, IResourceOperations<int>* wallet);
  ~SkillsService();
  SkillsService(const SkillsService&) = delete;
  SkillsService& operator=(const SkillsService&) = delete;

  // (skill, new level) whenever a skill gains a level or is lent.
  engine::Event<SkillName, int> SkillLevelUp;

  // The skill's resource identifier: its name as text.
  static ResourceId SkillId(SkillName name) { return ResourceId(SkillNameText(name)); }

  int GetSkillLevel(SkillName name) const;
  // The stored level as an observable value (screens follow it).
  std::shared_ptr<const engine::ReadOnlyReactiveProperty<int>> SkillLevel(SkillName name) const;
  // The first configuration marked initial; Evasion when none is.
  SkillName InitialSkill() const;
  bool IsSkillUnlocked(SkillName name) const { return GetSkillLevel(name) >= 0; }
  bool IsSkillPurchased(SkillName name) const { return GetSkillLevel(name) >= 1; }
  bool CanLevelUpSkill(SkillName name) const;
  bool HasMaxLevel(SkillName name) const { return !CanLevelUpSkill(name); }
  bool HasObtainedParentSkills(SkillName name) const;
  bool HasAnySkill() const;
  bool AllSkillsPurchased() const;
  // Owned skills less the lent ones.
  int GetPurchasedSkillsCount() const;
  std::vector<SkillName> GetSkillTree() const;
  const SkillConfiguration* GetSkillConfig(SkillName name) const;
  const SkillsConfiguration& Configuration() const { return *_skillsConfiguration; }

  void LevelUpSkill(SkillName name);
  void ObtainSkill(SkillName name);
  // True when the skill was lent.
  bool UnlockSkillForTrying(SkillName name);
  void PurchaseSkill(SkillName name);
  void RemoveSkillsForTrying();
  void SetSkillLevel(SkillName name, int level);
  void RemoveSkill(SkillName name);
  void SetSkill(const ResourceId& id, SkillName name);

  // The skills lent now, in the order they were lent.
  const std::vector<SkillName>& SkillsToTry() const { return _skillsToTry; }
  bool IsLent(SkillName name) const;

  // The price the pane shows and charges for the skill's next level; none without prices.
  std::optional<int> GetLevelUpPrice(SkillName name) const;
  // Whether the level-up button acts: open, can level up and has a price.
  bool CanLevelUpForCoins(SkillName name) const;
  // Pays the price in soft coins and raises the level, both or neither. True when done.
  bool TryLevelUpSkillForCoins(SkillName name);

 private:
  static bool IsKnown(SkillName name);
  bool IsMaxed(SkillName name) const;
  // Writes the level; true when the store holds it afterwards.
  bool StoreLevel(SkillName name, int level);
  void StoreLending(SkillName name, int value);
  // The unlock step, analytics and the event after a level gain.
  void AfterLevelGain(SkillName name, int level);
  void UnlockChildrenSkills(SkillName parent, std::set<SkillName>& visited);
  void LoadSkillsToTry();
  void SendPurchaseAnalytics(SkillName name) const;

  IntResourcesService* _skills;
  std::unique_ptr<IntResourcesService> _temporarySkills;
  const SkillsConfiguration* _skillsConfiguration;
  std::vector<SkillName> _skillsToTry;
  const SkillPricesConfiguration* _prices = nullptr;
  IResourceOperations<int>* _wallet = nullptr;
  mutable std::set<SkillName> _missingPriceLogged;
};

}  // namespace game
