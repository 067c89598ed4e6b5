/*
 * Lists the members of an effect preset that JSON can carry and the key of each.
 */
#include "game/effects/EffectPreset.h"

namespace game {

const engine::FieldTable<EffectPreset>& EffectPreset::JsonFields() {
  using P = EffectPreset;
  // Built on the first call and shared by later ones. Keys follow the members' own spelling, so
  // boneRotation and setScale start in lower case while the others start with a capital.
  static const auto table = engine::FieldTable<P>()
                                .Field("Effect", &P::Effect)
                                .Field("Lifetime", &P::Lifetime)
                                .Field("AttachToBoneRotation", &P::AttachToBoneRotation)
                                .Field("AttachToBoneTranslation", &P::AttachToBoneTranslation)
                                .Field("Bone", &P::Bone)
                                .Field("Offset", &P::Offset)
                                .Field("boneRotation", &P::boneRotation)
                                .Field("Rotation", &P::Rotation)
                                .Field("setScale", &P::setScale)
                                .Field("Scale", &P::Scale);
  return table;
}

}  // namespace game
