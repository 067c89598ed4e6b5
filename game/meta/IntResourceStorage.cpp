/*
 * Keeps integer amounts and optional limits in two maps that share the same save keys. Writes
 * first check the sign, then find or register the amount, compute the new value and store it
 * through the reactive property, which informs observers. Receive and Set register an unknown
 * identifier through TryInitialize, while TrySpend and Spend leave it alone. Limits act only in
 * Receive and Set.
 */
#include "game/meta/IntResourceStorage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

namespace {
// Adds in 64 bits, where two ints cannot overflow, and then cuts to the int range: 2147483647 + 1
// stays 2147483647.
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
// Into [0, limit], the floor applied first (a negative limit wins).
int ClampToLimit(int value, int limit) {
  if (value < 0) return 0;
  if (value > limit) return limit;
  return value;
}
}  // namespace

IntResourceStorage::IntResourceStorage(std::string currentStoragePrefix, bool canStoreNegativeValues)
    : _currentStoragePrefix(std::move(currentStoragePrefix)), _canStoreNegativeValues(canStoreNegativeValues) {}

// The pointer is borrowed from the map, which shares ownership of the property; no method here
// removes an entry.
engine::ReactiveProperty<int>* IntResourceStorage::Amount(const ResourceId& id) {
  auto it = _resourceAmounts.find(SaveKey(id));
  return it == _resourceAmounts.end() ? nullptr : it->second.get();
}

std::optional<int> IntResourceStorage::Limit(const ResourceId& id) const {
  auto it = _resourceLimits.find(SaveKey(id));
  // A missing entry and one that GetResourceLimit created empty both come out as no limit.
  if (it == _resourceLimits.end()) return std::nullopt;
  return it->second->Value();
}

std::shared_ptr<const engine::ReadOnlyReactiveProperty<int>> IntResourceStorage::GetResourceAmount(
    const ResourceId& id) {
  const std::string& key = SaveKey(id);
  auto it = _resourceAmounts.find(key);
  if (it != _resourceAmounts.end()) return it->second;
  engine::Debug::LogError(engine::Format("Try getting amount of unregistered resource {0}", key));
  // The placeholder is not put in the map, so a caller that holds it will not see the identifier
  // being registered later.
  return std::make_shared<engine::ReactiveProperty<int>>(0);
}

std::shared_ptr<const engine::ReadOnlyReactiveProperty<std::optional<int>>> IntResourceStorage::GetResourceLimit(
    const ResourceId& id) {
  auto& entry = _resourceLimits[SaveKey(id)];
  if (!entry) entry = std::make_shared<engine::ReactiveProperty<std::optional<int>>>(std::nullopt);
  return entry;
}

void IntResourceStorage::TryInitialize(const ResourceId& id, int amount) {
  const std::string key = SaveKey(id);
  if (_resourceAmounts.count(key)) return;
  _resourceAmounts.emplace(key, std::make_shared<engine::ReactiveProperty<int>>(amount));
  // The amount is in the map before this notification, so a subscriber can already read or write
  // it.
  _resourceIds.Add(id);  // the saver loads the saved value here
}

void IntResourceStorage::Receive(const ResourceId& id, int amount) {
  if (amount < 0 && !_canStoreNegativeValues) {
    engine::Debug::LogError("Trying to receive negative amount");
    return;
  }
  // Registering may change the value through a subscriber, hence the fresh lookup below. If one
  // loads 40, receiving 5 gives 45, not 5.
  if (!Amount(id)) TryInitialize(id, 0);
  auto* value = Amount(id);
  if (!value) return;  // an override of TryInitialize that did not register it
  int next = SaturatingAdd(value->Value(), amount);
  if (auto limit = Limit(id)) next = ClampToLimit(next, *limit);
  value->SetValue(next);
}

void IntResourceStorage::Set(const ResourceId& id, int amount) {
  if (amount < 0 && !_canStoreNegativeValues) {
    engine::Debug::LogError("Trying to set negative value");
    return;
  }
  // A new identifier is first stored with the raw amount and clamped afterwards: Set 12 under a
  // limit of 10 registers 12, then stores 10.
  TryInitialize(id, amount);
  auto* value = Amount(id);
  if (!value) return;
  if (auto limit = Limit(id)) amount = ClampToLimit(amount, *limit);
  value->SetValue(amount);
}

void IntResourceStorage::SetLimit(const ResourceId& id, int amount) {
  if (amount < 0 && !_canStoreNegativeValues) {
    engine::Debug::LogError("Trying to set negative value for limit");
    return;
  }
  auto& entry = _resourceLimits[SaveKey(id)];
  // Only a limit with a value keeps its property object; in the other case the map entry gets a
  // new one.
  if (entry && entry->Value().has_value()) {
    entry->SetValue(amount);
    return;
  }
  entry = std::make_shared<engine::ReactiveProperty<std::optional<int>>>(amount);
}

bool IntResourceStorage::TrySpend(const ResourceId& id, int amount) {
  if (amount < 0 && !_canStoreNegativeValues) {
    engine::Debug::LogError("Trying to spend negative amount");
    return false;
  }
  auto* value = Amount(id);
  if (!value) return false;
  if (value->Value() < amount) return false;
  // Negating the smallest int would overflow, so the largest int stands in for it. Where negatives
  // are allowed, a negative amount adds: 5 with a spend of -3 becomes 8.
  value->SetValue(SaturatingAdd(value->Value(), amount == std::numeric_limits<int>::min()
                                                    ? std::numeric_limits<int>::max()
                                                    : -amount));
  return true;
}

void IntResourceStorage::Spend(const ResourceId& id, int amount) {
  if (amount < 0) {
    engine::Debug::LogError("Trying to spend negative amount");
    return;
  }
  auto* value = Amount(id);
  if (!value) return;
  const int current = value->Value();
  // Takes what is there instead of refusing: holding 5, a spend of 8 leaves 0, where TrySpend
  // would change nothing.
  value->SetValue(current - std::min(current, amount));
}

}  // namespace game
