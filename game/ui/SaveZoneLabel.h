#pragma once
// The label that says the hero stands in a safe zone. Least form: the flag, shown by
// activating the label's object.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class SaveZoneLabel : public engine::Component {
 public:
  SaveZoneLabel() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  bool IsSafe() const { return _isSafe; }
  void SetIsSafe(bool value) {
    _isSafe = value;
    gameObject().SetActive(value);
  }

 private:
  bool _isSafe = false;
};

}  // namespace game
