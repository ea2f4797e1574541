/*
 * Fits the viewport to the window's pixels, and for each frame refills the cleared draw list from
 * the scene and submits it.
 */
#include "platform/host/game_frame_renderer.h"

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace ss {

void GameFrameRenderer::Resize(int pixel_width, int pixel_height) {
  Viewport::Get().Fit(pixel_width, pixel_height);
}

void GameFrameRenderer::Draw(Scene& scene) {
  list_.Clear();
  RenderSystem::Get().BuildFrame(scene, list_);
  submit_(list_);
}

}  // namespace ss
