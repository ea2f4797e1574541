// A restaurant hall without its map: the paths under "pathroot", chairs and a bar counter on the item node,
// a coin root, the tip sign, the figures' templates and the managers the guests call. Positions are world
// units; the street runs left to right past the door (waypoint 2).
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "guests/street/guest.h"
#include "guests/street/guest_mgr.h"
#include "guests/street/guest_seat.h"
#include "platform/audio/audio.h"
#include "platform/host/preferences.h"
#include "state/constant.h"
#include "state/models/elf_data_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/support/state_fixture.h"

namespace ss::test {

// A chair or bar counter standing on a grid column, without the placement it would have in the hall.
class TestSeat final : public Component::Copyable<TestSeat>, public GISceneItemParent {
 public:
  static constexpr std::string_view kTypeName = "TestSeat";
  // Puts a fresh row in place on each call with only its type filled in, so the row's other fields
  // keep their defaults.
  void SetType(int type) {
    auto entity = std::make_shared<FurnitureDataEntity>();
    entity->type = type;
    row = entity;
  }
  // The overrides that place, turn, save or remove furniture do nothing, so a seat stands just
  // where AddSeat puts it and claims no grid cells. Only setFace stores what it is given, and
  // getCurIconNode returns null, as the seat has no icon.
  void initByConfigTable(const FurnitureRef&, bool) override {}
  void initOneKey(const FurnitureRef&, const OneKeyData&) override {}
  Node* getCurIconNode() const override { return nullptr; }
  void rotateItem() override {}
  void setPendantFace() override {}
  void setFace(Constant::GCurFace face) override { curFace = face; }
  void UpdateColliders() override {}
  void switchIcon(int) override {}
  void FillPos() override {}
  void HoomFillPos() override {}
  void ClearPos() override {}
  void HoomClearPos() override {}
  void WallFillPos() override {}
  void HoomWallFillPos() override {}
  void WallClearPos() override {}
  void HoomWallClearPos() override {}
  void SavePos() override {}
  void RemoveFromScene() override {}
  void RemoveFromHoom() override {}
};

// The bubble and the mood and meal icons start inactive, so a test that finds one active knows the
// code under test switched it on. The node names are lookup keys: the spelling "talk_framwork" has
// to stay, since the tests find the bubble by it.
inline constexpr std::string_view kFigure = R"(<template kind="scene"><node name="Guest">
  <node name="talk_framwork" active="false"><node name="Text"><text3d text=""/></node></node>
  <node name="Progress" active="false"/><node name="goeat" active="false"/>
  <node name="xinqing_good" active="false"/><node name="xinqing_bad" active="false"/>
  <node name="chifan" active="false"/><node name="aftereat" active="false"/><node name="wait" active="false"/>
  <node name="waittalk" active="false"/><node name="havetalk" active="false"/></node></template>)";

// SetUp builds from the bottom up: saved state, managers, templates, map nodes, and last the
// GuestMgr. The map roots and paths go into static members of Constant rather than into the
// fixture, so they outlive a single test, and TearDown has to empty the guest list and the paths
// by hand.
class HallFixture : public StateFixture {
 protected:
  // The four kitchen posts a full crew fills.
  static constexpr int kFirstCrewPost = 4;
  static constexpr int kLastCrewPost = 7;

  void SetUp() override {
    StateFixture::SetUp();
    // The preferences are built on the fixture's store and installed as a bare pointer; the
    // unique_ptr here keeps them alive for as long as they are installed.
    prefs = std::make_unique<Preferences>(*store);
    Preferences::Install(prefs.get());
    assets.Put("Audio/coin.mp3", std::make_shared<AudioClip>("coin", std::vector<uint8_t>{1}));
    Node& canvas = scene.CreateNode("Canvas");
    canvas.MakeRect();
    canvas.SetSizeDelta({750, 1334});
    Node& start = scene.CreateNode("Managers");
    start.Add<TimerMgr>()->Init();
    start.Add<EventMgr>();
    start.Add<AniMgr>();
    start.Add<SoundMgr>();
    ui = start.Add<UIMgr>();
    assets.PutTemplate("UI/UIPrefab/Loading/Warning.prefab", R"(<template kind="ui">
      <node name="Warning" size="400,80"><node name="txt" size="400,80"><label text=""/></node></node></template>)");
    // All four names get the same figure, so whichever of them is asked for, the guest that comes
    // out has the same child nodes.
    for (std::string_view name : {"Guest_1001_1", "Guest_1001_2", "Guest_2001_1", "Guest_2001_2"}) {
      assets.PutTemplate("Puppet/PuppetPrefab/_Guest/Normal/" + std::string(name) + ".prefab",
                         std::string(kFigure));
    }
    assets.PutTemplate("Puppet/PuppetPrefab/_Guest/Guest_A1.prefab", std::string(kFigure));
    assets.PutTemplate("UI/UIPrefab/Builder/Gold.prefab",
                       R"(<template kind="scene"><node name="Gold" tag="gold"/></template>)");
    Enter();
    Node& map = scene.CreateNode("GameMap0001");
    // Constant takes the addresses of nodes of this test's scene, so each SetUp has to point these
    // members at the new nodes before guests are made.
    Constant::CoinRoot = &map;
    Node& items = Child(map, "item");
    Constant::ItemParent = &items;
    Node& tiroot = Child(map, "tiroot");
    Constant::PlayerTiRoot = &tiroot;
    Constant::GuestFeeRoot = &Child(tiroot, "fee");
    Node& paths = Child(map, "pathroot");
    // Each street has its start, the door and its far end. The two run in opposite directions, and
    // the second lies at y 0.5, so a guest's height tells which street it walks.
    Constant::left2right_street_pts = Path(paths, "streetleft", {{-20, 0}, {0, 0}, {20, 0}});
    Constant::right2left_street_pts = Path(paths, "streetright", {{20, 0.5f}, {0, 0.5f}, {-20, 0.5f}});
    Constant::wait_pts = Path(paths, "wait", {{0, 1}, {1, 1.5f}});
    Constant::bar_pts = Path(paths, "bar", {{-2, 2}, {-3, 1}});
    Constant::floor1_pts = Path(paths, "floor1", {{1, 3}, {2, 4}});
    Constant::floor2_pts = Path(paths, "floor2", {{-1, 3}, {-2, 4}});
    // Each way out begins where its floor path ends: leave1 at (2, 4), the last point of floor1,
    // and leave2 at (-2, 4), the last of floor2. Both pass (0, 1) and the door at (0, 0) and end
    // at (20, 0), the far end of the left-to-right street.
    Constant::leave1_pts = Path(paths, "leave1", {{2, 4}, {0, 1}, {0, 0}, {20, 0}});
    Constant::leave2_pts = Path(paths, "leave2", {{-2, 4}, {-1, 3}, {0, 2}, {0, 1}, {0, 0}, {20, 0}});
    Node& guests = Child(map, "guests");
    Constant::GuestFixedNode = &guests;
    mgr = scene.CreateNode("guest_mgr").Add<GuestMgr>();
    // Init runs after the roots and paths are filled in, so anything it reads from Constant
    // belongs to this test's map.
    mgr->Init();
  }
  // Lets go of what points into the scene and the store first, and only then hands over to the
  // base class to take its own part down.
  void TearDown() override {
    Constant::Guests.clear();
    for (auto* path : {&Constant::left2right_street_pts, &Constant::right2left_street_pts,
                       &Constant::wait_pts, &Constant::bar_pts, &Constant::floor1_pts, &Constant::floor2_pts,
                       &Constant::leave1_pts, &Constant::leave2_pts}) {
      path->clear();
    }
    // The audio object is shared by the whole process, so an effect started in one test could
    // otherwise still hold its source in the next.
    for (int i = 0; i < Audio::kEffectSources; ++i) Audio::Get().StopEffect(i);
    // Uninstalls before destroying, so the installed pointer never refers to a dead object. The
    // reset also comes before the base TearDown, because the preferences were built on the
    // fixture's store.
    Preferences::Install(nullptr);
    prefs.reset();
    StateFixture::TearDown();
  }

  // A new run on the same saves; the preferences follow the store that is opened again.
  DataMgr& RestartGame() {
    // Nothing is installed while the store is swapped; the old preferences are destroyed only when
    // the new ones are assigned below.
    Preferences::Install(nullptr);
    DataMgr& hub = Restart();
    prefs = std::make_unique<Preferences>(*store);
    Preferences::Install(prefs.get());
    return hub;
  }

  static Node& Child(Node& parent, const std::string& name) {
    return parent.scene().CreateNode(name, &parent);
  }
  // Makes a group node under the root with one child per point, named p1, p2 and so on, and
  // returns the group followed by the points.
  static std::vector<Ref<Node>> Path(Node& root, const std::string& name, std::vector<glm::vec2> points) {
    Node& group = Child(root, name);
    // The group itself takes index 0, so waypoints count from 1. For the left-to-right street,
    // index 1 is (-20, 0), index 2 the door at (0, 0) and index 3 (20, 0).
    std::vector<Ref<Node>> path{&group};
    int i = 1;
    for (glm::vec2 p : points) {
      Node& point = Child(group, "p" + std::to_string(i++));
      point.SetWorldPosition(glm::vec3(p, 0));
      path.emplace_back(&point);
    }
    return path;
  }

  // The world position and the grid column are set independently, so a test can choose a column
  // without working out where it would lie. The name comes from the child count: the first seat
  // under an empty root is chair0, the next chair1.
  TestSeat& AddSeat(glm::vec2 at, int column = 20, int type = kChairSeatType) {
    Node& n = Child(*Constant::ItemParent, "chair" + std::to_string(Constant::ItemParent->child_count()));
    n.SetWorldPosition(glm::vec3(at, 0));
    TestSeat* seat = n.Add<TestSeat>();
    seat->curGridPoint = glm::vec2(static_cast<float>(column), 0);
    seat->SetType(type);
    return *seat;
  }

  // A dish in stock and a full kitchen crew.
  void StockKitchen(int dishes = 5, std::string price = "coin:20", int recipe = 0) {
    auto dish = std::make_shared<CuisineData>();
    dish->price = std::move(price);
    dish->cuisine_num = dishes;
    dish->recipe_key = recipe;
    data->CuisineInfo.push_back(dish);
    // Posts are dealt in the order in which SpritesInfo lists the elves: the first four get 4, 5,
    // 6 and 7, and any further elf keeps the state it had.
    int post = kFirstCrewPost;
    for (auto& [kind, elves] : data->SpritesInfo) {
      for (auto& elf : elves) {
        if (post <= kLastCrewPost) elf->workState = post++;
      }
    }
    // With four elves the counter ends at 8 and passes; with three it stops at 7 and fails. A
    // failure returns from this helper only, so the calling test carries on without the refresh
    // below.
    ASSERT_GT(post, kLastCrewPost) << "too few elves for the kitchen";
    data->elfDataModel->GetWorkSprites();
  }

  // An ordinary guest walking the street from its start.
  Guest& Spawn(GGuestState street = GGuestState::left2right_street) {
    // GenGuest is expected to append its guest to Constant::Guests, which is why the newest is
    // read from the back. SetState then puts it on the wanted street, whichever one it was given.
    mgr->GenGuest();
    Guest& guest = *Constant::Guests.back()->Get<Guest>();
    guest.SetState(street);
    return guest;
  }

  std::unique_ptr<Preferences> prefs;
  // Plain pointers to components on scene nodes, filled in by SetUp; the fixture does not delete
  // them.
  UIMgr* ui = nullptr;
  GuestMgr* mgr = nullptr;
};

}  // namespace ss::test
