// The four stages: each handler gives the camera its limits, clears the stage being left and builds the new
// one from its map template with its controller. The restaurant map is only hidden when left, so its guests
// carry on.
#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "flow/game_mgr.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/error.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"

namespace ss {
namespace {

bool OnCanvas(std::string_view name) {
  return Scene::Current().Find(std::string("Canvas/") + std::string(name));
}

// The home opens for viewing: the edit protocol's mode event with the view mode.
constexpr std::string_view kHoomEditMode = "hoom_edit_mode";
constexpr int kEditModeView = 0;

void Remove(std::string_view path) { UIMgr::Instance().RemoveUIView(path); }

Ref<Component> Attach(const std::function<Component*(Node&)>& hook, Node& map) {
  if (!hook) return {};
  Component* controller = hook(map);
  return controller ? Ref<Component>(controller) : Ref<Component>();
}

}  // namespace

void GameMgr::InitListeners() {
  EventMgr& events = EventMgr::Instance();
  events.AddListener(std::string(Constant::EVENT_ENTERSTAGE_MENUMAP), this, &GameMgr::OnEnterMenuMap);
  events.AddListener(std::string(Constant::EVENT_ENTERSTAGE_GAMEMAP), this, &GameMgr::OnEnterGameMap);
  events.AddListener(std::string(Constant::EVENT_ENTERSTAGE_SPACESTATION), this,
                     &GameMgr::OnEnterSpaceStation);
  events.AddListener(std::string(Constant::EVENT_ENTERSTAGE_HOOM), this, &GameMgr::OnEnterHoomMap);
  events.AddListener(std::string(Constant::EVENT_ENTERSTAGE_LOGIN), this, &GameMgr::OnEnterGameLogin);
}

void GameMgr::OnEnterGameLogin(const std::string&, const EventMgr::Payload&) {}

void GameMgr::AmendCamera(const CameraBounds& bounds) {
  // The control opens every stage at its widest view, centred, and then keeps panning and zooming in bounds.
  Component* control = camera_control.TryGet();
  if (control && stage_hooks().amend_camera) stage_hooks().amend_camera(*control, bounds);
}

void GameMgr::OnEnterMenuMap(const std::string&, const EventMgr::Payload&) {
  AmendCamera(kMenuMapCamera);
  ClearMaps();
  EnterMenuMap();
}

void GameMgr::OnEnterGameMap(const std::string&, const EventMgr::Payload&) {
  AmendCamera(kGameMapCamera);
  ClearMaps();
  const std::string& map = DataMgr::Instance().curMapId;
  if (map == "1001") {
    ChangeMapType(Constant::GameMapType::Map0001);
  } else if (map == "2001" || map == "2002") {
    ChangeMapType(Constant::GameMapType::Map2001);
  }
  EnterGameMap();
}

void GameMgr::OnEnterSpaceStation(const std::string&, const EventMgr::Payload&) {
  AmendCamera(kSpaceStationCamera);
  ClearMaps();
  EnterSpaceStation();
}

void GameMgr::OnEnterHoomMap(const std::string&, const EventMgr::Payload& udata) {
  AmendCamera(kHoomMapCamera);
  // The room is read before the old stage goes, so that a payload that names no room leaves the stage shown.
  std::string text;
  if (const auto* s = std::any_cast<std::string>(&udata)) {
    text = *s;
  } else if (const auto* i = std::any_cast<int>(&udata)) {
    text = std::to_string(*i);
  }
  int index = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (error != std::errc() || end != text.data() + text.size())
    throw DataError(fmt::format("no home room \"{}\"", text));
  ClearMaps();
  EnterHoomMap(index);
}

void GameMgr::ChangeMapType(Constant::GameMapType type) { gameMapPath = MapTemplate(type); }

Node& GameMgr::InstantiateMap(std::string_view prefab) {
  auto map = ResMgr::GetAssetCache<TemplateAsset>(prefab);
  if (!map) throw MissingError("map template", prefab);
  // A map's grounds and buildings are large pictures, each decoded at its first use: decoded one after
  // another they would hold the switch for a good part of a second, so what the map shows at once is
  // decoded together first. What it hides, and its ground beyond the camera's first view (it reaches out to
  // every camera limit), waits for its first showing, or its pixels would be held for nothing.
  Node& made = Scene::Current().Instantiate(map->prototype(), &node(), map->prototype().name());
  std::vector<std::shared_ptr<Texture>> pictures;
  const Camera* camera = Camera::Main();
  constexpr float kAll = std::numeric_limits<float>::infinity();
  const glm::vec4 view = camera ? camera->WorldView() : glm::vec4(-kAll, -kAll, kAll, kAll);
  for (const SpriteRenderer* sprite : made.GetAllInChildren<SpriteRenderer>()) {
    if (sprite->sprite && Camera::Reaches(view, sprite->WorldBounds()))
      pictures.push_back(sprite->sprite->texture);
  }
  for (const Image* image : made.GetAllInChildren<Image>()) {
    if (image->sprite) pictures.push_back(image->sprite->texture);
  }
  DecodeTogether(pictures);
  return made;
}

void GameMgr::ReadyMenuMap() {
  Renderer* renderer = Renderer::Active();
  auto map = ResMgr::GetAssetCache<TemplateAsset>(kMenuMapPrefab);
  if (!renderer || !map) return;
  // What the map shows once made: the pictures of what its template has active.
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const SpriteRenderer* sprite : map->prototype().GetAllInChildren<SpriteRenderer>()) {
    if (sprite->sprite) sprites.push_back(sprite->sprite);
  }
  for (const Image* image : map->prototype().GetAllInChildren<Image>()) {
    if (image->sprite) sprites.push_back(image->sprite);
  }
  renderer->ReadyAhead(sprites);
}

void GameMgr::EnterMenuMap() {
  Node& map = InstantiateMap(kMenuMapPrefab);
  menuMap = map.ref();
  MenuMap = Attach(stage_hooks().add_menu_map, map);
}

void GameMgr::EnterGameMap() {
  DataMgr& data = DataMgr::Instance();
  if (Node* kept = gameMap.TryGet()) {
    kept->SetActive(true);
    // Its pictures were kept while it was hidden; from its next frame on they are drawn again.
    if (Renderer* renderer = Renderer::Active()) renderer->LetKeptGo();
    if (stage_hooks().show_guests) stage_hooks().show_guests(true);
    if (Component* controller = GameMap.TryGet()) {
      if (stage_hooks().show_main_ui_and_cam) stage_hooks().show_main_ui_and_cam(*controller);
      if (stage_hooks().player_figure) {
        if (Node* player = stage_hooks().player_figure(*controller)) InitCharacterCloth(*player);
      }
    }
    return;
  }
  Node& map = InstantiateMap(gameMapPath);
  gameMap = map.ref();
  GameMap = Attach(stage_hooks().add_game_map, map);
  data.ResetAniStateNum();
}

void GameMgr::EnterSpaceStation() {
  Node& map = InstantiateMap(kSpaceStationPrefab);
  spacestationMap = map.ref();
  SpaceStationMap = Attach(stage_hooks().add_space_station, map);
}

void GameMgr::EnterHoomMap(int index) {
  Node& map = InstantiateMap(kHoomMapPrefab);
  hoomMap = map.ref();
  HoomMap = Attach(stage_hooks().add_hoom_map, map);
  if (Component* controller = HoomMap.TryGet(); controller && stage_hooks().set_hoom_index) {
    stage_hooks().set_hoom_index(*controller, index);
  }
  EventMgr::Instance().Emit(std::string(kHoomEditMode), kEditModeView);
}

void GameMgr::ClearMaps() {
  UIMgr& ui = UIMgr::Instance();
  if (Node* menu = menuMap.TryGet()) {
    Scene::Destroy(menu);
    if (OnCanvas("MenuMapMainUI")) Remove("Main/MenuMapMainUI");
    menuMap = {};
  }
  if (Node* game = gameMap.TryGet()) {
    // The restaurant is only hidden, and the player comes back to it from every other stage: what it drew
    // stays uploaded meanwhile, so that coming back decodes nothing. Its latest frame is the one drawn.
    if (Renderer* renderer = Renderer::Active(); renderer && game->active_self()) renderer->KeepLatestFrame();
    game->SetActive(false);
    if (stage_hooks().show_guests) stage_hooks().show_guests(false);
    if (OnCanvas("MainUI")) Remove("Main/MainUI");
    if (ui.Find("BuildOptionUI")) Remove("Builder/BuildOptionUI");
  }
  if (Node* station = spacestationMap.TryGet()) {
    Scene::Destroy(station);
    if (OnCanvas("SpaceStationMainUI")) Remove("Main/SpaceStationMainUI");
    if (OnCanvas("FarmUI")) Remove("Farm/FarmUI");
    spacestationMap = {};
  }
  if (Node* hoom = hoomMap.TryGet()) {
    Scene::Destroy(hoom);
    if (OnCanvas("HoomMainUI")) Remove("Main/HoomMainUI");
    hoomMap = {};
  }
}

void GameMgr::PlanetClearMap() {
  Node* game = gameMap.TryGet();
  if (!game) return;
  if (stage_hooks().show_guests) stage_hooks().show_guests(false);
  Scene::Destroy(game);
  if (Renderer* renderer = Renderer::Active()) renderer->LetKeptGo();
  if (OnCanvas("MainUI")) Remove("Main/MainUI");
  if (UIMgr::Instance().Find("BuildOptionUI")) Remove("Builder/BuildOptionUI");
  gameMap = {};
}

}  // namespace ss
