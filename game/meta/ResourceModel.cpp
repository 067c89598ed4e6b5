/*
 * Ties the JSON keys "resource" and "amount" to their fields, in one table built on first use.
 */
#include "game/meta/ResourceModel.h"

namespace game {

const engine::FieldTable<ResourceModel>& ResourceModel::JsonFields() {
  static const auto table =
      engine::FieldTable<ResourceModel>().Field("resource", &ResourceModel::resource).Field("amount", &ResourceModel::amount);
  return table;
}

}  // namespace game
