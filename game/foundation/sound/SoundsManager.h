#pragma once
// The run's sound effects: one player per entry of the sounds database, played by key.
//
// - On creation: the object survives scene loads; for each entry of the database, in order,
//   SoundControllerTemplate makes a player under the manager and it gets the entry; then all
//   players are muted or unmuted to match the "Sounds" switch. The database is the one given
//   to the constructor, else the configuration store's (ConfigData::Get<SoundsDatabase>).
// - Keys match ignoring ASCII letter case; a key no player has is silent (EmptySound).
// - Play(key, position) moves that key's one player there first.
// - "Sounds": a saved plain int 1/0, default on, read on every access. Enabled(v) saves it and
//   then mutes or unmutes every player.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/foundation/sound/AbstractSoundController.h"
#include "game/foundation/sound/EmptySound.h"
#include "game/foundation/sound/ISoundsManager.h"
#include "game/foundation/utility/Singletone.h"
#include "game/foundation/sound/SoundsDatabase.h"

namespace game {

class SoundsManager : public Singletone<SoundsManager>, public ISoundsManager {
 public:
  static constexpr const char* SoundsKey = "Sounds";

  // Makes one player as a child of `parent` and returns it (the engine's object template).
  using Template = std::function<AbstractSoundController*(engine::Transform& parent)>;
  // The default template: an object "SoundController" with one audio source and a SoundController.
  static AbstractSoundController* DefaultSoundController(engine::Transform& parent);

  // `database` is read only while the manager is created.
  explicit SoundsManager(const SoundsDatabase* database = nullptr, Template soundControllerTemplate = {});

  Template SoundControllerTemplate;

  void Play(const std::string& key) override;
  void Play(const std::string& key, const engine::Vector3& position) override;
  void StopAll() override;
  bool Enabled() const override { return Sounds(); }
  void Enabled(bool value) override;
  void Mute() override;
  void UnMute() override;

  static bool Sounds();
  static void Sounds(bool value);

  // The player of `key`, or a silent stand-in (valid until the next call).
  ISoundController& GetSound(const std::string& key);
  // The players, in database order.
  const std::vector<engine::Ref<AbstractSoundController>>& Players() const { return _sounds; }

  void Awake() override;

 private:
  const SoundsDatabase* _database;
  std::vector<engine::Ref<AbstractSoundController>> _sounds;
  EmptySound _emptySound;
};

}  // namespace game
