#pragma once
// The unit's blob shadow (a flat mesh on its own object). Every frame, when a bone is set,
// a ray goes straight down from it, rayDist long, against GroundLayerMask: on a hit the mesh
// shows at the hit point raised by `offset`, scaled uniformly to
// BlobShadowSize + (bone height - hit height) / DistanceScale; without a hit the mesh hides.
// Its height is then kept at least `offset`.

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/units/MeshRenderer.h"

namespace game {

class SimpleBlobShadow : public engine::Component {
 public:
  SimpleBlobShadow() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::GameObject> FollowBone;  // the bone's object
  float BlobShadowSize = 1;
  float DistanceScale = 2;
  float offset = 0.1f;
  engine::LayerMask GroundLayerMask;
  float rayDist = 10;

  MeshRenderer* Shadow();
  void Start() override;
  void Update() override;

 private:
  engine::Ref<MeshRenderer> _shadow;
};

}  // namespace game
