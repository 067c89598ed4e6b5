#pragma once
// Plays a sound each time a finger or the mouse goes down on an image, for as long as the
// panel lives (set up before the panel's first frame).

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/foundation/sound/SoundSelector.h"

namespace game {

class PlaySoundPanel : public engine::Component {
 public:
  PlaySoundPanel();

  engine::Ref<engine::Image> ClickableImage;
  SoundSelector Sound;

  void Start() override;
};

}  // namespace game
