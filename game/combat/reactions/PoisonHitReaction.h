#pragma once
// The tint of a poison hit, alongside whatever else the unit does (the state is untouched).
// - Start: over Duration seconds, t rising from 0 to 1: below t 0.5 the tint is white blended
//   toward Color by t, from there Color blended back toward white by t - 0.5; then the
//   reaction completes. The tint is the "_MainColor" of the selected skin's renderer
//   (nothing without a selected skin).
// - End, interruption and stopping its routine: the tint is white again.

#include "engine/math/Color.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/PoisonHitReactionData.h"

namespace game {

class PoisonHitReaction : public UnitReaction<PoisonHitReactionData> {
 public:
  static inline const std::string ColorProperty = "_MainColor";

  explicit PoisonHitReaction(AbstractUnit* unit);
  ~PoisonHitReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

  // The tint at progress t of a poison peaking at `color`.
  static engine::Color Tint(const engine::Color& color, float t);

 protected:
  void StopRoutine() override;
  void Start() override;
  void OnComplete() override { SetTint(engine::Color::white()); }
  void OnInterrupt() override { SetTint(engine::Color::white()); }

 private:
  void SetTint(const engine::Color& tint);
};

}  // namespace game
