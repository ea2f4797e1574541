// Values shared by the map scenes, the guests, the stage switching and the save code: grid limits and
// origins, guest timings, stage event names, template paths, the scene nodes that the map controllers fill in
// when they build their map, save-file names and the shared enumerations.
//
// Nothing here is player state and nothing is saved. The scene references keep whatever the last built map
// put there; a Ref reads as none once its node is destroyed, so readers test it before use.
#pragma once

#include <tsl/ordered_map.h>

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/util_pub.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace ss {

// The values of a furniture record's `type`.
enum class FurnitureBaseType {
  bar = 1,
  desk = 2,
  seat = 3,
  carpet = 4,
  window = 5,
  cutoff = 6,
  chest = 7,
  potted = 8,
  wall = 9,
  floor = 10,
  bed = 11,
};

class Constant {
 public:
  enum class GBuildType { room = 0, item = 1 };
  enum class Tables { SceneRoomData = 0, FurnitureDataEntity = 1 };
  enum class DataKeys { sceneWall = 0, sceneFloor = 1, sceneCarpet = 2, sceneItem = 3, scenePendant = 4 };
  enum class SaveFileKey { FurnitureSaveFile = 0, HallFurniture = 1 };
  enum class CameraZoomType { Small = 0, Mid = 1, Big = 2 };
  // The restaurant map scene's variants.
  enum class GameMapType { Map0001 = 0, Map1001 = 1, Map2001 = 2 };
  // Colours of the grid cells while placing: free, blocked, shadow, neutral.
  enum class GGridType { green = 0, red = 1, shadow = 2, white = 3 };
  // What a scene object is.
  enum class GSceneItemType {
    item = 1,
    carpet = 2,
    pendant = 3,
    wall = 4,
    floor = 5,
    street = 6,
    room = 7,
    guest = 8,
    other = 9,
  };
  enum class GLockState { locked = 0, unlock = 1 };
  // How many facings a piece has.
  enum class GFace { face1 = 1, face2 = 2, face4 = 4 };
  // The facing in use.
  enum class GCurFace { face1 = 1, face2 = 2, face3 = 3, face4 = 4 };
  enum class GWorkState { idle = 0, isWorking = 1 };
  enum class GSceneRoomState { locked = 0, unlock = 1 };

  Constant() = delete;

  // Scene furniture shows its grid points and rebuilds its collider from its icon.
  static inline bool isDebug = true;
  // An online build: the scene code's debug lines are not written.
  static inline bool& isOnline = UtilPub::isOnline;
  // Added to grid points by the home edit screen.
  static inline glm::vec2 OriOffset{0.0f, 0.0f};
  // A floor-grid cell, a wall-grid cell and the placement arrows.
  static inline const tsl::ordered_map<std::string, std::string> TemplatePaths{
      {"grid", "UI/UIPrefab/Map/Game/grid.prefab"},
      {"grid_wall", "UI/UIPrefab/Map/Game/grid_wall.prefab"},
      {"scene_ui_arrow", "UI/UIPrefab/Map/scene_ui_ops/scene_ui_arrow.prefab"},
  };

  // The furniture selected in edit mode.
  static inline Ref<Node> SelSceneNode;

  // Restaurant scene nodes, filled when the restaurant map is built (paths relative to the map's object).
  static inline Ref<Node> StreetFixedNode;    // "SceneObjs/buildingParent/street"
  static inline Ref<Node> GridParent;         // "SceneObjs/gridParent"
  static inline Ref<Node> GridParent2;        // "SceneObjs/gridParent2"
  static inline Ref<Node> WallGridParent;     // "SceneObjs/wallGridParent"
  static inline Ref<Node> SelBuildingParent;  // "SceneObjs/selBuildingParent"
  static inline Ref<Node> ItemParent;         // "SceneObjs/buildingParent/item"
  static inline Ref<Node> CarpetParent;       // "SceneObjs/buildingParent/carpet"
  static inline Ref<Node> PendantParent;      // "SceneObjs/buildingParent/pendant"
  static inline Ref<Node> WallFixedNode;      // "SceneObjs/buildingParent/wall"
  static inline Ref<Node> FloorFixedNode;     // "SceneObjs/buildingParent/floor"
  static inline Ref<Node> ShadowGridParent;   // "SceneObjs/shadowGridParent"
  static inline Ref<Node> GuestFixedNode;     // the guest manager's object
  static inline Ref<Node> PlayerTiRoot;       // "tiroot": the stamina and tip sign
  static inline Ref<Node> GuestFeeRoot;       // "tiroot/fee"
  static inline Ref<Node> CoinRoot;           // the restaurant map's object: dropped coins go under it

  // The furniture placed in the hall, and the guests in the scene.
  static inline std::vector<Ref<Node>> AllItems;
  static inline std::vector<Ref<Node>> Guests;

  // Guest waypoints: the named node itself, then its descendants depth first.
  static inline std::vector<Ref<Node>> left2right_street_pts;  // "pathroot/streetleft"
  static inline std::vector<Ref<Node>> right2left_street_pts;  // "pathroot/streetright"
  static inline std::vector<Ref<Node>> wait_pts;               // "pathroot/wait"
  static inline std::vector<Ref<Node>> bar_pts;                // "pathroot/bar"
  static inline std::vector<Ref<Node>> floor1_pts;             // "pathroot/floor1"
  static inline std::vector<Ref<Node>> floor2_pts;             // "pathroot/floor2"
  static inline std::vector<Ref<Node>> lift_pts;               // "pathroot/lift"
  static inline std::vector<Ref<Node>> leave1_pts;             // "pathroot/leave1"
  static inline std::vector<Ref<Node>> leave2_pts;             // "pathroot/leave2"

  // A guest's quick speed is GuestSpeedTime x 880.
  static constexpr float GuestSpeedTime = 0.66f;
  static constexpr float Guest_Eat_Time = 10.0f;   // seconds
  static constexpr float Guest_Order_Time = 5.0f;  // seconds

  // Stage events.
  static constexpr std::string_view EVENT_ENTERSTAGE_MENUMAP = "EVENT_ENTERSTAGE_MENUMAP";
  static constexpr std::string_view EVENT_ENTERSTAGE_GAMEMAP = "EVENT_ENTERSTAGE_GAMEMAP";
  static constexpr std::string_view EVENT_ENTERSTAGE_SPACESTATION = "EVENT_ENTERSTAGE_SPACESTATION";
  static constexpr std::string_view EVENT_ENTERSTAGE_LOGIN = "EVENT_ENTERSTAGE_LOGIN";
  // The payload is the home's index.
  static constexpr std::string_view EVENT_ENTERSTAGE_HOOM = "EVENT_ENTERSTAGE_HOOM";
  // The loading screen's end signal.
  static constexpr std::string_view Feak_Loading_Done = "Feak_Loading_Done";

  // Hall floor grids, wall grid (cells along the right wall, along the left wall, rows up the wall).
  static constexpr int MaxRoomX = 50, MaxRoomY = 39;
  static constexpr int MaxRoomX2 = 15, MaxRoomY2 = 23;
  static constexpr int MaxWallXRight = 14, MaxWallXLeft = 26, MaxWallY = 7;
  // Where the hall's floor grid and its floor layers stand, and the wall grid with the wall layers.
  static inline const glm::vec2 gridParentOriPos{-11.9f, 11.4f};
  static inline const glm::vec2 wallGridParentOriPos{-11.8f, 14.8f};

  // Home grids.
  static inline const glm::vec2 hoomGridParentOriPos{0.011f, 1.879f};
  static inline const glm::vec2 hoomWallGridParentOriPos{0.205f, 6.387f};
  static constexpr int MaxHoomX2 = 30, MaxHoomY2 = 30;
  static constexpr int MaxHoomWallXRight = 25, MaxHoomWallXLeft = 25, MaxHoomWallY = 10;

  // Home scene nodes, filled when a home room is built (same paths, relative to the room).
  static inline Ref<Node> HoomGridParent;
  static inline Ref<Node> HoomWallGridParent;
  static inline Ref<Node> HoomItemParent;
  static inline Ref<Node> HoomCarpetParent;
  static inline Ref<Node> HoomPendantParent;
  static inline Ref<Node> HoomWallFixedNode;
  static inline Ref<Node> HoomFloorFixedNode;
  static inline std::vector<Ref<Node>> HoomAllItems;

  // The save path of one of the two named files: the data folder, "/", the name and the store's extension.
  static std::string GetSaveFileName(SaveFileKey key);
  // The name alone, as the save store takes it.
  static std::string_view SaveFileName(SaveFileKey key);

  // The scene layer of a furniture `type`: carpets, windows (pendants), walls and floors have their own;
  // everything else is an item.
  static GSceneItemType OldTypeToNew(int type);

  // A waypoint list: the node itself, then its descendants depth first. Empty for none.
  static std::vector<Ref<Node>> WaypointsOf(Node* node);
};

// The save files of the models, by name (the save store adds its extension).
namespace save_files {
inline constexpr std::string_view kFurniture = "FurnitureSaveFile";
inline constexpr std::string_view kHallFurniture = "HallFurniture";
inline constexpr std::string_view kGuide = "GuideDataSaveFile";
inline constexpr std::string_view kUnlockedFunc = "UnLockedFuncDataSaveFile";
inline constexpr std::string_view kRecipes = "RecipesSaveFile";
inline constexpr std::string_view kHouse = "HouseSaveFile";
inline constexpr std::string_view kPlane = "PlaneSaveFile";
inline constexpr std::string_view kGuestLevel = "GuestLevelSaveFile";
inline constexpr std::string_view kGuest = "GuestSaveFile";
inline constexpr std::string_view kGuestHoom = "GuestHoomSaveFile";
inline constexpr std::string_view kCloth = "ClothSaveFile";
inline constexpr std::string_view kCookHouse = "CookHouseFile";
inline constexpr std::string_view kCrop = "CropSaveFile";
inline constexpr std::string_view kFish = "FishSaveFile";
inline constexpr std::string_view kSprites = "SpritesSaveFile";
inline constexpr std::string_view kEggs = "EggsSaveFile";
inline constexpr std::string_view kIce = "IceSaveFile";
inline constexpr std::string_view kHandbook = "HandbookSaveFile";
inline constexpr std::string_view kShop = "ShopSaveFile";
inline constexpr std::string_view kAchieve = "AchieveSaveFile";
inline constexpr std::string_view kDailyTask = "DTaskSaveFile";
inline constexpr std::string_view kDaySeven = "DaySevenSaveFile";
}  // namespace save_files

}  // namespace ss
