/*
 * Builds the list of sound effects from JSON, given as a file or as text. LoadFile and LoadText
 * differ in how they parse; both hand the result to FromJson, which walks the Sounds array and
 * lets ReadSound check each entry. Problems go one of two ways: a failed read gives the entry up,
 * while LogAt reports a value and reading goes on with a default or without it.
 */
#include "game/foundation/sound/SoundsDatabase.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/text/Format.h"

namespace game {

namespace {

// Reports a problem at the reader's current path without marking the reader as failed, so the
// entry is kept. Call it while the member's scope is open, or the path will name the wrong place.
void LogAt(const engine::JsonReader& reader, std::string_view expected, std::string found) {
  engine::Debug::LogError(
      engine::JsonReadError{reader.File(), reader.Path(), std::string(expected), std::move(found)}.Text());
}

std::string Number(float v) { return engine::FormatFloatInvariant(v); }

bool ReadSound(const engine::Json& node, SoundSettings& out, engine::JsonReader& reader,
               const engine::ClipLibrary& clips) {
  if (!node.is_object()) return reader.Fail("a sound object", &node);
  // Filled step by step and moved to out at the end, so a failed entry leaves out untouched.
  SoundSettings s;
  const engine::Json* key = engine::JsonReader::Member(node, "Key");
  {
    auto scope = reader.EnterMember("Key");
    if (!key || !key->is_string() || key->get<std::string>().empty()) return reader.Fail("a non-empty key", key);
    s.Key = key->get<std::string>();
  }
  {
    auto scope = reader.EnterMember("BlockDuplicates");
    if (!reader.Read(engine::JsonReader::Member(node, "BlockDuplicates"), s.BlockDuplicates)) return false;
  }
  // Volume and PitchRange are optional: when absent, the defaults of SoundSettings stay.
  if (const engine::Json* volume = engine::JsonReader::Member(node, "Volume")) {
    auto scope = reader.EnterMember("Volume");
    float v = 1.0f;
    if (!reader.Read(volume, v)) return false;
    // Out of range means the default, not the nearest limit: -0.2 gives 1, not 0.
    if (v >= 0.0f && v <= 1.0f)
      s.Volume = v;
    else
      LogAt(reader, "a volume from 0 to 1 (using 1)", Number(v));
  }
  if (const engine::Json* pitch = engine::JsonReader::Member(node, "PitchRange")) {
    auto scope = reader.EnterMember("PitchRange");
    engine::Vector2 range;
    if (!reader.Read(pitch, range)) return false;
    auto fits = [](float p) { return p >= engine::AudioSource::kMinPitch && p <= engine::AudioSource::kMaxPitch; };
    // Both ends have to fit: [0.5, 4] falls back to [1, 1] as a whole.
    if (fits(range.x) && fits(range.y))
      s.PitchRange = range;
    else
      LogAt(reader, "pitches from 0.01 to 3 (using [1, 1])", "[" + Number(range.x) + ", " + Number(range.y) + "]");
  }
  {
    auto scope = reader.EnterMember("Clips");
    std::vector<std::string> names;
    if (!reader.Read(engine::JsonReader::Member(node, "Clips"), names)) return false;
    // A sound may end up with no clips here; it stays in the database, and SoundController::Play
    // then does nothing.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (engine::AudioClipPtr clip = clips.Get(names[i])) {
        s.Clips.push_back(std::move(clip));
      } else {
        auto at = reader.EnterIndex(i);
        LogAt(reader, "the name of a clip of the clip library", "\"" + names[i] + "\" (clip dropped)");
      }
    }
  }
  out = std::move(s);
  return true;
}

SoundsDatabase FromJson(const engine::Json& json, const std::string& file, const engine::ClipLibrary& clips) {
  SoundsDatabase database;
  engine::JsonReader reader(file);
  auto scope = reader.EnterMember("Sounds");
  const engine::Json* list = engine::JsonReader::Member(json, "Sounds");
  if (!list || !list->is_array()) {
    reader.Fail("an array of sounds", list);
    engine::Debug::LogError(reader.Error()->Text());
    return database;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto at = reader.EnterIndex(i);
    SoundSettings sound;
    if (!ReadSound((*list)[i], sound, reader, clips)) {
      engine::Debug::LogError(reader.Error()->Text() + " (sound skipped)");
      // The same reader goes on to the next entry, so the reported error is cleared first.
      reader.ClearError();
      continue;
    }
    database.Sounds.push_back(std::move(sound));
  }
  return database;
}

}  // namespace

SoundsDatabase SoundsDatabase::LoadFile(const std::string& path, const engine::ClipLibrary& clips) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return {};
  }
  return FromJson(*json, path, clips);
}

// The file argument only names the text in messages; nothing is read from it.
SoundsDatabase SoundsDatabase::LoadText(std::string_view text, const std::string& file,
                                        const engine::ClipLibrary& clips) {
  std::string error;
  auto json = engine::ParseJson(text, &error, true);
  if (!json) {
    engine::Debug::LogError(file + ": " + error);
    return {};
  }
  return FromJson(*json, file, clips);
}

std::string SoundsDatabase::DefaultPath() { return engine::ContentPath(ContentFiles::Sounds); }

}  // namespace game
