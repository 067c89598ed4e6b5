/*
 * Plays one clip of a shared preset at a time on an object and turns elapsed time into event calls
 * and root motion. A pass goes through RunPass: it may take a transition, then AdvanceClip moves
 * the clip time, and FireKeys walks the keys in between and calls the handlers. Handlers may call
 * back into the animator, so a state change bumps _generation, and a pass compares its own copy
 * after each delivery to know whether it must stop. Parameter setters only store values; the next
 * pass reads them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr int kMaxCyclesWithEvents = 100;  // loop cycles of one pass that fire their keys
constexpr int kMaxClipEndsPerPass = 8;     // chained clip ends of one pass
// Clip time closer than this to a key or an end counts as reaching it, so sums of frame
// times that miss a key by rounding still fire it in the frame that reaches it.
constexpr double kTimeEpsilon = 1e-9;

// Clears a flag when the scope ends, whatever way it ends.
struct PassScope {
  explicit PassScope(bool& flag) : _flag(flag) { _flag = true; }
  ~PassScope() { _flag = false; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;
  bool& _flag;
};

}  // namespace

Animator::Animator() : Animator(nullptr) {}

// _preset starts as the empty preset and stays non-null from then on, which is why the rest of the
// code dereferences it without a check. The update flags are off because passes are driven from
// outside the component's own callbacks.
Animator::Animator(std::shared_ptr<const AnimatorPreset> preset) : _preset(AnimatorPreset::Empty()) {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
  SetPreset(std::move(preset));
}

void Animator::Awake() { AnimatorModule::Of(gameObject().engine()).Join(this); }

void Animator::OnDestroy() {
  // _module is still null when the animator is destroyed without having joined a module.
  if (_module) _module->Leave(this);
}

// The old preset and its values are held in locals until ResetValues has run, because kept values
// are matched by parameter name and the old indices mean nothing in the new preset.
void Animator::SetPreset(std::shared_ptr<const AnimatorPreset> preset, bool keepParameters) {
  if (!preset) preset = AnimatorPreset::Empty();
  std::shared_ptr<const AnimatorPreset> old = _preset;
  std::vector<Value> oldValues = std::move(_values);
  _preset = std::move(preset);
  ResetValues(keepParameters ? &oldValues : nullptr, keepParameters ? old.get() : nullptr);
  _boneObjects.assign(_preset->bones().size(), Ref<GameObject>());
  _state = -1;
  // Enter bumps this as well, but it is not called for an empty preset. Bumping here makes a
  // running pass stop in that case too, before it uses _state, which is now -1, as an index.
  ++_generation;
  if (!_preset->IsEmpty()) {
    Enter(_preset->defaultState(), 0.0, true);
    // Made in a constructor the component has no object yet; the engine making it is current.
    Engine* engine = Engine::Current();
    _enteredFrame = engine ? engine->TimeData().frameCount : -1;
  } else {
    _time = 0.0;
    _cycles = 0;
  }
}

void Animator::ResetValues(const std::vector<Value>* keepFrom, const AnimatorPreset* keepPreset) {
  const auto& params = _preset->parameters();
  _values.assign(params.size(), Value{});
  _triggersSet = 0;  // triggers start unset and are never kept
  for (std::size_t i = 0; i < params.size(); ++i) {
    const AnimatorParameter& p = params[i];
    Value& v = _values[i];
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    if (!keepFrom || !keepPreset || p.type == AnimatorParameterType::Trigger) continue;
    const int old = keepPreset->FindParameter(p.name);
    if (old < 0 || static_cast<std::size_t>(old) >= keepFrom->size()) continue;
    if (keepPreset->parameters()[static_cast<std::size_t>(old)].type != p.type) continue;
    // Reached only when the old preset had a parameter of the same name and the same type;
    // otherwise the default assigned above stands.
    v = (*keepFrom)[static_cast<std::size_t>(old)];
  }
}

// ---- parameters --------------------------------------------------------------------------

void Animator::Warn(const std::string& key, const std::string& text) const {
  // insert reports false for a key already present, so a repeat is silent. Callers prefix keys
  // with "state:" or "bone:" so that a parameter of the same name still gets its own warning.
  if (!_warned.insert(key).second) return;
  Debug::LogWarning("Animator on " + GetName() + " (preset \"" + _preset->name() + "\"): " + text);
}

namespace {
// Bool and Trigger share the same stored flag and may stand in for each other. Int and Float live
// in separate fields of Value, so they must match exactly.
bool Accepts(AnimatorParameterType actual, AnimatorParameterType asked) {
  return actual == asked || (asked == AnimatorParameterType::Trigger && actual == AnimatorParameterType::Bool) ||
         (asked == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
}
}  // namespace

// Turns a name into an index into _values, which runs parallel to the preset's parameters. Callers
// must test for -1 before indexing; getters then return false or 0.
int Animator::Param(AnimatorParameterId id, AnimatorParameterType type, const char* use) const {
  const std::string_view name = id.name();
  if (_preset->IsEmpty()) return -1;
  const int index = _preset->FindParameter(id);
  if (index < 0) {
    const std::string text(name);
    Warn(text, "no parameter \"" + text + "\"; " + use + " ignored");
    return -1;
  }
  const AnimatorParameterType actual = _preset->parameters()[static_cast<std::size_t>(index)].type;
  if (!Accepts(actual, type)) {
    const std::string text(name);
    Warn(text, "parameter \"" + text + "\" is a " + AnimatorParameterTypeName(actual) + ", not a " +
                   AnimatorParameterTypeName(type) + "; " + use + " ignored");
    return -1;
  }
  return index;
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
  const int index = _preset->FindParameter(name);
  // Compares the exact type, unlike Param: a bool parameter is not reported as a Trigger here,
  // although SetTrigger accepts it.
  return index >= 0 && _preset->parameters()[static_cast<std::size_t>(index)].type == type;
}

void Animator::SetFlag(int index, bool value) {
  Value& v = _values[static_cast<std::size_t>(index)];
  // Needed for the count below: setting the same trigger twice must add one, not two, or
  // _triggersSet would stay above zero after the trigger is cleared.
  if (v.b == value) return;
  v.b = value;
  if (_preset->parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger)
    _triggersSet += value ? 1 : -1;
}

void Animator::SetTrigger(AnimatorParameterId name) {
  const int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) SetFlag(i, true);
}

void Animator::ResetTrigger(AnimatorParameterId name) {
  const int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) SetFlag(i, false);
}

void Animator::SetBool(AnimatorParameterId name, bool value) {
  const int i = Param(name, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) SetFlag(i, value);
}

void Animator::SetInteger(AnimatorParameterId name, int value) {
  const int i = Param(name, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0) _values[static_cast<std::size_t>(i)].i = value;
}

void Animator::SetFloat(AnimatorParameterId name, float value) {
  const int i = Param(name, AnimatorParameterType::Float, "SetFloat");
  if (i >= 0) _values[static_cast<std::size_t>(i)].f = value;
}

bool Animator::GetBool(AnimatorParameterId name) const {
  const int i = Param(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}

int Animator::GetInteger(AnimatorParameterId name) const {
  const int i = Param(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? _values[static_cast<std::size_t>(i)].i : 0;
}

float Animator::GetFloat(AnimatorParameterId name) const {
  const int i = Param(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? _values[static_cast<std::size_t>(i)].f : 0.0f;
}

// ---- playback ----------------------------------------------------------------------------

const std::string& Animator::currentStateName() const {
  // The result is a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  if (_state < 0) return none;
  return _preset->states()[static_cast<std::size_t>(_state)].name;
}

float Animator::normalizedTime() const {
  if (_state < 0) return 0.0f;
  const AnimatorState& s = _preset->states()[static_cast<std::size_t>(_state)];
  if (s.length <= 0.0) return 1.0f;
  // With 2 whole cycles played and 0.5 s into a 2 s clip this gives 2 + 0.25 = 2.25.
  return static_cast<float>(static_cast<double>(_cycles) + _time / s.length);
}

float Animator::currentLength() const {
  if (_state < 0) return 0.0f;
  const AnimatorState& s = _preset->states()[static_cast<std::size_t>(_state)];
  // A transition's duration replaces the clip's own speed, as in Enter. Without one, a 1.2 s clip
  // at speed 2 takes 0.6 s.
  if (_duration > 0.0) return static_cast<float>(_duration);
  if (s.length <= 0.0) return 0.0f;
  return s.speed > 0.0 ? static_cast<float>(s.length / s.speed) : Mathf::Infinity;
}

// Resets the clip clock and fires nothing itself; `fresh` leaves the keys at 0 to the pass. It
// does not touch _enteredFrame: callers that want the clip to wait for the next frame set that,
// while a chained clip in AdvanceClip must run on at once.
void Animator::Enter(int state, double duration, bool fresh) {
  const AnimatorState& s = _preset->states()[static_cast<std::size_t>(state)];
  _state = state;
  _time = 0.0;
  _cycles = 0;
  _duration = duration;
  // A duration stretches or squeezes the whole clip to fit: a 1 s clip entered with duration 0.5
  // runs at 2 clip seconds per second, and its own speed is ignored.
  _rate = duration > 0.0 ? s.length / duration : s.speed;
  _fresh = fresh;
  ++_generation;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  const int index = _preset->FindState(state);
  if (index < 0) {
    if (!_preset->IsEmpty()) Warn("state:" + std::string(state), "Play: no state \"" + std::string(state) + "\"");
    return false;
  }
  Enter(index, 0.0, false);
  _enteredFrame = gameObject().engine().TimeData().frameCount;
  const AnimatorState& s = _preset->states()[static_cast<std::size_t>(index)];
  const double n = normalizedTime > 0.0f ? static_cast<double>(normalizedTime) : 0.0;
  if (s.loop) {
    // For a 2 s loop, 2.25 gives 2 whole cycles and a clip time of 0.25 x 2 = 0.5 s. A clip that
    // does not loop is clamped to its end instead.
    const double whole = std::floor(n);
    _cycles = static_cast<long long>(whole);
    _time = (n - whole) * s.length;
  } else {
    _time = std::min(n, 1.0) * s.length;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (_inPass || !isActiveAndEnabled()) return;
  // RunPass can return before it writes a delta, for instance with an empty preset, so the
  // previous motion is cleared first.
  ClearDelta();
  RunPass(seconds > 0.0f ? seconds : 0.0, false);
}

std::uint64_t Animator::PassStamp() const { return _module ? _module->_passes : 0; }

Vector3 Animator::deltaPosition() const { return _deltaPass == PassStamp() ? _deltaPosition : Vector3::zero(); }

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
  const Value& v = _values[static_cast<std::size_t>(c.parameter)];
  if (c.type == AnimatorParameterType::Bool) {
    // For a bool, every mode other than Equals is read as "not equal".
    return c.mode == AnimatorConditionMode::Equals ? v.b == c.flag : v.b != c.flag;
  }
  const double x = c.type == AnimatorParameterType::Int ? static_cast<double>(v.i) : static_cast<double>(v.f);
  switch (c.mode) {
    case AnimatorConditionMode::Equals:
      return x == c.number;
    case AnimatorConditionMode::NotEquals:
      return x != c.number;
    case AnimatorConditionMode::Greater:
      return x > c.number;
    case AnimatorConditionMode::Less:
      return x < c.number;
  }
  return false;
}

// Walks only the transitions that may leave the current state (resolved when the preset
// loaded), and with no trigger set only those that need none.
int Animator::FindTransition() const {
  const auto& transitions = _preset->transitions();
  const AnimatorStateTransitions& leaving = _preset->TransitionsFrom(_state);
  // A positive count says only that some trigger is set, so the loop still checks each
  // transition's own trigger. A transition with no conditions holds once its trigger and index
  // tests pass.
  for (const int k : _triggersSet > 0 ? leaving.all : leaving.untriggered) {
    const AnimatorTransition& t = transitions[static_cast<std::size_t>(k)];
    if (t.trigger >= 0 && !_values[static_cast<std::size_t>(t.trigger)].b) continue;
    if (t.hasIndex && _values[static_cast<std::size_t>(t.indexParameter)].i != t.index) continue;
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) holds = holds && ConditionHolds(c);
    if (holds) return k;
  }
  return -1;
}

bool Animator::Interrupted(std::uint64_t generation) const {
  return generation != _generation || !isActiveAndEnabled();
}

void Animator::RunPass(double seconds, bool respectFrame) {
  if (_preset->IsEmpty() || _state < 0 || _inPass) return;
  // While the flag is set, a handler's call to Advance returns at once. Clearing it by scope
  // matters if a handler throws: a flag left set would block later passes.
  PassScope scope(_inPass);
  _localMotion = Vector3::zero();
  const long long frame = gameObject().engine().TimeData().frameCount;

  const int t = FindTransition();
  if (t >= 0) {
    const AnimatorTransition& tr = _preset->transitions()[static_cast<std::size_t>(t)];
    // Goes through SetFlag so that _triggersSet drops along with the flag.
    if (tr.trigger >= 0) SetFlag(tr.trigger, false);
    Enter(tr.to, tr.duration, true);
    _enteredFrame = frame;
  }

  // Read after the transition, since Enter has just bumped the counter. An earlier copy would make
  // the pass look interrupted at its first key.
  const std::uint64_t generation = _generation;
  if (respectFrame && _enteredFrame == frame) {
    // Entered during this frame: its keys at 0 fire now, its time runs from the next frame.
    if (_fresh) {
      _fresh = false;
      FireKeys(_preset->states()[static_cast<std::size_t>(_state)], 0.0, 0.0, true, generation);
    }
  } else {
    AdvanceClip(seconds * static_cast<double>(_speed), generation);
  }

  // Root motion of the pass, in world axes.
  if (_localMotion != Vector3::zero() && IsAlive()) {
    Transform& tf = transform();
    // The summed motion is in the object's own axes, so it is scaled there first and only then
    // rotated into the world. Motion gathered before a handler ended the pass still counts,
    // provided the object is alive.
    SetDelta(tf.rotation() * Vector3::Scale(tf.lossyScale(), _localMotion));
    if (applyRootMotion) tf.setPosition(tf.position() + _deltaPosition);
  } else {
    ClearDelta();
  }
}

// Each turn of the outer loop plays one clip; it comes round again only when a clip has ended and
// passed its leftover time to the next.
bool Animator::AdvanceClip(double seconds, std::uint64_t generation) {
  int clipEnds = 0;
  for (;;) {
    const AnimatorState& s = _preset->states()[static_cast<std::size_t>(_state)];
    const double clipDelta = seconds * _rate;
    const bool atEnd = !s.loop && !s.hold && _time + kTimeEpsilon >= s.length;
    // With no time to add there is still work if the keys at 0 are due or the clip already stands
    // at its end, as after Play(state, 1), and must hand over to the next state.
    if (clipDelta <= 0.0 && !_fresh && !atEnd) return true;
    const bool closed = _fresh;
    _fresh = false;

    if (s.loop) {
      double end = _time + clipDelta;
      bool closedAtStart = closed;
      for (int cycles = 0;; ++cycles) {
        if (cycles >= kMaxCyclesWithEvents) {
          // Past the event budget: skip the remaining whole cycles without their keys.
          const double whole = std::floor(end / s.length);
          // _time is 0 here after the last wrap. For a 1 s loop given 102.5 s from 0, 100 cycles
          // fire and end is 2.5: two more cycles are counted, the motion covers 2.5 s, and _time
          // becomes 0.5. The clamp keeps _time strictly below the length.
          _cycles += static_cast<long long>(whole);
          _localMotion += s.rootMotionVelocity * static_cast<float>(end - _time);
          _time = std::clamp(end - whole * s.length, 0.0, std::nextafter(s.length, 0.0));
          return true;
        }
        // A 1 s loop at 0.9 moved by 0.3 has end 1.2: it fires the keys in (0.9, 1.0], wraps, then
        // fires those in [0, 0.2].
        const bool wraps = end + kTimeEpsilon >= s.length;
        if (!FireKeys(s, _time, wraps ? s.length : end, closedAtStart, generation)) return false;
        if (!wraps) return true;
        // Into the next cycle: its keys at 0 fire as it starts.
        end = std::max(0.0, end - s.length);
        _time = 0.0;
        ++_cycles;
        closedAtStart = true;
      }
    }

    const double end = _time + clipDelta;
    const bool ended = end + kTimeEpsilon >= s.length;
    if (!FireKeys(s, _time, ended ? s.length : end, closed, generation)) return false;
    // A held clip stays at its length. Later passes then cover an empty range from the length to
    // the length, so its last keys do not fire again.
    if (!ended || s.hold) return true;

    // The clip ended: go on in the next state with the time left over.
    if (++clipEnds > kMaxClipEndsPerPass) return true;
    // Converts clip seconds back to animator seconds, using the old clip's rate before Enter
    // replaces it. At rate 2, overshooting the length by 0.3 leaves 0.15 s for the next clip.
    const double leftover = _rate > 0.0 ? std::max(0.0, end - s.length) / _rate : 0.0;
    const int next = s.next >= 0 ? s.next : _preset->defaultState();
    Enter(next, 0.0, true);
    // Enter changed the counter, so the pass adopts the new value; otherwise the next clip's first
    // key would end the pass.
    generation = _generation;
    seconds = leftover;
  }
}

bool Animator::FireKeys(const AnimatorState& s, double from, double to, bool closed, std::uint64_t generation) {
  std::shared_ptr<const AnimatorPreset> keep;  // a handler may replace the preset `s` belongs to
  for (const AnimationEventKey& key : s.events) {
    // Stopping here relies on the events being sorted by time.
    if (key.time > to + kTimeEpsilon) break;
    // In an open range, a key within the epsilon of `from` was already fired by the step that
    // ended there. A step ending at 0.4999999999 fires a key at 0.5, and this test keeps the next
    // step from firing it again.
    if (closed ? key.time < from : key.time <= from + kTimeEpsilon) continue;
    const double at = std::min(key.time, to);
    _localMotion += s.rootMotionVelocity * static_cast<float>(at - _time);
    // Clock and motion are brought up to the key before delivery, so a handler reading the clip
    // time sees its own key's moment. The min above keeps the clock from passing `to`.
    _time = at;
    AnimationEventArgs args;
    args.name = key.name;
    args.stringParameter = key.stringParameter;
    args.intParameter = key.intParameter;
    args.floatParameter = key.floatParameter;
    args.stateName = s.name;
    args.time = static_cast<float>(key.time);
    args.animator = this;
    // Copied at the first key that fires, so a step that crosses none does not touch the reference
    // count.
    if (!keep) keep = _preset;
    Deliver(args);
    // Must return before _time is written again: the handler may have entered another state, and
    // its fresh clock would be overwritten with the old clip's time.
    if (Interrupted(generation)) return false;
  }
  _localMotion += s.rootMotionVelocity * static_cast<float>(to - _time);
  _time = to;
  return true;
}

// ---- events ------------------------------------------------------------------------------

Animator::HandlerEvent& Animator::Handlers(const std::string& name) {
  auto it = _handlers.find(name);
  // Creates the entry on first use, so only registration comes through here; removal, counting and
  // delivery use find and leave the map as it is.
  if (it == _handlers.end()) it = _handlers.emplace(name, std::make_unique<HandlerEvent>()).first;
  return *it->second;
}

EventToken Animator::RegisterEvent(const std::string& name, EventHandler handler, AliveFlag owner) {
  return Handlers(name).Add(std::move(handler), std::move(owner));
}

bool Animator::UnregisterEvent(const std::string& name, EventToken token) {
  auto it = _handlers.find(name);
  return it != _handlers.end() && it->second->Remove(token);
}

std::size_t Animator::EventHandlerCount(std::string_view name) const {
  auto it = _handlers.find(name);
  return it == _handlers.end() ? 0 : it->second->Count();
}

void Animator::Deliver(const AnimationEventArgs& args) {
  animationEvent.Raise(args);
  // Looked up after animationEvent has been raised, so a handler registered for this name during
  // that call is found.
  auto it = _handlers.find(args.name);
  if (it != _handlers.end()) it->second->Raise(args);
}

void Animator::FireEvent(const std::string& name) {
  AnimationEventArgs args;
  args.name = name;
  args.animator = this;
  Deliver(args);
}

void Animator::FireEvent(const AnimationEventArgs& args) {
  // The caller's arguments are const, so a copy carries the new animator pointer; the other fields
  // go through unchanged.
  AnimationEventArgs copy = args;
  copy.animator = this;
  Deliver(copy);
}

// ---- bones -------------------------------------------------------------------------------

Transform* Animator::GetBoneTransform(std::string_view name) {
  const int index = _preset->FindBone(name);
  if (index < 0) {
    if (!_preset->IsEmpty()) Warn("bone:" + std::string(name), "no bone \"" + std::string(name) + "\"");
    return nullptr;
  }
  Ref<GameObject>& cached = _boneObjects[static_cast<std::size_t>(index)];
  if (GameObject* obj = cached.Get()) {
    if (!obj->IsPendingDestroy()) return &obj->transform();
  }
  const AnimatorBone& bone = _preset->bones()[static_cast<std::size_t>(index)];
  Transform* found = nullptr;
  if (bone.hasOffset) {
    found = transform().Find(bone.name);
    if (!found || found->gameObject().IsPendingDestroy()) {
      GameObject* child = gameObject().engine().CreateGameObject(bone.name, true, &transform());
      // Only a newly made child gets the offset; one found by name keeps the position it has.
      child->transform().setLocalPosition(bone.offset);
      found = &child->transform();
    }
  } else {
    found = &transform();
    std::size_t start = 0;
    // Walks the path one name at a time: "a/b" finds "a", then "b" below it. Empty parts are
    // skipped, so an empty path gives the animator's own transform, and a name that is not found
    // ends the walk.
    while (found && start <= bone.path.size()) {
      std::size_t slash = bone.path.find('/', start);
      if (slash == std::string::npos) slash = bone.path.size();
      const std::string_view part(bone.path.data() + start, slash - start);
      if (!part.empty()) found = found->Find(part);
      start = slash + 1;
    }
    if (!found || found->gameObject().IsPendingDestroy()) {
      Warn("bone:" + std::string(name), "bone \"" + bone.name + "\": no object at path \"" + bone.path + "\"");
      // A failure is not cached, so the bone can still be found on a later call once the object
      // exists.
      return nullptr;
    }
  }
  cached = Ref<GameObject>(&found->gameObject());
  return found;
}

}  // namespace engine
