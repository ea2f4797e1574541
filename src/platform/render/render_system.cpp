/*
 * Keeps lists of the scene renderers, canvases and cameras that have registered, and turns them
 * into a sorted draw list for each frame. A camera's renderers and canvases are sorted together,
 * overlay canvases follow all the cameras, and each canvas is then walked as a tree, parents
 * before children. Taps use the same canvases and much the same walk, with the result reversed so
 * that what is drawn last is hit first. Canvases are placed before either walk, as both read their
 * transforms. The lists hold plain pointers, so a component has to remove itself before it is
 * destroyed.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// The order left behind matters: for cameras, the place in the list is the only record of which
// was enabled first.
template <typename T>
void EraseKeepingOrder(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// The range is tested before the shift, because shifting a 32-bit mask by a negative count or by
// 32 and more is undefined. A node on such a layer is seen by no camera; one on layer 5 needs bit
// 5, a mask value of 32.
bool SeesLayer(const Camera& camera, const Node& node) {
  return node.layer() >= 0 && node.layer() < 32 && ((camera.culling_mask >> node.layer()) & 1u);
}

// The length of the matrix's second column in 2D, which is how far one local unit upwards reaches
// in pixels. Being a length, it stays positive when y is flipped: a column of (0, -2) gives 2.
// Sideways stretching does not count.
float PixelsPerUnit(const glm::mat4& m) { return glm::length(glm::vec2(m[1])); }

// The node's rectangle as an axis-aligned box in target pixels.
ClipRect PixelBox(const Node& node, const glm::mat4& to_pixels) {
  glm::vec4 r = node.LocalRect();
  // The box starts inside out, so the first corner sets both ends. All four corners are needed
  // because the matrix may turn or flip the rectangle; a turned one yields the upright box around
  // it.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 c : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.z, r.y), glm::vec2(r.x, r.y + r.w),
                      glm::vec2(r.x + r.z, r.y + r.w)}) {
    glm::vec2 p = OnPlane(to_pixels, c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The edges are rounded, not the size, so that boxes which share an edge still meet. From 10.4
  // to 20.6 gives x = 10 and a width of 21 - 10 = 11, where rounding the width of 10.2 would end
  // the box at 20.
  int x0 = static_cast<int>(std::lround(lo.x)), y0 = static_cast<int>(std::lround(lo.y));
  return {x0, y0, static_cast<int>(std::lround(hi.x)) - x0, static_cast<int>(std::lround(hi.y)) - y0};
}

// A world point in the node's plane, through the inverse of the matrix's 2D part: the camera looks straight
// along z, so depth does not matter, and a node squashed flat in z (scale z = 0) still takes taps.
bool ToLocal(const Node& node, glm::vec2 world, glm::vec2& local) {
  const glm::mat4& m = node.LocalToWorld();
  float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // A node with no area on the plane, such as one with a scale x of 0, has no inverse. `local` is
  // then left unset, so the caller must look at the result first.
  if (std::abs(det) < 1e-12f) return false;
  glm::vec2 d = world - glm::vec2(m[3]);
  // The 2x2 inverse written out. For a node at (10, 0) with scale 2, the world point (14, 6) gives
  // d = (4, 6) and det = 4, so local = (2 * 4 / 4, 2 * 6 / 4) = (2, 3).
  local = {(m[1][1] * d.x - m[1][0] * d.y) / det, (m[0][0] * d.y - m[0][1] * d.x) / det};
  return true;
}

bool InsideRect(const Node& node, glm::vec2 world) {
  glm::vec2 p;
  if (!ToLocal(node, world, p)) return false;
  glm::vec4 r = node.LocalRect();
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

// The component as a T when it is exactly one. The UI's walks ask this of every component of every node, and
// these kinds are final, so the type alone tells: far cheaper than a dynamic_cast that fails.
template <typename T>
T* Exactly(Component* component) {
  static_assert(std::is_final_v<T>);
  return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
}

// Canvas pixels (y up) -> window pixels (y down) for overlay canvases.
glm::mat4 OverlayToPixels() {
  const Viewport& vp = Viewport::Get();
  glm::mat4 m(1);
  m[0][0] = vp.scale();
  m[1][1] = -vp.scale();
  m[3][0] = vp.offset().x;
  // With y flipped, the offset must be that of the bottom edge: canvas y = 0 lands at offset.y +
  // kHeight * scale, and y = kHeight lands back at offset.y.
  m[3][1] = vp.offset().y + Viewport::kHeight * vp.scale();
  return m;
}

}  // namespace

bool SceneDrawKey::DrawnBefore(const SceneDrawKey& other) const {
  if (layer != other.layer) return layer < other.layer;
  if (order != other.order) return order < other.order;
  if (depth != other.depth) return depth > other.depth;
  return serial < other.serial;
}

RenderSystem& RenderSystem::Get() {
  static RenderSystem system;
  return system;
}

// Erasing first makes a second Add harmless: the renderer is listed once, and moves to the end
// with a new serial. Enabling it again thus puts it over others with the same layer, order and
// depth. Canvases draw from the same counter, since one sort compares both kinds.
void RenderSystem::Add(SceneRenderer* renderer) {
  EraseKeepingOrder(renderers_, renderer);
  renderer->enable_serial_ = next_serial_++;
  renderers_.push_back(renderer);
}
void RenderSystem::Remove(SceneRenderer* renderer) { EraseKeepingOrder(renderers_, renderer); }
void RenderSystem::Add(Canvas* canvas) {
  EraseKeepingOrder(canvases_, canvas);
  canvas->enable_serial_ = next_serial_++;
  canvases_.push_back(canvas);
}
void RenderSystem::Remove(Canvas* canvas) { EraseKeepingOrder(canvases_, canvas); }
void RenderSystem::Add(Camera* camera) {
  EraseKeepingOrder(cameras_, camera);
  cameras_.push_back(camera);
}
void RenderSystem::Remove(Camera* camera) { EraseKeepingOrder(cameras_, camera); }

// With several that qualify, the one enabled first wins.
Camera* RenderSystem::MainCamera() const {
  for (Camera* camera : cameras_) {
    if (!camera->target && camera->ActiveAndEnabled() && camera->node().tag() == "MainCamera") return camera;
  }
  return nullptr;
}

// The result is a member refilled by each call, so the reference holds one scene's cameras only
// until the next call, and a loop over it must not call this again. Inactive cameras are not
// filtered out here; the callers skip them.
const std::vector<Camera*>& RenderSystem::WindowCameras(const Scene& scene) {
  window_cameras_.clear();
  for (Camera* camera : cameras_) {
    if (!camera->target && &camera->node().scene() == &scene) window_cameras_.push_back(camera);
  }
  // A handful at most: an insertion sort keeps equal depths in the order they were enabled.
  for (size_t i = 1; i < window_cameras_.size(); ++i) {
    for (size_t j = i; j > 0 && window_cameras_[j - 1]->depth > window_cameras_[j]->depth; --j)
      std::swap(window_cameras_[j - 1], window_cameras_[j]);
  }
  return window_cameras_;
}

void RenderSystem::PlaceCanvases(Scene& scene) {
  for (Canvas* canvas : canvases_) {
    if (&canvas->node().scene() == &scene) canvas->Place();
  }
}

// A unit is a canvas that starts a walk of its own. A nested canvas without `override_sorting` is
// no unit, as it is drawn in the walk of the canvas above it.
bool RenderSystem::IsUnit(const Canvas& canvas, const Scene& scene) const {
  return &canvas.node().scene() == &scene && (canvas.override_sorting || canvas.IsRoot());
}

std::vector<std::shared_ptr<Sprite>> RenderSystem::SpritesComingIntoView(const Scene& scene,
                                                                         const Camera& camera, glm::vec4 from,
                                                                         glm::vec4 to) const {
  std::vector<std::shared_ptr<Sprite>> coming;
  for (const SceneRenderer* r : renderers_) {
    const Node& node = r->node();
    if (&node.scene() != &scene || !SeesLayer(camera, node)) continue;
    const auto* picture = dynamic_cast<const SpriteRenderer*>(r);
    // A sprite shared by two renderers that both come into view is listed twice.
    if (!picture || !picture->sprite || !r->InView(to) || r->InView(from)) continue;
    coming.push_back(picture->sprite);
  }
  return coming;
}

void RenderSystem::CollectItems(Scene& scene, Camera& camera, std::vector<Item>& items) const {
  items.clear();
  const glm::vec4 view = camera.WorldView();
  for (SceneRenderer* r : renderers_) {
    Node& node = r->node();
    if (&node.scene() != &scene || !SeesLayer(camera, node) || !r->InView(view)) continue;
    items.push_back(
        {{r->sorting_layer, r->sorting_order, node.WorldPosition().z, r->enable_serial_}, r, nullptr});
  }
  // Canvases are not tested against the view, only against the camera's culling mask.
  for (Canvas* c : canvases_) {
    if (!IsUnit(*c, scene)) continue;
    Canvas& root = c->RootCanvas();
    if (root.mode == Canvas::Mode::kOverlay) continue;
    // A camera canvas goes to the one camera it faces, whereas a world canvas goes to each camera
    // whose mask lets its layer through.
    if (root.mode == Canvas::Mode::kCamera && root.FacingCamera() != &camera) continue;
    if (!SeesLayer(camera, c->node())) continue;
    // The sorting layer comes from the root, but the order, depth and serial are the canvas's own.
    // A nested canvas that sorts apart can so move among its root's neighbours, but not leave the
    // root's sorting layer.
    items.push_back(
        {{root.sorting_layer, c->sorting_order, c->node().WorldPosition().z, c->enable_serial_}, nullptr, c});
  }
  // Serials are unique, so this is a strict order and the sort needs no stability.
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.key.DrawnBefore(b.key); });
}

void RenderSystem::CollectOverlay(Scene& scene, std::vector<Unit>& units) const {
  units.clear();
  for (Canvas* c : canvases_) {
    if (IsUnit(*c, scene) && c->RootCanvas().mode == Canvas::Mode::kOverlay) units.push_back({c, nullptr});
  }
  // Overlay canvases ignore the sorting layer and depth: only their order counts, then the serial.
  std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
    if (a.canvas->sorting_order != b.canvas->sorting_order)
      return a.canvas->sorting_order < b.canvas->sorting_order;
    return a.canvas->enable_serial_ < b.canvas->enable_serial_;
  });
}

// ---------------------------------------------------------------- Drawing

void RenderSystem::DrawUi(Node& node, const glm::mat4& to_pixels, float alpha, DrawList& out, bool unit_root,
                          float to_rest) {
  if (!node.ActiveInHierarchy()) return;
  const auto& components = node.components();
  bool clipped = false;
  // A first pass settles the alpha and the clip before anything is drawn, so a group or clip also
  // affects graphics that stand before it in the node's component list.
  for (const auto& c : components) {
    if (!c->enabled() || !c->IsAlive()) continue;
    Component* component = c.get();
    const Kind& kind = KindOf(*component);
    if (!unit_root && kind.canvas && static_cast<Canvas*>(component)->override_sorting) return;
    // `alpha` is this call's own copy, so siblings are not faded. Groups multiply: 0.5 inside 0.5
    // draws at 0.25.
    if (kind.group) alpha *= static_cast<CanvasGroup*>(component)->alpha;
    if (!clipped && kind.clip) {
      out.PushClip(PixelBox(node, to_pixels * node.LocalToWorld()));
      clipped = true;
    }
  }
  // At zero alpha the whole subtree is skipped, though it still takes taps, since HitUi does not
  // look at alpha.
  if (alpha > 0) {
    to_rest *= node.ScaleToRest();
    DrawContext context{out, to_pixels * node.LocalToWorld(), alpha, 1, to_rest};
    context.pixels_per_unit = PixelsPerUnit(context.to_pixels);
    for (const auto& c : components) {
      if (!c->enabled() || !c->IsAlive()) continue;
      if (KindOf(*c).graphic) static_cast<Graphic*>(c.get())->Draw(context);
    }
    // Children come after the node's own graphics, and so lie on top of them.
    for (const auto& child : node.children()) DrawUi(*child, to_pixels, alpha, out, false, to_rest);
  }
  if (clipped) out.PopClip();
}

const RenderSystem::Kind& RenderSystem::KindOf(const Component& component) {
  const std::type_info& type = typeid(component);
  // The function runs only for a type not yet in the table. The first three kinds are final, so
  // comparing the type is enough; Graphic has subclasses and needs the cast.
  return kinds_.Find(type, [&] {
    return Kind{type == typeid(Canvas), type == typeid(CanvasGroup), type == typeid(RectClip),
                dynamic_cast<const Graphic*>(&component) != nullptr};
  });
}

void RenderSystem::AppendCamera(Scene& scene, Camera& camera, const glm::mat4& world_to_pixels,
                                DrawList& out) {
  // `items_` is shared with the hit search, so a Draw called from the loop below must not build a
  // frame or cast a ray, which would refill the list under it.
  CollectItems(scene, camera, items_);
  for (const Item& item : items_) {
    // An item has either a renderer or a canvas, never both.
    if (item.renderer) {
      DrawContext context{out, world_to_pixels * item.renderer->node().LocalToWorld(), 1, 1};
      context.pixels_per_unit = PixelsPerUnit(context.to_pixels);
      item.renderer->Draw(context);
    } else {
      DrawUi(item.canvas->node(), world_to_pixels, 1, out, true);
    }
  }
}

template <typename Build>
void RenderSystem::WithFrameWork(const Build& build) {
  // Looked at by index: the first frame with text adds the glyphs' work while it is built.
  const size_t begun = frame_work_.size();
  // Work added during the build lies beyond `begun`: it gets neither Begin nor Finish this time,
  // and joins from the next frame on.
  for (size_t i = 0; i < begun; ++i) frame_work_[i]->Begin();
  try {
    build();
  } catch (...) {
    // A drawing failed: the frame is not built, and its put-off work ends with it.
    for (size_t i = 0; i < begun; ++i) frame_work_[i]->Finish();
    throw;
  }
  bool again = false;
  // Finish stands before the `||` so that it runs for all the work begun. The other way round, the
  // first true would skip the rest and leave them unfinished.
  for (size_t i = 0; i < begun; ++i) again = frame_work_[i]->Finish() || again;
  // The second build runs with no work begun, and there is no third. Since `build` can run twice,
  // it has to clear the list itself before it draws.
  if (again) build();
}

void RenderSystem::AddFrameWork(FrameWork* work) { frame_work_.push_back(work); }

void RenderSystem::BuildFrame(Scene& scene, DrawList& out) {
  WithFrameWork([&] { BuildWindow(scene, out); });
}

void RenderSystem::BuildWindow(Scene& scene, DrawList& out) {
  out.Clear();
  PlaceCanvases(scene);
  const Viewport& vp = Viewport::Get();
  // Both corners are rounded to whole pixels, so that the clip and the cleared background below
  // cover exactly the same area.
  glm::vec2 lo = glm::round(vp.offset()), hi = glm::round(vp.offset() + vp.pixel_size());
  out.PushClip({static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
                static_cast<int>(hi.y - lo.y)});
  for (Camera* camera : WindowCameras(scene)) {
    if (!camera->ActiveAndEnabled()) continue;
    // The background is drawn as a quad in its camera's turn, so it covers what cameras of lower
    // depth have drawn. A camera that does not clear draws over them instead.
    if (camera->clear) {
      const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
      out.AddQuad(nullptr, corners, {0, 0, 1, 1}, camera->background.To32());
    }
    AppendCamera(scene, *camera, camera->WorldToPixels(vp.pixel_size(), vp.offset()), out);
  }
  CollectOverlay(scene, units_);
  const glm::mat4 overlay = OverlayToPixels();
  // The overlay matrix takes no camera into account, so these canvases are drawn even when the
  // scene has no active camera.
  for (const Unit& unit : units_) DrawUi(unit.canvas->node(), overlay, 1, out, true);
  out.PopClip();
  out.Rebatch(64);
}

// The target picture gets neither the camera's background colour nor any overlay canvas, and the
// pixels start at (0, 0) because there is no window offset.
void RenderSystem::BuildCamera(Scene& scene, Camera& camera, glm::vec2 pixel_size, DrawList& out) {
  WithFrameWork([&] {
    out.Clear();
    PlaceCanvases(scene);
    AppendCamera(scene, camera, camera.WorldToPixels(pixel_size, {0, 0}), out);
  });
}

// ---------------------------------------------------------------- Hits

std::vector<RenderSystem::Unit> RenderSystem::WindowUnits(Scene& scene) {
  PlaceCanvases(scene);
  std::vector<Unit> units;
  for (Camera* camera : WindowCameras(scene)) {
    if (!camera->ActiveAndEnabled()) continue;
    CollectItems(scene, *camera, items_);
    for (const Item& item : items_) {
      // Scene renderers are dropped and the canvases keep their sorted order. A world canvas seen
      // by two cameras gives two units, each with the camera through which its taps must be read.
      if (item.canvas) units.push_back({item.canvas, camera});
    }
  }
  std::vector<Unit> overlay;
  CollectOverlay(scene, overlay);
  units.insert(units.end(), overlay.begin(), overlay.end());
  return units;
}

// Follows DrawUi's order and its rule for nested canvases, so that hits are gathered in the order
// the graphics were drawn.
void RenderSystem::HitUi(Node& node, Unit unit, glm::vec2 world, bool unit_root, std::vector<UiHit>& hits) {
  if (!node.ActiveInHierarchy()) return;
  for (const auto& c : node.components()) {
    if (!c->enabled() || !c->IsAlive()) continue;
    Component* component = c.get();
    if (!unit_root) {
      if (auto* canvas = Exactly<Canvas>(component); canvas && canvas->override_sorting) return;
    }
    // The group takes its whole subtree out, this node's own graphics included. A child group that
    // does block cannot bring its part back.
    if (auto* group = Exactly<CanvasGroup>(component); group && !group->blocks_raycasts) return;
    // A point outside the clip rectangle misses everything below, even children that reach beyond
    // it, because that part of them is not drawn.
    if (Exactly<RectClip>(component) && !InsideRect(node, world)) return;
  }
  glm::vec2 local;
  // A node squashed to nothing has no local point, so its own graphics are passed over, but the
  // walk still goes on to its children.
  if (ToLocal(node, world, local)) {
    for (const auto& c : node.components()) {
      if (!c->enabled() || !c->IsAlive()) continue;
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (graphic && graphic->raycast_target && graphic->HitTest(local))
        hits.push_back({graphic, unit.canvas});
    }
  }
  for (const auto& child : node.children()) HitUi(*child, unit, world, false, hits);
}

std::vector<UiHit> RenderSystem::RaycastUi(Scene& scene, glm::vec2 screen) {
  std::vector<UiHit> hits;
  std::vector<Unit> units = WindowUnits(scene);
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    Node& root = it->canvas->node();
    // An overlay canvas is placed in canvas pixels, so the point serves as its world point
    // unchanged and has to be given in those pixels, y up.
    glm::vec2 world = it->camera ? glm::vec2(it->camera->ScreenToWorld(screen)) : screen;
    size_t first = hits.size();
    HitUi(root, *it, world, true, hits);
    // Units are visited from the top down, but each adds its hits from the bottom up, so only the
    // part just added is turned round. If the lower canvas draws 1 then 2 and the upper one 3 then
    // 4, the result is 4, 3, 2, 1.
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
  }
  return hits;
}

std::optional<SceneDrawKey> RenderSystem::TopSceneDraw(const Node& node) const {
  const Camera* camera = MainCamera();
  std::optional<SceneDrawKey> top;
  // A lambda cannot name itself, so it is handed to itself as `self` in order to recurse.
  auto visit = [&](const Node& n, auto& self) -> void {
    if (!n.ActiveInHierarchy()) return;
    // A layer the camera does not see rules out only this node's own renderers; its children are
    // tested by their own layers.
    if (!camera || SeesLayer(*camera, n)) {
      for (const auto& c : n.components()) {
        auto* r = dynamic_cast<const SceneRenderer*>(c.get());
        if (!r || !c->IsAlive() || !c->enabled()) continue;
        SceneDrawKey key{r->sorting_layer, r->sorting_order, n.WorldPosition().z, r->enable_serial_};
        // Keeps the key that is drawn last. With orders 1, 3 and 2 on the way, 3 replaces 1, and 2
        // is then passed over because it is drawn before 3.
        if (!top || top->DrawnBefore(key)) top = key;
      }
    }
    for (const auto& child : n.children()) self(*child, self);
  };
  visit(node, visit);
  return top;
}

}  // namespace ss
