// The prototype indoor room beside the prototype shop map: a floor walked on the indoor grid, its blocked
// cells, the parent of its guests, a letter and a path builder. A plain singleton: the engine calls none of
// it; whoever builds the room's cells fills its references and its cell table.
#pragma once

#include <glm/vec3.hpp>

#include <map>
#include <utility>
#include <vector>

#include "framework/singleton/singleton.h"
#include "legacy/path/grid_path.h"
#include "platform/scene/node.h"

namespace ss {

class SpriteRenderer;

class Indoor : public Singleton<Indoor> {
 public:
  // GetTarget draws rows and columns from this range; the indoor grid is at least this large.
  static constexpr int kDrawRange = 16;
  static constexpr float kPathLift = 0.3f;

  Ref<Node> floorGrid, floorLeft, floorRight;
  Ref<SpriteRenderer> indoorWall, indoorground;
  Ref<Node> guestPos;
  Ref<Node> letter;
  std::vector<Ref<Node>> bottomObstacleList;
  CellTable bottomStairDic;
  std::map<int, Ref<Node>> indoorGuestDic;
  std::vector<glm::vec3> paths;
  std::vector<Ref<Node>> pathsObj;
  Ref<Node> target;

  // The route from start to end on the indoor grid, each point raised by 0.3; the room's own lists, refilled
  // by the next call, empty when no route was found.
  std::pair<std::vector<glm::vec3>*, std::vector<Ref<Node>>*> CreatePath(Node& start, Node& end);
  // A random free cell of the first 16 x 16; none when every one of them is blocked.
  Node* GetTarget();
  // Toggles the footprint's cells (x + j, y - i) on the indoor grid; isAdd does not choose.
  void SetIndoorFloorObstacle(int x, int y, int size_x, int size_y, bool isAdd);
  void Reset();
  // The prototype room places its guests itself; asked to, it does nothing yet.
  void InitGuest(Node& start) { (void)start; }
};

}  // namespace ss
