/*
 * Finds and replaces configs in one list by linear scan.
 */
#include "game/foundation/config/SaveLoadConfigService.h"

namespace game {

void* SaveLoadConfigService::Find(const std::type_info& type, const std::string* name) const {
  for (const ConfigEntry& e : _configs) {
    if (e.Holds(type) && (!name || e.name == *name)) return e.object;
  }
  return nullptr;
}

void SaveLoadConfigService::Save(ConfigEntry entry) {
  for (auto it = _configs.begin(); it != _configs.end(); ++it) {
    if (it->object && it->type == entry.type && it->name == entry.name) {
      _configs.erase(it);
      break;
    }
  }
  // A replaced entry moves to the end, so a Find without a name may then return another entry that
  // holds the type.
  _configs.push_back(std::move(entry));
}

}  // namespace game
