#pragma once
// One flag per platform (desktop, iOS, Android). The game runs as the Android build, so
// Value reads `android`; setting Value writes `android` and `desktop`, never `ios`.
//
// JSON form: {"ios":bool,"android":bool,"desktop":bool} in that order. Reading takes the
// three keys in the same order; an absent (or null) key reads false, and a null node (an
// absent member of a larger record) turns every flag off. A node that is not an
// object, or a key that holds anything but a boolean, logs the warning
// "Json data is damaged : {0}" with the node's text and stops: the flags read before it
// keep their new values.

#include <string>

#include "engine/json/Json.h"

namespace game {

struct PlatformBool {
  bool desktop = false;
  bool ios = false;
  bool android = false;

  bool Value() const { return android; }
  void SetValue(bool value) {
    android = value;
    desktop = value;
  }

  engine::Json GetJson() const;
  // True when the whole node was read.
  bool SetJson(const engine::Json& node);
  std::string GetJsonData() const { return GetJson().dump(); }
  bool SetJsonData(const std::string& text);

  bool operator==(const PlatformBool&) const = default;
};

}  // namespace game
