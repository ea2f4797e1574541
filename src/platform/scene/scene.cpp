/*
 * Runs a tree of nodes and the components on it through frames. Enabled components sit in a
 * running list that is walked by index; components, delayed calls and routines that end during a
 * walk are only marked there and swept out later, so game code may change the scene while it is
 * being called. Destroyed objects move to a graveyard and keep their memory until EndFrame, which
 * belongs between frames, after Frame has returned. Instantiate builds a whole copy before it
 * attaches and activates it. One static pointer to the current scene is shared by all scenes.
 */
#include "platform/scene/scene.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"

namespace ss {
namespace {

Scene*& CurrentScene() {
  static Scene* scene = nullptr;
  return scene;
}

}  // namespace

Scene::Scene(Kind kind) : kind_(kind) {
  if (kind_ == Kind::kLive && !CurrentScene()) CurrentScene() = this;
}

Scene::~Scene() {
  // Everything still standing gets its destroy callbacks, last root first.
  closing_ = true;
  while (!roots_.empty()) Destroy(roots_.back().get());
  // Pending closures and coroutine frames go before EndFrame frees the buried components, so that
  // whatever they destroy can still reach its owner's memory.
  calls_.clear();
  routines_.clear();
  EndFrame();
  // Left set until here, so that destroy callbacks can still call Scene::Current if this was the
  // current scene.
  if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene& Scene::Current() {
  if (!CurrentScene()) throw MissingError("scene", "current");
  return *CurrentScene();
}

bool Scene::HasCurrent() { return CurrentScene() != nullptr; }

void Scene::SetCurrent(Scene* scene) { CurrentScene() = scene; }

Node& Scene::CreateNode(std::string name, Node* parent) {
  auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
  Node& ref = *node;
  if (parent) {
    if (&parent->scene() != this) throw DataError("parent is in another scene");
    ref.parent_ = parent;
    ref.active_in_hierarchy_ = parent->active_in_hierarchy_;
    parent->children_.push_back(std::move(node));
    ++parent->pose_version_;
  } else {
    roots_.push_back(std::move(node));
  }
  return ref;
}

// "Canvas/ShopUI/Title" picks the root Canvas and passes "ShopUI/Title" to its Find. The first
// root with that name decides; a miss below it returns null without trying another root.
Node* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() == first) {
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
  }
  return nullptr;
}

namespace {
Node* FindActive(Node& node, std::string_view name) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (node.name() == name) return &node;
  for (const auto& child : node.children()) {
    if (Node* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

void CollectTag(Node& node, std::string_view tag, std::vector<Node*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (node.tag() == tag) out.push_back(&node);
  for (const auto& child : node.children()) CollectTag(*child, tag, out);
}
}  // namespace

Node* Scene::FindActiveByName(std::string_view name) const {
  for (const auto& root : roots_) {
    if (Node* found = FindActive(*root, name)) return found;
  }
  return nullptr;
}

std::vector<Node*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  for (const auto& root : roots_) CollectTag(*root, tag, out);
  return out;
}

void Scene::Destroy(Node* node) {
  if (!node || !node->IsAlive() || node->destroying_) return;
  node->DestroyTree();
  node->Detach();
}

void Scene::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  Node& node = component->node();
  Scene& scene = node.scene();
  if (node.destroying_) return;
  if (component->enable_called_) {
    component->enable_called_ = false;
    scene.Unregister(*component);
    Guarded(component->TypeName(), [component] { component->OnDisable(); });
  }
  if (component->created_ && component->IsAlive())
    Guarded(component->TypeName(), [component] { component->OnDestroy(); });
  // A callback may already have destroyed the component. Its memory is still there, because Bury
  // holds it until EndFrame.
  if (!component->IsAlive()) return;
  component->MarkDead();
  auto& list = node.components_;
  auto it =
      std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
  if (it != list.end()) {
    scene.Bury(std::move(*it));
    list.erase(it);
  }
}

// ---------------------------------------------------------------- Copies

Node& Scene::Instantiate(const Node& original, Node* parent, std::string_view name) {
  CloneMap map;
  std::vector<Component*> components;

  // Build the copy detached and inactive, so that no callback sees half a tree.
  struct Builder {
    static std::unique_ptr<Node> Copy(Scene& scene, const Node& source, Node* parent, CloneMap& map,
                                      std::vector<Component*>& components) {
      auto node = std::unique_ptr<Node>(new Node(scene, source.name_));
      node->parent_ = parent;
      node->tag_ = source.tag_;
      node->layer_ = source.layer_;
      node->active_self_ = source.active_self_;
      node->active_in_hierarchy_ = false;
      node->position_ = source.LocalPosition();
      node->rotation_ = source.rotation_;
      node->scale_ = source.scale_;
      if (source.rect_) {
        node->rect_ = std::make_unique<RectData>(*source.rect_);
        // The template's local positions were worked out against its own parents' sizes; a copy takes its
        // place from its anchors in the parents it lands in (a stretched screen under the canvas).
        node->local_from_rect_dirty_ = true;
      }
      map.pairs.emplace_back(&source, node.get());
      for (const auto& c : source.components_) {
        if (!c->IsAlive()) continue;
        auto copy = c->Clone();
        copy->node_ = node.get();
        map.pairs.emplace_back(c.get(), copy.get());
        components.push_back(copy.get());
        node->components_.push_back(std::move(copy));
      }
      for (const auto& child : source.children_) {
        if (!child->IsAlive()) continue;
        node->children_.push_back(Copy(scene, *child, node.get(), map, components));
      }
      return node;
    }
  };

  auto copy = Builder::Copy(*this, original, parent, map, components);
  copy->name_ = name.empty() ? original.name_ + "(Clone)" : std::string(name);
  // Remapping needs the finished map, because a component may refer to a node or component that
  // was copied after it.
  std::sort(map.pairs.begin(), map.pairs.end());
  for (Component* c : components) c->RemapRefs(map);

  Node& result = *copy;
  if (parent) {
    if (&parent->scene() != this) throw DataError("parent is in another scene");
    parent->children_.push_back(std::move(copy));
    ++parent->pose_version_;
  } else {
    roots_.push_back(std::move(copy));
  }
  // Activation comes last, once the copy is attached and its references are remapped. A copy whose
  // own flag is off, or whose parent is inactive, stays inactive.
  bool active = result.active_self_ && (!parent || parent->active_in_hierarchy_);
  if (active) result.SetActiveInHierarchy(true);
  return result;
}

// ---------------------------------------------------------------- Frame

void Scene::Register(Component& component) {
  component.frame_slot_ = static_cast<int32_t>(running_.size());
  running_.push_back(&component);
}

void Scene::Unregister(Component& component) {
  if (component.frame_slot_ >= 0 && static_cast<size_t>(component.frame_slot_) < running_.size() &&
      running_[component.frame_slot_] == &component) {
    // A hole instead of an erase keeps the other components' slots right, and keeps a walk in
    // progress from skipping one.
    running_[component.frame_slot_] = nullptr;
    ++running_holes_;
  }
  component.frame_slot_ = -1;
}

void Scene::QueueStart(Component& component) { pending_start_.emplace_back(&component); }

void Scene::RunStarts() {
  // OnStart may lead to more components being queued; they form a fresh batch that starts in the
  // same frame. An entry whose component is disabled when its turn comes is dropped.
  while (!pending_start_.empty()) {
    auto batch = std::move(pending_start_);
    pending_start_.clear();
    for (auto& ref : batch) {
      Component* c = ref.TryGet();
      if (!c || c->started_ || !c->enable_called_) continue;
      c->started_ = true;
      Guarded(c->TypeName(), [c] { c->OnStart(); });
    }
  }
}

void Scene::Frame(double delta_seconds) {
  FrameTime::Get().Advance(delta_seconds);
  RunStarts();
  // The length is fixed first, so components registered during the pass wait for a later one. Each
  // slot is read anew, because an earlier Update may have emptied it.
  for (size_t i = 0, n = running_.size(); i < n; ++i) {
    Component* c = running_[i];
    if (c && c->started_) Guarded(c->TypeName(), [c] { c->Update(); });
  }
  RunCalls();
  RunRoutines();
  for (size_t i = 0, n = running_.size(); i < n; ++i) {
    Component* c = running_[i];
    if (c && c->started_) Guarded(c->TypeName(), [c] { c->LateUpdate(); });
  }
}

// [A, null, B] becomes [A, B], and B's slot goes from 2 to 1. Entries move, so this must not run
// during a walk of the list.
void Scene::Compact() {
  if (running_holes_ == 0) return;
  size_t out = 0;
  for (Component* c : running_) {
    if (!c) continue;
    c->frame_slot_ = static_cast<int32_t>(out);
    running_[out++] = c;
  }
  running_.resize(out);
  running_holes_ = 0;
}

void Scene::EndFrame() {
  Compact();
  std::erase_if(calls_, [](const Call& call) { return !call.owner; });
  graveyard_components_.clear();
  graveyard_nodes_.clear();
}

void Scene::Pause(bool paused) {
  for (size_t i = 0, n = running_.size(); i < n; ++i) {
    if (Component* c = running_[i]) Guarded(c->TypeName(), [c, paused] { c->OnPause(paused); });
  }
}

void Scene::Quit() {
  for (size_t i = 0, n = running_.size(); i < n; ++i) {
    if (Component* c = running_[i]) Guarded(c->TypeName(), [c] { c->OnQuit(); });
  }
}

// ---------------------------------------------------------------- Delayed calls and routines

void Scene::Schedule(Component& owner, std::string name, double delay, double period, bool repeat,
                     std::function<void()> call) {
  // Negative delays and periods count as 0. At time 10 a delay of 2 is due at 12; a repeat with
  // period 0 fires in each pass of RunCalls once it is due.
  const auto& time = FrameTime::Get();
  calls_.push_back(Call{Ref<Component>(&owner), &owner, std::move(name), time.time + std::max(delay, 0.0),
                        std::max(period, 0.0), repeat, std::move(call)});
}

void Scene::Cancel(const Component& owner, std::string_view name) {
  for (auto& call : calls_) {
    // Only marked: RunCalls may be walking the list by index, and it removes such entries when it
    // ends.
    if (call.owner_key == &owner && (name.empty() || call.name == name)) call.owner.Reset();
  }
}

bool Scene::IsScheduled(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return call.owner && call.owner_key == &owner && (name.empty() || call.name == name);
  });
}

void Scene::RunCalls() {
  const auto& time = FrameTime::Get();
  // Only calls asked for before this pass began take a turn in it; the ones its calls add wait for the next.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (!calls_[i].owner || time.time < calls_[i].due) continue;
    Call& call = calls_[i];
    std::string_view type = call.owner->TypeName();
    std::function<void()> fn;
    if (call.repeat) {
      // Copied, since the call may grow calls_ and so move the stored function while it runs.
      fn = call.call;
      // Counts from the due time, not from now, so late frames cause no drift: due 1.0 with period
      // 0.5, run at 1.2, is next due at 1.5. After a long frame it catches up by one call per
      // pass.
      call.due += call.period;
    } else {
      fn = std::move(call.call);
      // Ended before it runs, so IsScheduled no longer counts it inside the call, and a new
      // Schedule made there is an entry of its own.
      call.owner.Reset();
    }
    Guarded(type, fn);  // may add to calls_: `call` is not used after this
  }
  std::erase_if(calls_, [](const Call& call) { return !call.owner; });
}

void Scene::StartRoutine(Component& owner, Routine routine) {
  // A routine runs up to its first wait as soon as it is called, so it may have finished or failed
  // before it gets here, and no Step would report that.
  if (routine.done()) {
    routine.ReportFailure();
    return;
  }
  routines_.push_back(Running{Ref<Component>(&owner), &owner, std::make_unique<Routine>(std::move(routine))});
}

void Scene::StopRoutines(const Component& owner) {
  for (auto& r : routines_) {
    if (r.owner_key == &owner) r.owner.Reset();
  }
}

void Scene::RunRoutines() {
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    if (!routines_[i].owner) continue;
    // A step may start or stop routines: hold the routine, not a reference into the list.
    Routine* routine = routines_[i].routine.get();
    // Indexed again after Step, which may have moved the list. A routine that stops itself is only
    // marked, so its coroutine frame lasts until the sweep below.
    if (!routine->Step()) routines_[i].owner.Reset();
  }
  std::erase_if(routines_, [](const Running& r) { return !r.owner; });
}

}  // namespace ss
