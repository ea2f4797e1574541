// Turns the scene into a draw list, and answers which UI graphic lies under a screen point.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/core/type_table.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"

namespace ss {

class Camera;
class Scene;
struct Sprite;

// Where a drawable falls in a camera's drawing order: rising sorting layer, then sorting order, then from far
// to near (cameras look along +z, so a larger world z is farther), then the order they were enabled.
struct SceneDrawKey {
  int layer = 0;
  int order = 0;
  float depth = 0;  // world z
  uint32_t serial = 0;
  bool DrawnBefore(const SceneDrawKey& other) const;
};

// Work that drawings put off while a frame is built, to do it for the whole frame at once (a frame's new
// glyphs, rendered side by side). Begin comes before the frame is built and Finish after it; Finish is true
// when it did work that the frame's drawings waited for, and the frame is then built again.
class FrameWork {
 public:
  virtual void Begin() = 0;
  virtual bool Finish() = 0;

 protected:
  ~FrameWork() = default;
};

struct UiHit {
  Graphic* graphic;
  Canvas* canvas;  // the canvas it drew with: its root canvas, or the nested one that sorts apart
};

class RenderSystem {
 public:
  static RenderSystem& Get();

  // The whole frame for the window: each camera in depth order with its scene renderers and camera canvases,
  // then the overlay canvases by order. Called only for frames that are drawn.
  void BuildFrame(Scene& scene, DrawList& out);
  // What one camera sees, for a target picture of this size.
  void BuildCamera(Scene& scene, Camera& camera, glm::vec2 pixel_size, DrawList& out);

  // UI graphics under a screen point that take taps, topmost first. Honours clips, canvas groups that do not
  // block, and each graphic's own hit test. Transparent graphics take taps; inactive nodes and disabled
  // graphics do not.
  std::vector<UiHit> RaycastUi(Scene& scene, glm::vec2 screen);
  // The key of the topmost scene renderer on a node and below it, of those the main camera's culling mask
  // lets through (all, without a main camera); none when there is none. Its view does not count: a hit off
  // screen still has an order. For ordering scene hits.
  std::optional<SceneDrawKey> TopSceneDraw(const Node& node) const;

  // The pictures of the scene's sprites that a camera moving from one view of the world to another (x0, y0,
  // x1, y1) brings into view: those it would draw in `to` and not in `from`. For making them ready ahead.
  std::vector<std::shared_ptr<Sprite>> SpritesComingIntoView(const Scene& scene, const Camera& camera,
                                                             glm::vec4 from, glm::vec4 to) const;

  // The active camera tagged "MainCamera" without a target picture, or nullptr.
  Camera* MainCamera() const;

  // For every frame and camera picture built from now on; it must outlive them.
  void AddFrameWork(FrameWork* work);
  // How many times a component's kind was told from its type's hierarchy, for tests.
  size_t kinds_told() const { return kinds_.told(); }

  // Called by the components themselves.
  void Add(SceneRenderer* renderer);
  void Remove(SceneRenderer* renderer);
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  void Add(Camera* camera);
  void Remove(Camera* camera);

 private:
  // One thing a camera draws in sorted order: a scene renderer, or a canvas that sorts among them.
  struct Item {
    SceneDrawKey key;
    SceneRenderer* renderer;
    Canvas* canvas;
  };
  struct Unit {
    Canvas* canvas;
    Camera* camera;  // nullptr for overlay canvases
  };

  void BuildWindow(Scene& scene, DrawList& out);
  // Builds with `build`, and builds again when the frame's put-off work was done.
  template <typename Build>
  void WithFrameWork(const Build& build);
  void PlaceCanvases(Scene& scene);
  bool IsUnit(const Canvas& canvas, const Scene& scene) const;
  void CollectItems(Scene& scene, Camera& camera, std::vector<Item>& items) const;
  void CollectOverlay(Scene& scene, std::vector<Unit>& units) const;
  void AppendCamera(Scene& scene, Camera& camera, const glm::mat4& world_to_pixels, DrawList& out);
  void DrawUi(Node& node, const glm::mat4& to_pixels, float alpha, DrawList& out, bool unit_root,
              float to_rest = 1);
  // Units from the bottom to the top of the window's frame.
  std::vector<Unit> WindowUnits(Scene& scene);
  const std::vector<Camera*>& WindowCameras(const Scene& scene);
  void HitUi(Node& node, Unit unit, glm::vec2 world, bool unit_root, std::vector<UiHit>& hits);

  std::vector<SceneRenderer*> renderers_;
  std::vector<Canvas*> canvases_;
  std::vector<Camera*> cameras_;
  std::vector<Item> items_;  // reused frame to frame
  std::vector<Unit> units_;
  // What each kind of component is to the UI walk, told once a type: the walk asks it of every component of
  // every node, every frame, and a cast that fails looks through the type's whole hierarchy.
  struct Kind {
    bool canvas = false, group = false, clip = false, graphic = false;
  };
  const Kind& KindOf(const Component& component);
  TypeTable<Kind, 256> kinds_;
  std::vector<Camera*> window_cameras_;
  std::vector<FrameWork*> frame_work_;
  uint32_t next_serial_ = 1;
};

// Registers the picture asset kinds and the readers of `sprite`, `canvas`, `group` and `mask`.
void RegisterRender();

}  // namespace ss
