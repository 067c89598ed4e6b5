/*
 * Applies one stat change to a given value and maps the change to JSON.
 */
#include "game/units/StatOperationModel.h"

namespace game {

float StatOperationModel::DoOperation(float inner) const {
  switch (operation) {
    case StatOperation::Plus: return value + inner;
    // The operand order matters: value 2 and inner 5 give 3, not -3.
    case StatOperation::Minus: return inner - value;
    case StatOperation::Multiplie: return value * inner;
  }
  // Reached only when operation holds a number that is none of the enumerators.
  return inner;
}

const engine::FieldTable<StatOperationModel>& StatOperationModel::JsonFields() {
  static const auto table = engine::FieldTable<StatOperationModel>()
                                .Field("name", &StatOperationModel::name)
                                .Field("operation", &StatOperationModel::operation)
                                .Field("value", &StatOperationModel::value);
  return table;
}

}  // namespace game
