/*
 * Keeps the playback clock and particle count of an effect. The public controls gather their
 * targets through Systems and change each in turn, while Update and Simulate both move time
 * through Advance.
 */
#include "game/foundation/pools/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Systems(withChildren)) {
    s->_playing = true;
    s->_emitting = true;
  }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* s : Systems(withChildren)) {
    s->_playing = false;
    s->_emitting = false;
    s->_time = 0;
    s->_emissionDebt = 0;
    if (behavior == StopBehavior::StopEmittingAndClear) s->_particleCount = 0;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Systems(withChildren)) s->_particleCount = 0;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* s : Systems(withChildren)) {
    if (restart) {
      s->_time = 0;
      s->_emissionDebt = 0;
      s->_particleCount = 0;
      s->_emitting = true;
    }
    s->Advance(t);
    s->_playing = false;
  }
}

void ParticleSystem::OnEnable() {
  // Starts this system alone; a child system is started by its own OnEnable, under its own
  // playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  if (_playing) Advance(engine::Time::deltaTime());
}

void ParticleSystem::Advance(float dt) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0)) return;
  if (_emitting) {
    // The fraction is carried over: at rate 10 and dt 0.25, 2.5 are owed, 2 come out and 0.5
    // stays, so the next such step gives 3.
    _emissionDebt += emissionRate * dt;
    const float whole = std::floor(_emissionDebt);
    _particleCount += static_cast<int>(whole);
    _emissionDebt -= whole;
  }
  _time += dt;
  if (_time < duration) return;
  // A zero duration must not reach fmod, which would make the time NaN.
  if (loop && duration > 0) {
    _time = std::fmod(_time, duration);
  } else {
    _time = duration;
    _emitting = false;
    _playing = false;
  }
}

}  // namespace game
