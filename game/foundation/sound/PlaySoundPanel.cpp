/*
 * Hooks a pointer listener onto the panel's image, which passes the panel's sound to
 * GlobalAudioPlayer.
 */
#include "game/foundation/sound/PlaySoundPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"

namespace game {

PlaySoundPanel::PlaySoundPanel() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

void PlaySoundPanel::Start() {
  engine::Image* image = ClickableImage.Get();
  if (!image) return;
  auto* trigger = image->gameObject().GetOrAddComponent<engine::EventTrigger>();
  // The trigger may outlive the panel, so the listener checks this reference on each press and
  // reads Sound only then.
  engine::Ref<PlaySoundPanel> self(this);
  trigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
    if (PlaySoundPanel* panel = self.Get()) GlobalAudioPlayer::PlaySFX(panel->Sound);
  });
}

}  // namespace game
