// The wardrobe's outfit rules and the planner's pages on a new player's clothes and an injected clock.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "collections/catalogue/catalogue_rules.h"
#include "collections/photo/photo_rules.h"
#include "collections/planner/planner_rules.h"
#include "collections/wardrobe/wardrobe_rules.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/photo_file.h"
#include "platform/core/clock.h"
#include "platform/render/texture.h"
#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/clothes_model.h"
#include "state/models/hand_book_model.h"
#include "state/records/fishes_data.h"
#include "state/records/ice_history_data.h"
#include "state/records/plane_data.h"
#include "state/saves.h"
#include "state/support/state_fixture.h"
#include "support/no_file.h"

namespace ss {
namespace {

class WardrobeTest : public test::StateFixture {
 protected:
  int Worn(int slot) {
    auto& wear = data->clothesModel->wear_cloth;
    return wear.contains(slot) ? wear.at(slot) : ClothesModel::kNoCloth;
  }
};

// A new player wears the starter suit; a one-piece takes off the top and the bottom, a top takes off the
// one-piece again.
TEST_F(WardrobeTest, OnePieceAndTopExcludeEachOther) {
  DataMgr& data = Enter();
  auto dress = wardrobe::TapPiece(data, 123);
  EXPECT_TRUE(dress.put_on);
  EXPECT_EQ(dress.taken_off, (std::vector<int>{1001004, 1001005}));
  EXPECT_EQ(Worn(12), 123);
  EXPECT_EQ(Worn(7), ClothesModel::kNoCloth);
  EXPECT_EQ(data.ClothesInfo.at(1001004)->iswear, 0);
  auto top = wardrobe::TapPiece(data, 117);
  EXPECT_EQ(top.taken_off, (std::vector<int>{123}));
  EXPECT_EQ(Worn(12), ClothesModel::kNoCloth);
  EXPECT_EQ(Worn(10), ClothesModel::kNoCloth);
  // Taking the top off again is allowed; the hair stays.
  EXPECT_EQ(wardrobe::TapPiece(data, 117).taken_off, (std::vector<int>{117}));
  EXPECT_TRUE(wardrobe::TapPiece(data, 1001001).refused);
  EXPECT_EQ(Worn(2), 1001001);
}

// What the figure draws for a tap: a top taken off leaves the default top; a one-piece over a top and a
// bottom clears both halves first; a top over the one-piece brings back the default bottom; another piece
// taken off is cleared.
TEST_F(WardrobeTest, APieceTapDrawsTheDefaultsItLeaves) {
  using Change = wardrobe::SkinChange;
  auto steps = [](const wardrobe::Tap& tap) {
    std::vector<std::string> shown;
    for (const Change& change : tap.figure)
      shown.push_back(fmt::format("{} {} {}", change.id, change.skin, change.wear ? "on" : "off"));
    return shown;
  };
  DataMgr& data = Enter();
  EXPECT_EQ(steps(wardrobe::TapPiece(data, 1001004)), (std::vector<std::string>{"0 shangyi/0 on"}));
  EXPECT_EQ(steps(wardrobe::TapPiece(data, 123)),
            (std::vector<std::string>{"0 shangyi/0 off", "0 xiayi/0 off", "123 lianyiqun/123 on"}));
  EXPECT_EQ(steps(wardrobe::TapPiece(data, 117)),
            (std::vector<std::string>{"0 xiayi/0 on", "117 shangyi/117 on"}));
  EXPECT_EQ(steps(wardrobe::TapPiece(data, 123)),
            (std::vector<std::string>{"0 shangyi/0 off", "0 xiayi/0 off", "123 lianyiqun/123 on"}));
  EXPECT_EQ(steps(wardrobe::TapPiece(data, 123)),
            (std::vector<std::string>{"0 shangyi/0 on", "0 xiayi/0 on"}));
  EXPECT_TRUE(wardrobe::TapPiece(data, 1001001).figure.empty());  // the hair stays: nothing is drawn
}

TEST_F(WardrobeTest, SuitsListOnceCompleteAndWearAllButTheSkin) {
  DataMgr& data = Enter();
  auto suits = wardrobe::ListSuits(data);
  ASSERT_EQ(suits.size(), 3u);
  EXPECT_EQ(suits.front(), 1001006);
  EXPECT_TRUE(wardrobe::SuitWorn(data, 1001001));  // six pieces and the skin
  EXPECT_FALSE(wardrobe::SuitWorn(data, 114));
  wardrobe::WearSuit(data, 114);
  EXPECT_TRUE(wardrobe::SuitWorn(data, 114));
  EXPECT_FALSE(wardrobe::SuitWorn(data, 1001001));
  EXPECT_EQ(Worn(13), 1);
  EXPECT_EQ(Worn(2), 114);
  // Pieces list by level, highest first; sub-tab 4 of clothing lists tops alone.
  for (int id : wardrobe::ListPieces(data, 'F', 4)) EXPECT_EQ(data.ClothesInfo.at(id)->type, 7);
  EXPECT_EQ(wardrobe::ListPieces(data, 'F', 1).size(), 11u);
}

struct EventCounter final : Component::Copyable<EventCounter> {
  static constexpr std::string_view kTypeName = "EventCounter";
  int count = 0;
  void OnEvent(const std::string&, const EventMgr::Payload&) { ++count; }
};

class PlannerTest : public test::StateFixture {
 protected:
  static DateTime Now() { return WallClock::GetNow(); }
  planner::Page Stickers(std::initializer_list<std::pair<int, std::string>> slots) {
    planner::Page page;
    for (const auto& [slot, path] : slots) page[slot] = path;
    return page;
  }
};

TEST(PlannerStickers, NumbersAndCategories) {
  const std::string eleventh = planner::StickerPath(1, 11);
  EXPECT_EQ(eleventh, "UI/UIRes/FirstOrderInterface/Schedule/biaoqian/1/111");
  EXPECT_EQ(planner::StickerNumber(eleventh), 111);
  EXPECT_EQ(planner::StickerCategory(111), 1);
  EXPECT_EQ(planner::StickerCategory(210), 2);
  EXPECT_EQ(planner::PageDay(DateTime::FromParts(2026, 1, 6, 2, 0)), DateTime::FromParts(2026, 1, 6, 4, 0));
}

// Every sticker the chooser offers is named as its achievement line is, and no two share a name.
TEST_F(PlannerTest, EveryStickerHasItsOwnName) {
  Enter();
  EXPECT_EQ(planner::StickerName(11), "东南亚菜");
  EXPECT_EQ(planner::StickerName(58), "摸鱼");
  EXPECT_EQ(planner::StickerName(59), "");
  std::set<std::string> names;
  for (int category = 1; category <= planner::kCategories; ++category) {
    for (int i = 1; i <= planner::kCategorySizes[static_cast<size_t>(category - 1)]; ++i) {
      const std::string name =
          planner::StickerName(planner::StickerNumber(planner::StickerPath(category, i)));
      EXPECT_FALSE(name.empty()) << category << "/" << i;
      EXPECT_TRUE(names.insert(name).second) << name;
    }
  }
}

TEST(PlannerEvents, OneStickerThriceAndThreeOfACategory) {
  using E = AchieveEvent;
  planner::Page same;
  for (int slot : {11, 12, 13}) same[slot] = planner::StickerPath(1, 1);
  EXPECT_EQ(planner::PageEvents(same),
            (std::vector<E>{E::YiRiSanCan, E::DongNanYaCan, E::Eat, E::PlaneTable}));
  planner::Page sports;
  sports[11] = planner::StickerPath(2, 1);
  sports[21] = planner::StickerPath(2, 4);
  sports[31] = planner::StickerPath(2, 5);
  EXPECT_EQ(planner::PageEvents(sports), (std::vector<E>{E::High_Sports, E::JiRou, E::Sports, E::Walk,
                                                         E::Sports, E::Swim, E::Sports, E::PlaneTable}));
}

// Saving again on the same day replaces the page in its place and sends no events; a new day beyond
// seven pages drops the oldest, and re-saving that day loses nothing more (dropping a stored day for a page
// that takes no new day's place would lose the player's page for nothing).
TEST_F(PlannerTest, PagesKeepTheirPlacesAndSevenDays) {
  DataMgr& data = Enter();
  auto* counter = scene.CreateNode("listener").Add<EventCounter>();
  EventMgr::Instance().AddListener(std::string(EventName(AchieveEvent::PlaneTable)), counter,
                                   &EventCounter::OnEvent);
  const int& sent = counter->count;
  EXPECT_FALSE(planner::SavePage(data, {}, {}, {}, Now()));
  EXPECT_TRUE(data.PlanesInfo.empty());
  for (int day = 0; day < 7; ++day) {
    EXPECT_TRUE(planner::SavePage(data, Stickers({{11, planner::StickerPath(1, 2)}}), {1}, {}, Now()));
    Advance(TimeSpan::FromDays(1));
  }
  EXPECT_EQ(data.PlanesInfo.size(), 7u);
  EXPECT_EQ(sent, 7);
  const DateTime oldest = data.PlanesInfo.begin()->first;
  planner::SavePage(data, Stickers({{11, planner::StickerPath(3, 2)}}), {}, {}, Now());
  EXPECT_EQ(data.PlanesInfo.size(), 7u);
  EXPECT_FALSE(data.PlanesInfo.contains(oldest));
  const DateTime second = data.PlanesInfo.begin()->first;
  planner::SavePage(data, Stickers({{12, planner::StickerPath(4, 2)}}), {}, {}, Now());
  EXPECT_EQ(data.PlanesInfo.size(), 7u);
  EXPECT_TRUE(data.PlanesInfo.contains(second));
  EXPECT_EQ(sent, 8);
  EXPECT_EQ((data.PlanesInfo.end() - 1)->first, planner::PageDay(Now()));
  EXPECT_EQ((data.PlanesInfo.end() - 1)->second->plane_data.front(), "12+" + planner::StickerPath(4, 2));
  DataMgr& again = Restart();
  EXPECT_EQ(again.PlanesInfo.size(), 7u);
  EXPECT_EQ(again.achieveModel->record_planetable_time, Now().Date());
}

TEST_F(PlannerTest, MoodsCountTodaysScoops) {
  DataMgr& data = Enter();
  auto ice = [&](DateTime at, int a, int b, int c) {
    auto made = std::make_shared<IceHistoryData>();
    made->iceKey01 = a, made->iceKey02 = b, made->iceKey03 = c;
    data.IceHistoryInfo[at] = made;
  };
  data.IceHistoryInfo.clear();
  bool any = true;
  const auto none = planner::TodayMoods(data, Now(), &any);
  EXPECT_FALSE(any);
  auto empty_day = planner::MoodItems(none, any);
  ASSERT_EQ(empty_day.size(), 1u);
  EXPECT_EQ(empty_day.front().label, "UI/UIRes/FirstOrderInterface/Schedule/zi/hbtlj");
  ice(Now().AddHours(-1), 1, -1, -1);
  ice(Now().AddHours(-2), 2, -1, 1);
  ice(Now().AddDays(-1), 2, 2, 2);  // yesterday's
  auto moods = planner::TodayMoods(data, Now(), &any);
  EXPECT_TRUE(any);
  EXPECT_EQ(moods.at(1), 2);
  EXPECT_EQ(moods.at(2), 1);
  auto items = planner::MoodItems(moods, any);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].label, "UI/UIRes/FirstOrderInterface/Schedule/zi/fc");
  EXPECT_EQ(items[1].label, "UI/UIRes/FirstOrderInterface/Schedule/zi/hyd");
}

class PhotoTest : public test::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    AssetBundleUtility::SetFolders(folder.path(), folder.path());
  }
  std::string Write(const std::string& name, bool picture) {
    const std::string path = folder.path() + "/" + name;
    if (picture) {
      Texture::FromPixels(name, photo::kWidth, photo::kHeight,
                          std::vector<uint8_t>(size_t{photo::kWidth} * photo::kHeight * 4, 200))
          ->SavePng(path);
    } else {
      std::ofstream(path) << "not a picture";
    }
    return path;
  }
};

TEST_F(PhotoTest, OnlyTheBuiltInPictureOrAPhotoOfTheFolderIsAccepted) {
  const std::string photo = Write("1001001.png", true);
  EXPECT_TRUE(photo::IsAccepted(photo));
  EXPECT_TRUE(photo::IsAccepted(photo::kBuiltInPicture));
  EXPECT_FALSE(photo::IsAccepted(folder.path() + "/sub/1001001.png"));
  EXPECT_FALSE(photo::IsAccepted(folder.path() + "/../1001001.png"));
  EXPECT_FALSE(photo::IsAccepted(folder.path() + "/1001001.jpg"));
  EXPECT_FALSE(photo::IsAccepted("/etc/passwd"));
  EXPECT_EQ(photo::Shown(photo), photo);
  // A damaged or missing file shows the built-in picture.
  EXPECT_EQ(photo::Shown(Write("2001001.png", false)), photo::kBuiltInPicture);
  // So does an entry under a photo's name that is no file: a folder, or a pipe (read, it would never end).
  for (test::NoFile kind : {test::NoFile::kFolder, test::NoFile::kPipe}) {
    const std::string entry = folder.path() + (kind == test::NoFile::kPipe ? "/3001001.png" : "/4001001.png");
    ASSERT_TRUE(test::PutNoFile(entry, kind));
    EXPECT_EQ(photo::Shown(entry), photo::kBuiltInPicture) << test::Describe(kind);
  }
  // And a photo past the most one holds, though it decodes (a picture with a long tail): it is not read, so
  // that a huge file under a photo's name costs no start its memory.
  const std::string long_tail = Write("5001001.png", true);
  std::filesystem::resize_file(long_tail, photo_file::kMostBytes + 1);
  EXPECT_EQ(photo::Shown(long_tail), photo::kBuiltInPicture);
  // Nor a picture wider than any photo (a small file may claim one of gigabytes, which decoding would make).
  const std::string wide = folder.path() + "/6001001.png";
  const int side = photo_file::kMostSide + 1;
  Texture::FromPixels("wide", side, 1, std::vector<uint8_t>(size_t{side} * 4, 200))->SavePng(wide);
  EXPECT_EQ(photo::Shown(wide), photo::kBuiltInPicture);
  photo::DeletePhoto(1001001);
  EXPECT_EQ(photo::Shown(photo), photo::kBuiltInPicture);
}

// The save's picture is opened only when it is the built-in one or a readable photo of the folder.
TEST_F(PhotoTest, SavedPictureOutsideTheFolderIsNeverShown) {
  Enter();
  StoreSaved(kDefaultSave, "photowall", std::string("/etc/passwd"));
  EXPECT_EQ(Restart().picture_path, photo::kBuiltInPicture);
  const std::string photo = Write("1001001.png", true);
  StoreSaved(kDefaultSave, "photowall", photo);
  EXPECT_EQ(Restart().picture_path, photo);
  photo::DeletePhoto(1001001);
  EXPECT_EQ(Restart().picture_path, photo::kBuiltInPicture);
}

TEST_F(PhotoTest, WallListsByFilterWithShortNamesEverywhere) {
  const std::string first = Write("1001001.png", true);
  const std::string second = Write("2001001.png", true);
  const std::string short_name = Write("5.png", true);
  EXPECT_EQ(photo::WallPictures("100"),
            (std::vector<std::string>{std::string(photo::kBuiltInPicture), first, short_name}));
  EXPECT_EQ(photo::WallPictures("200"), (std::vector<std::string>{second, short_name}));
}

// The wall offers every PNG of the folder, kept by a guest page or not; other files are not pictures.
TEST_F(PhotoTest, WallOffersEveryPngOfTheFolder) {
  DataMgr& data = Enter();
  const std::string kept = Write("1001001.png", true);
  const std::string unconfirmed = Write("1001002.png", true);
  const std::string short_name = Write("a.png", true);
  Write("1001003.jpg", true);
  ASSERT_FALSE(data.handBookModel->guestDic.at(601)->isLead4);
  EXPECT_EQ(photo::WallPictures("100"),
            (std::vector<std::string>{std::string(photo::kBuiltInPicture), kept, unconfirmed, short_name}));
}

TEST(CatalogueLayout, FourCellsARow) {
  EXPECT_EQ(catalogue::CellPosition(1), glm::vec2(74, -112));
  EXPECT_EQ(catalogue::CellPosition(5), glm::vec2(74, -257));
  EXPECT_FLOAT_EQ(catalogue::SectionHeight(5), 325);
  EXPECT_FLOAT_EQ(catalogue::SectionHeight(0), 45);
}

// Section t lists the fish of type t: the small ones first, the big ones last.
TEST_F(PlannerTest, CatalogueSectionIsTheFishType) {
  DataMgr& data = Enter();
  data.FishesInfo.clear();
  data.FishesInfo[1001001] = std::make_shared<FishesData>();  // a small fish, caught once, none left
  data.FishesInfo[1001007] = std::make_shared<FishesData>();  // a big one
  auto tab = catalogue::FishTab(data);
  auto names = [&](int section) {
    std::vector<std::string> known;
    for (const auto& item : tab.sections[section])
      if (item.known) known.push_back(item.name);
    return known;
  };
  for (const auto& section : tab.sections) EXPECT_EQ(section.size(), 3u);
  EXPECT_EQ(names(0), (std::vector<std::string>{"糖霜小鱼"}));
  EXPECT_TRUE(names(1).empty());
  EXPECT_EQ(names(2), (std::vector<std::string>{"棉花鲸鱼宝宝"}));
  EXPECT_EQ(tab.sections[2].front().img_path, "UI/UIRes/_Fish/1001007");
}

TEST_F(PlannerTest, CatalogueNamesOnlyWhatWasCaught) {
  DataMgr& data = Enter();
  data.FishesInfo.clear();
  auto tab = catalogue::FishTab(data);
  size_t fish = 0;
  for (const auto& section : tab.sections) {
    for (const auto& item : section) {
      EXPECT_FALSE(item.known);
      EXPECT_TRUE(item.name.empty());
      ++fish;
    }
  }
  EXPECT_GT(fish, 0u);
  auto fruit = catalogue::FruitTab(data);
  EXPECT_FALSE(fruit.shown[0]);
  EXPECT_FALSE(fruit.shown[1]);  // the first planet has no copy-map fruit section
  EXPECT_FALSE(fruit.sections[2].empty());
}

}  // namespace
}  // namespace ss
