/*
 * Keeps an event's parameters in a vector searched by name from the front, and turns typed values
 * into text for the channels that carry only text.
 */
#include "engine/platform/AnalyticsParams.h"

namespace engine {

std::string AnalyticsValueText(const AnalyticsValue& value) {
  // Each alternative has its own overload; without the one for bool, a bool would be promoted to
  // int and read "1" instead of "True".
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

void AnalyticsParams::Set(const std::string& name, AnalyticsValue value) {
  for (auto& e : _entries)
    if (e.first == name) {
      e.second = std::move(value);
      return;
    }
  _entries.emplace_back(name, std::move(value));
}

bool AnalyticsParams::Add(const std::string& name, AnalyticsValue value) {
  // A refused name leaves the value already stored untouched.
  if (Has(name)) return false;
  _entries.emplace_back(name, std::move(value));
  return true;
}

// The pointer leads into the vector, so a later Set or Add that appends an entry can leave it
// dangling.
const AnalyticsValue* AnalyticsParams::Find(const std::string& name) const {
  for (const auto& e : _entries)
    if (e.first == name) return &e.second;
  return nullptr;
}

std::vector<std::string> AnalyticsParams::Names() const {
  std::vector<std::string> out;
  out.reserve(_entries.size());
  for (const auto& e : _entries) out.push_back(e.first);
  return out;
}

std::vector<std::pair<std::string, std::string>> AnalyticsParams::TextPairs() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(_entries.size());
  for (const auto& e : _entries) out.emplace_back(e.first, AnalyticsValueText(e.second));
  return out;
}

}  // namespace engine
