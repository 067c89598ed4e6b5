/*
 * Owns one tree, restarts it on enabling or when set on an active runner, and ticks it in Update.
 */
#include "engine/bt/BehaviourTreeRunner.h"

namespace engine {

void BehaviourTreeRunner::SetTree(std::unique_ptr<BehaviourTree> tree) {
  _tree = std::move(tree);
  if (_tree && isActiveAndEnabled()) _tree->Restart();
}

void BehaviourTreeRunner::OnEnable() {
  if (_tree) _tree->Restart();
}

void BehaviourTreeRunner::Update() {
  if (_tree) _tree->Tick();
}

}  // namespace engine
