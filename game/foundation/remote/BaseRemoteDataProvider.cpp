/*
 * Pairs remote keys with settings objects and hands the platform's values to them. The constructor
 * fills _configurations from the given settings, and both GetRemoteData and RemoteDataLoaded walk
 * that list, so its order is the order of output and of parsing. The objects are held by plain
 * pointer, so they must outlive this provider, as must the platform.
 */
#include "game/foundation/remote/BaseRemoteDataProvider.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/json/RedactSecrets.h"

namespace game {

BaseRemoteDataProvider::BaseRemoteDataProvider(std::string namePrefix, const FieldNameConverter& nameConverter,
                                               ConfigList settings, engine::RemoteConfig& platform)
    : _namePrefix(std::move(namePrefix)),
      _nameConverter(nameConverter),
      _settings(std::move(settings)),
      _platform(&platform) {
  for (const ConfigEntry& entry : _settings) {
    std::string key = _nameConverter.Name(entry.type);
    if (!entry.object || !entry.tunable) continue;
    bool present = false;
    // The list is searched linearly, which keeps insertion order. Objects of unmapped types share
    // the key "none", so only the first tunable one among them is kept.
    for (const auto& config : _configurations) present = present || config.first == key;
    if (present) continue;
    engine::Debug::Log("Try add to remote config key: " + key);
    _configurations.emplace_back(key, entry.tunable);
  }
  engine::Debug::Log("Remote data provider configurations:");
  for (const auto& [key, settings] : _configurations) {
    engine::Debug::Log(key + " " + engine::RedactSecretsInText(settings->GetSettings()));
  }
}

std::vector<std::pair<std::string, std::string>> BaseRemoteDataProvider::GetRemoteData() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [key, settings] : _configurations) out.emplace_back(key, settings->GetSettings());
  return out;
}

std::string BaseRemoteDataProvider::ToString() const {
  std::string text = "Key\t\tValue\n";
  for (const std::string& key : _platform->Keys()) {
    text += key + "\t\t" + engine::RedactSecretsInText(_platform->GetValue(key)) + "\n";
  }
  return text;
}

void BaseRemoteDataProvider::RemoteDataLoaded() {
  engine::Debug::Log(ToString());
  engine::Debug::Log("Parsing remote data");
  for (const auto& [key, settings] : _configurations) {
    // The try sits inside the loop so that a value that fails to parse costs only its own key; the
    // second handler takes exceptions not derived from std::exception.
    try {
      if (!_platform->HasKey(key)) continue;
      settings->ParseData(_platform->GetValue(key));
    } catch (const std::exception& e) {
      engine::Debug::LogError("Remote value of " + key + " was not applied: " + e.what());
    } catch (...) {
      engine::Debug::LogError("Remote value of " + key + " was not applied");
    }
  }
  engine::Debug::Log("Remote data parsed");
}

}  // namespace game
