#pragma once
// Switchable parts of a model (the web overlay of the web reactions and skills).

namespace game {

enum class AvatarMeshElement {
  None = 0,
  Web = 1,
};

}  // namespace game
