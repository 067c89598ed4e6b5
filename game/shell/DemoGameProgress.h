#pragma once
// The demo's progress: complete when the plain bool "DemoGamePlayed" is saved true (false
// when absent) or when the game is configured to count it complete. Nothing in the game
// sets it.

#include "game/shell/IDemoGameProgress.h"

namespace game {

class DemoGameProgress : public IDemoGameProgress {
 public:
  static constexpr const char* DEMO_GAME_KEY = "DemoGamePlayed";

  explicit DemoGameProgress(bool completeByDefault) : _completeByDefault(completeByDefault) {}

  bool IsComplete() const override;
  void SetIsComplete(bool value) override;

 private:
  bool _completeByDefault;
};

}  // namespace game
