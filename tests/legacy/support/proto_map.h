// The prototype shop map on a small fixture that does not ship: the four cell templates and their parents,
// the two floors' grid managers, the way points, the tip and stamina labels, the guests' parent, the house
// anchor, the owner's anchor, and the farm fields the map makes when it is enabled; a prototype guest
// figure with its icons (the talk mark third). The rest (house 1001, the HUD, the coin) is the game's own.
#pragma once

#include <memory>
#include <string>

#include "framework/bundles/asset_bundle_manager.h"
#include "guests/guests.h"
#include "legacy/path/grid_path.h"
#include "legacy/prototype/game_map_ctl.h"
#include "legacy/prototype/guest_event.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "scenes/support/map_fixture.h"
#include "state/models/elf_data_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"

namespace ss::test {

class ProtoMapFixture : public MapFixture {
 protected:
  static constexpr int kFirstFloorLayer = 16;

  void SetUp() override {
    MapFixture::SetUp();
    static bool registered = [] {
      RegisterGuestScreens();
      return true;
    }();
    (void)registered;
    Put("UI/UIPrefab/Map/Game/FarmFields.prefab",
        R"(<template kind="scene"><node name="FarmFields"><node name="field1"/><node name="field2"/></node></template>)");
    Put("Test/ProtoGuest.prefab", R"(<template kind="scene">
  <node name="ProtoGuest">
    <puppet data="Puppet/PuppetRes/_Guest/Normal/people" skin="PF/PF1+TF/TF2+Y/Y1" anim="zoulu"/>
    <collider box="0.9,1.75" offset="0,0.88"/>
    <node name="Progress" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/Guest_Progress_01" ppu="200" order="999"/></node>
    <node name="goeat" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/goeat" ppu="200" order="999"/></node>
    <node name="talkmark" pos="0,2.6" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/havetalk" ppu="200" order="999"/></node>
    <node name="xinqing_good" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/xinqing_good" ppu="200" order="999"/></node>
    <node name="xinqing_bad" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/xinqing_bad" ppu="200" order="999"/></node>
    <node name="chifan" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/chifan" ppu="200" order="999"/></node>
    <node name="aftereat" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/aftereat" ppu="200" order="999"/></node>
    <node name="wait" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/wait" ppu="200" order="999"/></node>
    <node name="waittalk" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/waittalk" ppu="200" order="999"/></node>
    <node name="havetalk" pos="0,2.2" active="false"><sprite sprite="UI/UIRes/Talk/Map_Talk/havetalk" ppu="200" order="999"/></node>
  </node>
</template>)");
  }

  void Put(const std::string& path, const std::string& xml) {
    scene.Find("GameEntry")
        ->Get<AssetBundleManager>()
        ->AddAssetCache(path, std::make_shared<TemplateAsset>(path, xml));
  }

  // The map, started: its cells, obstacles, counter seats and house stand.
  GameMapCtl& StandMap() {
    Node& root = scene.CreateNode("ProtoMap");
    root.SetLocalPosition({-2, 0, 0});
    Node& templates = scene.CreateNode("templates", &root);
    templates.SetActive(false);
    for (int i = 1; i <= 4; ++i) {
      Node& cell = scene.CreateNode("grid" + std::to_string(i), &templates);
      cell.Add<SpriteRenderer>();
      if (i == 1) {
        cell.SetTag("Grid");
        cell.Add<Grid>();
      } else if (i == 2) {
        cell.SetTag("Grid");
        cell.Add<Grid1>();
      }
      scene.CreateNode("grid" + std::to_string(i) + "Parent", &root);
    }
    for (const char* part : {"firstFloorGrid", "secondFloorGrid", "secondFloorLeft", "secondFloorRight",
                             "GuestPos", "MapPos", "CharacterPos"}) {
      scene.CreateNode(part, &root);
    }
    scene.CreateNode("owner", root.Find("CharacterPos"));
    // The house drawn so that its ground floor lies under the first floor's cells.
    root.Find("MapPos")->SetLocalPosition({1.2f, 2.6f, 0});
    const glm::vec3 points[] = {{-6, -1, 0}, {-6, -3, 0},  {-3, -1, 0},    {0, 0, 0},
                                {0, 0, 0},   {1, 1.2f, 0}, {1.2f, 1.6f, 0}};
    for (int i = 0; i < 7; ++i)
      scene.CreateNode("pos" + std::to_string(i + 1), &root).SetLocalPosition(points[i]);
    // The two counters: an anchor with the counter's label under it; the stamina anchor shows its icon.
    for (const char* anchor : {"tipPos", "tlPos"}) {
      Node& at = scene.CreateNode(anchor, &root);
      scene.CreateNode("count", &at).Add<TextMesh>();
    }
    root.Find("tlPos")->Add<SpriteRenderer>();
    scene.CreateNode("floor1Path", &root)
        .Add<GridManager>()
        ->SetSize(GameMapCtl::kFloor1Rows, GameMapCtl::kFloor1Columns);
    scene.CreateNode("floor2Path", &root)
        .Add<GridManager1>()
        ->SetSize(GameMapCtl::kFloor2Rows, GameMapCtl::kFloor2Columns);
    GameMapCtl* map = root.Add<GameMapCtl>();
    Step();
    return *map;
  }

  // The live street's scenery (ground, sky, trees, lawn and street) behind the fixture's map, its origin at
  // `at`, so that a shot shows the older parts over a map as a player would see them.
  static inline const glm::vec3 kStreetPoint{-4.8f, -7.41f,
                                             0};  // a clear point of the street, from the origin
  void Backdrop(glm::vec3 at = {0, 0, 0}) {
    auto live = AssetLookup::Get<TemplateAsset>("UI/UIPrefab/Map/Game/GameMap0001.prefab");
    Node& back = scene.CreateNode("backdrop");
    back.SetLocalPosition(at);
    for (const char* part : {"bg", "sky", "hills", "behind", "lawn", "front"}) {
      if (const Node* piece = live->prototype().Find(part)) scene.Instantiate(*piece, &back);
    }
  }

  // A free first-floor seat: blocked as seats stand, waiting in the free list.
  Node& AddSeat(GameMapCtl& map, int row, int column) {
    Node& seat = *map.downstairDic.at({row, column});
    seat.SetLayer(kFirstFloorLayer);
    GridManager::Instance->AddOccupyGridList(seat);
    map.seatList.push_back(seat.ref());
    return seat;
  }

  // A guest walking along the street, tappable.
  GuestEvent& AddGuest(GameMapCtl& map, glm::vec3 from, glm::vec3 to) {
    auto prototype = AssetLookup::Get<TemplateAsset>("Test/ProtoGuest.prefab");
    Node& figure = scene.Instantiate(prototype->prototype(), map.GuestPos.TryGet());
    figure.SetWorldPosition(from);
    figure.SetLocalScale(glm::vec3(0.6f, 0.6f, 1));
    GuestEvent* guest = figure.Add<GuestEvent>();
    guest->Updated(0);
    guest->isClick = true;
    guest->EndPathFinder({from, to}, nullptr);
    return *guest;
  }

  // A kitchen that can serve: five elves at work and a dish of `portions` in stock.
  void StaffKitchen(int portions) {
    auto& work = data->elfDataModel->work_dic;
    for (int i = 0; work.size() < 5; ++i) {
      auto elf = std::make_shared<ElfData>();
      elf->physical = 100;  // rested: no work tick sends them home during a visit
      work["test" + std::to_string(i)] = elf;
    }
    auto dish = std::make_shared<CuisineData>();
    dish->cuisine_num = portions;
    dish->price = "coin:30";
    data->CuisineInfo.insert(data->CuisineInfo.begin(), dish);
  }

  void TapWorld(glm::vec3 world) { TapAt(ScreenOf(world)); }
};

}  // namespace ss::test
