// The restaurant map: the street, the shop house with its hall and wall, the furniture, the buildings round
// the hall and the visiting special guests. The game manager instantiates the planet's map template and
// adds this controller to its root; when the player goes elsewhere the map is hidden, not destroyed, and
// shown again on return. Travel to another planet destroys it.
//
// The controller's work is split by concern over several files: set-up and the house (this file's .cpp),
// the once-a-second bubbles, the visitors and the offline earnings, the guide, the taps on the map, and the
// hall's edit mode (shared with the home, builder/editable_map).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>

#include "scenes/builder/editable_map.h"
#include "scenes/kit/map_surfaces.h"

namespace ss {

class Camera;
class DataMgr;
class MainUI_UICtl;
class SpriteRenderer;

// What every restaurant map controller does when its map first runs, after the house stands: the scene
// nodes and waypoints into Constant, the tip sign, the layers at the grid origins, the hall's grids, the
// saved layout laid out (through "edit_mode" View) and the street guests once the cooking lesson is done.
void StandRestaurantScene(Node& root, const EditPlace& hall);

// Steps that every restaurant map controller takes the same way, whichever stands on the map.
namespace restaurant {
// The HUD slides out backwards before a full screen opens.
void HudExit(Node* hud, std::string_view state = "MainUIAni", std::string_view parameter = "speed");
// The restaurant map's HUD slides back in when a screen it stepped aside for closes; nothing without a map.
void HudEntry();
// What a view-mode tap on the map hits: the first 2D collider's object within 0.1 of the pointer's world
// point, on the layers outside `ignore_layers`; null (logged "touch none") when there is none.
Node* TapHit(Camera& camera, uint32_t ignore_layers);
// What a tap on a restaurant map hits: none while `locked` (an edit mode that takes no taps) or while the
// pointer is over the UI; else TapHit through `camera`, or the main camera when none is given.
Node* MapTapHit(const EditableMap& map, bool locked, Camera* camera);
// A tap on the tip case: the pot is emptied; from one whole coin up it is paid, toasted and counted.
void CollectTipCase();
// The visitor clock while no visitor is there: true when it has run `every` seconds and a visitor was
// drawn and saved (the clock starts again from 0).
bool VisitorArrives(float& clock, float dt, float every);
// The drawn visitor's figure under its anchor (any earlier one replaced), with its behaviour.
void ShowVisitor(Node& anchor);
// The lessons of the beginner guide that open over the map, the HUD sent away first: the first expedition,
// and the first dishes (guide stage 3 from its start).
void StartExpeditionLesson(Node* hud);
void StartCookingLesson(Node* hud);
// The first-period lesson that the map takes up when its house is built. On the way each lesson that the
// player's state shows is already done (an elf at work, a dish cooked, the menu button's pointer once the
// kitchen is done, a second case level) is marked done and saved.
enum class DueLesson {
  kNone,
  kBuilding,          // the building cut-in
  kExpedition,        // the first expedition, its explorer ready
  kExpeditionResume,  // back after the lesson expedition with no elf at work
  kCooking,           // the first dishes
  kRecipe,            // the recipe lesson
};
DueLesson TakeUpLesson(DataMgr& data);
// Opens the due lesson over the map, the HUD sent away first; `resume_expedition` is how this map takes the
// player back to the work sheet after the lesson expedition.
void OpenDueLesson(DataMgr& data, Node* hud, const std::function<void()>& resume_expedition);
// Whether the first or second field of the first farm holds a crop.
bool FarmStarted(const DataMgr& data);
// The hall's side of editing: guests aside and grids shown, laid out from the edit; and back.
void EnterHallEdit();
void EnterHallView();
// The world rectangle of the hall's cells that take furniture, floor and walls.
RoomBox HallBounds();
// The middle of the hall, floor and walls.
glm::vec3 HallMiddle();
// Where the camera looks, at a view size, when the builder opens: the hall's cells framed as any room's.
using ss::kBuilderPanelHeight;
using ss::kBuilderTopBarHeight;
glm::vec3 BuilderView(float size);
// A piece from the catalogue on the hall: a bar counter takes the bar's place at once and is not kept
// waiting for confirmation (null); any other piece's node is returned.
Node* PlaceNewHallPiece(const FurnitureRef& piece);
// The edit becomes the hall's saved layout.
void CommitHallEdit();
}  // namespace restaurant

class GameMapSceneCtl final : public Component::Copyable<GameMapSceneCtl, EditableMap>,
                              public HallMapSurfaces {
 public:
  static constexpr std::string_view kTypeName = "GameMapSceneCtl";
  static constexpr std::string_view kHousePrefix = "UI/UIPrefab/_House/";
  static constexpr std::string_view kMainUI = "Main/MainUI";
  static constexpr std::string_view kOfflinePopup = "Icecream/LeadOutlineIconUI";
  static constexpr float kVisitorEverySeconds = 900;
  static constexpr double kVisitHours = 3;
  static constexpr double kRushMinutes = 2;
  static constexpr double kExpeditionSeconds = 10800;
  static constexpr double kResearchSeconds = 86400;
  static constexpr float kClickLockSeconds = 0.5f;
  static constexpr float kElfScale = 0.7f;
  static constexpr int kElfOrder = 500;
  static constexpr float kHallViewX = -2.5f;  // where the camera first looks: the hall

  // The live controller, or null while no restaurant map exists.
  static inline GameMapSceneCtl* Instance = nullptr;

  bool is_play_ani = false;
  // From the tap on the way out to the menu map until the street goes: the HUD takes no tap, and a screen
  // it has on its way is not opened.
  bool leaving_stage = false;
  Ref<Node> Map_obj;  // the house
  Ref<SpriteRenderer> firstFloorGround, secondFloorGround, secondFloorWall, wall_hang;
  Ref<Node> make_ice, add_food, cake, mail01, mail02, mail03, ex_bg, ex_time, rest, new_cloth_bubble;
  Ref<Node> ex_house;
  Ref<Node> charatcer_pos, specialGuest_pos, sprite_pos;
  Ref<Camera> m_MainCamera;
  Ref<Node> main_ui;  // "Canvas/MainUI"
  std::string work_sprite_name;
  float guest_time = 0;
  bool have_copy_recipe = false;

  const EditPlace& place() const override { return EditPlace::Hall(); }

  // HallMapSurfaces: the scene kit repaints these.
  SpriteRenderer* FirstFloorGround() override { return firstFloorGround.TryGet(); }
  SpriteRenderer* SecondFloorGround() override { return secondFloorGround.TryGet(); }
  SpriteRenderer* SecondFloorWall() override { return secondFloorWall.TryGet(); }
  SpriteRenderer* WallHang() override { return wall_hang.TryGet(); }

  void InitGameMap();
  void OnUpdateHouse(const std::string& name, const std::any& payload);
  void ShowMainUIAndCam();
  void ContinueGuideForBeginning();
  void UpdateCharacterCloth(const std::string& name, const std::any& payload);
  void ShowOutlineCoinUI();
  void InitAni();
  void ExTimeSpan();
  void InstantiateSpecialGuest();
  void PlayAniAndOpenUI(Node& tapped, std::string_view first, std::string_view second);
  void SetClickState() { is_play_ani = false; }
  MainUI_UICtl* Hud() const;
  // HUD exit: the HUD slides out backwards before a full screen opens.
  void HudExit(std::string_view state = "MainUIAni", std::string_view parameter = "speed") const;

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void EnterEdit() override;
  void EnterView() override;
  void UpdateTrriger() override;
  bool MayPick(GISceneItemParent& piece) override;
  Node* PlaceNew(const FurnitureRef& piece) override;
  bool Commit() override;
  std::vector<const SpriteRenderer*> RoomPictures() override {
    return {firstFloorGround.TryGet(), secondFloorGround.TryGet(), secondFloorWall.TryGet()};
  }

 private:
  void CheckOfflineCoins();
  void VisitorSchedule(float dt);
  void MermaidRush();
  void Dispatch(Node& tapped);
  void Refuse(std::string_view text) const;
  void RefreshWorkingElves();
  void RefreshNewsBubble();
  void RefreshMail();
};

}  // namespace ss
