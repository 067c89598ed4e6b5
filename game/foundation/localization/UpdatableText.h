#pragma once
// A label a screen fills with values, through a phrase or a plain pattern.
//
// Update(args):
// 1. no label: nothing;
// 2. no phrase: the label shows `pattern` filled with args or, when the pattern is empty, the
//    text of the first argument ("" without arguments); a pattern that cannot be formatted
//    is shown as written, with a warning;
// 3. a phrase: the label shows frase->GetValue(args) and takes the phrase's font unless none.
// Update() without arguments shows the pattern or the phrase as written.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/LocalizedFrase.h"

namespace game {

struct UpdatableText {
  engine::Ref<engine::Text> text;
  std::string pattern;
  std::shared_ptr<LocalizedFrase> frase;

  void Update() const;
  void Update(std::span<const engine::FormatArg> args) const;
  void Update(std::initializer_list<engine::FormatArg> args) const {
    Update(std::span<const engine::FormatArg>(args.begin(), args.size()));
  }
};

}  // namespace game
