#include "game/ui/UiRootBuilder.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/screens/UI.h"
#include "game/foundation/screens/UIScreen.h"
#include "game/services/AdsLoadingScreen.h"
#include "game/ui/BackToLobbyScreen.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/CasesScreen.h"
#include "game/ui/CashScreen.h"
#include "game/ui/DailyBonusScreen.h"
#include "game/ui/FadeScreen.h"
#include "game/ui/InputScreen.h"
#include "game/ui/LevelCompleteScreen.h"
#include "game/ui/LevelCompleteScreenNew.h"
#include "game/ui/LevelFailScreen.h"
#include "game/ui/LevelPackProgressScreen.h"
#include "game/ui/LevelPanelScreen.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/NextWaveScreen.h"
#include "game/ui/PlayerHud.h"
#include "game/ui/ProgressScreen.h"
#include "game/ui/ReviveScreen.h"

namespace game {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

RectTransform* Stretch(RectTransform* rt) {
  rt->setAnchorMin(Vector2(0, 0));
  rt->setAnchorMax(Vector2(1, 1));
  rt->setSizeDelta(Vector2(0, 0));
  rt->setAnchoredPosition(Vector2(0, 0));
  return rt;
}

RectTransform* Node(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size, bool active = true) {
  RectTransform* rt = RectTransform::Create(name, parent, active);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(position);
  return rt;
}

void Label(RectTransform* parent, const std::string& text, int size = 40) {
  RectTransform* rt = Stretch(RectTransform::Create("Label", parent));
  auto* label = rt->gameObject().AddComponent<engine::Text>();
  label->setText(text);
  label->fontSize = size;
  label->alignment = engine::TextAnchor::MiddleCenter;
}

engine::Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 position, const std::string& text) {
  RectTransform* rt = Node(name, parent, position, Vector2(420, 120));
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->color = Color(0.2f, 0.45f, 0.8f, 1.0f);
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  Label(rt, text);
  return button;
}

// A hidden full-screen page of the root with its screen component.
template <class T>
T* Page(RectTransform* root, const std::string& name) {
  RectTransform* rt = Stretch(RectTransform::Create(name, root, false));
  return rt->gameObject().AddComponent<T>();
}

}  // namespace

engine::GameObject* UiRootBuilder::Build(IAdsService* adsService) {
  RectTransform* root = RectTransform::Create("UI", nullptr, false);
  engine::GameObject& rootObject = root->gameObject();
  rootObject.AddComponent<engine::Canvas>();
  rootObject.AddComponent<engine::CanvasScaler>();

  Page<LoadingScreen>(root, "LoadingScreen");
  auto* main = Page<MainScreen>(root, "MainScreen");
  main->startGameBtn.btn =
      MakeButton("StartGameButton", main->gameObject().GetComponent<RectTransform>(), Vector2(0, -300), "Play");
  Page<LevelPackProgressScreen>(root, "LevelPackProgressScreen");
  Page<CashScreen>(root, "CashScreen");
  Page<DailyBonusScreen>(root, "DailyBonusScreen");
  Page<ProgressScreen>(root, "ProgressScreen");

  auto* hud = Page<BattleHudScreen>(root, "BattleHudScreen");
  hud->canvasGroup = hud->gameObject().AddComponent<engine::CanvasGroup>();
  RectTransform* hudRect = hud->gameObject().GetComponent<RectTransform>();
  hud->player = Node("PlayerHud", hudRect, Vector2(-700, 450), Vector2(400, 80))->gameObject().AddComponent<PlayerHud>();

  auto* panel = Page<LevelPanelScreen>(root, "LevelPanelScreen");
  RectTransform* panelRect = panel->gameObject().GetComponent<RectTransform>();
  panel->savePanel = Node("SaveZoneLabel", panelRect, Vector2(0, 400), Vector2(400, 80), false)
                         ->gameObject()
                         .AddComponent<SaveZoneLabel>();

  Page<InputScreen>(root, "InputScreen");
  Page<NextWaveScreen>(root, "NextWaveScreen");

  auto* pause = Page<BackToLobbyScreen>(root, "BackToLobbyScreen");
  pause->toLobbyBtn.btn =
      MakeButton("ToLobbyButton", pause->gameObject().GetComponent<RectTransform>(), Vector2(0, 0), "Lobby");

  auto* revive = Page<ReviveScreen>(root, "ReviveScreen");
  RectTransform* reviveRect = revive->gameObject().GetComponent<RectTransform>();
  revive->reviveBtn.btn = MakeButton("ReviveButton", reviveRect, Vector2(0, 0), "Revive");
  revive->againBtn.btn = MakeButton("AgainButton", reviveRect, Vector2(0, -200), "Again");

  Page<LevelCompleteScreen>(root, "LevelCompleteScreen");
  auto* complete = Page<LevelCompleteScreenNew>(root, "LevelCompleteScreenNew");
  complete->coinsLabel =
      &Node("CoinsLabel", complete->gameObject().GetComponent<RectTransform>(), Vector2(0, 200), Vector2(300, 80))
           ->gameObject();
  Page<LevelFailScreen>(root, "LevelFailScreen");
  Page<CasesScreen>(root, "CasesScreen");
  // Last: the fade covers every other page.
  auto* fade = Page<FadeScreen>(root, "FadeScreen");
  fade->gameObject().AddComponent<engine::Image>()->color = Color(0, 0, 0, 1);

  RectTransform* ads = Stretch(RectTransform::Create("AdsLoadingScreen", root));
  ads->gameObject().AddComponent<AdsLoadingScreen>()->Construct(adsService);

  auto* screens = rootObject.AddComponent<UIScreen>();
  rootObject.AddComponent<UI>()->ui = screens;
  rootObject.SetActive(true);
  return &rootObject;
}

}  // namespace game
