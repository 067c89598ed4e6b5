#pragma once
// Binds a phrase to a label.
//
// - On creation (Awake): with a `database`, the phrase is looked up by `key` and the
//   controller listens to the database's language change. Set `database` and `key` before
//   the object is first activated (create it inactive, then activate).
// - On every activation and every language change of the database: SetLanguage shows the
//   phrase filled with `parameter` as {0}, then applies the phrase's font. Without a phrase
//   the label is left as it is.
// - A phrase set directly (no database) is shown on each activation but follows a language
//   change only when activated again. Deactivation changes nothing; destruction stops the
//   listening.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/foundation/localization/LocalizedFrase.h"
#include "game/foundation/localization/LocalizedFrasesDatabase.h"

namespace game {

class AbstractLocalizedTextController : public engine::Component {
 public:
  AbstractLocalizedTextController();

  std::shared_ptr<LocalizedFrasesDatabase> database;
  std::string key;
  std::shared_ptr<LocalizedFrase> frase;
  std::string parameter;
  std::string searchedKey;  // editor search text; unused at run time

  virtual void SetLanguage();
  virtual void SetText(const std::string& newText) = 0;
  virtual void SetFont() = 0;

  void Awake() override;
  void OnEnable() override { SetLanguage(); }
  void OnDestroy() override;

 private:
  engine::EventToken _listening = 0;
};

}  // namespace game
