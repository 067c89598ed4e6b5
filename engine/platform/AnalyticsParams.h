#pragma once
// The parameters of one analytics event: names in the order they were added, each with a
// value that keeps its type on the way to the main analytics SDK (32-bit int, 64-bit int,
// bool, text, or nothing for a missing value).
//
// Rules:
// - Names are unique: Set on a name already there replaces its value in place (the order
//   stays); Add only adds a name that is not there yet and reports whether it did.
// - Text(value) is the value as the text-only channels carry it: "True"/"False", decimal
//   digits for integers, the text itself, "" for a missing value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::monostate, int, std::int64_t, bool, std::string>;

// The text form of a value (see the rules above).
std::string AnalyticsValueText(const AnalyticsValue& value);

class AnalyticsParams {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParams() = default;
  AnalyticsParams(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
  }

  // Replaces the value of `name`, or appends it.
  void Set(const std::string& name, AnalyticsValue value);
  void Set(const std::string& name, const char* text) { Set(name, AnalyticsValue(std::string(text))); }
  // Appends `name` unless it is there; true when it was added.
  bool Add(const std::string& name, AnalyticsValue value);

  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  // The value of `name`; null when absent.
  const AnalyticsValue* Find(const std::string& name) const;
  // The names in order.
  std::vector<std::string> Names() const;
  // (name, text form) pairs in order.
  std::vector<std::pair<std::string, std::string>> TextPairs() const;

  std::size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  const std::vector<Entry>& Entries() const { return _entries; }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

  bool operator==(const AnalyticsParams& other) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace engine
