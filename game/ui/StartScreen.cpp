/*
 * Builds the first screen in code: a canvas root with a background, a title and two buttons, whose
 * captions are looked up by phrase key. Build works through small helpers that create a node under
 * its parent, size and place it, then add its components. The three captions share one phrase
 * database. Later only the button handlers run, and they keep no pointer to the screen.
 */
#include "game/ui/StartScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/LanguageController.h"
#include "game/foundation/localization/LocalizedRichTextController.h"
#include "game/foundation/sound/SoundsManager.h"

namespace game {

namespace {

engine::RectTransform* Node(const std::string& name, engine::RectTransform* parent, engine::Vector2 pos,
                            engine::Vector2 size, bool active = true) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent, active);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

// A label that shows phrase `key` in the current language.
void Label(engine::RectTransform* parent, const std::string& name, std::shared_ptr<LocalizedFrasesDatabase> phrases,
           const std::string& key, int fontSize) {
  // Starts inactive so that the controller has its database and key before the object is enabled
  // at the end. The size is copied from the parent's size delta, so the parent must already have
  // its fixed size: a button's caption gets 520 by 140.
  engine::RectTransform* rt = Node(name, parent, {0, 0}, parent->sizeDelta(), false);
  auto* text = rt->gameObject().AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  // Lets a press on the text reach the button's image beneath it.
  text->raycastTarget = false;
  auto* loc = rt->gameObject().AddComponent<LocalizedRichTextController>();
  loc->database = std::move(phrases);
  loc->key = key;
  rt->gameObject().SetActive(true);
}

engine::Button* MakeButton(engine::RectTransform* parent, const std::string& name, engine::Vector2 pos,
                           const std::string& sprite, std::shared_ptr<LocalizedFrasesDatabase> phrases,
                           const std::string& key) {
  engine::RectTransform* rt = Node(name, parent, pos, {520, 140});
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite = sprite;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  Label(rt, "Label", std::move(phrases), key, 44);
  return button;
}

}  // namespace

void StartScreen::SwitchLanguage() {
  const engine::SystemLanguage now = LanguageController::Language();
  LanguageController::Setlanguage(now == engine::SystemLanguage::English ? engine::SystemLanguage::Russian
                                                                         : engine::SystemLanguage::English);
}

engine::GameObject* StartScreen::Build(std::shared_ptr<LocalizedFrasesDatabase> phrases) {
  engine::RectTransform* root = engine::RectTransform::Create("StartScreen");
  auto* canvas = root->gameObject().AddComponent<engine::Canvas>();
  root->gameObject().AddComponent<engine::CanvasScaler>();
  canvas->PlaceRoot();

  // Made before the title and the buttons, so it is drawn behind them.
  engine::RectTransform* back = Node("Background", root, {0, 0}, {1920, 1080});
  back->gameObject().AddComponent<engine::Image>()->sprite = "panel";

  engine::RectTransform* title = Node("Title", root, {0, 300}, {1400, 200});
  Label(title, "Text", phrases, "title", 120);

  // The sound manager is looked up at each press, so the screen may be built before it exists;
  // without one the press is silent.
  MakeButton(root, "SoundButton", {0, 0}, "button", phrases, "sound")->onClick.Add([] {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->Play("click");
  });
  MakeButton(root, "LanguageButton", {0, -200}, "button_green", phrases, "language")->onClick.Add(
      [] { SwitchLanguage(); });
  return &root->gameObject();
}

}  // namespace game
