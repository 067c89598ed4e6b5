#pragma once
// One node of a node graph (NodeGraph.h): a kind, a name, ports and its part of the run.
//
// - Ports carry no data: a link says only which node comes next. A node kind declares its
//   input ports and its output ports (Ports()); each output port holds at most one link, to a
//   node whose kind has an input port. An output port marked `acyclic` may not lie on a cycle
//   of links through ports of the same name (the graph file is refused at load).
// - Connected(port): the node linked on that output port, or none (an unconnected port, or a
//   port the kind does not have).
// - Next(): the node that follows when this one's OnUpdate has ended (by default the one on
//   "next"); Interrupted(): the node the graph moves to when it is interrupted on this one (by
//   default the one on "interrupt").
// - Enter when the node becomes current, Exit when it stops being current, OnUpdate its timed
//   part (a routine the graph awaits; it runs only while the graph's routine runs).
// - ReadSettings binds the node's settings to the graph's variables (GraphSettings); it runs
//   when the graph is built and reports every problem there.
// - Role: the first Entry node of a graph is where Start begins; the first InterruptEntry node
//   is where an interruption goes when the current node has no Interrupted link.

#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class GraphSettings;
class NodeGraph;

enum class GraphNodeRole { Plain, Entry, InterruptEntry };

struct GraphPort {
  std::string name;
  bool acyclic = false;
};

struct GraphPorts {
  std::vector<std::string> inputs;
  std::vector<GraphPort> outputs;
};

class GraphNode {
 public:
  virtual ~GraphNode() = default;

  const std::string& Id() const { return _id; }
  const std::string& Kind() const { return _kind; }
  const std::string& Name() const { return _name; }
  void Name(std::string name) { _name = std::move(name); }
  NodeGraph* Graph() const { return _graph; }

  virtual GraphPorts Ports() const = 0;
  virtual GraphNodeRole Role() const { return GraphNodeRole::Plain; }
  // The name a node of this kind has when the graph file gives none.
  virtual std::string DefaultName() const { return {}; }
  virtual void ReadSettings(GraphSettings&) {}

  GraphNode* Connected(const std::string& port) const;
  virtual GraphNode* Next() const { return Connected("next"); }
  virtual GraphNode* Interrupted() const { return Connected("interrupt"); }

  virtual void Enter() {}
  virtual void Exit() {}
  virtual Routine OnUpdate() = 0;

 private:
  friend class NodeGraphTypes;
  std::string _id;
  std::string _kind;
  std::string _name;
  NodeGraph* _graph = nullptr;
  std::vector<std::pair<std::string, GraphNode*>> _links;
};

}  // namespace engine
