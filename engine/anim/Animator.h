#pragma once
// Plays an animator preset (AnimatorPreset.h) on its object: parameters, one clip at a time,
// event keys, root motion and named bones. The AnimatorModule advances every animator once
// per frame in the animation phase (after Update and the routines, before LateUpdate).
//
// Rules of one pass (dt = the frame's scaled time; clip time advances by dt x speed x the
// clip's rate):
// - First the transitions, in preset order; the first that holds is taken (one per pass) and
//   its trigger is cleared. A trigger nothing takes stays set until taken or reset.
// - A clip entered in a frame up to its pass (a transition in the pass; SetPreset or Play
//   from Update, a routine, an event handler) does not advance in that pass: its time runs
//   from the next frame, exactly as a Seconds() wait started in that frame does. Code that
//   runs after the pass (LateUpdate) or between frames counts toward the next frame.
// - Every event key crossed fires exactly once: keys in (previous time, new time]; a key at
//   0 fires when the clip starts (also at the start of each loop cycle); a looping clip fires
//   each cycle's keys, however many cycles one pass covers (at most 100 cycles of events per
//   pass). Keys of one pass fire in time order. Clip time within 1e-9 s of a key or of the
//   clip's end counts as reaching it, so rounding in summed frame times never delays a key.
// - A non-looping clip that reaches its length fires its last keys, then enters its "next"
//   state (the default state when none) with the time left over, which goes on in the same
//   pass; a "hold" clip stays on its last frame. At most 8 clips end in one pass.
// - A state change fires none of the old clip's remaining keys, also when an event handler
//   changes the state (or disables, deactivates or destroys the animator) in the middle of a
//   pass: the pass ends for this animator there.
// - Play(state, normalizedTime) is an explicit seek: it fires no keys, not even one at the
//   point it lands on; keys after that point fire as time passes them.
// - Time scale 0 (a frame with no scaled time): nothing advances, nothing fires, no
//   transition is taken. Advance(0) applies parameter changes at once when needed.
// - Deactivated or disabled: the animator keeps its state, parameters and time, fires
//   nothing, and resumes where it was.
// - Root motion: the clip's velocity x clip time passed, in the object's axes (rotation and
//   scale of its world pose), summed over the pass: deltaPosition(). With applyRootMotion the
//   animator also moves its own transform by it; otherwise the caller moves what it wants.
// Events go first to `animationEvent`, then to the handlers registered for that name.
// Parameters: setting an unknown name or a name of another type is ignored with one warning
// per name; with an empty preset (none set, or bad content) setters and getters do nothing
// quietly. SetTrigger/ResetTrigger on a bool parameter set it true/false, so a list of
// "trigger" names that mixes in bools resets them all.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventArgs.h"
#include "engine/anim/AnimatorPreset.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class AnimatorModule;

class Animator : public Component {
 public:
  using EventHandler = std::function<void(const AnimationEventArgs&)>;

  Animator();
  explicit Animator(std::shared_ptr<const AnimatorPreset> preset);

  // Puts a preset in place: parameters to their defaults (or, with keepParameters, the
  // bool/int/float values of the same name and type kept; triggers never), the default
  // state from its start. nullptr reads as the empty preset.
  void SetPreset(std::shared_ptr<const AnimatorPreset> preset, bool keepParameters = false);
  const AnimatorPreset& preset() const { return *_preset; }
  const std::shared_ptr<const AnimatorPreset>& presetPtr() const { return _preset; }

  // Parameters, by name (text, or an AnimatorParameterId constant made once, whose hash
  // per-frame callers then never make again).
  void SetTrigger(AnimatorParameterId name);
  void ResetTrigger(AnimatorParameterId name);
  void SetBool(AnimatorParameterId name, bool value);
  void SetInteger(AnimatorParameterId name, int value);
  void SetFloat(AnimatorParameterId name, float value);
  bool GetBool(AnimatorParameterId name) const;  // also reads whether a trigger is set
  int GetInteger(AnimatorParameterId name) const;
  float GetFloat(AnimatorParameterId name) const;
  bool HasParameter(std::string_view name) const { return _preset->FindParameter(name) >= 0; }
  bool HasParameter(std::string_view name, AnimatorParameterType type) const;

  // Playback speed multiplier, >= 0 (a negative value reads as 0).
  float speed() const { return _speed; }
  void setSpeed(float value) { _speed = value > 0.0f ? value : 0.0f; }
  // Moves this object's transform by the root motion of each pass.
  bool applyRootMotion = false;

  // Seeks: enters `state` at normalizedTime x its length (a loop may pass 1: whole cycles
  // count; negative reads 0). Fires no events. False (and a warning) for an unknown state.
  bool Play(std::string_view state, float normalizedTime = 0.0f);
  // Runs one pass now with `seconds` of play, ignoring the frame rule above (0 takes a
  // pending transition at once and fires the new clip's keys at 0). Only while active and
  // enabled, and never from inside this animator's own pass.
  void Advance(float seconds);

  // The clip playing ("" with an empty preset).
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return _state >= 0 && currentStateName() == state; }
  // Clip time / length; a loop counts its whole cycles (1.5 = half-way through the second).
  float normalizedTime() const;
  // Clip time within the current cycle, seconds.
  float currentClipTime() const { return static_cast<float>(_time); }
  // Seconds one play of the current clip takes at speed 1 (its transition's duration, else
  // length / its speed; infinity when its speed is 0).
  float currentLength() const;

  // Root motion of the last pass, world metres (zero when the pass did not run).
  Vector3 deltaPosition() const;

  // The transform of a named bone of the preset; nullptr (and one warning) when the preset
  // has no such bone or its path does not lead to an object.
  Transform* GetBoneTransform(std::string_view name);

  // Every event key, in firing order.
  Event<const AnimationEventArgs&> animationEvent;
  // Handlers for one event name; the same handler may be registered more than once and is
  // then called once per registration. `owner` (an alive flag) drops it once destroyed.
  EventToken RegisterEvent(const std::string& name, EventHandler handler, AliveFlag owner = nullptr);
  template <class T, class R, class... P>
  EventToken RegisterEvent(const std::string& name, T* obj, R (T::*method)(P...), AliveFlag owner = nullptr) {
    return Handlers(name).Add(obj, method, std::move(owner));
  }
  // Removes one registration (the token, or the last one of obj->method); false if none.
  bool UnregisterEvent(const std::string& name, EventToken token);
  template <class T, class R, class... P>
  bool UnregisterEvent(const std::string& name, T* obj, R (T::*method)(P...)) {
    auto it = _handlers.find(name);
    return it != _handlers.end() && it->second->Remove(obj, method);
  }
  // Number of live registrations for a name.
  std::size_t EventHandlerCount(std::string_view name) const;
  // Delivers an event as a key would (tests, and clips that call code directly).
  void FireEvent(const std::string& name);
  void FireEvent(const AnimationEventArgs& args);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimatorModule;
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  using HandlerEvent = Event<const AnimationEventArgs&>;

  void ResetValues(const std::vector<Value>* keepFrom, const AnimatorPreset* keepPreset);
  // Index of a parameter usable with `type` (Trigger also accepts Bool), or -1 with a warning.
  int Param(AnimatorParameterId name, AnimatorParameterType type, const char* use) const;
  void Warn(const std::string& key, const std::string& text) const;
  // Sets a bool or trigger value, keeping the count of triggers set.
  void SetFlag(int index, bool value);

  // The module's pass; `respectFrame` applies the frame-entry rule.
  void RunPass(double seconds, bool respectFrame);
  int FindTransition() const;
  bool ConditionHolds(const AnimatorCondition& c) const;
  void Enter(int state, double duration, bool fresh);
  // Advances the current clip by `seconds` of animator time; false when a handler ended the pass.
  bool AdvanceClip(double seconds, std::uint64_t generation);
  // Fires the keys in [from, to] (from excluded unless `closed`), moving the clip time and
  // root motion along; false when the pass was ended by a handler.
  bool FireKeys(const AnimatorState& s, double from, double to, bool closed, std::uint64_t generation);
  bool Interrupted(std::uint64_t generation) const;
  void Deliver(const AnimationEventArgs& args);
  HandlerEvent& Handlers(const std::string& name);
  // The module's pass count now (0 without a module): root motion made in an older pass
  // reads zero, so a pass need not clear every animator's first.
  std::uint64_t PassStamp() const;
  void ClearDelta() { SetDelta(Vector3::zero()); }
  void SetDelta(const Vector3& motion) {
    _deltaPosition = motion;
    _deltaPass = PassStamp();
  }

  std::shared_ptr<const AnimatorPreset> _preset;
  std::vector<Value> _values;
  int _triggersSet = 0;  // trigger parameters now set: none set, no transition with a trigger can hold
  int _state = -1;
  double _time = 0.0;      // clip seconds within the current cycle
  long long _cycles = 0;   // whole loops played of the current clip
  double _rate = 1.0;      // clip seconds per second at speed 1
  double _duration = 0.0;  // the entering transition's duration (0: none)
  bool _fresh = false;     // keys at 0 of the current clip not fired yet
  long long _enteredFrame = -1;
  std::uint64_t _generation = 0;  // bumped by every state change
  bool _inPass = false;
  float _speed = 1.0f;
  Vector3 _localMotion;  // root motion of the pass so far, local axes
  Vector3 _deltaPosition;
  std::uint64_t _deltaPass = 0;  // PassStamp() when _deltaPosition was made
  std::vector<Ref<GameObject>> _boneObjects;
  AnimatorModule* _module = nullptr;       // the module this animator joined
  std::vector<Component*> _ikReceivers;    // the object's components with an IK hook
  std::uint64_t _ikVersion = ~std::uint64_t{0};  // the object's componentsVersion they were listed at
  std::map<std::string, std::unique_ptr<HandlerEvent>, std::less<>> _handlers;
  mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
