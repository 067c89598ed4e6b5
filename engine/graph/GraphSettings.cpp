/*
 * Looks up single settings of a node and remembers each name asked for. Variable and Enum both go
 * through Member, which fills _read; ReportUnused compares the settings present with that list, so
 * it has to run after the node has read its own.
 */
#include "engine/graph/GraphSettings.h"

#include <algorithm>

namespace engine {

const Json* GraphSettings::Member(const std::string& setting) {
  // Noted before the lookup, so a setting with a wrong value gets its own error and is not also
  // reported as unused.
  _read.push_back(setting);
  if (!_settings || !_settings->is_object()) return nullptr;
  auto it = _settings->find(setting);
  return it == _settings->end() || it->is_null() ? nullptr : &*it;
}

const std::string* GraphSettings::VariableName(const std::string& setting) {
  const Json* value = Member(setting);
  if (!value) return nullptr;
  if (!value->is_string()) {
    _error("setting \"" + setting + "\" names a variable of the graph");
    return nullptr;
  }
  // The returned pointer refers to this member and its text is replaced by the next call.
  _nameText = value->get<std::string>();
  return &_nameText;
}

void GraphSettings::Enum(const std::string& setting, const std::vector<std::string>& names, int& out) {
  const Json* value = Member(setting);
  if (!value) return;
  if (value->is_string()) {
    auto it = std::find(names.begin(), names.end(), value->get<std::string>());
    if (it != names.end()) {
      out = static_cast<int>(it - names.begin());
      return;
    }
  }
  // Reached for an unknown name and for a value that is not a string; out keeps the value it had.
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  _error("setting \"" + setting + "\" is one of " + list);
}

void GraphSettings::ReportUnused() {
  if (!_settings) return;
  if (!_settings->is_object()) return _error("\"settings\" is an object");
  for (auto it = _settings->begin(); it != _settings->end(); ++it)
    if (std::find(_read.begin(), _read.end(), it.key()) == _read.end())
      _error("setting \"" + it.key() + "\" is not a setting of this kind of node");
}

}  // namespace engine
