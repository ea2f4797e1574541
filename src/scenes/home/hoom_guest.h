// The resident of a home room: its figure idles, and every ten seconds strolls to one side of the room or
// back to the middle, never to the same side twice in a row. A press on it opens the home present screen,
// which finds the resident through `HoomMapCtl::Instance->guest_obj` and this component's `m_data`.
#pragma once

#include <array>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/scene/node.h"
#include "platform/ui/pointer_event.h"

namespace ss {

struct GuestsData;

class HoomGuest final : public Component::Copyable<HoomGuest>, public PointerDownHandler {
 public:
  static constexpr std::string_view kTypeName = "HoomGuest";
  static constexpr float kScale = 0.6f;
  static constexpr float kWalkEvery = 10;
  static constexpr float kWalkSeconds = 5;
  static constexpr glm::vec3 kCentre{0, -1, 1};
  static constexpr std::string_view kPresentScreen = "GivePresents/HoomGivePresentUI";

  std::shared_ptr<GuestsData> m_data;
  int walk_id = -1;
  int last_index = -1;
  std::array<glm::vec3, 2> pos_ary{glm::vec3(-2, -3, 1), glm::vec3(2, -3, 1)};

  void SetData(std::shared_ptr<GuestsData> p_data) { m_data = std::move(p_data); }
  // Where a walk goes for a draw of 0 or 1 (and what it remembers of it).
  glm::vec3 NextTarget(int draw);
  void Walk();

  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEvent& event) override;

 private:
  void Play(std::string_view animation);
};

}  // namespace ss
