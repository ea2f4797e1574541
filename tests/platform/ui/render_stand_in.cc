// Small stand-ins for the renderer, used only while its sources are not in the tree (tests/CMakeLists.txt
// adds this file then): enough drawing, hit testing and cameras for the UI, input and physics tests.
#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_space.h"

namespace ss {

// ---- Colours
Color32 Color::To32() const {
  // Clamping comes before the cast so that a channel above 1 cannot wrap round: 1.2 gives 255.
  // Rounding is to nearest, so 0.5 gives 127.5 and then 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(r), byte(g), byte(b), byte(a)};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 255, so the seven-character form is opaque. The loop runs three times for that
  // form and four for the nine-character one, which keeps i within v.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    if (std::sscanf(std::string(text.substr(1 + i * 2, 2)).c_str(), "%2x", &v[i]) != 1) return std::nullopt;
  }
  return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

// ---- Draw list: one batch a call is enough here
void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void DrawList::Add(const Texture* texture, std::span<const Vertex> vertices,
                   std::span<const uint32_t> indices) {
  // Taken before the insert: the caller's indices count from 0 in its own vertices, so with 4
  // vertices already here its index 0 is stored as 4.
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Pushed before the indices are, because their present count is where this batch starts.
  batches_.push_back(
      {texture, false, {}, static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(indices.size())});
  for (uint32_t i : indices) indices_.push_back(base + i);
}

// ---- Pictures
Texture::~Texture() = default;
std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba) {
  auto t = std::shared_ptr<Texture>(new Texture());
  t->name_ = std::move(name);
  t->width_ = width;
  t->height_ = height;
  t->rgba_ = std::move(rgba);
  t->decoded_ = true;
  return t;
}
int Texture::width() const { return width_; }
int Texture::height() const { return height_; }
float Texture::AlphaAt(glm::vec2 uv) const {
  if (width_ <= 0 || height_ <= 0) return 0;
  // A uv of 1 would land one past the last pixel, hence the clamp: at width 4 it gives 4 and then
  // 3.
  int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(width_)), 0, width_ - 1);
  int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(height_)), 0, height_ - 1);
  return rgba_[static_cast<size_t>((y * width_ + x) * 4 + 3)] / 255.0f;
}
std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixels_per_unit) {
  auto s = std::make_shared<Sprite>();
  // The size is read before the next line moves the texture away; texture must not be null.
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->pixels_per_unit = pixels_per_unit;
  return s;
}
// Turns a pixel rect of x, y, width, height into two corners as fractions of the texture: {32, 0,
// 32, 64} on 64 x 64 gives {0.5, 0, 1, 1}.
glm::vec4 Sprite::uv() const {
  glm::vec2 size = texture ? texture->size() : glm::vec2(1);
  return {rect.x / size.x, rect.y / size.y, (rect.x + rect.z) / size.x, (rect.y + rect.w) / size.y};
}

// ---- Drawables
bool Graphic::HitTest(glm::vec2 p) const {
  glm::vec4 r = node().LocalRect();
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

namespace {
// Goes up with each enable, so of two renderers with equal layer and order the one enabled later
// ranks higher.
uint32_t next_serial = 0;
Camera* main_camera = nullptr;
}  // namespace

SceneRenderer::SceneRenderer(const SceneRenderer& other)
    : Component(other), sorting_layer(other.sorting_layer), sorting_order(other.sorting_order) {}
glm::vec4 SceneRenderer::WorldBounds() const { return glm::vec4(-INFINITY, -INFINITY, INFINITY, INFINITY); }
void SceneRenderer::OnEnable() { enable_serial_ = ++next_serial; }
void SceneRenderer::OnDisable() {}

bool Canvas::IsRoot() const { return !node().parent() || !node().parent()->GetInParent<Canvas>(); }
void Canvas::LateUpdate() {}
void Canvas::OnEnable() {}
void Canvas::OnDisable() {}

// ---- Cameras: the screen's centre looks at the camera's position
Camera* Camera::Main() { return main_camera && main_camera->ActiveAndEnabled() ? main_camera : nullptr; }
float Camera::aspect() const { return 750.0f / 1334.0f; }
glm::vec3 Camera::ScreenToWorld(glm::vec2 screen, float world_z) const {
  // size is half the view's height in world units and spans 667 pixels. At 6.67 a pixel is 0.01
  // units, so (475, 667) lies 1 unit right of the camera.
  glm::vec2 at = glm::vec2(node().WorldPosition()) + (screen - glm::vec2(375, 667)) * (size / 667.0f);
  return {at, world_z};
}
glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
  glm::vec2 s =
      (glm::vec2(world) - glm::vec2(node().WorldPosition())) * (667.0f / size) + glm::vec2(375, 667);
  return {s, world.z};
}
void Camera::OnEnable() {
  // The tag is read only at this moment, and of several tagged cameras the last one enabled wins.
  if (node().tag() == "MainCamera") main_camera = this;
}
void Camera::OnDisable() {
  // The check keeps a newer main camera in place when an older one is disabled.
  if (main_camera == this) main_camera = nullptr;
}

// ---- Hit testing and draw ranks
RenderSystem& RenderSystem::Get() {
  static RenderSystem system;
  return system;
}

namespace {

// One group that lets taps through, on the node or any ancestor, is enough; an inner group cannot
// undo it.
bool Blocked(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    if (const CanvasGroup* g = n->Get<CanvasGroup>(); g && !g->blocks_raycasts) return true;
  }
  return false;
}

// Visits a node before its children, and siblings in order, so out runs from the bottom of the
// picture to the top.
void Collect(Node& node, glm::vec2 screen, std::vector<UiHit>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (const RectClip* clip = node.Get<RectClip>(); clip && clip->enabled()) {
    glm::vec2 p = ScreenToLocal(node, screen);
    glm::vec4 r = node.LocalRect();
    if (p.x < r.x || p.y < r.y || p.x > r.x + r.z || p.y > r.y + r.w) return;
  }
  for (const auto& c : node.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->IsAlive() || !g->enabled() || !g->raycast_target || Blocked(node)) continue;
    if (g->HitTest(ScreenToLocal(node, screen))) out.push_back({g, node.GetInParent<Canvas>()});
  }
  for (const auto& child : node.children()) Collect(*child, screen, out);
}

void Rank(const Node& node, long long& best) {
  if (!node.ActiveInHierarchy()) return;
  for (const auto& c : node.components()) {
    if (auto* r = dynamic_cast<const SceneRenderer*>(c.get()); r && r->ActiveAndEnabled()) {
      // Packs three keys so that one comparison sorts by layer, then order, then serial. Adding
      // 2^19 keeps orders from -524288 to 524287 non-negative: order -1 becomes 524287, just below
      // order 0 at 524288. The serial has the low 20 bits to itself.
      long long rank = (static_cast<long long>(r->sorting_layer) << 40) +
                       (static_cast<long long>(r->sorting_order + (1 << 19)) << 20) + r->enable_serial();
      best = std::max(best, rank);
    }
  }
  for (const auto& child : node.children()) Rank(*child, best);
}

}  // namespace

std::vector<UiHit> RenderSystem::RaycastUi(Scene& scene, glm::vec2 screen) {
  std::vector<UiHit> hits;
  for (const auto& root : scene.roots()) Collect(*root, screen, hits);
  std::reverse(hits.begin(), hits.end());  // drawn last is on top
  return hits;
}

long long RenderSystem::SceneDrawRank(const Node& node) {
  // Stays -1 when the branch holds no active renderer.
  long long best = -1;
  Rank(node, best);
  return best;
}

}  // namespace ss
