#pragma once
// The component that runs one behaviour tree on its object: the tree ticks once per frame in
// the Update pass while the component is enabled and its object active. Enabling (or
// SetTree on an enabled runner) starts the tree afresh; disabling pauses it where it is
// (no node is halted); destruction ends it. SetTree(null) leaves the runner idle.

#include <memory>

#include "engine/bt/BehaviourTree.h"
#include "engine/scene/Component.h"

namespace engine {

class BehaviourTreeRunner : public Component {
 public:
  BehaviourTreeRunner() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }
  void SetTree(std::unique_ptr<BehaviourTree> tree);
  BehaviourTree* Tree() const { return _tree.get(); }

  void OnEnable() override;
  void Update() override;

 private:
  std::unique_ptr<BehaviourTree> _tree;
};

}  // namespace engine
