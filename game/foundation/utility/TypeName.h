#pragma once
// The readable, namespace-qualified name of a C++ type ("game::Settings",
// "game::ConfigData::LevelRewardConfiguration") for log lines.

#include <string>
#include <typeinfo>

namespace game {

std::string FullTypeName(const std::type_info& type);
// The class's own name, without its namespaces ("game::ActiveAttackSkill" ->
// "ActiveAttackSkill"): how the run's summary and the logs name skills.
std::string ClassName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace game
