#pragma once
// A settings object that writes its fields as a JSON object and takes new values from one.
// Remote configuration hands each settings object the JSON text stored under its key.
//
// - Node() is the object as JSON; Node(node) applies a JSON node.
// - ParseData(text) parses the text and applies it; GetSettings() is Node() as compact text.
// Applying is all or nothing: an error (text that is not JSON, a member of the wrong kind)
// logs the warning "Error while parse remote data in {0} {1}" (the full type name, what was
// wrong) and leaves the object exactly as it was; the call then returns false.

#include <string>

#include "engine/json/Json.h"

namespace game {

class ITunableSettings {
 public:
  virtual ~ITunableSettings() = default;

  virtual engine::Json Node() const = 0;
  // True when the node was applied.
  virtual bool Node(const engine::Json& node) = 0;
  // True when the text was applied.
  virtual bool ParseData(const std::string& data) = 0;
  virtual std::string GetSettings() const = 0;
};

}  // namespace game
