#pragma once
// A skin: the model template (with its unit animator), the variant to select (-1 keeps the
// template's), the icon the HUD shows and the label (a phrase key).

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct Skin {
  std::string skin;
  int skinIndex = -1;
  std::string icon;
  std::string label;

  static const engine::FieldTable<Skin>& JsonFields() {
    static const auto table = engine::FieldTable<Skin>()
                                  .Field("skin", &Skin::skin)
                                  .Field("skinIndex", &Skin::skinIndex)
                                  .Field("icon", &Skin::icon)
                                  .Field("label", &Skin::label);
    return table;
  }
};

}  // namespace game
