/*
 * Keeps the level of each skill in one integer store and works out from the skill tree which
 * skills open next. Level -1 is locked, 0 is open to buy and 1 upwards is owned. A skill can also
 * be lent: it then sits at level 1 in the main store, carries a mark in a second store and is
 * listed in _skillsToTry, and these three have to change together. Gains by LevelUpSkill,
 * PurchaseSkill and coins store the level first and then share AfterLevelGain, which opens
 * children, reports the purchase and raises the event.
 */
#include "game/skills/progression/SkillsService.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/services/Analytics.h"
#include "game/skills/progression/SkillPricesConfiguration.h"

namespace game {

namespace {

// Every skill, in enum order.
const std::vector<SkillName>& AllSkills() {
  // Built once on first use. It relies on the enum running from 0 to SkillNameCount - 1 without
  // gaps, the same range IsKnown tests.
  static const std::vector<SkillName> all = [] {
    std::vector<SkillName> out;
    for (int i = 0; i < SkillNameCount; ++i) out.push_back(static_cast<SkillName>(i));
    return out;
  }();
  return all;
}

bool Lists(const SkillConfiguration& configuration, SkillName child) {
  return std::find(configuration.UnlocksSkills.begin(), configuration.UnlocksSkills.end(), child) !=
         configuration.UnlocksSkills.end();
}

}  // namespace

// Without prices and a wallet GetLevelUpPrice gives no value and TryLevelUpSkillForCoins refuses;
// the other ways to change a level still work.
SkillsService::SkillsService(IntResourcesService& skillsStore, const SkillsConfiguration& skillsConfiguration)
    : SkillsService(skillsStore, skillsConfiguration, nullptr, nullptr) {}

// The store, the configuration, the prices and the wallet are held as plain pointers and must
// outlive the service; only the store of lending marks is its own.
SkillsService::SkillsService(IntResourcesService& skillsStore, const SkillsConfiguration& skillsConfiguration,
                             const SkillPricesConfiguration* prices, IResourceOperations<int>* wallet)
    : _skills(&skillsStore),
      _temporarySkills(
          std::make_unique<IntResourcesService>(TemporarySkillsStoreName, std::vector<ResourceId>{}, true)),
      _skillsConfiguration(&skillsConfiguration),
      _prices(prices),
      _wallet(wallet) {
  const SkillName initial = InitialSkill();
  for (SkillName name : AllSkills()) {
    _skills->ResourceOperations().TryInitialize(SkillId(name), name == initial ? 0 : LOCKED_SKILL_LEVEL);
    _temporarySkills->ResourceOperations().TryInitialize(SkillId(name), -1);
  }
  // Lendings still marked from before end at start-up. The list has to be rebuilt from the marks
  // first, as the removal goes by the list alone.
  LoadSkillsToTry();
  RemoveSkillsForTrying();
}

SkillsService::~SkillsService() = default;

bool SkillsService::IsKnown(SkillName name) {
  const int value = static_cast<int>(name);
  return value >= 0 && value < SkillNameCount;
}

int SkillsService::GetSkillLevel(SkillName name) const {
  if (!IsKnown(name)) {
    engine::Debug::LogError("SkillsService: no skill " + SkillNameText(name) + "; it reads as locked");
    return LOCKED_SKILL_LEVEL;
  }
  return _skills->Amount(SkillId(name));
}

std::shared_ptr<const engine::ReadOnlyReactiveProperty<int>> SkillsService::SkillLevel(SkillName name) const {
  return _skills->ResourceStorage().GetResourceAmount(SkillId(name));
}

// The first configuration flagged as initial wins; Evasion is the root when none is flagged.
SkillName SkillsService::InitialSkill() const {
  for (const SkillConfiguration& configuration : _skillsConfiguration->SkillConfigurations())
    if (configuration.IsInitial) return configuration.Name;
  return SkillName::Evasion;
}

const SkillConfiguration* SkillsService::GetSkillConfig(SkillName name) const {
  return _skillsConfiguration->GetSkillConfiguration(name);
}

// Compares levels only: a locked skill (-1) with two levels passes. CanLevelUpForCoins adds the
// test for being unlocked.
bool SkillsService::CanLevelUpSkill(SkillName name) const {
  const SkillConfiguration* configuration = GetSkillConfig(name);
  return configuration && GetSkillLevel(name) < configuration->MaxLevel();
}

// Not the plain opposite of CanLevelUpSkill: both are false for a skill without a configuration.
bool SkillsService::IsMaxed(SkillName name) const {
  const SkillConfiguration* configuration = GetSkillConfig(name);
  return configuration && GetSkillLevel(name) >= configuration->MaxLevel();
}

// Every configuration that lists the skill must be owned and at its last level. A skill that no
// configuration lists has nothing to fail on and gives true.
bool SkillsService::HasObtainedParentSkills(SkillName name) const {
  for (const SkillConfiguration& parent : _skillsConfiguration->SkillConfigurations()) {
    if (!Lists(parent, name)) continue;
    if (!IsSkillPurchased(parent.Name) || CanLevelUpSkill(parent.Name)) return false;
  }
  return true;
}

bool SkillsService::HasAnySkill() const {
  return std::any_of(AllSkills().begin(), AllSkills().end(), [this](SkillName s) { return IsSkillPurchased(s); });
}

bool SkillsService::AllSkillsPurchased() const {
  return std::all_of(AllSkills().begin(), AllSkills().end(), [this](SkillName s) { return IsSkillPurchased(s); });
}

int SkillsService::GetPurchasedSkillsCount() const {
  const auto owned =
      std::count_if(AllSkills().begin(), AllSkills().end(), [this](SkillName s) { return IsSkillPurchased(s); });
  // A lent skill sits at level 1 like an owned one, so the lent ones are taken off: four at level
  // 1 or more, one of them lent, count as 3.
  return static_cast<int>(owned) - static_cast<int>(_skillsToTry.size());
}

// Walks the tree row by row from the initial skill. `seen` lists a skill with two parents once and
// ends the walk if the links form a loop. With Evasion opening AirCombo and WebStrike, which both
// open PowerStrike, the result is Evasion, AirCombo, WebStrike, PowerStrike.
std::vector<SkillName> SkillsService::GetSkillTree() const {
  const SkillName initial = InitialSkill();
  std::vector<SkillName> tree{initial};
  std::set<SkillName> seen{initial};
  std::vector<SkillName> row{initial};
  while (!row.empty()) {
    std::vector<SkillName> next;
    for (SkillName skill : row) {
      const SkillConfiguration* configuration = GetSkillConfig(skill);
      // A child without a configuration stays in the tree but leads no further.
      if (!configuration) continue;
      for (SkillName child : configuration->UnlocksSkills)
        if (seen.insert(child).second) next.push_back(child);
    }
    tree.insert(tree.end(), next.begin(), next.end());
    row = std::move(next);
  }
  return tree;
}

bool SkillsService::IsLent(SkillName name) const {
  return std::find(_skillsToTry.begin(), _skillsToTry.end(), name) != _skillsToTry.end();
}

bool SkillsService::StoreLevel(SkillName name, int level) {
  if (!IsKnown(name)) {
    engine::Debug::LogError("SkillsService: no skill " + SkillNameText(name) + "; its level is not stored");
    return false;
  }
  _skills->ResourceOperations().Set(SkillId(name), level);
  // The level is read back to learn whether the store took it; callers rely on this result before
  // they report or sell anything.
  if (GetSkillLevel(name) == level) return true;
  engine::Debug::LogError("SkillsService: the skill store did not take level " + std::to_string(level) + " of " +
                          SkillNameText(name));
  return false;
}

// 1 marks the skill as lent and -1 as not lent; LoadSkillsToTry takes anything above 0 as lent.
void SkillsService::StoreLending(SkillName name, int value) {
  _temporarySkills->ResourceOperations().Set(SkillId(name), value);
}

void SkillsService::SendPurchaseAnalytics(SkillName name) const {
  Analytics::SkillPurchase(SkillNameText(name), GetPurchasedSkillsCount());
}

// Called after the level is stored, so the reported count includes this gain. Children open before
// the event is raised, so its handlers already see them open.
void SkillsService::AfterLevelGain(SkillName name, int level) {
  std::set<SkillName> visited;
  UnlockChildrenSkills(name, visited);
  SendPurchaseAnalytics(name);
  SkillLevelUp.Raise(name, level);
}

// Opens the locked children of a skill that has reached its last level. `visited` ends the
// recursion when the links form a loop.
void SkillsService::UnlockChildrenSkills(SkillName parent, std::set<SkillName>& visited) {
  if (!visited.insert(parent).second) return;
  // A maxed skill whose own parents are not all maxed opens nothing yet.
  if (!HasObtainedParentSkills(parent)) return;
  const SkillConfiguration* configuration = GetSkillConfig(parent);
  if (!configuration || GetSkillLevel(parent) != configuration->MaxLevel()) return;
  for (SkillName child : configuration->UnlocksSkills) {
    const int level = GetSkillLevel(child);
    if (level == LOCKED_SKILL_LEVEL && HasObtainedParentSkills(child)) {
      StoreLevel(child, 0);
    } else if (level > 0 && IsMaxed(child)) {
      // A child may have been maxed before its parents were, and its own children were held back
      // then. Going into it now lets them open.
      UnlockChildrenSkills(child, visited);
    }
  }
}

// Adds one level without testing the maximum, the lock or a price.
void SkillsService::LevelUpSkill(SkillName name) {
  const int level = GetSkillLevel(name) + 1;
  if (!StoreLevel(name, level)) return;
  AfterLevelGain(name, level);
}

// Gives level 1 without payment and keeps a higher level that was already reached. It does not
// raise SkillLevelUp, and it opens direct children only.
void SkillsService::ObtainSkill(SkillName name) {
  if (IsLent(name)) {
    // Bought while lent: the lending ends here, so the take-back leaves the bought level.
    _skillsToTry.erase(std::find(_skillsToTry.begin(), _skillsToTry.end(), name));
    StoreLending(name, -1);
  } else if (GetSkillLevel(name) > 1) {
    engine::Debug::LogWarning("SkillsService: " + SkillNameText(name) + " is already at level " +
                              std::to_string(GetSkillLevel(name)) + "; obtaining it keeps that level");
  }
  if (GetSkillLevel(name) <= 1 && !StoreLevel(name, 1)) return;
  SendPurchaseAnalytics(name);
  const SkillConfiguration* configuration = GetSkillConfig(name);
  // Level 1 is the last level only for a skill with a single level; one with more levels opens its
  // children later, through AfterLevelGain.
  if (!HasObtainedParentSkills(name) || !configuration || configuration->MaxLevel() != 1) return;
  for (SkillName child : configuration->UnlocksSkills)
    if (GetSkillLevel(child) == LOCKED_SKILL_LEVEL && HasObtainedParentSkills(child)) StoreLevel(child, 0);
}

bool SkillsService::UnlockSkillForTrying(SkillName name) {
  if (!IsKnown(name)) {
    engine::Debug::LogError("SkillsService: no skill " + SkillNameText(name) + " to lend");
    return false;
  }
  if (IsLent(name) || IsSkillPurchased(name)) {
    engine::Debug::LogWarning("SkillsService: " + SkillNameText(name) +
                              (IsLent(name) ? " is already lent" : " is already owned") + "; it is not lent");
    return false;
  }
  // The list and the mark are set before the event, so a handler that asks for the purchased count
  // does not get the lent skill in it. Children are not opened by a lending.
  _skillsToTry.push_back(name);
  StoreLevel(name, 1);
  StoreLending(name, 1);
  SkillLevelUp.Raise(name, 1);
  return true;
}

void SkillsService::RemoveSkillsForTrying() {
  // The list is emptied up front and the loop runs over the local one, so the skills no longer
  // count as lent while their levels are put back.
  const std::vector<SkillName> lent = std::move(_skillsToTry);
  _skillsToTry.clear();
  for (SkillName name : lent) {
    // Back to where the tree would have it without the lending: open (0) when it is the
    // initial skill, or when it has parents and every one of them is owned at its last level;
    // locked otherwise. (One maxed parent of several does not open it, and a lent initial
    // skill does not lock the tree.)
    bool hasParent = false;
    for (const SkillConfiguration& parent : _skillsConfiguration->SkillConfigurations())
      if (Lists(parent, name)) hasParent = true;
    // hasParent is needed because HasObtainedParentSkills is also true for a skill without
    // parents, which would otherwise open here.
    const bool open = name == InitialSkill() || (hasParent && HasObtainedParentSkills(name));
    StoreLevel(name, open ? 0 : LOCKED_SKILL_LEVEL);
    StoreLending(name, -1);
  }
}

// Raises the level by one and takes no coins itself. Buying a lent skill ends the lending, so a
// later take-back does not touch the bought level.
void SkillsService::PurchaseSkill(SkillName name) {
  int level = GetSkillLevel(name);
  if (IsLent(name)) {
    _skillsToTry.erase(std::find(_skillsToTry.begin(), _skillsToTry.end(), name));
    StoreLending(name, -1);
    level = 0;  // the lent level was never paid for
  }
  // At least 1, so a purchase always ends in an owned skill: -1 and 0 both give 1, and 1 gives 2.
  // A lent skill counts from 0 and also gives 1.
  const int next = std::max(level + 1, 1);
  if (!StoreLevel(name, next)) return;
  AfterLevelGain(name, next);
}

// Stores the level as given, apart from the lower limit: it is not held to the skill's maximum,
// opens no children and raises no event.
void SkillsService::SetSkillLevel(SkillName name, int level) {
  if (level < LOCKED_SKILL_LEVEL) {
    engine::Debug::LogWarning("SkillsService: level " + std::to_string(level) + " of " + SkillNameText(name) +
                              " is below the locked level; it is stored as locked");
    level = LOCKED_SKILL_LEVEL;
  }
  if (StoreLevel(name, level) && level > 0) SendPurchaseAnalytics(name);
}

// Takes one level off and stops at locked: 2 gives 1, 0 gives -1, and -1 stays.
void SkillsService::RemoveSkill(SkillName name) {
  StoreLevel(name, std::max(GetSkillLevel(name) - 1, LOCKED_SKILL_LEVEL));
}

// Writes the starting level under the given id with Set, replacing what was there.
void SkillsService::SetSkill(const ResourceId& id, SkillName name) {
  _skills->ResourceOperations().Set(id, name == InitialSkill() ? 0 : LOCKED_SKILL_LEVEL);
  _temporarySkills->ResourceOperations().TryInitialize(id, -1);
}

void SkillsService::LoadSkillsToTry() {
  _skillsToTry.clear();
  for (SkillName name : AllSkills())
    if (_temporarySkills->Amount(SkillId(name)) > 0) _skillsToTry.push_back(name);
}

// The current level is the index of the next price. With prices 100 and 250, levels -1 and 0 give
// 100, level 1 gives 250, and level 5 is held to the last entry, 250. It does not look at the
// maximum level.
std::optional<int> SkillsService::GetLevelUpPrice(SkillName name) const {
  const SkillLevelPrice* prices = _prices ? _prices->GetPrices(name) : nullptr;
  if (!prices || prices->LevelPrices.empty()) {
    // insert succeeds once per skill, so repeated queries log the missing price a single time.
    if (_missingPriceLogged.insert(name).second)
      engine::Debug::LogError("SkillsService: " + SkillNameText(name) + " has no price; it cannot be levelled up");
    return std::nullopt;
  }
  const int count = static_cast<int>(prices->LevelPrices.size());
  const int level = GetSkillLevel(name);
  const int index = level < 0 ? 0 : std::min(level, count - 1);
  return prices->LevelPrices[static_cast<std::size_t>(index)];
}

bool SkillsService::CanLevelUpForCoins(SkillName name) const {
  // The price comes last, so a missing one is logged only for a skill that could otherwise be
  // raised.
  return IsSkillUnlocked(name) && CanLevelUpSkill(name) && GetLevelUpPrice(name).has_value();
}

bool SkillsService::TryLevelUpSkillForCoins(SkillName name) {
  if (!_wallet) {
    engine::Debug::LogError("SkillsService: no wallet to pay the level-up of " + SkillNameText(name));
    return false;
  }
  if (!CanLevelUpForCoins(name)) return false;
  // The value exists because CanLevelUpForCoins has just tested for it.
  const int price = *GetLevelUpPrice(name);
  // Coins are taken before the level is stored; when the wallet refuses, nothing has changed yet.
  if (!_wallet->TrySpend(GameResourcesList::softCoins, price)) return false;
  const int level = GetSkillLevel(name) + 1;
  if (!StoreLevel(name, level)) {
    _wallet->Receive(GameResourcesList::softCoins, price);  // the level was refused: no sale
    return false;
  }
  // Reported only once the level is stored, so a refunded attempt leaves no cash movement. The
  // amount is negative because coins leave the wallet.
  Analytics::CashMovement(-price, "SkillPurchase", SkillNameText(name));
  AfterLevelGain(name, level);
  return true;
}

}  // namespace game
