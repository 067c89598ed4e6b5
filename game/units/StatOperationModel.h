#pragma once
// One change of a named stat, as skills and passive effects carry it in content:
// {"name": "critChance", "operation": 0, "value": 0.1}.
// DoOperation(inner): Plus gives value + inner, Minus inner - value, Multiplie value * inner;
// any other operation leaves inner unchanged.

#include <string>

#include "engine/json/FieldTable.h"
#include "game/units/StatOperation.h"

namespace game {

struct StatOperationModel {
  std::string name;
  StatOperation operation = StatOperation::Plus;
  float value = 0;

  float DoOperation(float inner) const;

  static const engine::FieldTable<StatOperationModel>& JsonFields();
};

}  // namespace game
