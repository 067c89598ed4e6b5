/*
 * Assembles the game's interface in code as one tree under a "UI" root. The helpers at the top
 * make stretched or placed nodes, bars, captions and pages; three functions fill the battle,
 * progress and level-strip pages; UiRootBuilder::Build calls them in drawing order, since a later
 * sibling covers an earlier one. The root stays inactive until the fields are wired, and the pages
 * start hidden. Enemy bars, stage marks and level marks are not made here: their screens get
 * template callables that make one at a time.
 */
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
#include "game/foundation/localization/LocalizedFrasesDatabase.h"
#include "game/foundation/localization/LocalizedRichTextController.h"
#include "game/foundation/screens/UI.h"
#include "game/foundation/screens/UIScreen.h"
#include "game/services/AdsLoadingScreen.h"
#include "game/ui/BackToLobbyScreen.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/BlinkPopup.h"
#include "game/ui/CasesScreen.h"
#include "game/ui/CashScreen.h"
#include "game/ui/EnemyHealthBar.h"
#include "game/ui/DailyBonusScreen.h"
#include "game/ui/FadeScreen.h"
#include "game/ui/HealthBar.h"
#include "game/ui/InputScreen.h"
#include "game/ui/LevelCompleteScreen.h"
#include "game/ui/LevelCompleteScreenNew.h"
#include "game/ui/LevelFailScreen.h"
#include "game/ui/LevelPackProgressScreen.h"
#include "game/ui/LevelPanelScreen.h"
#include "game/ui/LevelProgressIndicator.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/NextWaveScreen.h"
#include "game/ui/PlayerAttackPowerController.h"
#include "game/ui/PlayerHud.h"
#include "game/ui/ProgressScreen.h"
#include "game/ui/ReviveScreen.h"
#include "game/ui/StageIndicator.h"

namespace game {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// With the anchors on opposite corners the size delta is the difference from the parent's size, so
// zero makes the node fill its parent and follow it when it is resized.
RectTransform* Stretch(RectTransform* rt) {
  rt->setAnchorMin(Vector2(0, 0));
  rt->setAnchorMax(Vector2(1, 1));
  rt->setSizeDelta(Vector2(0, 0));
  rt->setAnchoredPosition(Vector2(0, 0));
  return rt;
}

RectTransform* Node(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size, bool active = true) {
  // The anchors stay as Create leaves them. Passing active as false lets the caller finish the
  // components before the node is enabled.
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
  // Created inactive, so the caller can fill the screen component's fields before it is first
  // enabled. Each page is a direct child of the root, and the order of the calls decides which
  // page covers which.
  RectTransform* rt = Stretch(RectTransform::Create(name, root, false));
  return rt->gameObject().AddComponent<T>();
}

engine::Image* Bar(const std::string& name, RectTransform* parent, const std::string& sprite, const Color& color) {
  RectTransform* rt = Stretch(RectTransform::Create(name, parent));
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  // Only a horizontal share of the picture is drawn, set through the fill amount, so the bar's
  // length changes without resizing the node.
  image->type = engine::Image::Type::Filled;
  image->fillMethod = engine::Image::FillMethod::Horizontal;
  image->raycastTarget = false;
  return image;
}

engine::Text* Caption(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size, int fontSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  RectTransform* rt = Node(name, parent, position, size);
  auto* text = rt->gameObject().AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->raycastTarget = false;
  return text;
}

// A label that shows a phrase in the current language (`parameter` fills its {0}).
LocalizedRichTextController* Phrase(RectTransform* parent, const std::string& name,
                                    const std::shared_ptr<LocalizedFrasesDatabase>& phrases, const std::string& key,
                                    Vector2 position, int fontSize) {
  // Inactive while it is put together, because the controller must have its database and key
  // before it is enabled.
  RectTransform* rt = Node(name, parent, position, Vector2(1200, 160), false);
  auto* text = rt->gameObject().AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  auto* loc = rt->gameObject().AddComponent<LocalizedRichTextController>();
  loc->database = phrases;
  loc->key = key;
  rt->gameObject().SetActive(true);
  return loc;
}

// A health panel: name over a health bar with its trail.
PlayerHud* HealthPanel(RectTransform* parent, const std::string& name, Vector2 position, float width) {
  // The rows fit a height of 110 around the centre: the name spans 5 to 55 and the bar -45 to -5,
  // which leaves 10 units between them. Only the width varies between callers.
  RectTransform* panel = Node(name, parent, position, Vector2(width, 110));
  auto* hud = panel->gameObject().AddComponent<PlayerHud>();
  hud->playerName = Caption("Name", panel, Vector2(0, 30), Vector2(width, 50), 36, engine::TextAnchor::MiddleLeft);
  RectTransform* bar = Node("HealthBar", panel, Vector2(0, -25), Vector2(width, 40));
  bar->gameObject().AddComponent<engine::Image>()->sprite = "bar_back";
  auto* health = bar->gameObject().AddComponent<HealthBar>();
  // Impact is made before Fill so that the health is drawn over its trail, which then shows only
  // where it is longer than the health.
  health->healthBarImpact = Bar("Impact", bar, "bar_focus", Color(1, 1, 1, 1));
  health->healthBar = Bar("Fill", bar, "bar_health", Color(1, 1, 1, 1));
  hud->health = health;
  return hud;
}

// The hero's panel at the top left with his attack-power blocks under it, the last struck
// enemy's panel at the top right, the heal button under the progress bar, and the blink
// over the whole screen (it takes no pointers).
void BuildBattleHud(BattleHudScreen& hud) {
  RectTransform* rect = hud.gameObject().GetComponent<RectTransform>();
  RectTransform* blink = Stretch(RectTransform::Create("Blink", rect));
  auto* flash = blink->gameObject().AddComponent<BlinkPopup>();
  auto* flashImage = blink->gameObject().AddComponent<engine::Image>();
  flashImage->raycastTarget = false;
  flash->blinkBG = flashImage;
  hud.blink = flash;

  constexpr float kPanel = 520, kPanelX = -660;  // from 40 units off the left edge
  hud.player = HealthPanel(rect, "PlayerHud", Vector2(kPanelX, 440), kPanel);
  // The panel above reaches down to 440 - 55 = 385 and this row's top is at 355 + 12 = 367, so 18
  // units separate them.
  RectTransform* power = Node("AttackPower", rect, Vector2(kPanelX, 355), Vector2(kPanel, 24));
  auto* blocks = power->gameObject().AddComponent<PlayerAttackPowerController>();
  constexpr int kBlocks = 5;
  // Five blocks and four gaps fill the panel's width: (520 - 8 * 4) / 5 = 97.6 per block.
  constexpr float kGap = 8, kBlock = (kPanel - kGap * (kBlocks - 1)) / kBlocks;
  for (int i = 0; i < kBlocks; ++i) {
    // Cell centres are counted from the left edge: the first at -260 + 48.8 = -211.2, then 105.6
    // further each time, so the last lands at 211.2 with its right edge on 260.
    RectTransform* cell = Node("Block" + std::to_string(i), power, Vector2(-kPanel / 2 + kBlock / 2 + i * (kBlock + kGap), 0),
                               Vector2(kBlock, 24));
    cell->gameObject().AddComponent<engine::Image>()->sprite = "bar_back";
    engine::Image* fill = Bar("Fill", cell, "bar_power", Color(1, 1, 1, 1));
    fill->setFillAmount(0);
    blocks->powerblocks.emplace_back(fill);
  }
  hud.playerPowerHud = blocks;

  PlayerHud* enemy = HealthPanel(rect, "EnemyHud", Vector2(640, 440), 420);
  // HealthPanel has just filled this Ref, so it needs no null check. The text is a starting value
  // on a panel that begins hidden.
  enemy->playerName.Get()->setText("Enemy");
  enemy->gameObject().SetActive(false);
  hud.enemy = enemy;

  // An enemy's bar: a slim health bar without a name, under the blink and the panels.
  hud.barTemplate = [](BattleHudScreen& screen) -> EnemyHealthBar* {
    // Runs whenever the template is called, after this function has returned, so it captures
    // nothing and finds the page through its argument. The node comes back inactive; showing it is
    // left to the caller.
    RectTransform* page = screen.gameObject().GetComponent<RectTransform>();
    RectTransform* node = RectTransform::Create("EnemyHealthBar", page, false);
    node->setSizeDelta(Vector2(150, 22));
    node->transform().SetSiblingIndex(0);
    // Gets only the health here; playerName stays unset, so code that reads it from such a bar
    // must check the Ref.
    auto* panel = node->gameObject().AddComponent<PlayerHud>();
    node->gameObject().AddComponent<engine::Image>()->sprite = "bar_back";
    auto* health = node->gameObject().AddComponent<HealthBar>();
    health->healthBarImpact = Bar("Impact", node, "bar_focus", Color(1, 1, 1, 1));
    health->healthBar = Bar("Fill", node, "bar_health", Color(1, 1, 1, 1));
    panel->health = health;
    auto* bar = node->gameObject().AddComponent<EnemyHealthBar>();
    bar->hud = panel;
    bar->moveSpeed = 60;  // layout units a frame: keeps up with a walk, lags a knock-back
    return bar;
  };

  RectTransform* heal = Node("HealButton", rect, Vector2(0, 370), Vector2(260, 100));
  heal->gameObject().AddComponent<engine::Image>()->sprite = "button_green";
  hud.healButton.btn = heal->gameObject().AddComponent<engine::Button>();
  auto* healGroup = heal->gameObject().AddComponent<engine::CanvasGroup>();
  // The button starts unseen and unpressable through its group while its object stays active, so
  // showing it takes both a raised alpha and interactable set to true.
  healGroup->setAlpha(0);
  healGroup->interactable = false;
  hud.healButton.panel = healGroup;
  Label(heal, "Heal");
}

// The level's progress at the top middle: the current level's number, the bar with a mark
// at the end of each stage, the next level's number.
void BuildProgress(ProgressScreen& screen) {
  RectTransform* rect = screen.gameObject().GetComponent<RectTransform>();
  RectTransform* bar = Node("ProgressBar", rect, Vector2(0, 470), Vector2(560, 28));
  auto* back = bar->gameObject().AddComponent<engine::Image>();
  back->sprite = "bar_back";
  screen.progressBack = back;
  screen.progress = Bar("Fill", bar, "bar_focus", Color(1, 1, 1, 1));
  screen.progress.Get()->setFillAmount(0);
  // Made after Fill, so the marks are drawn over the bar. Being stretched, it gives them the bar's
  // own width to be placed along.
  RectTransform* marks = Stretch(RectTransform::Create("Stages", bar));
  screen.stagesParent = marks;
  screen.indicatorProgress = [](RectTransform& parent) {
    // Made at the parent's origin; moving the mark to its stage is left to the caller.
    RectTransform* node = Node("StageMark", &parent, Vector2(0, 0), Vector2(26, 40));
    auto* mark = node->gameObject().AddComponent<StageIndicator>();
    auto* bg = node->gameObject().AddComponent<engine::Image>();
    bg->sprite = "stage_mark";
    bg->raycastTarget = false;
    mark->bg = bg;
    // Centred with 6 units to spare on each side, (26 - 14) / 2 and (40 - 28) / 2, so the
    // background shows as a frame. It starts active, so a new mark looks complete until
    // SetIsComplete(false) is called.
    RectTransform* done = Node("Complete", node, Vector2(0, 0), Vector2(14, 28));
    auto* fill = done->gameObject().AddComponent<engine::Image>();
    fill->sprite = "bar_focus";
    fill->raycastTarget = false;
    mark->progress = fill;
    return mark;
  };
  screen.currentLevel = Caption("CurrentLevel", rect, Vector2(-340, 470), Vector2(90, 60), 40);
  screen.nextLevel = Caption("NextLevel", rect, Vector2(340, 470), Vector2(90, 60), 40);
}

// The lobby's level strip over the Play button: the current scene's picture, a mark per
// level, the next scene's picture.
void BuildLevelStrip(LevelPackProgressScreen& screen) {
  RectTransform* rect = screen.gameObject().GetComponent<RectTransform>();
  constexpr float kY = 120, kMark = 64;
  const auto picture = [rect](const std::string& name, float x) {
    RectTransform* node = Node(name, rect, Vector2(x, kY), Vector2(150, 150));
    auto* image = node->gameObject().AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
  };
  // The pictures' inner edges lie at 560 - 75 = 485 and the Levels row ends at 450, so 35 units
  // stay free on each side.
  screen.currentScene = picture("CurrentScene", -560);
  screen.nextScene = picture("NextScene", 560);
  screen.levelsParent = Node("Levels", rect, Vector2(0, kY), Vector2(900, 120));
  screen.markSpacing = 90;
  screen.indicatorTemplate = [](RectTransform& parent) {
    // kMark is a compile-time constant, so this lambda can use it without a capture even though
    // BuildLevelStrip has returned by the time the template runs.
    RectTransform* node = Node("LevelMark", &parent, Vector2(0, 0), Vector2(kMark, kMark));
    auto* mark = node->gameObject().AddComponent<LevelProgressIndicator>();
    mark->_completeSprite = "level_complete";
    mark->_currentSprite = "level_current";
    mark->_nextSprite = "level_next";
    RectTransform* face = Stretch(RectTransform::Create("Level", node));
    auto* image = face->gameObject().AddComponent<engine::Image>();
    image->raycastTarget = false;
    mark->defaultLevel = image;
    const auto plate = [node](const std::string& name, const std::string& sprite) {
      // Sits across the mark's top edge: centred 39.68 up and 23.04 high, its lower edge is at
      // 28.16, just below the mark's top at 32. Both plates start hidden and share this place, so
      // showing both would stack them.
      RectTransform* p = Node(name, node, Vector2(0, kMark * 0.62f), Vector2(kMark * 0.7f, kMark * 0.36f), false);
      auto* image = p->gameObject().AddComponent<engine::Image>();
      image->sprite = sprite;
      image->raycastTarget = false;
      return &p->gameObject();
    };
    mark->bossSprite = plate("Boss", "level_boss");
    mark->bossCompleteSprite = plate("BossComplete", "level_boss_complete");
    // The curve goes 0, 1, 0, so a blend that follows it from the first scale and colour reaches
    // the second halfway and ends where it began.
    mark->currentLevelCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    mark->currentLvlScale1 = {1, 1, 1};
    mark->currentLvlScale2 = {1.25f, 1.25f, 1};
    mark->currentLvlCol1 = Color(1, 1, 1, 1);
    mark->currentLvlCol2 = Color(1, 0.85f, 0.4f, 1);
    return mark;
  };
}

}  // namespace

engine::GameObject* UiRootBuilder::Build(IAdsService* adsService) {
  // Loaded once and shared by the phrase labels below.
  const std::shared_ptr<LocalizedFrasesDatabase> phrases =
      LocalizedFrasesDatabase::LoadFile(LocalizedFrasesDatabase::DefaultFolder() + "/ui.json");
  // Inactive until the end, so nothing beneath it is enabled while fields are still being set;
  // even nodes created active wait for it.
  RectTransform* root = RectTransform::Create("UI", nullptr, false);
  engine::GameObject& rootObject = root->gameObject();
  rootObject.AddComponent<engine::Canvas>();
  rootObject.AddComponent<engine::CanvasScaler>();

  Page<LoadingScreen>(root, "LoadingScreen");
  auto* main = Page<MainScreen>(root, "MainScreen");
  main->startGameBtn.btn =
      MakeButton("StartGameButton", main->gameObject().GetComponent<RectTransform>(), Vector2(0, -300), "Play");
  BuildLevelStrip(*Page<LevelPackProgressScreen>(root, "LevelPackProgressScreen"));
  Page<CashScreen>(root, "CashScreen");
  Page<DailyBonusScreen>(root, "DailyBonusScreen");
  BuildProgress(*Page<ProgressScreen>(root, "ProgressScreen"));

  auto* hud = Page<BattleHudScreen>(root, "BattleHudScreen");
  hud->canvasGroup = hud->gameObject().AddComponent<engine::CanvasGroup>();
  BuildBattleHud(*hud);

  auto* panel = Page<LevelPanelScreen>(root, "LevelPanelScreen");
  RectTransform* panelRect = panel->gameObject().GetComponent<RectTransform>();
  panel->savePanel = Node("SaveZoneLabel", panelRect, Vector2(0, 400), Vector2(400, 80), false)
                         ->gameObject()
                         .AddComponent<SaveZoneLabel>();
  // The level's number at the top middle; a boss level adds a red "Boss" plate under it.
  panel->lvlPanel.levelLabel = Phrase(panelRect, "LevelLabel", phrases, "level", Vector2(0, 470), 56);
  RectTransform* boss = Node("BossLevel", panelRect, Vector2(0, 400), Vector2(220, 60), false);
  boss->gameObject().AddComponent<engine::Image>()->sprite = "button_red";
  Label(boss, "Boss", 36);
  panel->lvlPanel.bossLevelPanel = &boss->gameObject();
  // Has the boss plate's place and size but starts active while that one starts hidden, so
  // switching to the boss look means changing both.
  panel->lvlPanel.defaultLevelPanel = &Node("DefaultLevel", panelRect, Vector2(0, 400), Vector2(220, 60))->gameObject();

  Page<InputScreen>(root, "InputScreen");
  Page<NextWaveScreen>(root, "NextWaveScreen");

  auto* pause = Page<BackToLobbyScreen>(root, "BackToLobbyScreen");
  pause->toLobbyBtn.btn =
      MakeButton("ToLobbyButton", pause->gameObject().GetComponent<RectTransform>(), Vector2(0, 0), "Lobby");

  auto* revive = Page<ReviveScreen>(root, "ReviveScreen");
  RectTransform* reviveRect = revive->gameObject().GetComponent<RectTransform>();
  Phrase(reviveRect, "Title", phrases, "defeat", Vector2(0, 250), 110);
  revive->reviveBtn.btn = MakeButton("ReviveButton", reviveRect, Vector2(0, 0), "Revive");
  revive->againBtn.btn = MakeButton("AgainButton", reviveRect, Vector2(0, -200), "Again");
  revive->timerLabel = Caption("Timer", reviveRect, Vector2(0, 130), Vector2(300, 100), 80);

  Page<LevelCompleteScreen>(root, "LevelCompleteScreen");
  auto* complete = Page<LevelCompleteScreenNew>(root, "LevelCompleteScreenNew");
  RectTransform* completeRect = complete->gameObject().GetComponent<RectTransform>();
  Phrase(completeRect, "Title", phrases, "victory", Vector2(0, 250), 120);
  complete->coinsLabel = &Node("CoinsLabel", completeRect, Vector2(0, 60), Vector2(300, 80))->gameObject();
  auto* fail = Page<LevelFailScreen>(root, "LevelFailScreen");
  Phrase(fail->gameObject().GetComponent<RectTransform>(), "Title", phrases, "defeat", Vector2(0, 250), 120);
  Page<CasesScreen>(root, "CasesScreen");
  // Last: the fade covers every other page.
  auto* fade = Page<FadeScreen>(root, "FadeScreen");
  fade->gameObject().AddComponent<engine::Image>()->color = Color(0, 0, 0, 1);

  // Made after the fade, so it is drawn above it. Unlike the pages it is created active and is
  // enabled together with the root. The service pointer is only passed on; nothing here owns it.
  RectTransform* ads = Stretch(RectTransform::Create("AdsLoadingScreen", root));
  ads->gameObject().AddComponent<AdsLoadingScreen>()->Construct(adsService);

  // Added once the pages exist and linked to UI before activation, so both components start with
  // the complete tree.
  auto* screens = rootObject.AddComponent<UIScreen>();
  rootObject.AddComponent<UI>()->ui = screens;
  rootObject.SetActive(true);
  return &rootObject;
}

}  // namespace game
