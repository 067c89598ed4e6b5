#pragma once
// A named integer store: identifiers mapped to observable amounts, with optional limits and
// an optional ban on negative values. Every value lives under its save key, the identifier
// followed by the store's prefix with nothing between ("softCoins" + "_GLOBAL_V1" ->
// softCoins_GLOBAL_V1).
//
// Rules:
// - TryInitialize(id, amount): an identifier already registered keeps its value; otherwise
//   the amount is stored as it is (no limit, no sign check) and the identifier is added to
//   ResourceTypes, whose subscribers (the saver, which loads a saved value) run before
//   TryInitialize returns.
// - Receive(id, amount): a negative amount in a store that refuses negatives logs
//   "Trying to receive negative amount" and changes nothing. An unregistered identifier is
//   registered first (with 0, so a saved value is loaded), then the amount is added like
//   for any other: with a limit, the sum is clamped into [0, limit]; without one it has no
//   lower bound. The sum saturates at the int range instead of wrapping.
// - Set(id, value): a negative value in a store that refuses negatives logs "Trying to set
//   negative value" and changes nothing. Otherwise the identifier is registered when needed
//   (loading a saved value, which this Set then overwrites) and the value, clamped into
//   [0, limit] when there is a limit (0 is the floor even where negatives are allowed), is
//   stored.
// - SetLimit(id, value): a negative value where negatives are refused logs "Trying to set
//   negative value for limit". A limit that has a value is changed in place (its observers
//   are told); otherwise a new limit replaces the empty entry, so a holder of the empty one
//   does not see it. The amount is not clamped until the next Receive or Set.
// - TrySpend(id, amount): a negative amount where negatives are refused logs "Trying to
//   spend negative amount" and answers false; an unregistered identifier answers false
//   silently; enough -> subtracted, true; too little -> unchanged, false.
// - Spend(id, amount): a negative amount logs "Trying to spend negative amount" and changes
//   nothing, in every store; an unregistered identifier is ignored; otherwise the value drops
//   by at most what it holds, never below 0.
// - GetResourceAmount of an unregistered identifier logs the error "Try getting amount of
//   unregistered resource {0}" (the save key) and returns a new value 0 that belongs to
//   nobody. GetResourceLimit creates an empty limit on first use.
// - Clamping into [0, limit] takes 0 first, then the limit: a negative limit wins.
// - Observers are told only when a value really changes, synchronously, during the write.
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/reactive/ReactiveCollection.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/meta/IResourceOperations.h"
#include "game/meta/IResourceStorage.h"

namespace game {

class IntResourceStorage : public IResourceStorage<int>, public IResourceOperations<int> {
 public:
  IntResourceStorage(std::string currentStoragePrefix, bool canStoreNegativeValues);
  IntResourceStorage(const IntResourceStorage&) = delete;
  IntResourceStorage& operator=(const IntResourceStorage&) = delete;

  const engine::ReactiveCollection<ResourceId>& ResourceTypes() const override { return _resourceIds; }
  std::shared_ptr<const engine::ReadOnlyReactiveProperty<int>> GetResourceAmount(const ResourceId& id) override;
  std::shared_ptr<const engine::ReadOnlyReactiveProperty<std::optional<int>>> GetResourceLimit(
      const ResourceId& id) override;

  void TryInitialize(const ResourceId& id, int amount) override;
  void Receive(const ResourceId& id, int amount) override;
  void Set(const ResourceId& id, int amount) override;
  void SetLimit(const ResourceId& id, int amount) override;
  bool TrySpend(const ResourceId& id, int amount) override;
  void Spend(const ResourceId& id, int amount) override;

  // The identifier with the store's prefix: the key of its value and of its preference.
  // The id + this store's prefix; made once per id, so lookups on the hit path never build it.
  const std::string& SaveKey(const ResourceId& id) const {
    auto it = _saveKeys.find(id.Id);
    if (it == _saveKeys.end()) it = _saveKeys.emplace(id.Id, id.Id + _currentStoragePrefix).first;
    return it->second;
  }
  bool IsRegistered(const ResourceId& id) const { return _resourceAmounts.count(SaveKey(id)) != 0; }
  const std::string& Prefix() const { return _currentStoragePrefix; }
  bool CanStoreNegativeValues() const { return _canStoreNegativeValues; }

 private:
  // The stored value, or null for an unregistered identifier.
  engine::ReactiveProperty<int>* Amount(const ResourceId& id);
  // The limit's value, when there is a limit with a value.
  std::optional<int> Limit(const ResourceId& id) const;

  engine::ReactiveCollection<ResourceId> _resourceIds;
  std::unordered_map<std::string, std::shared_ptr<engine::ReactiveProperty<int>>> _resourceAmounts;
  std::unordered_map<std::string, std::shared_ptr<engine::ReactiveProperty<std::optional<int>>>> _resourceLimits;
  std::string _currentStoragePrefix;
  mutable std::map<std::string, std::string, std::less<>> _saveKeys;
  bool _canStoreNegativeValues;
};

}  // namespace game
