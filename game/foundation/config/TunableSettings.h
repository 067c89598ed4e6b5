#pragma once
// The usual base of settings classes: the generic field mapping of AbstractTunableSettings over
// the class's own field table, with no code of its own.
//
//   struct Settings : TunableSettings<Settings> {
//     float runDelay = 2;
//     static const engine::FieldTable<Settings>& JsonFields();  // "runDelay" -> &Settings::runDelay
//   };
//
// T must be copyable (applying reads into a scratch copy).

#include "engine/json/Json.h"
#include "game/foundation/config/AbstractTunableSettings.h"

namespace game {

template <class T>
class TunableSettings : public AbstractTunableSettings {
 public:
  engine::Json Node() const override { return GetSettingsNode(static_cast<const T&>(*this)); }
  bool Node(const engine::Json& node) override { return SetSettingsNode(static_cast<T&>(*this), node); }
  using AbstractTunableSettings::ParseData;
};

}  // namespace game
