#pragma once
// A value per platform. Value() is the phone build's value (`android`) on every build, since
// the content is tuned for it.
// Content: {"android": 1.5, "ios": 1.5, "desktop": 1}.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

template <class T>
struct PlatformType {
  T android{};
  T ios{};
  T desktop{};

  const T& Value() const { return android; }

  static const engine::FieldTable<PlatformType>& JsonFields() {
    static const auto table = engine::FieldTable<PlatformType>()
                                  .Field("android", &PlatformType::android)
                                  .Field("ios", &PlatformType::ios)
                                  .Field("desktop", &PlatformType::desktop);
    return table;
  }
};

using PlatformFloat = PlatformType<float>;
using PlatformString = PlatformType<std::string>;

}  // namespace game
