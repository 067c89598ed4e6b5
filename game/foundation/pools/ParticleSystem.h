#pragma once
// A particle effect. Particles are visual only: this keeps the state a renderer would draw
// from (playback time, playing, emitting, how many particles are out) and nothing more.
//
// Rules:
// - Playback time advances by scaled frame time while playing; a looping system wraps at
//   `duration`, a one-shot one stops emitting and playing there.
// - While emitting, emissionRate particles a second come out (particles are not aged).
// - Play starts playing and emitting, from where it was (0 after a Stop or a restart).
// - Stop stops playing and emitting and rewinds to 0; StopEmittingAndClear also clears.
// - Simulate(t, ..., restart) rewinds and clears when restart is set, advances t seconds
//   and leaves the system paused.
// - withChildren: the systems of the child objects too (inactive ones included).
// - playOnAwake: it plays whenever its object becomes active.

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class ParticleSystem : public engine::Component {
 public:
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  ParticleSystem() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  bool playOnAwake = true;
  bool loop = true;
  float duration = 1.0f;
  float emissionRate = 10.0f;

  float time() const { return _time; }
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return _particleCount; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Simulate(float t, bool withChildren = true, bool restart = true);

  void OnEnable() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Systems(bool withChildren);
  void Advance(float dt);

  float _time = 0;
  bool _playing = false;
  bool _emitting = false;
  float _emissionDebt = 0;
  int _particleCount = 0;
};

}  // namespace game
