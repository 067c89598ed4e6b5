#include "game/shell/LoadLevelState.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/sound/MainThemesSettings.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/foundation/sound/SoundsManager.h"
#include "game/levels/ICurrentLevelService.h"
#include "game/shell/BuildGameState.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/SceneLoader.h"

namespace game {

LoadLevelState::LoadLevelState(GameStateMachine& stateMachine, SceneLoader& sceneLoader,
                               ICurrentLevelService& currentLevelService)
    : AbstractGameState(stateMachine),
      _sceneLoader(&sceneLoader),
      _currentLevelService(&currentLevelService),
      _soundsManager(SoundsManager::Instance()) {}

void LoadLevelState::Enter() {
  // The frames write saved data in the background; the last level's result is on disk before
  // the next level starts, so a crash in it never sends the player back.
  engine::PlayerPrefs::Save();
  if (SoundsManager* sounds = _soundsManager.Get()) sounds->StopAll();
  const MainThemesSettings& music = stateMachine.ConfigOrDefault<MainThemesSettings>();
  if (MusicManager* musicManager = MusicManager::Instance()) {
    musicManager->Play(music.MainTheme);
    musicManager->SetVolume(music.LobbyVolume, MusicFadeDuration);
  }
  _sceneLoader->Load(_currentLevelService->Current().Scene.Scene,
                     WhileActive<>([this] { stateMachine.Enter<BuildGameState>(); }), false);
}

}  // namespace game
