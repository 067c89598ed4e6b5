/*
 * Settles the consent step once, either from the stored answer or from the accept button, and
 * announces the outcome through an event.
 */
#include "game/services/GDPRpreloader.h"

#include "game/foundation/storage/BoolStorageData.h"

namespace game {

bool GDPRpreloader::GDPR() {
  BoolStorageData stored(GDPRKey, false, false);
  return stored.Value();
}

void GDPRpreloader::ShowGDPRalert() {
  if (_started) return;
  _started = true;
  acept.RegisterAction([this] { GDPRAcepted(); });
  if (GDPR()) {
    Give(ConsentOutcome::NotNeeded);
    return;
  }
  if (engine::GameObject* canvas = gdprCanvas.Get()) canvas->SetActive(true);
}

void GDPRpreloader::GDPRAcepted() {
  // A second press, or one after NotNeeded, neither saves nor raises again.
  if (_outcome != ConsentOutcome::Pending) return;
  BoolStorageData stored(GDPRKey, true, false);
  stored.Value(true);
  Give(ConsentOutcome::Accepted);
}

void GDPRpreloader::Give(ConsentOutcome outcome) {
  // Stored before the event, so a handler calling Outcome() sees the new value.
  _outcome = outcome;
  OutcomeGiven.Raise(outcome);
}

}  // namespace game
