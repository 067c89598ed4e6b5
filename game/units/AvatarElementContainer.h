#pragma once
// One switchable part of a model: its kind, its object and its mesh (whose "_Opacity" the
// web fades).

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/units/AvatarMeshElement.h"
#include "game/units/MeshRenderer.h"

namespace game {

struct AvatarElementContainer {
  AvatarMeshElement type = AvatarMeshElement::None;
  engine::Ref<engine::GameObject> element;
  engine::Ref<MeshRenderer> mesh;

  MeshRenderer* Mat() const { return mesh.Get(); }
};

}  // namespace game
