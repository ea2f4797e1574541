// Turns the scene into a draw list, and answers which UI graphic lies under a screen point.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"

namespace ss {

class Camera;
class Scene;

struct UiHit {
  Graphic* graphic;
  Canvas* canvas;
};

class RenderSystem {
 public:
  static RenderSystem& Get();

  // The whole frame for the window: each camera in depth order with its scene renderers and camera canvases,
  // then the overlay canvases by order.
  void BuildFrame(Scene& scene, DrawList& out);
  // What one camera sees, for a target picture of this size.
  void BuildCamera(Scene& scene, Camera& camera, glm::vec2 pixel_size, DrawList& out);

  // UI graphics under a screen point that take taps, topmost first. Honours clips, canvas groups that do not
  // block, and each graphic's own hit test.
  std::vector<UiHit> RaycastUi(Scene& scene, glm::vec2 screen);
  // The rank in drawing order of the scene renderers on a node and below it (higher is drawn later, on top),
  // as the main camera would draw them; -1 when none. For ordering scene hits.
  long long SceneDrawRank(const Node& node);

  // Called by the components themselves.
  void Add(SceneRenderer* renderer);
  void Remove(SceneRenderer* renderer);
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  void Add(Camera* camera);
  void Remove(Camera* camera);

 private:
  std::vector<SceneRenderer*> renderers_;
  std::vector<Canvas*> canvases_;
  std::vector<Camera*> cameras_;
};

}  // namespace ss
