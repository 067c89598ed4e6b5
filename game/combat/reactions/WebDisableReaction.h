#pragma once
// A unit wrapped in web and held helpless for a while.
// - Before the start every reaction is interrupted. Then, on the unit, with the idle time
//   I = max(0, disableDuration - the stun's clip length - the exit's clip length):
//   STUNN, movement stopped; the web goes on (a running fade stops, every active skill is
//   interrupted, STUNN, "_Opacity" 1, the avatar element shown); the stun fires (when
//   named) and plays out; for I > 0 the idle loop fires and plays I; the exit fires (its
//   clip length F) while the web fades over F; then it completes.
// - The fade: for F > 0 a lerp on the ads holder (a persistent object; the unit's own
//   routines when there is none) sets "_Opacity" to 1 - t and at its end hides the element
//   and completes; for F 0 or less the web goes at once and it completes.
// - End: the animator hears "WebDisableComplete", the element is hidden, IDLE (a dead unit
//   keeps DEATH). Completing a second time (the fade's end and the routine's last step) does
//   nothing more.
// - Interruption: the same steps, then the web goes at once, which completes the reaction:
//   it ends with status Success, in IDLE.
// - Stopping its routine also stops the fade; a destroyed reaction leaves no fade behind.
// Unnamed triggers play nothing and last 0.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/WebDisableReactionData.h"

namespace game {

class WebDisableReaction : public UnitReaction<WebDisableReactionData> {
 public:
  explicit WebDisableReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::WebDisable) {}
  ~WebDisableReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;
  // The "_Opacity" of the web element's material (0 without one).
  float WebOpacity() const;

 protected:
  void StopRoutine() override;
  void PreStart() override;
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  static engine::Routine Disable(WebDisableReaction* self, UnitReactionDataPtr record);
  float Length(const AnimatorTriggerInfo& info) const;
  float Fire(const AnimatorTriggerInfo& info);
  void AddWeb();
  void RemoveWeb(float duration);
  void SetOpacity(float opacity);
  void ShowElement(bool show);
  void StopFade();
  void Release();
  void CompleteIfRunning();

  engine::Ref<engine::Component> _fadeHost;
  engine::RoutineHandle _webHideRoutine;
};

}  // namespace game
