/*
 * Links a store to the encrypted preferences. The constructor listens for new identifiers, and
 * each one passes through AddType, which loads or writes its value and then leaves a watch that
 * saves later changes. The listener and all the watches sit in one disposable, so a single Dispose
 * ends them together.
 */
#include "game/meta/ResourcesSaver.h"

#include "engine/prefs/EncryptedPrefs.h"
#include "engine/reactive/ObserveEveryValueChanged.h"

namespace game {

ResourcesSaver::ResourcesSaver(std::string prefix, IResourceStorage<int>& storage, IResourceOperations<int>& operations,
                               std::vector<ResourceId> notSavedValues)
    : _storage(&storage),
      _operations(&operations),
      _notSavedValues(std::move(notSavedValues)),
      _prefix(std::move(prefix)) {
  // The handler captures this, so the subscription must not outlive the saver; the destructor's
  // Dispose sees to that.
  _disposables.Add(_storage->ResourceTypes().ObserveAdd(
      [this](const engine::CollectionAddEvent<ResourceId>& added) { AddType(added.value); }));
}

ResourcesSaver::~ResourcesSaver() { Dispose(); }

void ResourcesSaver::Dispose() { _disposables.Dispose(); }

bool ResourcesSaver::IsNotSaved(const std::string& saveKey) const {
  for (const auto& id : _notSavedValues)
    if (id.Id == saveKey) return true;
  return false;
}

void ResourcesSaver::AddType(const ResourceId& id) {
  if (_disposables.IsDisposed()) return;
  // With prefix "_STATS_V1", "rank" becomes "rank_STATS_V1", the form in which the exclusion list
  // is compared.
  const std::string saveKey = id.Id + _prefix;
  if (IsNotSaved(saveKey)) return;

  auto amount = _storage->GetResourceAmount(id);
  if (engine::EncryptedPrefs::HasKey(saveKey)) {
    // An unreadable saved value reads as the registered one, so it changes nothing and is
    // not overwritten until the value really changes.
    const int stored = engine::EncryptedPrefs::GetInt(saveKey, amount->Value());
    _operations->Set(id, stored);
  } else {
    engine::EncryptedPrefs::SetInt(saveKey, amount->Value());
  }

  // The watch starts after the load, so its first look sees the stored value and not the one given
  // at registration.
  _disposables.Add(engine::ObserveEveryValueChanged(*amount, [amount] { return amount->Value(); },
                                                    [saveKey](const int& value) { engine::EncryptedPrefs::SetInt(saveKey, value); }));
}

}  // namespace game
