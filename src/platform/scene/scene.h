// The scene: the roots of the tree, and the frame that runs it.
//
// One frame, in order: components waiting to start get OnStart; every running component gets Update; due
// delayed and repeating calls fire, then routines advance; every running component gets LateUpdate. The host
// draws, then EndFrame frees what was destroyed. Every call into game code is guarded: an error is logged,
// and play goes on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/routine.h"

namespace ss {

class Scene {
 public:
  // A store of templates never runs: its components are not created, enabled or updated.
  enum class Kind { kLive, kTemplates };
  explicit Scene(Kind kind = Kind::kLive);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The live scene that Find and the components' scheduling use.
  static Scene& Current();  // throws MissingError when none is set
  static bool HasCurrent();
  static void SetCurrent(Scene* scene);

  Kind kind() const { return kind_; }
  bool live() const { return kind_ == Kind::kLive; }
  // The scene is being taken down: its roots go one by one, so a root may outlive another it relied on.
  bool closing() const { return closing_; }

  // A new, active node under `parent`, or a new scene root.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

  // "Canvas/ShopUI": the first name is a scene root's, the rest a path below it; inactive nodes count.
  Node* Find(std::string_view path) const;
  // The first active node of that name anywhere, depth first from the first root.
  Node* FindActiveByName(std::string_view name) const;
  // Active nodes with that tag, in tree order.
  std::vector<Node*> FindWithTag(std::string_view tag) const;

  // Takes the node out of the tree at once and runs its disable and destroy callbacks inside the call.
  // Handles to it and its subtree read as none from then on; memory is freed at EndFrame. Destroying twice
  // does nothing.
  static void Destroy(Node* node);
  static void Destroy(Component* component);

  // A copy of `original`'s subtree under `parent` (or a scene root), named like the original + "(Clone)"
  // unless `name` is given. Copies run their create and enable callbacks inside the call.
  Node& Instantiate(const Node& original, Node* parent = nullptr, std::string_view name = {});

  // ---- The frame
  void Frame(
      double delta_seconds);  // advances FrameTime, then runs start, update, calls, routines, late update
  void EndFrame();            // frees what was destroyed
  void Pause(bool paused);    // OnPause on every running component
  void Quit();                // OnQuit on every running component

  // Delayed and repeating calls and routines; Component's own forms call these.
  void Schedule(Component& owner, std::string name, double delay, double period, bool repeat,
                std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);  // empty name: all of owner's
  bool IsScheduled(const Component& owner, std::string_view name) const;
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);

  // How many objects are waiting to be freed (tests).
  size_t graveyard_size() const { return graveyard_nodes_.size() + graveyard_components_.size(); }

 private:
  friend class Node;
  friend class Component;

  struct Call {
    Ref<Component> owner;
    const Component* owner_key;
    std::string name;
    double due;
    double period;
    bool repeat;
    std::function<void()> call;
  };
  struct Running {
    Ref<Component> owner;
    const Component* owner_key;
    std::unique_ptr<Routine> routine;
  };

  void Register(Component& component);    // into the running list, after OnEnable
  void Unregister(Component& component);  // out of it, before OnDisable
  void QueueStart(Component& component);
  void RunStarts();
  void RunCalls();
  void RunRoutines();
  void Compact();
  void Bury(std::unique_ptr<Node> node) { graveyard_nodes_.push_back(std::move(node)); }
  void Bury(std::unique_ptr<Component> component) { graveyard_components_.push_back(std::move(component)); }

  Kind kind_;
  bool closing_ = false;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Component*> running_;  // enabled components of active nodes; nullptr where one left
  size_t running_holes_ = 0;
  std::vector<Ref<Component>> pending_start_;
  std::vector<Call> calls_;
  std::vector<Running> routines_;
  std::vector<std::unique_ptr<Node>> graveyard_nodes_;
  std::vector<std::unique_ptr<Component>> graveyard_components_;
};

}  // namespace ss
