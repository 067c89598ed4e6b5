#pragma once
// The content files the game cannot start without, relative to the content root: the
// configuration fields' files (<config>/<field name>.json, or the field's own file) and the
// fixed files loaded at start. Files loaded by name
// later (unit templates and presets, skill models, animator presets) are not listed: a
// missing one is logged where it is loaded and that unit or skill keeps its defaults.

#include <string>
#include <vector>

namespace game {

std::vector<std::string> RequiredContentFiles();

}  // namespace game
