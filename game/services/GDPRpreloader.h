#pragma once
// The consent step of the preloader scene. Least form, without the country look-up: when the
// player has accepted before (the plain bool "GDPR"), the outcome is NotNeeded at once;
// otherwise the consent canvas (`gdprCanvas`) is shown and the outcome is Accepted when the
// player presses `acept` (GDPRAcepted, which saves "GDPR"). With the country unknown the
// consent is always asked, so no player gets through without it. The step loads no scene:
// the game flow waits for its outcome (OutcomeGiven).

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/screens/ButtonAndAction.h"
#include "game/services/ConsentOutcome.h"

namespace game {

class GDPRpreloader : public engine::Component {
 public:
  static constexpr const char* GDPRKey = "GDPR";

  GDPRpreloader() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::GameObject> gdprCanvas;
  ButtonAndAction acept;  // the canvas's accept button
  engine::Event<ConsentOutcome> OutcomeGiven;

  // Starts the step (the scene calls it when it opens: Start).
  void ShowGDPRalert();
  // The accept button.
  void GDPRAcepted();
  ConsentOutcome Outcome() const { return _outcome; }

  // Whether the player has accepted in an earlier run.
  static bool GDPR();

  void Start() override { ShowGDPRalert(); }

 private:
  void Give(ConsentOutcome outcome);

  ConsentOutcome _outcome = ConsentOutcome::Pending;
  bool _started = false;
};

}  // namespace game
