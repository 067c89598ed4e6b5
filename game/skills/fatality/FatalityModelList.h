#pragma once
// The fatalities a launcher or a picker chooses from, as content lists them: each entry the
// name of a model file of content/skills (the same model object wherever it is named) or an
// inline model. An entry that names no model, or a malformed one, is logged with its file
// and JSON path and left out; the rest of the list stays.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"

namespace game {

struct FatalityModelList {
  using Models = std::vector<std::shared_ptr<ActiveSkillModel>>;

  // Reads the member into `out` (absent or null keeps it); false only when it is not an array.
  static bool Read(const engine::Json& node, std::string_view member, Models& out, engine::JsonReader& reader);
};

}  // namespace game
