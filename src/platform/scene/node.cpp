/*
 * Moves nodes between owning lists, runs component callbacks as nodes become active or inactive,
 * and computes poses and UI rectangles on demand. Activity is pushed down at once, through
 * SetActiveInHierarchy to a node's components and then its children. Poses are pulled: setters
 * mark a subtree dirty, and LocalToWorld later rebuilds matrices from the ancestors down, first
 * turning a pending rectangle into a local position. Callbacks may change the tree during a walk,
 * so the lifecycle loops use snapshots of Refs and check state again as they go. Until the scene
 * is live, flags and lists change without callbacks.
 */
#include "platform/scene/node.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// Snapshot of an owning list for loops that run callbacks. A callback can grow or shrink the real
// vector, which would invalidate its iterators; the Refs are looked up one by one instead.
template <typename T>
std::vector<Ref<T>> RefsOf(const std::vector<std::unique_ptr<T>>& items) {
  std::vector<Ref<T>> refs;
  refs.reserve(items.size());
  for (const auto& item : items) refs.emplace_back(item.get());
  return refs;
}

}  // namespace

// ---------------------------------------------------------------- Component

Component::Component(const Component& other) : Object(), enabled_(other.enabled_) {}

Component::~Component() = default;

Ref<Node> Component::node_ref() const { return Ref<Node>(node_); }

bool Component::ActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Outside a live, active node only the flag is stored; SetActiveInHierarchy reads it when the
  // node is next activated.
  if (!node_ || !node_->scene().live() || !node_->ActiveInHierarchy() || !IsAlive()) return;
  Scene& scene = node_->scene();
  if (enabled && !enable_called_) {
    // Set before the callback, so that a nested SetEnabled or SetActive from OnEnable sees the
    // component as already enabled and does not call it twice.
    enable_called_ = true;
    scene.Register(*this);
    Guarded(TypeName(), [this] { OnEnable(); });
    if (!started_) scene.QueueStart(*this);
  } else if (!enabled && enable_called_) {
    enable_called_ = false;
    scene.Unregister(*this);
    Guarded(TypeName(), [this] { OnDisable(); });
  }
}

void Component::Invoke(std::string name, double delay, std::function<void()> call) {
  node_->scene().Schedule(*this, std::move(name), delay, 0, false, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delay, double period, std::function<void()> call) {
  node_->scene().Schedule(*this, std::move(name), delay, period, true, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { node_->scene().Cancel(*this, name); }
void Component::CancelInvoke() { node_->scene().Cancel(*this, {}); }
bool Component::IsInvoking(std::string_view name) const { return node_->scene().IsScheduled(*this, name); }
void Component::StartRoutine(Routine routine) { node_->scene().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { node_->scene().StopRoutines(*this); }

// Binary search, so pairs must be sorted by original before the first lookup. An object outside
// the copied tree gives nullptr, and Remap then leaves that Ref as it was.
Object* CloneMap::Find(const Object* original) const {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), original,
                             [](const auto& pair, const Object* key) { return pair.first < key; });
  return it != pairs.end() && it->first == original ? it->second : nullptr;
}

// ---------------------------------------------------------------- Node: identity and hierarchy

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::child(size_t index) const {
  if (index >= children_.size()) throw MissingError("child", fmt::format("{}[{}]", Path(), index));
  return children_[index].get();
}

// Linear search of the owning list. Gives -1 when the node is no longer in it, as after Detach,
// which leaves parent_ set.
int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = SiblingIndex();
  if (from < 0) return;
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts after the removal, so the node ends exactly at `to`: moving A to 2 in A B C D
  // gives B C D, then B C A D.
  list.insert(list.begin() + to, std::move(self));
  if (parent_) ++parent_->pose_version_;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

void Node::SetParent(Node* parent, bool keep_world_pose) {
  if (parent == parent_) return;
  // IsChildOf counts the node itself, so this also refuses making a node its own parent.
  if (parent && parent->IsChildOf(this))
    throw DataError(fmt::format("cannot put {} under its own child", Path()));
  if (parent && &parent->scene() != scene_) throw DataError("cannot move a node to another scene");
  // Taken before the move, because LocalToWorld goes through parent_.
  glm::mat4 world = LocalToWorld();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& n) { return n.get() == this; });
  // Holds ownership between the two lists; erasing the entry without it would delete the node and
  // its subtree.
  std::unique_ptr<Node> self = std::move(*it);
  from.erase(it);
  auto& to = parent ? parent->children_ : scene_->roots_;
  to.push_back(std::move(self));
  parent_ = parent;

  if (keep_world_pose) {
    // Solves parent * local = world for local. The node stores only translation, rotation and
    // scale, so any skew found by the decomposition is dropped.
    glm::mat4 local = parent ? glm::inverse(parent->LocalToWorld()) * world : world;
    glm::vec3 scale, translation, skew;
    glm::vec4 perspective;
    glm::quat rotation;
    glm::decompose(local, scale, rotation, translation, skew, perspective);
    scale_ = scale;
    rotation_ = rotation;
    // Comes after parent_ has changed, because for a rectangle it recomputes the anchored position
    // against the new parent.
    SetLocalPosition(translation);
  } else if (rect_) {
    // Here the anchored position is what stays; the local position is worked out again from the
    // new parent's rectangle.
    local_from_rect_dirty_ = true;
  }
  world_dirty_ = false;  // force the walk below to reach every descendant
  MarkPoseDirty();

  bool active = active_self_ && (!parent || parent->active_in_hierarchy_);
  if (active != active_in_hierarchy_) SetActiveInHierarchy(active);
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// Takes one name per step, and an empty path gives this node. There is no backtracking: with two
// children named "a", "a/b" looks only below the first, even if just the second has a "b".
Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (node && !path.empty()) {
    size_t slash = path.find('/');
    node = node->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(node);
}

Node& Node::At(std::string_view path) const {
  if (Node* found = Find(path)) return *found;
  throw MissingError("node", fmt::format("{}/{}", Path(), path));
}

std::string Node::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

// ---------------------------------------------------------------- Activity and lifecycle

void Node::SetActive(bool active) {
  if (active == active_self_) return;
  active_self_ = active;
  ++pose_version_;
  if (parent_) ++parent_->pose_version_;
  // A node switched on under an inactive parent stays inactive in the hierarchy and runs no
  // callbacks until the parent is activated.
  bool in_hierarchy = active && (!parent_ || parent_->active_in_hierarchy_);
  if (in_hierarchy != active_in_hierarchy_) SetActiveInHierarchy(in_hierarchy);
}

void Node::RunCreate(Component& component) {
  component.created_ = true;
  Guarded(component.TypeName(), [&component] { component.OnCreate(); });
}

void Node::SetActiveInHierarchy(bool active) {
  active_in_hierarchy_ = active;
  if (scene_->live() && !destroying_) {
    for (auto& ref : RefsOf(components_)) {
      Component* c = ref.TryGet();
      // An earlier callback may have destroyed this component or flipped the node's activity. In
      // the second case the nested call has already dealt with the components, so this outdated
      // pass must not touch them.
      if (!c || active_in_hierarchy_ != active) continue;
      if (active) {
        if (!c->created_) RunCreate(*c);
        // Everything is tested again because OnCreate may have disabled or destroyed the
        // component, deactivated the node, or already led to OnEnable through SetEnabled.
        if (c->IsAlive() && c->enabled_ && !c->enable_called_ && active_in_hierarchy_) {
          c->enable_called_ = true;
          scene_->Register(*c);
          Guarded(c->TypeName(), [c] { c->OnEnable(); });
          if (!c->started_ && c->IsAlive()) scene_->QueueStart(*c);
        }
      } else if (c->enable_called_) {
        c->enable_called_ = false;
        scene_->Unregister(*c);
        Guarded(c->TypeName(), [c] { c->OnDisable(); });
      }
    }
  }
  // Children follow this node's own components and receive the current flag, not the argument,
  // since a callback may have reversed it. Children switched off themselves are skipped with their
  // subtrees.
  for (auto& ref : RefsOf(children_)) {
    Node* child = ref.TryGet();
    if (child && child->parent_ == this && child->active_self_ &&
        child->active_in_hierarchy_ != active_in_hierarchy_)
      child->SetActiveInHierarchy(active_in_hierarchy_);
  }
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  // Otherwise the component is only stored, and SetActiveInHierarchy creates it on the first
  // activation in a live scene.
  if (scene_->live() && active_in_hierarchy_ && !destroying_) {
    RunCreate(*c);
    if (c->IsAlive() && c->enabled_ && active_in_hierarchy_ && !c->enable_called_) {
      c->enable_called_ = true;
      scene_->Register(*c);
      Guarded(c->TypeName(), [c] { c->OnEnable(); });
      if (c->IsAlive()) scene_->QueueStart(*c);
    }
  }
  return c;
}

void Node::DestroyTree() {
  // Set first, so that callbacks which add components or change activity during the teardown start
  // no new lifecycle calls on this node.
  destroying_ = true;
  if (scene_->live()) {
    for (auto& ref : RefsOf(components_)) {
      Component* c = ref.TryGet();
      if (!c) continue;
      if (c->enable_called_) {
        c->enable_called_ = false;
        scene_->Unregister(*c);
        Guarded(c->TypeName(), [c] { c->OnDisable(); });
      }
      // OnDestroy pairs with OnCreate: a component whose node was never activated gets neither.
      if (c->created_ && c->IsAlive()) Guarded(c->TypeName(), [c] { c->OnDestroy(); });
    }
  }
  for (auto& ref : RefsOf(children_)) {
    if (Node* child = ref.TryGet(); child && !child->destroying_) child->DestroyTree();
  }
  // Marked dead only after the callbacks of the whole subtree, so those can still reach this
  // node's components.
  for (auto& c : components_) c->MarkDead();
  MarkDead();
}

void Node::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& n) { return n.get() == this; });
  // Not in the list means it was detached before, so a second call does nothing.
  if (it == list.end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  if (parent_) ++parent_->pose_version_;
  scene_->Bury(std::move(self));
}

// ---------------------------------------------------------------- Pose

void Node::MarkPoseDirty() {
  ++pose_version_;
  if (world_dirty_) return;  // below a dirty node everything is dirty already
  world_dirty_ = true;
  for (auto& c : children_) c->MarkPoseDirty();
}

// Settles a pending rectangle change first; position_ read directly could be out of date.
glm::vec3 Node::LocalPosition() const {
  if (rect_ && local_from_rect_dirty_) UpdateLocalFromRect();
  return position_;
}

void Node::SetLocalPosition(glm::vec3 position) {
  position_ = position;
  if (rect_) {
    // The inverse of UpdateLocalFromRect. With the anchor reference at (100, 50), a local position
    // of (90, 40) is stored as anchored (-10, -10).
    rect_->anchored = glm::vec2(position) - AnchorReference();
    local_from_rect_dirty_ = false;
  }
  MarkPoseDirty();
}

void Node::SetLocalRotation(glm::quat rotation) {
  rotation_ = rotation;
  MarkPoseDirty();
}

glm::vec3 Node::LocalEuler() const { return glm::degrees(glm::eulerAngles(rotation_)); }

void Node::SetLocalEuler(glm::vec3 degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

void Node::SetLocalScale(glm::vec3 scale) {
  scale_ = scale;
  MarkPoseDirty();
}

void Node::SetScaleInMotion(float rest) {
  rest_scale_ = rest;
  in_motion_frame_ = FrameTime::Get().frame;
}

float Node::ScaleToRest() const {
  // The frame stamp expires by itself, so nothing has to reset it. At rest 1 and y scale 0.5 the
  // result is 2; a zero scale gives 1 instead of dividing by zero.
  if (in_motion_frame_ != FrameTime::Get().frame || scale_.y == 0 || rest_scale_ <= 0) return 1;
  return rest_scale_ / std::abs(scale_.y);
}

const glm::mat4& Node::LocalToWorld() const {
  if (world_dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1), LocalPosition()) * glm::mat4_cast(rotation_) *
                      glm::scale(glm::mat4(1), scale_);
    // The recursion cleans every ancestor before this node, so a clean node never sits below a
    // dirty one. MarkPoseDirty relies on that when it stops early.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    world_dirty_ = false;
  }
  return world_;
}

glm::mat4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Node::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Node::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Node::WorldPosition() const { return glm::vec3(LocalToWorld()[3]); }

void Node::SetWorldPosition(glm::vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// Multiplies the quaternions up the chain instead of reading the matrix, so scale does not distort
// the result.
glm::quat Node::WorldRotation() const { return parent_ ? parent_->WorldRotation() * rotation_ : rotation_; }

void Node::SetWorldRotation(glm::quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->WorldRotation()) * rotation : rotation);
}

// A product per axis that ignores rotation, so under a rotated parent with uneven scale it is only
// an approximation.
glm::vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * scale_ : scale_; }

// ---------------------------------------------------------------- Rectangle

void Node::MakeRect() {
  if (rect_) return;
  rect_ = std::make_unique<RectData>();
  // Derived from the present position, so gaining a rectangle does not move the node. rect_ must
  // exist by now, or AnchorReference would answer zero.
  rect_->anchored = glm::vec2(position_) - AnchorReference();
}

const RectData& Node::rect() const {
  if (!rect_) throw MissingError("rectangle", Path());
  return *rect_;
}

glm::vec2 Node::AnchorReference() const {
  if (!rect_ || !parent_ || !parent_->rect_) return {0, 0};
  glm::vec4 pr = parent_->LocalRect();
  // The pivot picks a point between the anchors: 0 to 1 with pivot 0.25 gives 0.25. In a 200 wide
  // parent whose left edge is at -100, that is x = -50.
  glm::vec2 t = glm::mix(rect_->anchor_min, rect_->anchor_max, rect_->pivot);
  return glm::vec2(pr.x, pr.y) + t * glm::vec2(pr.z, pr.w);
}

void Node::UpdateLocalFromRect() const {
  glm::vec2 xy = rect_->anchored + AnchorReference();
  position_.x = xy.x;
  position_.y = xy.y;
  local_from_rect_dirty_ = false;
}

void Node::SetAnchors(glm::vec2 min, glm::vec2 max) {
  MakeRect();
  rect_->anchor_min = min;
  rect_->anchor_max = max;
  local_from_rect_dirty_ = true;
  // MarkPoseDirty stops at a node that is already dirty; clearing the flag makes it go on to the
  // children.
  world_dirty_ = false;
  MarkPoseDirty();
  for (auto& c : children_) {
    if (c->rect_) {
      c->local_from_rect_dirty_ = true;
      // Sets the same value again for its side effect: a stretched child's real size may have
      // changed, and this carries the update to the rectangles below it.
      c->SetSizeDelta(c->rect_->size_delta);
    }
  }
}

void Node::SetPivot(glm::vec2 pivot) {
  MakeRect();
  // The size stays, but the lower left corner in local space is -pivot * size, so children placed
  // against this rectangle need new positions.
  rect_->pivot = pivot;
  local_from_rect_dirty_ = true;
  world_dirty_ = false;
  MarkPoseDirty();
  for (auto& c : children_) {
    if (c->rect_) {
      c->local_from_rect_dirty_ = true;
      c->world_dirty_ = false;
      c->MarkPoseDirty();
    }
  }
}

glm::vec2 Node::AnchoredPosition() const { return rect_ ? rect_->anchored : glm::vec2(position_); }

void Node::SetAnchoredPosition(glm::vec2 position) {
  if (!rect_) {
    SetLocalPosition(glm::vec3(position, position_.z));
    return;
  }
  rect_->anchored = position;
  local_from_rect_dirty_ = true;
  MarkPoseDirty();
}

glm::vec2 Node::SizeDelta() const { return rect_ ? rect_->size_delta : glm::vec2(0); }

void Node::SetSizeDelta(glm::vec2 size) {
  MakeRect();
  rect_->size_delta = size;
  // The pivot's place in the parent does not move, but children anchored to the edges do.
  for (auto& c : children_) {
    if (c->rect_) {
      c->local_from_rect_dirty_ = true;
      c->SetSizeDelta(c->rect_->size_delta);
      c->world_dirty_ = false;
      c->MarkPoseDirty();
    }
  }
}

// Size is anchor span times parent size plus size delta. Under a 200 x 100 parent, anchors 0 to 1
// with delta (-20, -20) give 180 x 80. The topmost rectangle starts from zero, so its size is its
// delta alone.
glm::vec2 Node::RectSize() const {
  if (!rect_) return {0, 0};
  // Up to the first node without a rectangle, then down again: no call a level, whatever the depth. Most
  // chains fit the few places on the stack.
  constexpr size_t kNear = 32;
  const Node* near[kNear];
  std::vector<const Node*> far;
  size_t count = 0;
  for (const Node* n = this; n && n->rect_; n = n->parent_) {
    if (count < kNear) {
      near[count] = n;
    } else {
      // On the 33rd node the 32 collected so far are copied over, so far then holds the entire
      // chain in order.
      if (far.empty()) far.assign(near, near + kNear);
      far.push_back(n);
    }
    ++count;
  }
  const Node* const* chain = far.empty() ? near : far.data();
  glm::vec2 size(0);
  // The chain was collected from this node upwards, so it is read backwards to have each parent's
  // size ready before its child's.
  for (size_t i = count; i-- > 0;) {
    const RectData& r = *chain[i]->rect_;
    size = (r.anchor_max - r.anchor_min) * size + r.size_delta;
  }
  return size;
}

void Node::SetRectSize(glm::vec2 size) {
  MakeRect();
  glm::vec2 parent_size = parent_ && parent_->rect_ ? parent_->RectSize() : glm::vec2(0);
  // RectSize solved for the delta: to be 150 wide in a 200 wide parent with anchors 0 to 1, the
  // delta is -50.
  SetSizeDelta(size - (rect_->anchor_max - rect_->anchor_min) * parent_size);
}

glm::vec4 Node::LocalRect() const {
  if (!rect_) return {0, 0, 0, 0};
  glm::vec2 size = RectSize();
  // The local origin is the pivot, so a 200 x 100 rectangle with pivot (0.5, 0) gives (-100, 0,
  // 200, 100).
  return {-rect_->pivot.x * size.x, -rect_->pivot.y * size.y, size.x, size.y};
}

}  // namespace ss
