#pragma once
// The task nodes of skill graphs: every node takes one frame or more of the skill's routine.
// The engine's GraphNode carries the task-node operations (Name, Next, Interrupted, Enter,
// Exit, OnUpdate); these bases fix the ports:
// - OutputSkillTaskNode: out "next" and "interrupt" (interrupt links may not form a cycle);
// - TwoSideSkillNode: the same and in "input";
// - StartTaskNode ("Start"): where the graph begins; no input; one frame.
// - InterruptTaskNode ("Interrupt"): where an interruption goes when the current node has no
//   interrupt link; in "input", out "next"; one frame.

#include <string>

#include "engine/graph/GraphNode.h"
#include "engine/routine/Routine.h"

namespace game {

using ISkillTaskNode = engine::GraphNode;

class BaseSkillTaskNode : public engine::GraphNode {
 protected:
  static engine::Routine OneFrame() { co_await engine::NextFrame{}; }
};

class OutputSkillTaskNode : public BaseSkillTaskNode {
 public:
  engine::GraphPorts Ports() const override { return {{}, {{"next"}, {"interrupt", true}}}; }
};

class TwoSideSkillNode : public OutputSkillTaskNode {
 public:
  engine::GraphPorts Ports() const override {
    engine::GraphPorts ports = OutputSkillTaskNode::Ports();
    ports.inputs = {"input"};
    return ports;
  }
};

class StartTaskNode : public OutputSkillTaskNode {
 public:
  engine::GraphNodeRole Role() const override { return engine::GraphNodeRole::Entry; }
  std::string DefaultName() const override { return "Start"; }
  engine::Routine OnUpdate() override { return OneFrame(); }
};

class InterruptTaskNode : public BaseSkillTaskNode {
 public:
  engine::GraphPorts Ports() const override { return {{"input"}, {{"next"}}}; }
  engine::GraphNodeRole Role() const override { return engine::GraphNodeRole::InterruptEntry; }
  std::string DefaultName() const override { return "Interrupt"; }
  engine::GraphNode* Interrupted() const override { return nullptr; }
  engine::Routine OnUpdate() override { return OneFrame(); }
};

}  // namespace game
