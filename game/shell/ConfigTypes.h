#pragma once
// The ids of the two configuration lists the start-up binds: every settings field of the
// configuration (All) and the remote-configurable ones (Remote).

namespace game {

enum class ConfigTypes {
  All = 0,
  Remote = 1,
};

}  // namespace game
