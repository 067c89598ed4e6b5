#pragma once
// An animator preset: the parameters, clips (states), transitions and named bones one kind
// of model animates with. Presets are content (content/animators/<name>.json), loaded once
// and shared read-only by every Animator that plays them.
//
// File form (an object; // comments allowed; unknown members are warned about and ignored):
//   "parameters":   [{"name", "type": "bool" | "int" | "float" | "trigger", "default"}]
//                   "default" matches the type (a boolean; an integer; a number); triggers
//                   start unset. Names are unique.
//   "defaultState": the state an animator starts in and returns to (the first state when absent)
//   "states":       at least one clip:
//       "name"       unique
//       "length"     seconds of clip time, >= 0 (> 0 when looping)
//       "loop"       boolean, default false
//       "speed"      clip seconds per second, >= 0, default 1
//       "next"       non-looping only: the state entered when the clip ends (default state
//                    when absent)
//       "hold"       non-looping only: stay on the last frame instead (a death pose)
//       "rootMotion" {"velocity": [x, y, z]} metres per clip second, or {"offset": [x, y, z]}
//                    metres over one play of the clip; in the model's local axes
//       "events"     [{"time" (clip seconds, 0..length), "name", "string", "int", "float"}]:
//                    the key fires `name` with the optional arguments
//   "transitions":  checked in file order, from whatever state is playing; the first that
//                   holds is taken, at most one per pass:
//       "to"         the state entered (required)
//       "from"       [state names]: only from these states (any state when absent)
//       "trigger"    a trigger parameter that must be set; taking the transition clears it
//       "index"      with a trigger: the integer the trigger's index parameter must hold
//       "indexParameter" that parameter (an int; default the trigger's name + "Id")
//       "conditions" [{"parameter", one of "equals" | "notEquals" | "greater" | "less": value}]
//                    all must hold; bools compare with equals/notEquals only
//       "duration"   seconds (> 0): the clip entered plays in exactly this long at animator
//                    speed 1, whatever its length and own speed ("how long is Hit 1")
//                   A transition needs a trigger or conditions. One without a trigger is never
//                   taken into the state already playing (it would restart it every pass).
//   "bones":        [{"name", "path": "Child/Grandchild"} or {"name", "offset": [x, y, z]}]:
//                   a named point of the model: a descendant object by path, or a child made
//                   at that local offset on first use.
//   "extra":        any JSON, kept as written for the code that drives the animator (the
//                   game's default variant lists live here); the animator never reads it.
//
// Errors: every wrong value is logged as "file: $.path: expected X, found Y"; a preset with
// any error loads as an empty preset (no parameters, no states) so the game runs on without
// animation rather than with a half-built one. Loading never throws.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
const char* AnimatorParameterTypeName(AnimatorParameterType type);

// A parameter's name with its hash, made once: at compile time for a constant
// (static constexpr AnimatorParameterId kSpeed{"Speed"}), else where it is made. Presets find
// parameters by the hash, then check the name; the animator's setters and getters take one,
// so a name given as text works as before. It holds a view of the name: the text must
// outlive the id (a literal, or a string that lives as long).
class AnimatorParameterId {
 public:
  constexpr AnimatorParameterId(const char* name) : AnimatorParameterId(std::string_view(name)) {}
  constexpr AnimatorParameterId(std::string_view name) : _name(name), _hash(HashOf(name)) {}
  AnimatorParameterId(const std::string& name) : AnimatorParameterId(std::string_view(name)) {}

  constexpr std::string_view name() const { return _name; }
  constexpr std::uint64_t hash() const { return _hash; }

  // 64-bit FNV-1a of the name's bytes.
  static constexpr std::uint64_t HashOf(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return h;
  }

 private:
  std::string_view _name;
  std::uint64_t _hash;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// One key of a clip's event timeline.
struct AnimationEventKey {
  double time = 0.0;  // clip seconds
  std::string name;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.0f;
};

struct AnimatorState {
  std::string name;
  double length = 0.0;
  bool loop = false;
  double speed = 1.0;
  bool hold = false;
  int next = -1;                          // state index entered when a non-looping clip ends; -1: the default state
  Vector3 rootMotionVelocity;             // local metres per clip second
  std::vector<AnimationEventKey> events;  // sorted by time, file order among equal times
};

enum class AnimatorConditionMode { Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;
  AnimatorParameterType type = AnimatorParameterType::Float;  // the parameter's, resolved at load
  AnimatorConditionMode mode = AnimatorConditionMode::Equals;
  double number = 0.0;  // int and float parameters
  bool flag = false;    // bool parameters
};

struct AnimatorTransition {
  std::vector<int> from;  // empty: any state
  int trigger = -1;       // parameter index, -1: none
  bool hasIndex = false;
  int index = 0;
  int indexParameter = -1;
  std::vector<AnimatorCondition> conditions;
  int to = -1;
  double duration = 0.0;  // 0: the clip's own length and speed
};

// The transitions that may leave one state, as indices into the preset's transitions in
// file order: every one, and those of them without a trigger (all that can hold while no
// trigger is set).
struct AnimatorStateTransitions {
  std::vector<int> all;
  std::vector<int> untriggered;
};

struct AnimatorBone {
  std::string name;
  std::string path;  // used when !hasOffset
  bool hasOffset = false;
  Vector3 offset;
};

class AnimatorPreset {
 public:
  // An empty preset: nothing to play, every parameter unknown.
  AnimatorPreset() = default;
  explicit AnimatorPreset(std::string name) : _name(std::move(name)) {}

  // Builds a preset from JSON text / a parsed value; `file` names the source in messages.
  // Never fails: bad content gives an empty preset (and logged errors).
  static std::shared_ptr<const AnimatorPreset> FromText(std::string_view text, const std::string& name,
                                                        const std::string& file);
  static std::shared_ptr<const AnimatorPreset> FromJson(const Json& json, const std::string& name,
                                                        const std::string& file);
  // Shared empty preset.
  static std::shared_ptr<const AnimatorPreset> Empty();

  const std::string& name() const { return _name; }
  const std::string& file() const { return _file; }
  // True when the preset has no states (nothing loaded, or the content was bad).
  bool IsEmpty() const { return _states.empty(); }

  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorState>& states() const { return _states; }
  const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
  const std::vector<AnimatorBone>& bones() const { return _bones; }
  int defaultState() const { return _defaultState; }
  // The transitions that may leave `state` (a valid state index).
  const AnimatorStateTransitions& TransitionsFrom(int state) const {
    return _transitionsFrom[static_cast<std::size_t>(state)];
  }
  // The "extra" member as written (null when absent or the preset is empty).
  const Json& extra() const { return _extra; }

  // Indices by exact name; -1 when absent.
  int FindParameter(AnimatorParameterId id) const;
  int FindState(std::string_view name) const;
  int FindBone(std::string_view name) const;

  // Seconds the clip started by `trigger` with `index` lasts at animator speed 1: the first
  // transition with that trigger whose index matches (or which has no index) gives its
  // duration, else its clip's length / speed. nullopt when no transition matches.
  std::optional<float> GetDuration(std::string_view trigger, int index) const;

 private:
  friend class AnimatorPresetParser;
  std::string _name;
  std::string _file;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
  std::vector<AnimatorBone> _bones;
  std::vector<AnimatorStateTransitions> _transitionsFrom;  // by state
  int _defaultState = -1;
  Json _extra;
  // Appends a parameter and enters it in _parameterSlots (the table grows as it fills).
  void AddParameter(AnimatorParameter p);
  // (name hash, parameter index; -1 empty), open addressing on the hash over a power-of-two
  // table at most half full: a lookup is a probe or two and one name comparison.
  std::vector<std::pair<std::uint64_t, int>> _parameterSlots;
  std::map<std::string, int, std::less<>> _stateIndex;
};

}  // namespace engine
