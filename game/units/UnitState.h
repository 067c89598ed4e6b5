#pragma once
// The unit's UNITSTATE and the body constraints that go with it.
//
// - State(s): nothing when s is the current state; otherwise stores it and raises setState
//   once with it. The component listens to its own setState from its creation and applies:
//     in BlockAllStates          freeze position x and z, rotation x and z
//     else in BlockZStates       freeze position z, rotation x and z
//     otherwise                  freeze rotation x and z
//   (EVADE is in both lists; the all-blocking set wins.)
// - RB(): the rigid body on the object, found on first use.
// Starts in IDLE.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "game/units/UNITSTATE.h"

namespace game {

class UnitState : public engine::Component {
 public:
  UnitState();

  engine::Event<UNITSTATE> setState;
  std::vector<UNITSTATE> BlockZStates{UNITSTATE::ATTACK, UNITSTATE::HIT, UNITSTATE::KNOCKDOWN, UNITSTATE::EVADE,
                                      UNITSTATE::DEFEND};
  std::vector<UNITSTATE> BlockAllStates{UNITSTATE::DEATH,  UNITSTATE::STANDUP, UNITSTATE::GROUNDHIT,
                                        UNITSTATE::EVADE,  UNITSTATE::STUNN,   UNITSTATE::KNOCKDOWNGROUNDED};

  UNITSTATE State() const { return _currentState; }
  void State(UNITSTATE state);

  engine::Rigidbody* RB();
  void RB(engine::Rigidbody* body) { _rb = body; }

  void SetBlockState(UNITSTATE state);

 private:
  engine::Ref<engine::Rigidbody> _rb;
  UNITSTATE _currentState = UNITSTATE::IDLE;
};

}  // namespace game
