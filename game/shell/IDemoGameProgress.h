#pragma once
// Whether the demo counts as complete (the game scene loads) or not (the demo runs).

namespace game {

class IDemoGameProgress {
 public:
  virtual ~IDemoGameProgress() = default;
  virtual bool IsComplete() const = 0;
  virtual void SetIsComplete(bool value) = 0;
};

}  // namespace game
