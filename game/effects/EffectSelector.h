#pragma once
// Names a pooled effect by its tag ("hitEffect"); its text form is the tag.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct EffectSelector {
  std::string tag;

  EffectSelector() = default;
  explicit EffectSelector(std::string t) : tag(std::move(t)) {}
  const std::string& ToString() const { return tag; }

  static const engine::FieldTable<EffectSelector>& JsonFields() {
    static const auto table = engine::FieldTable<EffectSelector>().Field("tag", &EffectSelector::tag);
    return table;
  }
};

}  // namespace game
