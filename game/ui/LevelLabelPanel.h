#pragma once
// The level's number on the lobby's level panel, as a phrase ("Level {0}") that follows the
// language: SetLevel(level, isBoss) keeps the number, shows the boss look on a boss level
// and the plain look otherwise (each only when there is one), and re-renders the label;
// UpdateLabel() fills the phrase with the kept number (1 until a level is set).

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/localization/LocalizedRichTextController.h"

namespace game {

struct LevelLabelPanel {
  engine::Ref<LocalizedRichTextController> levelLabel;
  engine::Ref<engine::GameObject> bossLevelPanel;
  engine::Ref<engine::GameObject> defaultLevelPanel;
  int lvl = 1;

  void SetLevel(int level, bool isBossLevel) {
    lvl = level;
    if (engine::GameObject* boss = bossLevelPanel.Get()) boss->SetActive(isBossLevel);
    if (engine::GameObject* plain = defaultLevelPanel.Get()) plain->SetActive(!isBossLevel);
    UpdateLabel();
  }
  void UpdateLabel() {
    LocalizedRichTextController* label = levelLabel.Get();
    if (!label) return;
    label->parameter = std::to_string(lvl);
    label->SetLanguage();
  }
};

}  // namespace game
