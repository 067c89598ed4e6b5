#pragma once
// The installer of a scene that holds the hub UI, run in that scene's container each time
// the scene loads: binds the hub objects it is given (the screen manager and the hero
// preview, then the campaign, main and hero screens; an unset one is skipped), hides the
// fade screen, and destroys every consent canvas object, last found first.

#include "engine/core/Object.h"
#include "engine/di/Installer.h"
#include "game/ui/CampaignScreen.h"
#include "game/ui/HeroDetailsScreen.h"
#include "game/ui/HubMainScreen.h"
#include "game/ui/PlayerPreviewController.h"
#include "game/ui/ScreenManager.h"

namespace game {

class MainMenuInstaller : public engine::Installer {
 public:
  engine::Ref<ScreenManager> _screenManager;
  engine::Ref<CampaignScreen> _campaignScreen;
  engine::Ref<HubMainScreen> _mainScreen;
  engine::Ref<HeroDetailsScreen> _heroDetailsScreen;
  engine::Ref<PlayerPreviewController> _playerPreview;

  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
