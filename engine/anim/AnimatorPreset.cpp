/*
 * Turns animator content written as JSON into a preset that is handed out const and shared.
 * FromText parses the text and passes the value to FromJson, which runs one AnimatorPresetParser
 * over a fresh preset. The parser goes on after an error so that one load reports many, and a
 * single failure flag decides at the end whether the filled preset or a blank one is returned.
 * Parameters and states are read before transitions, because transitions store indices found by
 * name. The lookups at the end serve the parser while it fills the preset and callers afterwards.
 */
#include "engine/anim/AnimatorPreset.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Debug.h"

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enumerators, since each of them returns above. With no
  // default case in the switch, a compiler can still warn when a new enumerator is not handled.
  return "float";
}

// Reads one preset, logging each wrong value with its JSON path. Any error empties the result.
class AnimatorPresetParser {
 public:
  // Keeps a reference to the preset, so the preset must outlive the parser. One parser serves one
  // load: the failure flag is not reset between calls.
  AnimatorPresetParser(AnimatorPreset& out, std::string file) : _out(out), _file(std::move(file)) {}

  // The order of the steps matters: ResolveStates needs the finished state list, and
  // ParseTransitions looks up both parameters and states. A failing step does not stop the later
  // ones.
  bool Parse(const Json& root) {
    if (!root.is_object()) {
      Fail("$", "an object", &root);
      return false;
    }
    // Unknown members only give a warning and do not set the failure flag, so a misspelt optional
    // member leaves the preset loaded with its default.
    WarnUnknown(root, "$", {"parameters", "defaultState", "states", "transitions", "bones", "extra"});
    if (const Json* extra = Member(root, "extra")) _out._extra = *extra;
    ParseParameters(Member(root, "parameters"));
    ParseStates(Member(root, "states"));
    ResolveStates(root);
    ParseTransitions(Member(root, "transitions"));
    ParseBones(Member(root, "bones"));
    // After an error the preset is thrown away and its transitions may hold -1 for a state, so the
    // per-state lists are built only for a complete one.
    if (!_failed) IndexTransitions();
    return !_failed;
  }

 private:
  // An explicit null counts as absent, so "next": null means the same as leaving "next" out. The
  // pointer leads into the document and is valid only while that document lives unchanged.
  static const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return (it == object.end() || it->is_null()) ? nullptr : &*it;
  }
  static std::string Found(const Json* value) {
    if (!value) return "nothing";
    // The replace handler matters here: by default dump throws on invalid UTF-8, and reporting an
    // error must not raise another.
    std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
    // Long values are cut to 37 bytes plus three dots, 40 in all, so a whole nested object cannot
    // flood the log.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
  }
  // The two forms chain into paths such as $.states[2].events[0].time.
  static std::string At(const std::string& path, const char* key) { return path + "." + key; }
  static std::string At(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

  void Fail(const std::string& path, const std::string& expected, const Json* found) {
    FailText(path, expected, Found(found));
  }
  // The one place that sets the failure flag; Fail comes through here too. Call it directly when
  // there is no JSON value to show as the one found.
  void FailText(const std::string& path, const std::string& expected, const std::string& found) {
    _failed = true;
    Debug::LogError(_file + ": " + path + ": expected " + expected + ", found " + found);
  }
  void WarnUnknown(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) Debug::LogWarning(_file + ": " + path + "." + it.key() + ": unknown member, ignored");
    }
  }

  // Typed reads of an object member; absent members keep `out` and return `!required`.
  bool ReadString(const Json& object, const std::string& path, const char* key, std::string& out, bool required,
                  bool nonEmpty = true) {
    const Json* v = Member(object, key);
    if (!v) {
      if (required) Fail(At(path, key), nonEmpty ? "a non-empty string" : "a string", v);
      return !required;
    }
    // The type test must come first, because get<std::string> throws on a value that is not a
    // string. A wrong value is an error even for an optional member, and `out` then keeps what it
    // had.
    if (!v->is_string() || (nonEmpty && v->get<std::string>().empty())) {
      Fail(At(path, key), nonEmpty ? "a non-empty string" : "a string", v);
      return false;
    }
    out = v->get<std::string>();
    return true;
  }
  // Returns true for an absent member, which is how the default set in the struct survives. The
  // numbers 0 and 1 are not taken as booleans.
  bool ReadBool(const Json& object, const std::string& path, const char* key, bool& out) {
    const Json* v = Member(object, key);
    if (!v) return true;
    if (!v->is_boolean()) {
      Fail(At(path, key), "a boolean", v);
      return false;
    }
    out = v->get<bool>();
    return true;
  }
  // A finite number >= lo (> lo when `aboveLo`).
  bool ReadNumber(const Json& object, const std::string& path, const char* key, double& out, bool required, double lo,
                  bool aboveLo, const std::string& expected) {
    const Json* v = Member(object, key);
    if (!v) {
      if (required) Fail(At(path, key), expected, v);
      return !required;
    }
    // The finite test is needed beside the range test, since NaN compares false both ways and
    // would pass as in range. With lo at 0, a value of 0 passes when `aboveLo` is false and fails
    // when it is true.
    if (!v->is_number() || !std::isfinite(v->get<double>()) ||
        (aboveLo ? v->get<double>() <= lo : v->get<double>() < lo)) {
      Fail(At(path, key), expected, v);
      return false;
    }
    out = v->get<double>();
    return true;
  }
  bool IsFiniteNumber(const Json* v) { return v && v->is_number() && std::isfinite(v->get<double>()); }
  bool IsInteger(const Json* v) {
    if (!v || !v->is_number()) return false;
    if (v->is_number_integer()) {
      auto n = v->get<std::int64_t>();
      return n >= -2147483648LL && n <= 2147483647LL;
    }
    // A whole number written with a fraction part counts as an integer: 3.0 passes, while 3.5
    // fails because its floor is 3. The range test matters because callers cast the value to int,
    // which is undefined for a double that does not fit.
    double d = v->get<double>();
    return std::isfinite(d) && std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0;
  }
  // The size is tested before the elements are touched, and `out` is written only when all three
  // are good, so a bad array leaves no partly filled vector.
  bool ReadVector(const Json& value, const std::string& path, Vector3& out) {
    if (!value.is_array() || value.size() != 3 || !IsFiniteNumber(&value[0]) || !IsFiniteNumber(&value[1]) ||
        !IsFiniteNumber(&value[2])) {
      Fail(path, "an array of three numbers", &value);
      return false;
    }
    out = Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    return true;
  }
  // Returns nullptr both for an absent member and for one of the wrong type. The second has been
  // logged by then, so the caller can simply skip the member in either case.
  const Json* ReadArray(const Json& object, const std::string& path, const char* key) {
    const Json* v = Member(object, key);
    if (v && !v->is_array()) {
      Fail(At(path, key), "an array", v);
      return nullptr;
    }
    return v;
  }

  // An entry without a usable name or type is dropped, so a transition that refers to it logs an
  // error of its own. An entry with only a bad default is still added, which spares those
  // follow-up messages.
  void ParseParameters(const Json* list) {
    if (!list) return;
    if (!list->is_array()) return Fail("$.parameters", "an array", list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& item = (*list)[i];
      const std::string path = At("$.parameters", i);
      if (!item.is_object()) {
        Fail(path, "an object", &item);
        continue;
      }
      WarnUnknown(item, path, {"name", "type", "default"});
      AnimatorParameter p;
      if (!ReadString(item, path, "name", p.name, true)) continue;
      // Searches the parameters added so far, so the first use of a name stands and the later one
      // is reported.
      if (_out.FindParameter(p.name) >= 0) {
        Fail(At(path, "name"), "a name not used by another parameter", Member(item, "name"));
        continue;
      }
      std::string type;
      if (!ReadString(item, path, "type", type, true)) continue;
      if (type == "bool")
        p.type = AnimatorParameterType::Bool;
      else if (type == "int")
        p.type = AnimatorParameterType::Int;
      else if (type == "float")
        p.type = AnimatorParameterType::Float;
      else if (type == "trigger")
        p.type = AnimatorParameterType::Trigger;
      else {
        Fail(At(path, "type"), "\"bool\", \"int\", \"float\" or \"trigger\"", Member(item, "type"));
        continue;
      }
      if (const Json* d = Member(item, "default")) {
        const std::string at = At(path, "default");
        switch (p.type) {
          case AnimatorParameterType::Bool:
            if (!d->is_boolean())
              Fail(at, "a boolean", d);
            else
              p.defaultBool = d->get<bool>();
            break;
          case AnimatorParameterType::Int:
            if (!IsInteger(d))
              Fail(at, "an integer", d);
            else
              p.defaultInt = static_cast<int>(d->get<double>());
            // Reading through double loses nothing, as every 32-bit integer has an exact double.
            break;
          case AnimatorParameterType::Float:
            if (!IsFiniteNumber(d))
              Fail(at, "a number", d);
            else
              p.defaultFloat = d->get<float>();
            break;
          case AnimatorParameterType::Trigger:
            Fail(at, "no default (a trigger starts unset)", d);
            break;
        }
      }
      // Goes through AddParameter and not straight into the vector, because FindParameter sees
      // only what has been entered in the hash table.
      _out.AddParameter(std::move(p));
    }
  }

  void ParseStates(const Json* list) {
    if (!list || !list->is_array() || list->empty()) return Fail("$.states", "an array of at least one state", list);
    // Both lists run parallel to the states. A "next" may name a state further down the file, so
    // names are only collected here and turned into indices by ResolveStates.
    _nextNames.assign(list->size(), {});
    _nextValues.assign(list->size(), nullptr);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& item = (*list)[i];
      const std::string path = At("$.states", i);
      AnimatorState s;
      if (!item.is_object()) {
        Fail(path, "an object", &item);
        _out._states.push_back(std::move(s));  // keeps indices aligned with the file
        continue;
      }
      WarnUnknown(item, path, {"name", "length", "loop", "speed", "next", "hold", "rootMotion", "events"});
      if (ReadString(item, path, "name", s.name, true)) {
        // On a duplicate name the index keeps the first state. The second is still appended, under
        // its own position, so that state indices match positions in the file.
        if (_out._stateIndex.count(s.name))
          Fail(At(path, "name"), "a name not used by another state", Member(item, "name"));
        else
          _out._stateIndex[s.name] = static_cast<int>(_out._states.size());
      }
      // Must be read before "length", whose lower bound depends on it: a clip that plays once may
      // have length 0, a looping one may not.
      ReadBool(item, path, "loop", s.loop);
      ReadNumber(item, path, "length", s.length, true, 0.0, s.loop,
                 s.loop ? "a number above 0 (seconds; the clip loops)" : "a number of at least 0 (seconds)");
      ReadNumber(item, path, "speed", s.speed, false, 0.0, false, "a number of at least 0");
      ReadBool(item, path, "hold", s.hold);
      ReadString(item, path, "next", _nextNames[i], false);
      // The raw value is kept beside the name so that ResolveStates can show what was found if the
      // name matches no state.
      _nextValues[i] = Member(item, "next");
      if (s.loop && (Member(item, "next") || s.hold))
        Debug::LogWarning(_file + ": " + path + ": a looping clip never ends; \"next\" and \"hold\" are ignored");
      // Root motion and events both come after "length": an offset is divided by it, and event
      // times are checked against it.
      if (const Json* rm = Member(item, "rootMotion")) ParseRootMotion(*rm, At(path, "rootMotion"), s);
      if (const Json* events = ReadArray(item, path, "events")) ParseEvents(*events, At(path, "events"), s);
      _out._states.push_back(std::move(s));
    }
  }

  void ParseRootMotion(const Json& rm, const std::string& path, AnimatorState& s) {
    if (!rm.is_object()) return Fail(path, "an object with \"velocity\" or \"offset\"", &rm);
    WarnUnknown(rm, path, {"velocity", "offset"});
    const Json* velocity = Member(rm, "velocity");
    const Json* offset = Member(rm, "offset");
    // The two sides are equal when both members are present and when neither is, so one test
    // catches both mistakes.
    if ((velocity != nullptr) == (offset != nullptr))
      return Fail(path, "exactly one of \"velocity\" or \"offset\"", &rm);
    if (velocity) {
      ReadVector(*velocity, At(path, "velocity"), s.rootMotionVelocity);
      return;
    }
    Vector3 total;
    if (!ReadVector(*offset, At(path, "offset"), total)) return;
    // A clip of length 0 would mean a division by zero. A zero offset is accepted there and leaves
    // the velocity at its default; any other offset is an error.
    if (s.length <= 0.0) {
      if (total != Vector3::zero())
        Fail(At(path, "offset"), "a zero offset (the clip has no length to spread it over)", offset);
      return;
    }
    // An offset is stored as a velocity, so both forms play the same way later. An offset of (0,
    // 0, 3) over a clip of 1.5 seconds becomes (0, 0, 2) metres per clip second.
    s.rootMotionVelocity = total / static_cast<float>(s.length);
  }

  void ParseEvents(const Json& list, const std::string& listPath, AnimatorState& s) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& item = list[i];
      const std::string path = At(listPath, i);
      if (!item.is_object()) {
        Fail(path, "an object", &item);
        continue;
      }
      WarnUnknown(item, path, {"time", "name", "string", "int", "float"});
      AnimationEventKey key;
      bool ok = ReadString(item, path, "name", key.name, true);
      const Json* t = Member(item, "time");
      // IsFiniteNumber is false for nullptr, so a missing time fails here before `t` is read. Both
      // ends are allowed: a key may sit at 0 or exactly at the clip's length.
      if (!IsFiniteNumber(t) || t->get<double>() < 0.0 || t->get<double>() > s.length) {
        Fail(At(path, "time"), "a number from 0 to the clip's length " + std::to_string(s.length), t);
        ok = false;
      } else {
        key.time = t->get<double>();
      }
      // The read stands to the left of && so that it runs, and logs, even when an earlier member
      // has already failed. An empty string is allowed for this member.
      ok = ReadString(item, path, "string", key.stringParameter, false, false) && ok;
      if (const Json* n = Member(item, "int")) {
        if (!IsInteger(n)) {
          Fail(At(path, "int"), "an integer", n);
          ok = false;
        } else {
          key.intParameter = static_cast<int>(n->get<double>());
        }
      }
      if (const Json* f = Member(item, "float")) {
        if (!IsFiniteNumber(f)) {
          Fail(At(path, "float"), "a number", f);
          ok = false;
        } else {
          key.floatParameter = f->get<float>();
        }
      }
      // Only a key without errors is kept, but all its members have been checked by now, so each
      // mistake in it has been logged.
      if (ok) s.events.push_back(std::move(key));
    }
    // The sort must be stable to keep file order among equal times: A at 0.5, B at 0.2 and C at
    // 0.5 become B, A, C.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
  }

  // Takes nullptr as well, which is reported as "nothing", so passing an absent member makes that
  // member required. Returns -1 after logging when no state matches.
  int StateRef(const Json* value, const std::string& path) {
    if (value && value->is_string()) {
      int index = _out.FindState(value->get<std::string>());
      if (index >= 0) return index;
    }
    Fail(path, "the name of a state", value);
    return -1;
  }

  void ResolveStates(const Json& root) {
    // Without states ParseStates has already logged the error. Going on would add a misleading one
    // about the default state, or leave index 0 pointing at nothing.
    if (_out._states.empty()) return;
    for (std::size_t i = 0; i < _out._states.size(); ++i) {
      AnimatorState& s = _out._states[i];
      // The name is empty when "next" was absent or was already reported as wrong. `next` then
      // stays -1, which stands for the default state.
      if (_nextNames[i].empty() || s.loop) continue;
      s.next = _out.FindState(_nextNames[i]);
      if (s.next < 0) Fail(At(At("$.states", i), "next"), "the name of a state", _nextValues[i]);
    }
    const Json* d = Member(root, "defaultState");
    _out._defaultState = d ? StateRef(d, "$.defaultState") : 0;
  }

  // Returns the index only when the parameter also has one of the accepted types. An unknown name
  // and a name of the wrong type give the same message, with `expected` saying what would fit.
  int ParameterRef(const Json* value, const std::string& path, std::initializer_list<AnimatorParameterType> types,
                   const std::string& expected) {
    if (value && value->is_string()) {
      int index = _out.FindParameter(value->get<std::string>());
      if (index >= 0) {
        for (AnimatorParameterType t : types)
          if (_out._parameters[static_cast<std::size_t>(index)].type == t) return index;
      }
    }
    Fail(path, expected, value);
    return -1;
  }

  // A transition with errors is still appended, perhaps with -1 indices. That is harmless because
  // the failure flag keeps the whole preset from being returned.
  void ParseTransitions(const Json* list) {
    if (!list) return;
    if (!list->is_array()) return Fail("$.transitions", "an array", list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& item = (*list)[i];
      const std::string path = At("$.transitions", i);
      if (!item.is_object()) {
        Fail(path, "an object", &item);
        continue;
      }
      WarnUnknown(item, path, {"to", "from", "trigger", "index", "indexParameter", "conditions", "duration"});
      AnimatorTransition t;
      t.to = StateRef(Member(item, "to"), At(path, "to"));
      if (const Json* from = Member(item, "from")) {
        if (!from->is_array() || from->empty()) {
          Fail(At(path, "from"), "an array of at least one state name", from);
        } else {
          for (std::size_t k = 0; k < from->size(); ++k)
            t.from.push_back(StateRef(&(*from)[k], At(At(path, "from"), k)));
        }
      }
      const Json* trigger = Member(item, "trigger");
      if (trigger)
        t.trigger = ParameterRef(trigger, At(path, "trigger"), {AnimatorParameterType::Trigger},
                                 "the name of a trigger parameter");
      // An index is checked together with a trigger, and its parameter is found in one of two
      // ways: by the name given in "indexParameter", or by the trigger's own name with "Id" added,
      // so "Hit" looks for an int parameter "HitId".
      if (const Json* index = Member(item, "index")) {
        if (!trigger) {
          Fail(At(path, "index"), "no index without a \"trigger\"", index);
        } else if (!IsInteger(index)) {
          Fail(At(path, "index"), "an integer", index);
        } else {
          t.hasIndex = true;
          t.index = static_cast<int>(index->get<double>());
          const Json* param = Member(item, "indexParameter");
          if (param) {
            t.indexParameter = ParameterRef(param, At(path, "indexParameter"), {AnimatorParameterType::Int},
                                            "the name of an int parameter");
          } else if (trigger->is_string()) {
            const std::string implied = trigger->get<std::string>() + "Id";
            const int p = _out.FindParameter(implied);
            if (p >= 0 && _out._parameters[static_cast<std::size_t>(p)].type == AnimatorParameterType::Int) {
              t.indexParameter = p;
            } else {
              // No JSON value is at fault here, as the parameter is missing or of another type, so
              // the text to show is passed directly.
              FailText(At(path, "index"),
                       "an int parameter \"" + implied + "\" to hold the trigger's index (or an \"indexParameter\")",
                       "none");
            }
          }
        }
      } else if (const Json* param = Member(item, "indexParameter")) {
        Fail(At(path, "indexParameter"), "no index parameter without an \"index\"", param);
      }
      if (const Json* conditions = Member(item, "conditions")) ParseConditions(*conditions, At(path, "conditions"), t);
      // Looks at the members as written and not only at what was parsed: a trigger or condition
      // list that is present but wrong has been logged already and should not be reported a second
      // time as missing.
      if (!trigger && t.conditions.empty() && !Member(item, "conditions"))
        Fail(path, "a \"trigger\" or \"conditions\" (a transition that always holds never lets its state play)", &item);
      // The stored default of 0 means that the clip keeps its own length and speed, which is why 0
      // is refused as a written value.
      ReadNumber(item, path, "duration", t.duration, false, 0.0, true, "a number above 0 (seconds)");
      _out._transitions.push_back(std::move(t));
    }
  }

  void ParseConditions(const Json& list, const std::string& listPath, AnimatorTransition& t) {
    if (!list.is_array() || list.empty()) return Fail(listPath, "an array of at least one condition", &list);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& item = list[i];
      const std::string path = At(listPath, i);
      if (!item.is_object()) {
        Fail(path, "an object", &item);
        continue;
      }
      WarnUnknown(item, path, {"parameter", "equals", "notEquals", "greater", "less"});
      AnimatorCondition c;
      c.parameter =
          ParameterRef(Member(item, "parameter"), At(path, "parameter"),
                       {AnimatorParameterType::Bool, AnimatorParameterType::Int, AnimatorParameterType::Float},
                       "the name of a bool, int or float parameter (triggers go in \"trigger\")");
      static const std::pair<const char*, AnimatorConditionMode> modes[] = {
          {"equals", AnimatorConditionMode::Equals},
          {"notEquals", AnimatorConditionMode::NotEquals},
          {"greater", AnimatorConditionMode::Greater},
          {"less", AnimatorConditionMode::Less}};
      // All four comparisons are tried and counted, so that two in one object are caught. A range
      // takes two conditions in the list, one with "greater" and one with "less".
      const Json* value = nullptr;
      const char* key = nullptr;
      int found = 0;
      for (auto& [name, mode] : modes) {
        if (const Json* v = Member(item, name)) {
          value = v;
          key = name;
          c.mode = mode;
          ++found;
        }
      }
      if (found != 1) {
        Fail(path, "exactly one of \"equals\", \"notEquals\", \"greater\" or \"less\"", &item);
        continue;
      }
      // The bad reference has been logged already. Leaving here is required, since -1 would index
      // outside the parameter list on the next line.
      if (c.parameter < 0) continue;
      const AnimatorParameterType type = _out._parameters[static_cast<std::size_t>(c.parameter)].type;
      // The type is copied into the condition, so whoever tests it can choose between `flag` and
      // `number` without looking up the parameter.
      c.type = type;
      const std::string at = At(path, key);
      if (type == AnimatorParameterType::Bool) {
        if (c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less) {
          Fail(path, "\"equals\" or \"notEquals\" for a bool parameter", &item);
          continue;
        }
        if (!value->is_boolean()) {
          Fail(at, "a boolean", value);
          continue;
        }
        c.flag = value->get<bool>();
      } else {
        // The value must suit the parameter: 1.5 is refused for an int and accepted for a float.
        // Both are stored as double, which holds either exactly.
        if (type == AnimatorParameterType::Int ? !IsInteger(value) : !IsFiniteNumber(value)) {
          Fail(at, type == AnimatorParameterType::Int ? "an integer" : "a number", value);
          continue;
        }
        c.number = value->get<double>();
      }
      t.conditions.push_back(c);
    }
  }

  // Per state, the transitions that may leave it, in file order: the "from" lists and the
  // rule that a transition without a trigger never enters the state playing are applied
  // here once, so a pass checks only what can hold.
  void IndexTransitions() {
    // Example with states Idle (0) and Hit (1), where transition 0 goes to Hit on a trigger and
    // transition 1 goes to Idle on conditions, both from any state. Idle gets all {0} and
    // untriggered {}; Hit gets all {0, 1} and untriggered {1}. Transition 0 stays listed for Hit,
    // so a trigger may restart the clip that is playing.
    const auto& transitions = _out._transitions;
    // One entry for each state, even if its lists stay empty, because TransitionsFrom indexes this
    // vector without a check.
    _out._transitionsFrom.assign(_out._states.size(), {});
    for (std::size_t s = 0; s < _out._states.size(); ++s) {
      const int state = static_cast<int>(s);
      AnimatorStateTransitions& leaving = _out._transitionsFrom[s];
      for (std::size_t k = 0; k < transitions.size(); ++k) {
        const AnimatorTransition& t = transitions[k];
        if (!t.from.empty() && std::find(t.from.begin(), t.from.end(), state) == t.from.end()) continue;
        if (t.trigger < 0 && t.to == state) continue;
        // `k` only rises, so both lists keep file order, and with it the priority among
        // transitions that hold at the same time.
        leaving.all.push_back(static_cast<int>(k));
        if (t.trigger < 0) leaving.untriggered.push_back(static_cast<int>(k));
      }
    }
  }

  void ParseBones(const Json* list) {
    if (!list) return;
    if (!list->is_array()) return Fail("$.bones", "an array", list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& item = (*list)[i];
      const std::string path = At("$.bones", i);
      if (!item.is_object()) {
        Fail(path, "an object", &item);
        continue;
      }
      WarnUnknown(item, path, {"name", "path", "offset"});
      AnimatorBone b;
      if (!ReadString(item, path, "name", b.name, true)) continue;
      if (_out.FindBone(b.name) >= 0) {
        Fail(At(path, "name"), "a name not used by another bone", Member(item, "name"));
        continue;
      }
      const Json* childPath = Member(item, "path");
      const Json* offset = Member(item, "offset");
      // As with root motion, equality here means both members or neither, and each is an error.
      if ((childPath != nullptr) == (offset != nullptr)) {
        Fail(path, "exactly one of \"path\" or \"offset\"", &item);
        continue;
      }
      if (childPath) {
        if (!ReadString(item, path, "path", b.path, true)) continue;
      } else {
        if (!ReadVector(*offset, At(path, "offset"), b.offset)) continue;
        // The flag is needed because an offset of (0, 0, 0) is valid and could not be told from an
        // absent one by its value.
        b.hasOffset = true;
      }
      _out._bones.push_back(std::move(b));
    }
  }

  AnimatorPreset& _out;
  std::string _file;
  bool _failed = false;
  std::vector<std::string> _nextNames;
  // Points into the JSON document given to Parse, so the entries must not be used after that call.
  std::vector<const Json*> _nextValues;
};

std::shared_ptr<const AnimatorPreset> AnimatorPreset::Empty() {
  // Built on the first call, which the language makes safe across threads; later calls share the
  // same object.
  static const std::shared_ptr<const AnimatorPreset> empty = std::make_shared<const AnimatorPreset>();
  return empty;
}

// The result is never nullptr, so callers need no check for a failed load; IsEmpty tells them that
// there is nothing to play.
std::shared_ptr<const AnimatorPreset> AnimatorPreset::FromJson(const Json& json, const std::string& name,
                                                               const std::string& file) {
  auto preset = std::make_shared<AnimatorPreset>(name);
  preset->_file = file;
  AnimatorPresetParser parser(*preset, file);
  if (parser.Parse(json)) return preset;
  Debug::LogError(file + ": animator preset \"" + name + "\" has errors; it loads as an empty preset");
  // A new preset is made instead of returning the shared Empty(), so that name() and file() still
  // tell which content failed. The partly filled one is dropped.
  auto empty = std::make_shared<AnimatorPreset>(name);
  empty->_file = file;
  return empty;
}

std::shared_ptr<const AnimatorPreset> AnimatorPreset::FromText(std::string_view text, const std::string& name,
                                                               const std::string& file) {
  // Receives the parser's reason, which becomes part of the message. Text that does parse goes on
  // to FromJson, which does its own reporting.
  std::string why;
  auto json = ParseJson(text, &why, true);
  if (!json) {
    Debug::LogError(file + ": $: expected a JSON object, found text that is not JSON (" + why +
                    "); animator preset \"" + name + "\" loads as an empty preset");
    auto empty = std::make_shared<AnimatorPreset>(name);
    empty->_file = file;
    return empty;
  }
  return FromJson(*json, name, file);
}

namespace {
// Folds the upper half of the hash into the lower before masking, so both halves affect the slot.
// With mask 7, halves of 5 and 3 give 5 ^ 3 = 6, so slot 6. The mask must be a power of two minus
// one.
std::size_t SlotOf(std::uint64_t hash, std::size_t mask) { return static_cast<std::size_t>(hash ^ (hash >> 32)) & mask; }
}  // namespace

// The caller must have made sure that the name is new; a second entry with the same name would sit
// behind the first and not be found.
void AnimatorPreset::AddParameter(AnimatorParameter p) {
  // Appended first, because `place` reads the name from the vector and the size test below counts
  // the new entry.
  _parameters.push_back(std::move(p));
  const auto place = [this](std::size_t i) {
    const std::size_t mask = _parameterSlots.size() - 1;
    const std::uint64_t hash = AnimatorParameterId::HashOf(_parameters[i].name);
    std::size_t at = SlotOf(hash, mask);
    while (_parameterSlots[at].second >= 0) at = (at + 1) & mask;
    _parameterSlots[at] = {hash, static_cast<int>(i)};
  };
  // At most half full, so a probe always ends: past that the table doubles and is filled again.
  if (_parameterSlots.size() >= 2 * _parameters.size()) return place(_parameters.size() - 1);
  // Reached when the table would be more than half full. The first parameter makes 8 slots, which
  // serve up to four; the fifth needs at least 10, so the size becomes 16 and all five are placed
  // again, their slots depending on the mask.
  std::size_t size = 8;
  while (size < _parameters.size() * 2) size *= 2;
  // An index of -1 marks an empty slot. The hash cannot serve as the mark, since 0 is a possible
  // hash.
  _parameterSlots.assign(size, {0, -1});
  for (std::size_t i = 0; i < _parameters.size(); ++i) place(i);
}

int AnimatorPreset::FindParameter(AnimatorParameterId id) const {
  // Before the first parameter there is no table, and size() - 1 would wrap round to a huge mask.
  if (_parameterSlots.empty()) return -1;
  const std::size_t mask = _parameterSlots.size() - 1;
  for (std::size_t at = SlotOf(id.hash(), mask);; at = (at + 1) & mask) {
    const auto& [hash, index] = _parameterSlots[at];
    // An empty slot ends the search: parameters are not removed, so a matching entry would have
    // been placed before this gap. The table is at most half full, so such a slot exists.
    if (index < 0) return -1;
    // The hash rules out nearly all other entries cheaply, but two names can share one, so the
    // name decides.
    if (hash == id.hash() && _parameters[static_cast<std::size_t>(index)].name == id.name()) return index;
  }
}

int AnimatorPreset::FindState(std::string_view name) const {
  auto it = _stateIndex.find(name);
  return it == _stateIndex.end() ? -1 : it->second;
}

// A plain scan that returns the first match. The parser uses it as well, to refuse a second bone
// of the same name.
int AnimatorPreset::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < _bones.size(); ++i)
    if (_bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// Only the trigger and index are compared; "from" lists and conditions are not looked at, so the
// answer does not depend on the state playing. The name of a parameter that is not a trigger gives
// nullopt, as no transition stores its index as a trigger.
std::optional<float> AnimatorPreset::GetDuration(std::string_view trigger, int index) const {
  const int param = FindParameter(trigger);
  if (param < 0) return std::nullopt;
  for (const AnimatorTransition& t : _transitions) {
    if (t.trigger != param || (t.hasIndex && t.index != index)) continue;
    if (t.duration > 0.0) return static_cast<float>(t.duration);
    const AnimatorState& s = _states[static_cast<std::size_t>(t.to)];
    // A clip of 1.2 seconds at speed 1.5 lasts 0.8 seconds. Speed 0 is valid content and would
    // divide by zero, so it gives 0.
    return s.speed > 0.0 ? static_cast<float>(s.length / s.speed) : 0.0f;
  }
  return std::nullopt;
}

}  // namespace engine
