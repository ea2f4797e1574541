// The prototype shop map: a two-storey house on hand-laid isometric cells, a guest path grid on each floor,
// the seats guests head for, the coins they drop, and taps on three buildings. Its parts are children of
// the map's own object, found by name when it is made (kPart... below), so a map template carries them.
#pragma once

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "legacy/path/grid_path.h"
#include "legacy/prototype/guest_find_data.h"
#include "platform/scene/node.h"

namespace ss {

class Camera;
class FurnitureItem;
class Gold;
class SpriteRenderer;
class TextMesh;

// A coin a prototype guest dropped, and where.
struct DropGold {
  Ref<Node> goldObj;
  glm::vec3 dropPos{0};
};

class GameMapCtl final : public Component::Copyable<GameMapCtl> {
 public:
  static constexpr std::string_view kTypeName = "GameMapCtl";
  static constexpr std::string_view kHouse = "UI/UIPrefab/_House/1001.prefab";
  static constexpr std::string_view kFarmFields = "UI/UIPrefab/Map/Game/FarmFields.prefab";
  static constexpr uint32_t kIgnoreLayers = 0xf0040;  // layers 6 and 16 to 19
  static constexpr int kFirstFloorLayer = 16;
  static constexpr float kTapSeconds = 0.1f;
  static constexpr float kPathLift = 0.3f;
  static constexpr float kCoinHop = 0.5f;  // the first coin picked up; each further one 0.1 s longer
  static constexpr int kFloor1Rows = 12, kFloor1Columns = 28;
  static constexpr int kFloor2Rows = 21, kFloor2Columns = 13;
  static constexpr int kTipOrder = 267, kStaminaOrder = 278;
  static constexpr std::pair<int, int> kStairFoot{0, 6}, kStair{2, 1}, kUpstairStart{14, 12};

  static inline GameMapCtl* Instance = nullptr;

  Ref<Node> charatcer_pos;
  Ref<Camera> m_MainCamera;
  Ref<Node> main_ui;
  CellTable downstairDic, upstairDic;
  Ref<Node> grid1, grid2, grid3, grid4;  // the cell templates (kept inactive)
  Ref<Node> grid1Parent, grid2Parent, grid3Parent, grid4Parent;
  Ref<Node> firstFloorGrid, secondFloorGrid, secondFloorLeft, secondFloorRight;
  Ref<Node> pos1, pos2, pos3, pos4, pos5, pos6, pos7;
  Ref<Node> tipPos, tlPos;  // the anchors of the tip and the stamina counters
  Ref<TextMesh> tipTextMesh, tlTextMesh;
  // How the stamina icon at tlPos is drawn (its tint and picture): its sprite renderer.
  Ref<SpriteRenderer> tlMaterial;
  Ref<Node> Map_obj;
  Ref<SpriteRenderer> firstFloorGround, secondFloorGround, secondFloorWall;
  Ref<Node> make_ice, new_cloth, add_food, ex_bg, rest;
  Ref<Node> GuestPos;
  Ref<Node> farmFields;
  int inOrout = 0;
  std::vector<Ref<Node>> seatList;  // free seats, the next first; on either floor
  std::vector<Ref<Node>> hallSeatList;
  std::vector<Ref<Node>> oneObstacleList, twoObstacleList;
  Ref<Node> start, end;
  bool isCreateGuest = false;
  bool enable = false;
  std::map<int, GuestFindData> guestFindDataDic;
  std::vector<DropGold> dropGoldsList;
  Ref<FurnitureItem> furnitureItem;
  float input_time = 0;
  bool can_click_3d = false;
  uint32_t ignoreLayer = kIgnoreLayers;

  using Path = std::pair<std::vector<glm::vec3>, std::vector<Ref<Node>>>;
  // To the first seat on the first floor: pos1, pos3, then the route from the stair foot; only the two
  // lead-in points when no seat is free or none can be reached.
  Path CreateOneFloorPath();
  // Through the first floor and up the stairs to the first seat on the second; nullopt when either floor
  // has no route or no seat is free.
  std::optional<Path> CreateTwoFloorPath();
  Path CreateBarCounterPath();
  void SetOneFloorObstacle(int x, int y, int size_x, int size_y, bool isAdd);
  void SetTwoFloorObstacle(int x, int y, int size_x, int size_y, bool isAdd);
  void SelectFurnitureFun(FurnitureItem* furniture);
  void PickupGold(glm::vec3 pos);
  void ClearGuest();
  void ClearData();
  void UpdateTipNum() {}
  void UpdateTLNum() {}
  bool IsFirstFloor(const Node& seat) const { return seat.layer() == kFirstFloorLayer; }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateGrid();
  void InitGameMap();
  void BuildHouse();
  Node& BuildCell(Node& templ, Node& parent, int row, int column, glm::vec3 at);
  void ResolveTap();
  void PlayDoor(Node& door, std::string first, std::string second);
  Path RouteTo(GridManager& grid, Node& from, Node* seat, bool toggle_seat, const std::vector<Node*>& lead);
};

}  // namespace ss
