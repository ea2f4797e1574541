// A scroll view: its content moves inside its viewport when dragged, and glides on after a release, slowing
// by the deceleration rate (the share of speed left after a second). Elastic edges let the content be pulled
// past its ends and spring back; clamped ones stop it there. Drags on children without a drag handler of
// their own reach it, and a cell's own handler may forward its drag events here.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>

#include "platform/scene/node.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class ScrollRect final : public Component::Copyable<ScrollRect>,
                         public PotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
 public:
  static constexpr std::string_view kTypeName = "ScrollRect";
  static constexpr float kStopSpeed = 1;    // points a second below which gliding stops
  static constexpr float kLeastThumb = 40;  // a bar's thumb stays this long, however long the content
  enum class Movement { kUnrestricted, kElastic, kClamped };

  Ref<Node> content;
  Ref<Node> viewport;  // this node when unset
  // A vertical bar's track, when the view has one: its first child, the thumb (hung from the track's top), is
  // sized to the share of the content in view and placed where that share lies; the track is hidden while
  // all of the content is in view.
  Ref<Node> bar;
  bool horizontal = true;
  bool vertical = true;
  Movement movement = Movement::kElastic;
  float elasticity = 0.1f;  // seconds the spring back takes, roughly
  bool inertia = true;
  float deceleration_rate = 0.135f;
  float scroll_sensitivity = 40;          // points a wheel step
  Listeners<glm::vec2> on_value_changed;  // the normalized position, once a frame when it moved

  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool dragging() const { return dragging_; }

  // 0..1 on each axis: 0 shows the content's left or bottom end, 1 its right or top end.
  glm::vec2 normalized_position() const;
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  glm::vec2 content_size() const;

  void OnPotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;
  void LateUpdate() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  Node& View() const;
  // The content's rectangle in the viewport's coordinates (min x, min y, max x, max y).
  glm::vec4 ContentBounds() const;
  glm::vec4 ViewBounds() const;
  // How far the content must move so that, moved by `delta` first, it stays within its bounds.
  glm::vec2 Offset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 anchored);
  void SetNormalizedAxis(int axis, float value);
  void PlaceBar();

  bool dragging_ = false;
  glm::vec2 velocity_{0, 0};
  glm::vec2 pointer_start_{0, 0};
  glm::vec2 content_start_{0, 0};
  glm::vec2 previous_position_{0, 0};
  glm::vec2 told_{-1, -1};
  bool told_once_ = false;
};

}  // namespace ss
