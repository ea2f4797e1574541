// The builder's catalogue beyond single pieces: suits and one-key furnishing, the house list, and the
// backpack; their rules without a screen, and the screens by taps on the baked bundles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "legacy/support/log_capture.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_space.h"
#include "scenes/builder/house_list.h"
#include "scenes/builder/suit_lists.h"
#include "scenes/home/hoom_guest.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/support/map_fixture.h"
#include "scenes/toolbar/backpack_ui.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/house_model.h"
#include "state/models/one_key_model.h"
#include "state/records/crop_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"
#include "state/records/map_data.h"
#include "state/support/state_fixture.h"
#include "support/boxes.h"
#include "support/timing.h"

namespace ss::test {
namespace {

// ---- Suits, without a screen

FurnitureRef CataloguePiece(int kind, std::string suit, int outorin = 0) {
  // The kind goes into ID, the same number the test uses as the pack's key. The last argument
  // defaults to 0, the value the test's first Representatives call asks for.
  auto piece = std::make_shared<FurnitureData>();
  piece->ID = kind;
  piece->suit_id = std::move(suit);
  piece->outorin = outorin;
  return piece;
}

// Five kinds go in. Asked for 0, kinds 1 and 3 share suit A and give one entry, kind 2 gives B,
// kind 4 drops out because its outorin is 1, and kind 5 drops out because its suit is empty: two
// entries remain.
TEST(SuitRules, SuitsAndTheirCountsAreOfKindsNotPieces) {
  Dict<int, std::vector<FurnitureRef>> pack;
  pack[1] = {CataloguePiece(1, "A"), CataloguePiece(1, "A")};
  pack[2] = {CataloguePiece(2, "B")};
  pack[3] = {CataloguePiece(3, "A")};
  pack[4] = {CataloguePiece(4, "C", 1)};
  pack[5] = {CataloguePiece(5, "")};
  auto hall = suits::Representatives(pack, 0);
  ASSERT_EQ(hall.size(), 2u);
  // The checks go by index, so the order of the result counts too: A, met under kind 1, stands
  // before B, met under kind 2.
  EXPECT_EQ(hall[0], pack[1].front()) << "the first entry of the suit's first kind stands for it";
  EXPECT_EQ(hall[1]->suit_id, "B");
  ASSERT_EQ(suits::Representatives(pack, 1).size(), 1u);
  // Suit A has three pieces, but two of them are of kind 1, so the owned kinds are 1 and 3 and the
  // count is 2.
  EXPECT_EQ(suits::OwnedKinds(pack, "A"), 2);
}

// ---- Houses, without a screen

class HouseRules : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    Enter();
  }
  // Gives a reference to the model's own entry, not a copy, so a state that a tap changes can be
  // read through a reference taken before the tap.
  HouseData& House(int id) { return *data->houseModel->houseInfo.at(id); }
};

TEST_F(HouseRules, GoldEqualToThePriceBuysAndASecondTapSwitches) {
  HouseData& candy = House(1002);
  ASSERT_EQ(candy.lock_state, HouseItemLockState::LOCKED);
  // Exactly the price is the edge case: the comparison has to let equality through, and the
  // purchase then leaves 0.
  data->gold_coin = candy.cost_num;
  EXPECT_EQ(houses::Tap(candy, false), houses::TapResult::Bought);
  EXPECT_EQ(data->gold_coin, 0);
  EXPECT_EQ(candy.lock_state, HouseItemLockState::UNLOCK);
  EXPECT_EQ(candy.use_state, HouseItemUsingState::UNUSE) << "buying does not move the restaurant";
  EXPECT_EQ(houses::Tap(candy, false), houses::TapResult::Switched);
  EXPECT_EQ(data->houseModel->default_house_id, 1002);
  EXPECT_EQ(houses::Tap(candy, false), houses::TapResult::InUse);
  // Passing true as the second argument makes the tap count as one on a cooling cell. House 1001
  // went out of use when 1002 was switched in above, and the next line proves that the refused tap
  // did not bring it back.
  EXPECT_EQ(houses::Tap(House(1001), true), houses::TapResult::Cooling);
  EXPECT_EQ(House(1001).use_state, HouseItemUsingState::UNUSE);
}

TEST_F(HouseRules, RefusalsChangeNothing) {
  HouseData& tea = House(2001);
  // One coin short is the nearest miss below the price.
  data->gold_coin = tea.cost_num - 1;
  EXPECT_EQ(houses::Tap(tea, false), houses::TapResult::NoGold);
  EXPECT_EQ(data->gold_coin, tea.cost_num - 1);
  // The gold is still one short here, yet the answer changes from NoGold to OtherMap: a house of
  // another map is refused for its map before its price is looked at.
  tea.map_id = "2001";
  EXPECT_EQ(houses::Tap(tea, false), houses::TapResult::OtherMap);
  EXPECT_EQ(tea.lock_state, HouseItemLockState::LOCKED);
  EXPECT_EQ(houses::Toast(houses::TapResult::OtherMap), "当前地图无法使用此房屋。");
}

TEST_F(HouseRules, APurchaseOutlivesARestart) {
  HouseData& candy = House(1002);
  data->gold_coin = candy.cost_num + 10;
  ASSERT_EQ(houses::Tap(candy, false), houses::TapResult::Bought);
  // The reference taken above belongs to the state before the restart, so the house is looked up
  // again below. The gold was the price plus 10, so 10 must come back together with the unlocked
  // house.
  Restart();
  EXPECT_EQ(data->gold_coin, 10);
  EXPECT_EQ(House(1002).lock_state, HouseItemLockState::UNLOCK);
}

TEST(HouseLook, TheCellShowsWhatTheStateAllows) {
  using Label = houses::CellLook::MapLabel;
  // The price needs both an available map and a locked house. The bonus goes away just when the
  // map is wrong and the house is still locked. The map label has three outcomes: hidden on an
  // available map, and on an unavailable one Kept for an owned house and Shown for a locked one.
  struct Case {
    HouseItemMapState map;
    HouseItemLockState lock;
    bool price, bonus;
    Label label;
  } cases[] = {
      {HouseItemMapState::Available, HouseItemLockState::LOCKED, true, true, Label::Hidden},
      {HouseItemMapState::Available, HouseItemLockState::UNLOCK, false, true, Label::Hidden},
      {HouseItemMapState::UnAvailable, HouseItemLockState::UNLOCK, false, true, Label::Kept},
      {HouseItemMapState::UnAvailable, HouseItemLockState::LOCKED, false, false, Label::Shown},
  };
  for (const Case& c : cases) {
    HouseData house;
    house.map_state = c.map;
    house.lock_state = c.lock;
    houses::CellLook look = houses::LookOf(house);
    EXPECT_EQ(look.price, c.price);
    EXPECT_EQ(look.bonus, c.bonus);
    EXPECT_EQ(look.map_label, c.label);
  }
}

// ---- The backpack, without a screen

class BackpackRules : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    Enter();
    // The five goods tables are emptied after Enter, so that the entries a test reads come from
    // what it puts in itself and whole shelves can be compared. The current map is fixed as well,
    // because the split between the tabs depends on it.
    data->EggsInfo.clear();
    data->CropsInfo.clear();
    data->FavItemsInfo.clear();
    data->FruitsInfo.clear();
    data->FishesInfo.clear();
    data->curMapId = "1001";
  }
  // Reduces entries to icon and count in their given order, so comparing with a Shelf also checks
  // the order in which the kinds of goods follow each other.
  static std::vector<std::tuple<std::string, int>> Shown(const std::vector<backpack::Entry>& entries) {
    std::vector<std::tuple<std::string, int>> out;
    for (const auto& e : entries) out.emplace_back(e.icon, e.count);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<backpack::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
  }
  using Shelf = std::vector<std::tuple<std::string, int>>;
};

TEST_F(BackpackRules, EachKindGoesToItsTab) {
  auto egg = [](std::string time) {
    auto e = std::make_shared<ElfEggData>();
    e->map_id = "1001";
    e->img_path = "egg";
    e->time = std::move(time);
    return e;
  };
  // An empty time marks an idle egg, a filled one an egg that is incubating. Kind 1 holds two idle
  // eggs out of three and shows 2; kind 2 has its single egg incubating and gives no entry.
  data->EggsInfo[1] = {{1, egg("")}, {2, egg("2026-01-05 10:00:00")}, {3, egg("")}};
  data->EggsInfo[2] = {{4, egg("2026-01-05 10:00:00")}};
  auto seed = std::make_shared<CropData>();
  // Map "0" puts a seed on the first tab whatever the current map is, as it does for the fruit
  // below; for a fish the same value leads to the second tab.
  seed->MapId = "0";
  seed->seed_pic = "seed";
  seed->seed_name = "云朵莓种子";
  data->CropsInfo[1] = {{1, seed}};
  auto present = std::make_shared<FavItemsData>();
  present->map_id = "1001";
  present->img_path = "present";
  present->name = "蜂蜜罐";
  data->FavItemsInfo[1] = present;
  auto fruit = [](std::string map, int num, std::string icon) {
    auto f = std::make_shared<FruitData>();
    f->map_id = std::move(map);
    f->num = num;
    // The name is built before the icon is moved into img_path on the next line; after the move
    // the string's content could no longer be relied on.
    f->name = "名字:" + icon;
    f->img_path = std::move(icon);
    return f;
  };
  data->FruitsInfo[1] = fruit("0", 5, "fruit_everywhere");
  data->FruitsInfo[2] = fruit("1001", 0, "fruit_none");
  auto fish = std::make_shared<FishesData>();
  fish->map_id = "0";
  fish->num = 2;
  fish->img_path = "fish";
  fish->name = "小丑鱼";
  data->FishesInfo[1] = fish;

  // An egg kind counts its idle eggs and is gone when all incubate; a present shows at 0, a fruit does not.
  EXPECT_EQ(Shown(backpack::Entries(*data, 1)),
            (Shelf{{"egg", 2}, {"seed", 1}, {"present", 0}, {"fruit_everywhere", 5}}));
  // A fish of map "0" belongs to no map.
  EXPECT_EQ(Shown(backpack::Entries(*data, 2)), (Shelf{{"fish", 2}}));
  // A tab number with no goods behind it gives an empty list, not an error.
  EXPECT_TRUE(backpack::Entries(*data, 3).empty());
  // Each cell names its goods; an egg without a table row still reads as an egg.
  EXPECT_EQ(Names(backpack::Entries(*data, 1)),
            (std::vector<std::string>{"精灵蛋", "云朵莓种子", "蜂蜜罐", "名字:fruit_everywhere"}));
  EXPECT_EQ(Names(backpack::Entries(*data, 2)), (std::vector<std::string>{"小丑鱼"}));
}

TEST_F(BackpackRules, ACopyMapShowsItsMainMapsGoods) {
  auto copy = std::make_shared<MapData>();
  copy->belongMap = "1001";
  // The table is keyed by number while the current map is kept as text, so "9001" has to find row
  // 9001. Its belongMap then names the group, and the main map answers with its own id.
  data->MapInfo[9001] = copy;
  data->curMapId = "9001";
  EXPECT_EQ(backpack::MapGroup(*data), "1001");
  data->curMapId = "1001";
  EXPECT_EQ(backpack::MapGroup(*data), "1001");
}

// ---- The resident's walk

TEST(HoomGuestWalk, NeverTheSameSideTwiceInARow) {
  // One guest takes all five draws, because NextTarget remembers where the walk stands. Draws 0,
  // 0, 1, 1, 0 lead left, centre, right, centre, left: repeating a side's draw right after going
  // there sends the guest to the centre instead.
  HoomGuest guest;
  std::vector<glm::vec3> route;
  for (int draw : {0, 0, 1, 1, 0}) route.push_back(guest.NextTarget(draw));
  std::vector<glm::vec3> expected = {
      {-2, -3, 1}, HoomGuest::kCentre, {2, -3, 1}, HoomGuest::kCentre, {-2, -3, 1}};
  EXPECT_EQ(route, expected);
}

// ---- The screens by taps

class CatalogueTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    // The tests start with the build guide behind them, so that the builder can be tapped freely.
    // The test of the guide itself sets build_guide back to false before it enters the restaurant.
    PastTheBuildGuide();
  }
  // Instance is read after EnterRestaurant, since the map belongs to the restaurant just entered.
  // The wait after the tap gives the overview time to open, because callers tap its items straight
  // away.
  GameMapSceneCtl& OpenBuilder() {
    EnterRestaurant();
    GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
    TapNode(map.Hud()->View("btnbuild"));
    Seconds(0.6);
    return map;
  }
  // From the builder's overview, the suit list and then the first suit's page.
  void OpenFirstSuitPage() {
    // In the overview item1 leads to the suits, item2 to the single pieces and item3 to the
    // houses. The tap on the first card further down needs a list that is already filled, hence
    // the wait in between.
    TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item1"));
    Seconds(0.3);
    TapNode(At("SuitFirstLevelUI", "btmcon/svlist/Content").children().front()->At("btn"));
    Seconds(0.3);
  }
  // What stands in the hall, by kind and cell.
  static std::multiset<std::tuple<int, float, float>> Layout() {
    // A multiset ignores the order in which the items were laid, but still counts two pieces of
    // one kind on one cell as two. It compares kinds, not individual pieces, so swapping one chair
    // for another of its kind leaves the layout equal.
    std::multiset<std::tuple<int, float, float>> out;
    for (const Ref<Node>& item : Constant::AllItems) {
      // The list may hold references whose node is gone and nodes that are no furniture; both are
      // passed over.
      if (auto* p = item ? item->Get<scene_item_parent>() : nullptr) {
        out.emplace(p->furnitureData->ID, p->curGridPoint.x, p->curGridPoint.y);
      }
    }
    return out;
  }
  // Adds the pieces in cachedFurnitureDic to those in the bag lists. A piece that moves from one
  // to the other leaves the sum unchanged, so a different sum means that a piece was lost or
  // doubled. Entries marked is_zero are not counted.
  static int EditPieces(HallFurnitureModel& model) {
    int n = static_cast<int>(model.cachedFurnitureDic.size());
    for (const auto& [kind, list] : model.cachedFurnituresInfo) {
      for (const auto& piece : list) n += piece->is_zero ? 0 : 1;
    }
    return n;
  }
};

// A suit's card shows its picture at the picture's own size, made smaller by the card's picture box: it
// stands on the card's tile, as tall as the box.
TEST_F(CatalogueTest, ASuitsCardShowsItsPictureAtItsOwnSizeOnItsTile) {
  OpenBuilder();
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item1"));
  Seconds(0.5);
  Node& cell = *At("SuitFirstLevelUI", "btmcon/svlist/Content").children().front();
  Node& img = cell.At("img");
  const Image& image = *img.Get<Image>();
  ASSERT_TRUE(image.sprite);
  // RectSize is the picture's own size before scaling, while the boxes below are measured in the
  // cell after it. That is how the picture can keep the sprite's size and still stand 118 high on
  // the card.
  EXPECT_EQ(img.RectSize(), image.sprite->size());
  const glm::vec4 shown = RectIn(img, cell), tile = RectIn(cell.At("top"), cell);
  EXPECT_TRUE(shown.x >= tile.x && shown.y >= tile.y && shown.z <= tile.z && shown.w <= tile.w)
      << shown.x << "," << shown.y << " to " << shown.z << "," << shown.w;
  EXPECT_NEAR(shown.w - shown.y, 118, 1);
}

TEST_F(CatalogueTest, OneKeyTwiceGivesTheSameHallAndKeepsEveryPiece) {
  OpenBuilder();
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item1"));
  Seconds(0.3);
  ASSERT_NE(Screen("SuitFirstLevelUI"), nullptr);
  Shot("builder_suits");
  Node& first = At("SuitFirstLevelUI", "btmcon/svlist/Content").children().front()->At("btn");
  TapNode(first);
  Seconds(0.3);
  ASSERT_NE(Screen("SuitSecondLevelUI"), nullptr);
  EXPECT_EQ(Screen("SuitFirstLevelUI"), nullptr);
  Shot("builder_suit_page");
  HallFurnitureModel& model = *data->hallFurnitureModel;
  // Counted before the first press, so the check at the end covers both furnishings together.
  int pieces = EditPieces(model);
  TapNode(At("SuitSecondLevelUI", "btmcon/btnSet"));
  auto once = Layout();
  // Without this, two empty halls would compare equal and the test would prove nothing.
  EXPECT_FALSE(once.empty());
  TapNode(At("SuitSecondLevelUI", "btmcon/btnSet"));
  EXPECT_EQ(Layout(), once);
  EXPECT_EQ(EditPieces(model), pieces);
  Shot("builder_one_key");
  TapNode(At("SuitSecondLevelUI", "btmcon/btnexit"));
  Seconds(0.2);
  EXPECT_NE(Screen("SuitFirstLevelUI"), nullptr);
}

// The catalogue pages' top rows (the suit page's name, count and one-key button; the piece list's kind
// tabs) stand on the panel's cream face, clear of the wooden rim that the frame draws round its edge.
TEST_F(CatalogueTest, TheCataloguesTopRowsStandInsideThePanelsRim) {
  constexpr float kRim = 36;  // the frame's rim and its inner shadow, in canvas points
  auto expect_inside = [this](std::string_view screen, std::string_view path) {
    Node& panel = At(screen, "btmcon/bg");
    // Boxes are left, bottom, right, top. The panel is measured in its own space and so is each
    // part, which makes the edges comparable. The bottom edge is not checked, since these rows
    // stand at the top.
    const glm::vec4 face = test::BoxIn(panel, panel);
    const glm::vec4 box = test::BoxIn(panel, At(screen, path));
    EXPECT_GE(box.x, face.x + kRim) << screen << " " << path;
    EXPECT_LE(box.z, face.z - kRim) << screen << " " << path;
    EXPECT_LE(box.w, face.w - kRim) << screen << " " << path;
  };
  OpenBuilder();
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item1"));
  Seconds(0.3);
  TapNode(At("SuitFirstLevelUI", "btmcon/svlist/Content").children().front()->At("btn"));
  Seconds(0.3);
  for (std::string_view path : {"btmcon/btnSet", "btmcon/Image", "btmcon/txtzl2"})
    expect_inside("SuitSecondLevelUI", path);
  // Leaves the pages one by one, because the overview's item2 can be tapped only once the suit
  // pages are out of the way.
  TapNode(At("SuitSecondLevelUI", "btmcon/btnexit"));
  Seconds(0.3);
  TapNode(At("SuitFirstLevelUI", "btmcon/btnexit"));
  Seconds(0.3);
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item2"));
  Seconds(0.3);
  expect_inside("SingleFurnitureUI", "btmcon/Scroll ViewTop");
}

TEST_F(CatalogueTest, TheTopBarsPlankHoldsItsTwoTools) {
  OpenBuilder();
  ExpectThePlankHoldsItsTools("BuilderTopBtnUI");
}

// Nothing of the builder straddles a frame's edge: the presets button stands wholly above the overview's
// panel, and a placed piece's tick stands on its card's picture, clear of the card's outline.
TEST_F(CatalogueTest, TheBuildersTickAndPresetsButtonStandClearOfTheFramesEdges) {
  OpenBuilder();
  Node& overview = At("BuilderOverViewUI", "btmcon");
  // The presets button is a child of the panel but stands above it, so both are measured in their
  // common parent: the button's bottom (y) must not lie below the panel's top (w).
  const glm::vec4 panel = test::BoxIn(overview, overview.At("bg"));
  Node& presets = overview.At("bg/btnpresets");
  for (Node* part : {&presets, &presets.At("plate")})
    EXPECT_GE(test::BoxIn(overview, *part).y, panel.w) << part->name();
  // Furnishes through the rule instead of the screen, so that placed pieces exist and their cells
  // carry a tick when the piece list opens.
  ASSERT_TRUE(suits::FurnishOneKey(EditPlace::Hall(), "1001001"));
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item2"));
  Seconds(0.3);
  int ticks = 0;
  for (const auto& cell : At("SingleFurnitureUI", "btmcon/svlist/Content").children()) {
    Node& tick = cell->At("imgset");
    if (!cell->active_self() || !tick.active_self()) continue;
    EXPECT_TRUE(test::Inside(test::BoxIn(*cell, tick), test::BoxIn(*cell, cell->At("top")))) << cell->name();
    ++ticks;
  }
  EXPECT_GE(ticks, 1) << "no placed piece to judge";
}

// One-key and the bar swap write what they take off and what they lay: the piece, the wall and the floor.
TEST_F(CatalogueTest, OneKeyAndTheBarSwapLogWhatTheyMove) {
  OpenBuilder();
  // Capturing starts once the builder is open, so the text searched below comes from the
  // furnishing and the bar's removal.
  LogCapture log;
  ASSERT_TRUE(suits::FurnishOneKey(EditPlace::Hall(), "1001001"));
  std::string bar;
  for (const Ref<Node>& item : Constant::AllItems) {
    auto* p = item ? item->Get<scene_item_parent>() : nullptr;
    // Type 1 is the bar. Its name has to be read before ClearBar takes the piece off, since the
    // expected log lines are made from it.
    if (p && p->row && p->row->type == 1) bar = p->furnitureData->name;
  }
  ASSERT_FALSE(bar.empty());
  UtilScene::ClearBar();
  std::string text = log.Text();
  for (const std::string& line :
       {std::string("onekey处理墙------------------"), std::string("onkey处理地板------------------"),
        bar + " type=> item", bar + " 拥有", "删除了 " + bar, "删除了吧台 " + bar}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

// On the suit page too, each piece's card shows the piece filling its picture box across or up.
TEST_F(CatalogueTest, EveryPieceOfASuitFillsThePictureBoxOnItsCard) {
  OpenBuilder();
  OpenFirstSuitPage();
  int cards = 0;
  for (const auto& child : At("SuitSecondLevelUI", "btmcon/svlist/Content").children()) {
    auto* item = child->active_self() ? child->Get<SuitItem>() : nullptr;
    // Inactive children and cells without a piece are skipped, so the count at the end is what
    // keeps the loop from passing without having judged a card.
    if (!item || !item->itemData) continue;
    EXPECT_GE(CardFill(*child), 0.99f) << item->itemData->name;
    ++cards;
  }
  EXPECT_GE(cards, 2) << "too few cards to judge";
}

// A piece cell of the suit page writes the kind's bag before the tap, and what is left after it.
TEST_F(CatalogueTest, ASuitPagePieceCellWritesTheBagItTakesFrom) {
  OpenBuilder();
  OpenFirstSuitPage();
  SuitItem* cell = nullptr;
  for (const auto& child : At("SuitSecondLevelUI", "btmcon/svlist/Content").children()) {
    auto* item = child->active_self() ? child->Get<SuitItem>() : nullptr;
    if (item && item->unused > 0 && !cell) cell = item;
  }
  ASSERT_NE(cell, nullptr) << "the first suit has a piece in the bag";
  // Name and bag size are read before the click, because the click takes a piece out. With 3 in
  // the bag the log must say 3 before the tap and 2 after it.
  std::string name = cell->itemData->name;
  size_t bag = data->hallFurnitureModel->cachedFurnituresInfo.at(cell->itemData->ID).size();
  LogCapture log;
  cell->OnSingleClick();  // the cell's button
  std::string text = log.Text();
  EXPECT_NE(text.find(name + " 在包里 " + std::to_string(bag) + " _ false"), std::string::npos) << text;
  EXPECT_NE(text.find(name + " 删除了,家具长度 " + std::to_string(bag - 1)), std::string::npos) << text;
}

TEST_F(CatalogueTest, OneKeyWhileAPieceMovesIsRefused) {
  GameMapSceneCtl& map = OpenBuilder();
  OpenFirstSuitPage();
  auto before = Layout();
  // The mode is set by hand to stand for a piece being moved, which spares the test a real drag.
  map.editMode = EditMode::Edit_Move;
  // A toast is a child of the canvas, so a refusal that tells the player shows up as a larger
  // child count.
  size_t toasts = UIMgr::Instance().canvas->child_count();
  TapNode(At("SuitSecondLevelUI", "btmcon/btnSet"));
  EXPECT_EQ(Layout(), before);
  EXPECT_GT(UIMgr::Instance().canvas->child_count(), toasts);
  map.editMode = EditMode::Edit;
}

// Counts calls and ignores the event's name and payload, so a single unexpected event is enough to
// fail the test.
struct RefreshCounter : Component::Copyable<RefreshCounter> {
  static constexpr std::string_view kTypeName = "RefreshCounter";
  int heard = 0;
  void On(const std::string&, const std::any&) { ++heard; }
};

// One-key rebuilds its own page and announces nothing: the refresh event belongs to a piece taken, bagged
// or undone, and the page's cells show at once what the furnishing left unplaced.
TEST_F(CatalogueTest, OneKeyRebuildsItsPageWithoutTheRefreshEvent) {
  OpenBuilder();
  OpenFirstSuitPage();
  // The listener is added after the page has opened, so events from the opening itself are not
  // counted.
  auto& counter = *scene.CreateNode("listener").Add<RefreshCounter>();
  EventMgr::Instance().AddListener("update_ficon", &counter, &RefreshCounter::On);
  TapNode(At("SuitSecondLevelUI", "btmcon/btnSet"));
  // The event manager was given a plain pointer to the counter, so it is taken out again before
  // the scene that owns the counter goes away.
  EventMgr::Instance().RemoveListener("update_ficon", &counter, &RefreshCounter::On);
  EXPECT_EQ(counter.heard, 0);
  HallFurnitureModel& model = *data->hallFurnitureModel;
  int cells = 0;
  for (const auto& child : At("SuitSecondLevelUI", "btmcon/svlist/Content").children()) {
    auto* item = child->active_self() ? child->Get<SuitItem>() : nullptr;
    if (!item || !item->itemData) continue;
    // Each cell is compared with the model after the furnishing; a page that was not rebuilt would
    // still show the old numbers.
    EXPECT_EQ(item->unused, model.GetUnUsedFurnitureNum(*item->itemData)) << item->itemData->name;
    ++cells;
  }
  EXPECT_GE(cells, 2);
}

TEST_F(CatalogueTest, DuringTheGuideOnlyTheFirstSuitOpens) {
  // Set before the restaurant is entered, so that the map and the screens start with the lesson
  // still open.
  data->guideModel->guide_data.build_guide = false;
  EnterRestaurant();
  EventMgr::Instance().Emit("edit_mode", EditMode::Edit);
  UICtl* list = OpenScreen("Builder/SuitFirstLevelUI");
  auto* screen = dynamic_cast<SuitListScreen*>(list);
  ASSERT_NE(screen, nullptr);
  Seconds(0.2);
  screen->ShowExit();
  EXPECT_NE(Screen("SuitFirstLevelUI"), nullptr) << "the exit waits for the lesson";
  auto* cell = list->View("btmcon/svlist/Content").children().front()->Get<SuitCell>();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->itemData->suit_id, "1001001") << "the guide points at the first cell";
  // The exit is held back during the lesson, but the way forward through the first suit has to
  // stay open.
  cell->ShowNext();
  EXPECT_NE(Screen("SuitSecondLevelUI"), nullptr);
}

TEST_F(CatalogueTest, TheHouseListBuysThenSwitches) {
  GameMapSceneCtl& map = OpenBuilder();
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item3"));
  Seconds(0.3);
  ASSERT_NE(Screen("HouseUI"), nullptr);
  Shot("builder_houses");
  Node& content = At("HouseUI", "btmcon/svlist/Content");
  Node* candy = nullptr;
  for (const auto& cell : content.children()) {
    auto* item = cell->Get<HouseUIItem>();
    if (item && item->cur_data && item->cur_data->Id == 1002) candy = cell.get();
  }
  ASSERT_NE(candy, nullptr);
  int price = candy->Get<HouseUIItem>()->cur_data->cost_num;
  // With 100 more than the price, the first tap buys and must leave 100. The house stays where it
  // is until the second tap, which switches.
  data->gold_coin = price + 100;
  EXPECT_TRUE(candy->At("pricebg").active_self());
  TapNode(candy->At("btn"));
  EXPECT_EQ(data->gold_coin, 100);
  EXPECT_FALSE(candy->At("pricebg").active_self());
  // Kept just to compare addresses: the switch replaces the house, so this pointer must not be
  // followed afterwards.
  Node* old_house = map.Map_obj.TryGet();
  TapNode(candy->At("btn"));
  Seconds(0.1);
  EXPECT_EQ(data->houseModel->default_house_id, 1002);
  EXPECT_NE(map.Map_obj.TryGet(), old_house) << "the restaurant stands in its new house";
  EXPECT_TRUE(candy->At("usebg").active_self());
  Shot("builder_house_switched");
}

TEST_F(CatalogueTest, ACellThatSwitchedCoolsDownForFiveSeconds) {
  OpenBuilder();
  TapNode(At("BuilderOverViewUI", "btmcon/bg/itemcon/item3"));
  Seconds(0.3);
  auto cell_of = [&](int id) -> HouseUIItem* {
    for (const auto& cell : At("HouseUI", "btmcon/svlist/Content").children()) {
      auto* item = cell->Get<HouseUIItem>();
      if (item && item->cur_data && item->cur_data->Id == id) return item;
    }
    return nullptr;
  };
  HouseUIItem* wood = cell_of(1001);
  HouseUIItem* candy = cell_of(1002);
  ASSERT_TRUE(wood && candy);
  // Unlocks the house directly, without gold, so that the first click already switches instead of
  // buying.
  data->houseModel->UpdateHouseLockState(*candy->cur_data);
  // The clicks are called directly, so no frames pass between them. Candy switches to 1002, wood
  // goes back to 1001, and candy's second click is refused because the cooling belongs to the cell
  // and not to the list.
  candy->OnBtnClick();
  EXPECT_EQ(data->houseModel->default_house_id, 1002);
  wood->OnBtnClick();  // the other cell is not cooling: straight back
  EXPECT_EQ(data->houseModel->default_house_id, 1001);
  candy->OnBtnClick();  // this one is
  EXPECT_EQ(data->houseModel->default_house_id, 1001);
  // The extra tenth of a second puts the next click clearly past the end of the cooling.
  Seconds(HouseUIItem::kCoolSeconds + 0.1);
  candy->OnBtnClick();
  EXPECT_EQ(data->houseModel->default_house_id, 1002);
}

TEST_F(CatalogueTest, TheBackpackOpensOnItsFirstTabAndSwitches) {
  EnterRestaurant();
  MainUI_UICtl& hud = *GameMapSceneCtl::Instance->Hud();
  TapNode(hud.View("rightcon/btnbag"));
  Seconds(1.2);
  UICtl* bag = Screen("BackpackUI");
  ASSERT_NE(bag, nullptr);
  Node& content = bag->View("bg/svlist/Viewport/Content");
  // The grid must hold one child per entry that the rules give for this tab; after the switch the
  // same container is filled anew for tab 2.
  EXPECT_EQ(content.child_count(), backpack::Entries(*data, 1).size());
  Shot("backpack_here");
  TapNode(bag->View("bg/tggroup/tg2"));
  Seconds(0.6);
  EXPECT_EQ(content.child_count(), backpack::Entries(*data, 2).size());
  Shot("backpack_elsewhere");
  TapNode(bag->View("btnclose"));
  Seconds(0.6);
  EXPECT_EQ(Screen("BackpackUI"), nullptr);
}

// The processor time of the quickest of a few runs: what the logic costs, without the machine's other work.
template <typename F>
double QuickestMs(int runs, F&& run) {
  // Starts far above a real run, so the first measurement replaces it. With no runs at all this
  // large value would come back and fail a limit check.
  double best = 1e9;
  for (int i = 0; i < runs; ++i) best = std::min(best, CpuMsOf(run));
  return best;
}

// Opening a catalogue screen, once its pictures are decoded, costs at most a frame's 16 ms of logic.
TEST_F(CatalogueTest, OpeningAScreenStaysWithinAFrame) {
  OpenBuilder();
  for (std::string_view path : {"Builder/SuitFirstLevelUI", "Builder/SuitSecondLevelUI", "Builder/HouseUI",
                                "Builder/SingleFurnitureUI", "ToolBar/Backpack/BackpackUI"}) {
    // The suit page shows nothing of its own accord, so it is handed a suit as the list would do;
    // front() needs at least one suit in the bag for that.
    auto open = [&] {
      UICtl* made = &UIMgr::Instance().ShowUIView(path);
      if (auto* page = dynamic_cast<SuitPageScreen*>(made)) {
        page->UpdateData(suits::Representatives(data->hallFurnitureModel->cachedFurnituresInfo, 0).front());
      }
      Step();
    };
    open();  // decodes the pictures
    UIMgr::Instance().RemoveUIView(path);
    Step();
    // The measured run opens the screen, steps a frame, removes the screen and steps again, so the
    // limit covers the closing as well as the opening.
    double ms = QuickestMs(3, [&] {
      open();
      UIMgr::Instance().RemoveUIView(path);
      Step();
    });
    // In other builds the screens are still opened and closed, but the times are not judged.
    if (test::kTimedBuild) {
      EXPECT_LE(ms, 16.0) << path;
    }
  }
}

// A frame of dragging a piece through a furnished hall costs at most 1 ms of the map's logic, and building
// the restaurant at most 150 ms.
TEST_F(CatalogueTest, DraggingInAFullHallAndEnteringTheRestaurantStayInBudget) {
  // The first build also decodes the map's pictures; the second is the stage switch a player waits for.
  Scene::Destroy(&EnterRestaurant());
  Step();
  auto prototype = AssetLookup::Get<TemplateAsset>("UI/UIPrefab/Map/Game/GameMap0001.prefab");
  double entering = QuickestMs(1, [&] {
    Node& made = scene.Instantiate(prototype->prototype(), scene.Find("GameEntry"), "GameMap");
    AddGameMap(made);
    Step();
    Step();
  });
  if (test::kTimedBuild) {
    EXPECT_LE(entering, 150.0);
  }
  Seconds(1);
  GameMapSceneCtl& map = *GameMapSceneCtl::Instance;
  TapNode(map.Hud()->View("btnbuild"));
  Seconds(0.6);
  ASSERT_TRUE(suits::FurnishOneKey(EditPlace::Hall(), "1001001"));
  Seconds(0.2);
  Node* chair = nullptr;
  for (const Ref<Node>& item : Constant::AllItems) {
    auto* p = item ? item->Get<scene_item_parent>() : nullptr;
    // Type 3 is a chair. The loop does not stop at the first one, so the last chair in the list is
    // the one dragged.
    if (p && p->row && p->row->type == 3) chair = item.TryGet();
  }
  ASSERT_NE(chair, nullptr);
  glm::vec2 from = ScreenOf(chair->WorldPosition());
  glm::vec2 cell = chair->Get<scene_item_parent>()->curGridPoint;
  // A tap picks the piece up and puts the map into Edit_Move; the press and the moves below drag
  // the chair only in that mode.
  TapAt(from);
  ASSERT_EQ(map.editMode, EditMode::Edit_Move);
  Input::Get().MouseDown(from);
  Step();
  std::vector<double> frames;
  for (int i = 1; i <= 31; ++i) {
    // Each position is counted from the starting point, not from the previous frame, so the last
    // of the 31 moves is 124 points across and 62 up.
    Input::Get().MouseMove(from + glm::vec2(4.0f * static_cast<float>(i), 2.0f * static_cast<float>(i)));
    frames.push_back(QuickestMs(1, [&] { Step(); }));
  }
  Input::Get().MouseUp(from);
  Step();
  std::sort(frames.begin(), frames.end());
  if (test::kTimedBuild) {
    // Of 31 sorted times, index 15 is the exact middle, so a few slow frames do not decide the
    // result.
    EXPECT_LE(frames[frames.size() / 2], 1.0) << "the middle frame of the drag";
  }
  EXPECT_NE(chair->Get<scene_item_parent>()->curGridPoint, cell) << "the piece went along";
}

}  // namespace
}  // namespace ss::test
