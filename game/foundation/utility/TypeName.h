#pragma once
// The readable, namespace-qualified name of a C++ type ("game::Settings",
// "game::ConfigData::LevelRewardConfiguration") for log lines.

#include <string>
#include <typeinfo>

namespace game {

std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace game
