// Nodes and components: the tree that everything in the game lives in.
//
// A Node has a name, a pose, children and Components. The tree owns everything; anyone else holds a Ref.
// Order of calls on a component: OnCreate and OnEnable run inside Add<T>() (OnCreate waits for the first
// activation when the node is inactive); OnStart runs before the component's first Update; OnDisable runs
// when the node or the component is switched off, OnDestroy when it is destroyed. Destroying a node takes it
// out of its parent's children at once and runs its callbacks inside the call; its memory is freed at the end
// of the frame.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"

namespace ss {

class Node;
class Scene;
class Routine;
struct CloneMap;

class Component : public Object {
 public:
  ~Component() override;

  Node& node() const { return *node_; }
  Ref<Node> node_ref() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its node active in the hierarchy.
  bool ActiveAndEnabled() const;

  // Scheduling that belongs to this component and ends with it. It keeps running while the node is hidden.
  // A delay of 0 means the next pass, never inside the call that asked.
  void Invoke(std::string name, double delay, std::function<void()> call);
  void InvokeRepeating(std::string name, double delay, double period, std::function<void()> call);
  void CancelInvoke(std::string_view name);  // every pending call of that name
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  // Starts a routine owned by this component; it first runs at once, up to its first wait.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // A copy for a new node (templates, cloning). Ref fields that point into the copied tree are moved over by
  // RemapRefs. Components made with Component::Copyable get Clone for free.
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapRefs(const CloneMap& /*map*/) {}

  // The type's name, for errors and the tree dump.
  virtual std::string_view TypeName() const = 0;

  // Called by the scene only.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  // CRTP helper: Clone by copy construction, and the type name from Derived::kTypeName.
  template <typename Derived, typename Base = Component>
  class Copyable;

 protected:
  Component() = default;
  Component(const Component& other);

 private:
  friend class Node;
  friend class Scene;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran more recently than OnDisable
  int32_t frame_slot_ = -1;     // place in the scene's list of running components
};

template <typename Derived, typename Base>
class Component::Copyable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::string_view TypeName() const override { return Derived::kTypeName; }
};

// Maps objects of a copied tree to their copies.
struct CloneMap {
  std::vector<std::pair<const Object*, Object*>> pairs;  // sorted by first
  Object* Find(const Object* original) const;
  template <typename T>
  void Remap(Ref<T>& ref) const {
    if (T* original = ref.TryGet()) {
      if (Object* copy = Find(original)) ref.Reset(dynamic_cast<T*>(copy));
    }
  }
};

// The rectangle of a UI node: anchors in its parent's rectangle, a pivot and a size delta. The anchored
// position is the node's own position relative to the anchor point.
struct RectData {
  glm::vec2 anchor_min{0.5f, 0.5f};
  glm::vec2 anchor_max{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchored{0, 0};
  glm::vec2 size_delta{100, 100};
};

class Node final : public Object {
 public:
  ~Node() override;

  // ---- Identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Scene& scene() const { return *scene_; }
  Ref<Node> ref() { return Ref<Node>(this); }

  // ---- Hierarchy. Children are in sibling order; a destroyed child has left the list.
  Node* parent() const { return parent_; }
  size_t child_count() const { return children_.size(); }
  Node* child(size_t index) const;  // throws MissingError past the end
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);                                               // clamped to the list
  void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }  // clamped to the end
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Moves this node under `parent` (nullptr: a scene root), keeping its world pose or its local pose.
  void SetParent(Node* parent, bool keep_world_pose = true);
  // A direct child by name, the first one; nullptr when none.
  Node* FindChild(std::string_view name) const;
  // A descendant by a path of names joined with "/", inactive ones included; nullptr when none.
  Node* Find(std::string_view path) const;
  // Like Find, but throws MissingError naming the path.
  Node& At(std::string_view path) const;
  // The names from the scene root down to this node, joined with "/".
  std::string Path() const;
  bool IsChildOf(const Node* ancestor) const;  // itself counts

  // ---- Activity
  bool active_self() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  // ---- Pose. Rotation is a quaternion; z rotation in degrees for the usual 2D case.
  glm::vec3 LocalPosition() const;
  void SetLocalPosition(glm::vec3 position);
  void SetLocalPosition(glm::vec2 position) { SetLocalPosition(glm::vec3(position, LocalPosition().z)); }
  glm::quat LocalRotation() const { return rotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalEuler() const;  // degrees
  void SetLocalEuler(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return scale_; }
  void SetLocalScale(glm::vec3 scale);
  void SetLocalScale(float uniform) { SetLocalScale(glm::vec3(uniform)); }
  // While a tween grows or shrinks it (a popup popping in), the (y) scale it rests at: text below it keeps
  // the glyphs of that size, drawn scaled, instead of rendering every step's size anew. Set on each step;
  // holds for the frame it is set in, so that a tween killed or paused leaves it at rest.
  void SetScaleInMotion(float rest);
  // From its scale now to the one it rests at: 1 when it is not in motion.
  float ScaleToRest() const;

  glm::vec3 WorldPosition() const;
  void SetWorldPosition(glm::vec3 position);
  glm::quat WorldRotation() const;
  void SetWorldRotation(glm::quat rotation);
  glm::vec3 LossyScale() const;
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  // ---- Rectangle (UI nodes). A node without one answers as a zero rectangle at its origin.
  bool HasRect() const { return rect_ != nullptr; }
  void MakeRect();               // gives the node a rectangle (100 x 100, centred) if it has none
  const RectData& rect() const;  // throws when the node has no rectangle
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  glm::vec2 SizeDelta() const;
  void SetSizeDelta(glm::vec2 size);
  glm::vec2 RectSize() const;        // the rectangle's width and height
  void SetRectSize(glm::vec2 size);  // changes the size delta so that the rectangle has this size
  // The rectangle in local coordinates: x, y of its lower left corner, width, height.
  glm::vec4 LocalRect() const;

  // ---- Components
  template <typename T, typename... Args>
  T* Add(Args&&... args);
  Component* AddComponent(std::unique_ptr<Component> component);
  template <typename T>
  T* Get() const;  // the first T on this node, or nullptr
  template <typename T>
  T* GetInChildren(bool include_inactive = false) const;  // depth first, this node first
  template <typename T>
  T* GetInParent() const;  // this node, then its ancestors
  template <typename T>
  std::vector<T*> GetAllInChildren(bool include_inactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Bumped on every change of pose, rectangle, activity or hierarchy below; the draw list caches on it.
  uint32_t pose_version() const { return pose_version_; }

 private:
  friend class Scene;
  friend class Component;

  Node(Scene& scene, std::string name);
  void SetActiveInHierarchy(bool active);
  void RunCreate(Component& component);
  void MarkPoseDirty();
  void UpdateLocalFromRect() const;
  glm::vec2 AnchorReference() const;  // where the anchors put the pivot, in the parent's local space
  void DestroyTree();                 // callbacks, then marks every object dead
  void Detach();                      // out of the parent's list, into the scene's graveyard

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const;

  Scene* scene_;
  Node* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;

  mutable glm::vec3 position_{0};
  glm::quat rotation_{1, 0, 0, 0};
  glm::vec3 scale_{1};
  float rest_scale_ = 1;
  int64_t in_motion_frame_ = -1;  // the frame it was last put in motion in
  mutable glm::mat4 world_{1};
  mutable bool world_dirty_ = true;
  mutable bool local_from_rect_dirty_ = false;
  std::unique_ptr<RectData> rect_;
  uint32_t pose_version_ = 0;

  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- Templates

template <typename T, typename... Args>
T* Node::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(AddComponent(std::move(component)));
}

template <typename T>
T* Node::Get() const {
  for (const auto& c : components_) {
    if (c->IsAlive()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}

template <typename T>
T* Node::GetInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* own = Get<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetInChildren<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <typename T>
T* Node::GetInParent() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (T* found = n->Get<T>()) return found;
  }
  return nullptr;
}

template <typename T>
void Node::CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return;
  for (const auto& c : components_) {
    if (c->IsAlive()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  for (const auto& child : children_) child->CollectInChildren(out, include_inactive);
}

template <typename T>
std::vector<T*> Node::GetAllInChildren(bool include_inactive) const {
  std::vector<T*> out;
  CollectInChildren(out, include_inactive);
  return out;
}

}  // namespace ss
