// Two small walkers of the prototype maps: GuestPathFinder moves a guest figure along points and seats it
// (or sends it off), NpcGuestFinder walks a figure over the first-floor cells, keeps its depth by the cell
// it stands on and idles when it arrives.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "platform/scene/node.h"
#include "platform/ui/pointer_event.h"

namespace ss {

struct GuestDataEntity;
struct GuestsData;
class PuppetRenderer;

// Moves a node through world points on straight segments; `on_waypoint(i)` as it reaches each.
void WalkPath(Node& walker, const std::vector<glm::vec3>& points, double seconds,
              std::function<void(int)> on_waypoint, std::function<void()> on_end);

class GuestPathFinder final : public Component::Copyable<GuestPathFinder>, public PointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "GuestPathFinder";
  static constexpr double kWalkSeconds = 15;
  static constexpr std::string_view kFigureHit = "New PuppetRenderer";

  glm::vec3 pos1{0}, pos2{0};
  Ref<PuppetRenderer> puppetAnimation;
  std::shared_ptr<GuestsData> guestsData;
  std::shared_ptr<const GuestDataEntity> guestDataEntity;
  Ref<Node> start, end;

  void OnStart() override;
  void StartPathFinder(const std::vector<glm::vec3>& paths, std::shared_ptr<const GuestDataEntity> data,
                       Node* s, Node* e);
  void EndPathFinder(const std::vector<glm::vec3>& paths, std::shared_ptr<const GuestDataEntity> data);
  void OnPointerClick(PointerEvent& event) override;

 private:
  Node* TalkMark() const;
};

class NpcGuestFinder final : public Component::Copyable<NpcGuestFinder> {
 public:
  static constexpr std::string_view kTypeName = "NpcGuestFinder";

  Ref<Node> start;
  Ref<PuppetRenderer> puppetAnimation;
  bool isWait = false;
  float waitTime = 2;

  void OnStart() override;
  void Update() override;
  void NpcPathFinder(const std::vector<glm::vec3>& points, const std::vector<Ref<Node>>& cells, Node* s);
};

}  // namespace ss
