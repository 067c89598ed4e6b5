/*
 * Turns JSON text into clips and keeps them in a list searched by name. LoadFile hands the file's
 * text to LoadText, which parses it and passes each element of "clips" to ReadEntry. The helpers
 * there throw BadValue at the first wrong value, and LoadText catches it per entry, so one bad
 * entry costs only itself. Clips are appended as soon as they are read, which lets the name check
 * see earlier entries of the same file as well as clips from before.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/core/BuildInfo.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

namespace engine {

namespace {

constexpr float kMaxSeconds = ClipDescription::kMaxLengthSeconds;

// A wrong value inside one entry: the entry is abandoned.
struct BadValue {
  std::string path;
  std::string expected;
  std::string found;
};

std::string Found(const Json* value) {
  if (!value) return "nothing";
  // The replace handler keeps dump from throwing on invalid UTF-8, which would escape the BadValue
  // catch in LoadText.
  std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
  // Longer text is cut to 37 characters plus the dots, 40 in all, so a large array does not flood
  // the log.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Returns a pointer into `object`, valid only while that object lives unchanged; null means the
// key is absent. A JSON null is present and gives a non-null pointer, so Number rejects it instead
// of using the fallback.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A number in [lo, hi] (above lo when `aboveLo`); `fallback` when absent and not required.
float Number(const Json& object, const char* key, const std::string& path, float fallback, bool required, double lo,
             double hi, bool aboveLo, const std::string& expected) {
  const Json* v = Member(object, key);
  if (!v && !required) return fallback;
  const std::string at = path + "." + key;
  if (!v || !v->is_number()) throw BadValue{at, expected, Found(v)};
  const double d = v->get<double>();
  // The range is checked on the double, before narrowing to float. With `aboveLo` the lower bound
  // itself is refused: a duration of 0 fails, while an attack of 0 passes.
  if (!std::isfinite(d) || d > hi || (aboveLo ? d <= lo : d < lo)) throw BadValue{at, expected, Found(v)};
  return static_cast<float>(d);
}

// Only logs and never throws, so a misspelt optional member leaves its default in place and the
// entry still loads.
void WarnUnknown(const Json& object, const std::string& file, const std::string& path,
                 std::initializer_list<const char*> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) Debug::LogWarning(file + ": " + path + "." + it.key() + ": unknown member, ignored");
  }
}

// These texts spell out the limits by hand, so they must change together with kMaxLengthSeconds
// and kMaxFrequency.
const std::string kSeconds = "a number of seconds from 0 to 120";
const std::string kDuration = "a number of seconds above 0 and at most 120";
const std::string kFrequency = "a frequency from 0 to 20000 Hz";

// Builds the description in one pass and throws BadValue at the first problem, so an entry with
// several mistakes reports one error per load. The caller receives a description only when the
// whole entry is valid.
ClipDescription ReadEntry(const Json& entry, const std::string& file, const std::string& path) {
  if (!entry.is_object()) throw BadValue{path, "a clip object", Found(&entry)};
  ClipDescription d;

  const Json* name = Member(entry, "name");
  if (!name || !name->is_string() || name->get<std::string>().empty())
    throw BadValue{path + ".name", "a clip name (text, not empty)", Found(name)};
  d.name = name->get<std::string>();

  if (const Json* w = Member(entry, "waveform")) {
    std::optional<Waveform> wave = w->is_string() ? WaveformFromName(w->get<std::string>()) : std::nullopt;
    if (!wave)
      throw BadValue{path + ".waveform", "one of \"sine\", \"square\", \"saw\", \"triangle\", \"noise\"", Found(w)};
    d.waveform = *wave;
  }
  d.volume = Number(entry, "volume", path, 1.0f, false, 0, 1, false, "a volume from 0 to 1");

  if (const Json* e = Member(entry, "envelope")) {
    const std::string at = path + ".envelope";
    if (!e->is_object()) throw BadValue{at, "an envelope object", Found(e)};
    // The current field value is passed as fallback, so a partial envelope keeps the defaults of
    // Envelope for the members it leaves out.
    d.envelope.attack = Number(*e, "attack", at, d.envelope.attack, false, 0, kMaxSeconds, false, kSeconds);
    d.envelope.decay = Number(*e, "decay", at, d.envelope.decay, false, 0, kMaxSeconds, false, kSeconds);
    d.envelope.sustain = Number(*e, "sustain", at, d.envelope.sustain, false, 0, 1, false, "a level from 0 to 1");
    d.envelope.release = Number(*e, "release", at, d.envelope.release, false, 0, kMaxSeconds, false, kSeconds);
    WarnUnknown(*e, file, at, {"attack", "decay", "sustain", "release"});
  }

  // The presence of "notes" alone selects the sequence form, and this branch returns before the
  // tone members are read. A "frequency" or "duration" beside it is therefore reported as unknown
  // and has no effect.
  if (const Json* notes = Member(entry, "notes")) {
    const std::string at = path + ".notes";
    if (!notes->is_array() || notes->empty()) throw BadValue{at, "a list of notes (not empty)", Found(notes)};
    double total = 0;
    for (std::size_t i = 0; i < notes->size(); ++i) {
      const Json& n = (*notes)[i];
      const std::string np = at + "[" + std::to_string(i) + "]";
      if (!n.is_object()) throw BadValue{np, "a note object", Found(&n)};
      Note note;
      const Json* named = Member(n, "note");
      // "note" wins when both are given; "frequency" is then neither read nor warned about, as it
      // is in the known list below.
      if (named) {
        std::optional<float> f = named->is_string() ? NoteFrequency(named->get<std::string>()) : std::nullopt;
        if (!f) throw BadValue{np + ".note", "a note name like \"C4\", \"F#3\", \"Bb5\" or \"rest\"", Found(named)};
        note.frequency = *f;
      } else {
        note.frequency = Number(n, "frequency", np, 0, true, 0, ClipDescription::kMaxFrequency, false,
                                "a note name (\"note\") or " + kFrequency + " (\"frequency\")");
      }
      note.duration = Number(n, "duration", np, 0, true, 0, kMaxSeconds, true, kDuration);
      total += note.duration;
      // Each note may pass its own limit while the sum does not: 70 and 60 seconds make 130, so
      // the second note is the one reported.
      if (total > kMaxSeconds)
        throw BadValue{np + ".duration", "notes lasting at most 120 seconds in all", Found(Member(n, "duration"))};
      WarnUnknown(n, file, np, {"note", "frequency", "duration"});
      d.notes.push_back(note);
    }
    WarnUnknown(entry, file, path, {"name", "waveform", "volume", "envelope", "notes"});
    return d;
  }

  const Json* f = Member(entry, "frequency");
  const std::string fp = path + ".frequency";
  const std::string fExpected = kFrequency + ", or [start, end]";
  // Errors quote the whole "frequency" value rather than one element, so [440, "x"] appears in
  // full. A missing member arrives as null and is reported as "nothing".
  auto frequencyAt = [&](const Json* v) {
    if (!v || !v->is_number()) throw BadValue{fp, fExpected, Found(f)};
    const double hz = v->get<double>();
    if (!std::isfinite(hz) || hz < 0 || hz > ClipDescription::kMaxFrequency) throw BadValue{fp, fExpected, Found(f)};
    return static_cast<float>(hz);
  };
  if (f && f->is_array()) {
    if (f->size() != 2) throw BadValue{fp, fExpected, Found(f)};
    d.frequencyStart = frequencyAt(&(*f)[0]);
    d.frequencyEnd = frequencyAt(&(*f)[1]);
  } else {
    // A single number fills both ends, which makes the glide constant.
    d.frequencyStart = d.frequencyEnd = frequencyAt(f);
  }
  d.duration = Number(entry, "duration", path, 0, true, 0, kMaxSeconds, true, kDuration);
  WarnUnknown(entry, file, path, {"name", "waveform", "volume", "envelope", "frequency", "duration"});
  return d;
}

}  // namespace

std::string ClipLibrary::DefaultPath() { return std::string(engine::SourceContentDir()) + "/sounds/clips.json"; }

int ClipLibrary::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError(path + ": cannot be read; no clips loaded from it");
    return 0;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path);
}

int ClipLibrary::LoadText(std::string_view text, const std::string& file) {
  std::string why;
  std::optional<Json> parsed = ParseJson(text, &why, true);
  if (!parsed) {
    Debug::LogError(file + ": $: expected JSON, found a syntax error (" + why + "); no clips loaded from it");
    return 0;
  }
  const Json& root = *parsed;
  // Stays null both when the root is no object and when "clips" is missing; the message below then
  // quotes the root, otherwise the wrong "clips" value.
  const Json* clips = root.is_object() ? Member(root, "clips") : nullptr;
  if (!clips || !clips->is_array()) {
    Debug::LogError(file + ": " + (root.is_object() ? "$.clips" : "$") +
                    ": expected {\"clips\": [...]} with a list of clips, found " + Found(clips ? clips : &root) +
                    "; no clips loaded from it");
    return 0;
  }
  if (root.is_object()) WarnUnknown(root, file, "$", {"clips"});

  int added = 0;
  for (std::size_t i = 0; i < clips->size(); ++i) {
    const std::string path = "$.clips[" + std::to_string(i) + "]";
    const Json& entry = (*clips)[i];
    std::string clipName;
    // The name is read ahead of ReadEntry because a throw there discards the description, and the
    // error should still say which clip was skipped.
    if (entry.is_object())
      if (const Json* n = Member(entry, "name"); n && n->is_string()) clipName = n->get<std::string>();
    const std::string skipped = clipName.empty() ? "; entry skipped" : "; clip \"" + clipName + "\" skipped";
    try {
      ClipDescription d = ReadEntry(entry, file, path);
      // Checked once the entry is fully read, so a duplicate with a wrong value reports that value
      // first. The earlier clip stays.
      if (Has(d.name)) throw BadValue{path + ".name", "a name no earlier clip has", Found(Member(entry, "name"))};
      _clips.push_back(std::make_shared<AudioClip>(std::move(d)));
      ++added;
    } catch (const BadValue& bad) {
      Debug::LogError(file + ": " + bad.path + ": expected " + bad.expected + ", found " + bad.found + skipped);
    }
  }
  return added;
}

bool ClipLibrary::Add(AudioClipPtr clip) {
  if (!clip || clip->name().empty()) {
    Debug::LogError("ClipLibrary: a clip without a name cannot be added");
    return false;
  }
  if (Has(clip->name())) {
    Debug::LogError("ClipLibrary: a clip named \"" + clip->name() + "\" is already there");
    return false;
  }
  _clips.push_back(std::move(clip));
  return true;
}

// A linear search with an exact, case-sensitive match. The returned pointer shares ownership, so a
// clip in use outlives Clear().
AudioClipPtr ClipLibrary::Get(std::string_view name) const {
  for (const auto& c : _clips)
    if (c->name() == name) return c;
  return nullptr;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> out;
  out.reserve(_clips.size());
  for (const auto& c : _clips) out.push_back(c->name());
  return out;
}

}  // namespace engine
