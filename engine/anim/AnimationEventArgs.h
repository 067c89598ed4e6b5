#pragma once
// What an animation event handler receives: the key's name and optional arguments, and where
// it came from.

#include <string>

namespace engine {

class Animator;

struct AnimationEventArgs {
  std::string name;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stateName;  // the clip whose key fired; empty for Animator::FireEvent
  float time = 0.0f;      // the key's clip time, seconds
  Animator* animator = nullptr;
};

}  // namespace engine
