// The guest of the prototype shop map. It walks point lists the map's path grids produce; three taps while
// it walks past invite it in for one point of the prototype's stamina; it walks to the first free seat on
// either floor, waits 3 seconds for its dish, eats for 15, tips now and then, drops a coin and walks out the
// way it came. Story guests can also talk, take presents, eat after a talk and, in the indoor room, grow in
// favour over time.
//
// The figure's parts are its children, found by name: the icons "Progress", "goeat", "havetalk", the
// overlays "xinqing_good", "xinqing_bad", "chifan", "aftereat", "wait", "waittalk", and the talk mark, which
// is the third child whatever its name. Whatever places the guest sets its key, flags and first walk.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "platform/scene/node.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class GameMapCtl;
class Indoor;
class PuppetRenderer;
class SpriteRenderer;
class TextMesh;
struct GuestDataEntity;
struct GuestsData;

class GuestEvent final : public Component::Copyable<GuestEvent>, public PointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "GuestEvent";
  static constexpr float kTapWindow = 2;
  static constexpr float kLeaveDelay = 3;
  static constexpr float kCookSeconds = 3;
  static constexpr float kEatSeconds = 15;
  static constexpr float kFirstIconRefresh = 1, kIconRefresh = 0.5f;
  static constexpr float kFavourRefresh = 3600;
  static constexpr int kFavourStep = 3;
  static constexpr int kTipChance = 5;  // one in five
  static constexpr float kPortionExperience = 0.01f;
  static constexpr int kGuestOrder = 120, kIconOrder = 999;
  static constexpr double kPointSeconds = 1.3;
  static constexpr int kShortWalkPoints = 5;
  static constexpr double kShortWalkSeconds = 10, kWalkAwaySeconds = 20;
  static constexpr std::string_view kCoin = "UI/UIPrefab/Builder/Gold.prefab";

  Ref<SpriteRenderer> progress, goeat, havetalk;
  Ref<PuppetRenderer> puppetAnimation;
  Ref<Node> xiqing_good, xiqing_bad, chifan, aftereat, wait, waittalk;
  Ref<TextMesh> text;
  int key = 0;
  bool isPause = false;
  int count = 0;
  float time = 0;
  bool isClick = false;
  float leaveTime = kLeaveDelay;
  bool isLeave = false;
  std::shared_ptr<GuestsData> guestsData;
  std::shared_ptr<const GuestDataEntity> guestDataEntity;
  Ref<Node> start, end;
  float updateTime = kFirstIconRefresh;
  bool isCooking = false;
  float cookingTime = kCookSeconds;
  bool isEat = false;
  float eatTime = kEatSeconds;
  std::vector<glm::vec3> selfPaths;
  std::vector<Ref<Node>> selfObjList;
  bool isTalk = false;
  bool isHalling = false;
  bool isTalkEat = false;
  bool isIndoorGuest = false;
  float refreshTime = kFavourRefresh;
  int targetFavor = 0;

  void OnCreate() override;
  void Update() override;
  void OnPointerClick(PointerEvent& event) override;

  void Updated(int key);
  void StartPathFinder(std::vector<glm::vec3> points, std::vector<Ref<Node>> cells,
                       std::shared_ptr<const GuestDataEntity> row, Node* s, Node* e, bool isDel);
  void EndPathFinder(std::vector<glm::vec3> points, std::shared_ptr<const GuestDataEntity> row);
  void GuestEatPathFinder(std::vector<glm::vec3> points, std::vector<Ref<Node>> cells, Node* s);
  void GuestLeaveFinder();
  void IndoorPathFinder(std::vector<glm::vec3> points, std::vector<Ref<Node>> cells, Node* s);
  void LeaveFun();
  void FinshTalkGoEat();
  std::pair<std::vector<glm::vec3>, std::vector<Ref<Node>>> CreateLeavePath(Node& from);
  void AddFavor(int favor);
  void ClickEvent(const std::string& name);
  bool IsEatFun() const;
  void InstantiateWarning(std::string_view text) const;
  // The tip of one meal: (1 + S / 100) x (k / 10) x 300, cut to a whole number; S the elves' tip bonus.
  static int Tip(float elf_bonus, int k);
  // The elves' tip bonus: the "2|case:N" skills of the working elves, summed.
  static float ElfTipBonus();
  // The dialogue a triggered talk opens at a favour: above 300, 200 or 100 the third, second or first.
  static const std::string* DialogueFor(const GuestDataEntity& row, int favour);
  // Seconds of a seat walk over n points.
  static double WalkSeconds(size_t n);

  Node* TalkMark() const;
  bool IsStory() const { return guestsData != nullptr; }

 private:
  GameMapCtl& Map() const;
  void Face(glm::vec3 from, glm::vec3 to);
  void DepthFrom(Node* cell);
  // At waypoint i of a seat or meal walk: faces the next point and takes the depth of its cell.
  void TowardNext(int i, const std::vector<glm::vec3>& points, const std::vector<Ref<Node>>& cells);
  void WalkBackOut();
  void TakePortion();
  void MealEnd();
  void DropCoin();
  void SeatOnThirdTap();
  void WalkAway(std::shared_ptr<const GuestDataEntity> row);
  void Sit(bool with_row);
  void StoryTap(const std::string& name);
  void OpenTalk(const std::string& talk);
  void Bind(const std::shared_ptr<const GuestDataEntity>& row);
  void Play(std::string_view animation) const;
  void PauseWalk() const;
  void ResumeWalk() const;
  void Overlay(const Ref<Node>& overlay, std::string_view animation) const;
};

}  // namespace ss
