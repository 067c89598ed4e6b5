#pragma once
// The persistent manager of local notifications. Least form: Restart (rebuild the schedule)
// has no notifications to schedule yet, so it only counts its calls.

#include "game/foundation/utility/Singletone.h"

namespace game {

class NotificationManager : public Singletone<NotificationManager> {
 public:
  NotificationManager() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  void Restart() { ++_restarts; }
  int Restarts() const { return _restarts; }

 private:
  int _restarts = 0;
};

}  // namespace game
