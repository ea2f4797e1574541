// Collection screens on the baked bundles, for what only a screen shows: the planner's outfit button on a
// past page, the furniture book's word on a wrongly typed entry, a badge that cannot be had, the camera's
// photo and a kept photo gone bad, the photo wall's choice frame, and the lines the honour screen and the
// elf book log.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "collections/achievement/achievement_ui.h"
#include "collections/books/guest_book.h"
#include "collections/books/sprite_recipe_books.h"
#include "collections/books/suit_book.h"
#include "collections/collections.h"
#include "collections/common/screen_kit.h"
#include "collections/daily_bonus/daily_bonus_rules.h"
#include "collections/daily_bonus/dally_bonus_ui.h"
#include "collections/photo/photo_rules.h"
#include "collections/photo/show_picture_ui.h"
#include "collections/planner/planner_rules.h"
#include "flow/game_mgr.h"
#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_flag.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "legacy/support/log_capture.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_data.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/host/preferences.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "platform/text/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_space.h"
#include "scenes/kit/ui_click.h"
#include "scenes/support/map_fixture.h"
#include "state/models/achieve_model.h"
#include "state/models/clothes_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/day_seven_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hand_book_model.h"
#include "state/records/day_seven_data.h"
#include "state/records/fishes_data.h"
#include "state/records/guest_level_data.h"
#include "state/records/guests_data.h"
#include "state/records/map_data.h"
#include "state/records/plane_data.h"
#include "state/saves.h"
#include "state/util/texts.h"
#include "support/boxes.h"
#include "support/feature_screens.h"
#include "support/log_watch.h"
#include "support/sounds.h"
#include "support/temp_folder.h"

namespace ss::test {
namespace {

class CollectionScreenTest : public FeatureScreens<RegisterCollectionScreens> {
 protected:
  void SetUp() override {
    FeatureScreens::SetUp();
    GuideForBeginnerData& flags = data->guideModel->guide_data;
    flags.first_period_guide = flags.handbook_guide = flags.planetable_guide = flags.photo_guide = true;
    EnterRestaurant();
  }
  // Guest 1001001 (book entry 601) at the last level with its talk done: its photo may be taken.
  void GuestAtLastLevel() {
    auto& guest = data->GuestsInfo.at(1001001);
    guest->level_data = std::make_shared<GuestLevelData>(*guest->level_data);
    guest->level_data->level = 4;
    guest->level_data->is_talk_done = 1;
    guest->level_data->cur_favor = 300;
  }
  // A screen that a tap has just opened; throws (failing the test) when it did not open.
  static Node& Opened(std::string_view name) {
    UICtl* screen = UIMgr::Instance().Find(name);
    if (!screen) throw std::runtime_error(fmt::format("{} did not open", name));
    return screen->node();
  }
  // The first guest's page, opened from the guest book.
  Node& FirstGuestPage() {
    Node& book = Open("Handbook/Guest/GuestBookSecondUI");
    TapNode(book.At("bg/svlist/Content/0/bg"));
    Seconds(0.8);
    return Opened("GuestHandbookUI");
  }
  // The sticker chooser, opened from the planner's first sticker slot.
  Node& OpenStickerChooser() {
    Node& planner = Open("FirstOrderInterface/Schedule/PlaneTableUI");
    TapNode(planner.At("bg/StatecontentGroup/1/11"));
    Seconds(0.6);
    return Opened("ChooseStateUI");
  }
  void TearDown() override {
    if (photos_) AssetBundleUtility::SetFolders(kept_folder_, AssetBundleUtility::streaming_assets_folder());
    FeatureScreens::TearDown();
  }
  // Photos go to a folder of the test's own, which the photo wall lists.
  void PhotosApart() {
    photos_ = std::make_unique<TempFolder>();
    kept_folder_ = AssetBundleUtility::persistent_data_folder();
    AssetBundleUtility::SetFolders(photos_->path(), AssetBundleUtility::streaming_assets_folder());
  }
  // A photo of the photo size in the guest's file.
  static void WritePhoto(int guest) {
    Texture::FromPixels("kept", photo::kWidth, photo::kHeight,
                        std::vector<uint8_t>(size_t{photo::kWidth} * photo::kHeight * 4, 180))
        ->SavePng(photo::PhotoFile(guest));
  }

  // The pictures a figure shows in its top's slots.
  std::vector<std::string> TopPictures(Node& player) {
    Puppet& figure = player.GetInChildren<PuppetGraphic>(true)->puppet();
    std::vector<std::string> drawn;
    for (const std::string& slot : data->clothesModel->slot_name_list.at(7)) {
      if (!figure.HasSlot(slot)) continue;
      const PuppetAttachment* shown = figure.ShownAttachment(slot);
      drawn.push_back(shown ? shown->picture : std::string());
    }
    EXPECT_FALSE(drawn.empty());
    return drawn;
  }
  // The same with the default top drawn on the figure.
  std::vector<std::string> DefaultTopPictures(Node& player) {
    GameMgr::Instance().UpdatePuppetSkin(player, 0, "shangyi/0", true);
    return TopPictures(player);
  }

  // One event-counted line of the management tab put at its target: its current tier, or null.
  AchieveModel::Tier OneHonourLineAtItsTarget() {
    AchieveModel& model = *data->achieveModel;
    for (const auto& [typeId, tiers] : model.jingyingInfo) {
      const AchieveModel::Tier tier = model.CurrentTier(typeId);
      if (!tier || tier->actionType == 0) continue;
      model.num_dic[typeId] = model.Target(*tier);
      return tier;
    }
    return {};
  }

  // The planner over one past page (4 January) with a sticker on it.
  Node& OpenPlannerWithAPastPage() {
    auto page = std::make_shared<PlaneData>();
    page->time = DateTime::FromParts(2026, 1, 4, 4, 0);
    page->plane_data = {"11+UI/UIRes/FirstOrderInterface/Schedule/biaoqian/1/11"};
    data->PlanesInfo[page->time] = page;
    return Open("FirstOrderInterface/Schedule/PlaneTableUI");
  }

 private:
  std::unique_ptr<TempFolder> photos_;
  std::string kept_folder_;
};

// Today the outfit button's plate is clear and the button works; a past page shows the plate in the
// template's colour, opaque, and the button does nothing.
TEST_F(CollectionScreenTest, PlannerOutfitButtonGreysOnAPastPage) {
  Node& planner = OpenPlannerWithAPastPage();
  Node& change = planner.At("bg/clothbg/btnchangecloth");
  const Color grey = *Color::Parse("#a59a90");
  auto colour = [&] { return change.Get<Image>()->color; };
  EXPECT_EQ(colour().a, 0);
  EXPECT_TRUE(change.Get<Button>()->interactable);
  TapNode(planner.At("bg/btnhistory"));
  Seconds(0.5);
  EXPECT_NEAR(colour().r, grey.r, 1e-3);
  EXPECT_NEAR(colour().g, grey.g, 1e-3);
  EXPECT_NEAR(colour().b, grey.b, 1e-3);
  EXPECT_EQ(colour().a, 1);
  EXPECT_FALSE(change.Get<Button>()->interactable);
  TapNode(planner.At("bg/btnclose"));  // back to today
  Seconds(0.5);
  EXPECT_EQ(colour().a, 0);
  EXPECT_TRUE(change.Get<Button>()->interactable);
}

// A past page dresses the figure after today's outfit (a top and a bottom) comes off. A page saved with
// neither a top, a bottom nor a one-piece shows the default top and bottom, as every figure does; a page with
// a top alone shows the default bottom beside it, as the wardrobe drew it when that bottom came off; a
// one-piece fills the top's and the bottom's slots itself, and no default goes over it.
TEST_F(CollectionScreenTest, APastPageShowsTheDefaultTopAndBottomWhereItsOutfitHasNone) {
  constexpr int kTop = 1001004, kBottom = 1001005, kOnePiece = 123;
  auto pictures = [&](Node& player, int slot_type) {
    Puppet& figure = player.GetInChildren<PuppetGraphic>(true)->puppet();
    std::vector<std::string> drawn;
    for (const std::string& slot : data->clothesModel->slot_name_list.at(slot_type)) {
      if (!figure.HasSlot(slot)) continue;
      const PuppetAttachment* shown = figure.ShownAttachment(slot);
      drawn.push_back(shown ? shown->picture : std::string());
    }
    return drawn;
  };
  auto bare = [](const std::vector<std::string>& drawn) {
    return std::all_of(drawn.begin(), drawn.end(), [](const std::string& p) { return p.empty(); });
  };
  enum Look { kDefault, kOwn };
  struct Case {
    std::vector<int32_t> outfit;
    Look top, bottom;
  };
  const Case cases[] = {
      {{}, kDefault, kDefault},
      {{kTop}, kOwn, kDefault},
      {{kOnePiece}, kOwn, kOwn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.outfit));
    for (int id : {kTop, kBottom, kOnePiece}) {
      if (!data->ClothesInfo.contains(id)) data->clothesModel->AddClothesInfoMessage(id, 1);
    }
    StoreSaved(save_files::kCloth, ClothesModel::kClothUseKey, fmt::format("{}+7|{}+10", kTop, kBottom));
    auto page = std::make_shared<PlaneData>();
    page->time = DateTime::FromParts(2026, 1, 4, 4, 0);
    page->cloth_data = c.outfit;
    data->PlanesInfo.clear();
    data->PlanesInfo[page->time] = page;
    Node& planner = Open("FirstOrderInterface/Schedule/PlaneTableUI");
    Node& player = planner.At("bg/clothbg/player");
    ASSERT_FALSE(bare(pictures(player, 10)));  // today's bottom is on
    TapNode(planner.At("bg/btnhistory"));
    Seconds(0.5);
    const auto top = pictures(player, 7), bottom = pictures(player, 10);
    GameMgr& game = GameMgr::Instance();
    game.UpdatePuppetSkin(player, 0, "shangyi/0", true);
    game.UpdatePuppetSkin(player, 0, "xiayi/0", true);
    const auto default_top = pictures(player, 7), default_bottom = pictures(player, 10);
    auto judge = [&](const std::vector<std::string>& shown, const std::vector<std::string>& fallback,
                     Look want, std::string_view what) {
      if (want == kDefault) {
        EXPECT_EQ(shown, fallback) << what;
      } else {
        EXPECT_TRUE(!bare(shown) && shown != fallback) << what;
      }
    };
    judge(top, default_top, c.top, "top");
    judge(bottom, default_bottom, c.bottom, "bottom");
    UIMgr::Instance().RemoveUIView("FirstOrderInterface/Schedule/PlaneTableUI");
    Step();
  }
}

// A suit's page shows the suit large: its picture stands whole on the page's tile and spans most of its
// width, in the clothes book as in the furniture book.
TEST_F(CollectionScreenTest, ASuitPagesPictureFillsItsTile) {
  constexpr std::string_view kTile = "bg/img/suitmessagegroup/suitbg";
  constexpr float kSpan = 0.8f;  // of the tile's width
  struct Book {
    std::string_view list, page;
  } const books[] = {{"Handbook/Cloth/ClothBookSecondUI", "ClothHandbookUI"},
                     {"Handbook/Furniture/FurnitureBookSecondUI", "FurnitureHandbookUI"}};
  for (const Book& book : books) {
    SCOPED_TRACE(book.page);
    TapNode(Open(book.list).At("bg/svlist/Content/0/bg"));
    Seconds(0.8);
    Node& tile = Opened(book.page).At(kTile);
    const glm::vec4 t = BoxIn(tile, tile), p = BoxIn(tile, tile.At("levelbg/Image"));
    EXPECT_TRUE(Inside(p, t));
    EXPECT_GE(p.z - p.x, kSpan * (t.z - t.x)) << "the picture spans " << p.z - p.x << " of " << t.z - t.x;
  }
}

// A suit page says where the suit comes from on one line. A suit the store sells has the store's and the
// raffle's buttons beside it, the line and the buttons a row together; any other suit has the line alone,
// standing in the middle of the page rather than beside buttons that are not there.
TEST_F(CollectionScreenTest, ASuitPagesSourceLineStandsInTheMiddleWhenAlone) {
  constexpr std::string_view kGroup = "img/suitmessagegroup/";  // below the page's frame
  auto middle = [](const glm::vec4& box) { return (box.x + box.z) / 2; };
  int store_suits = 0;  // the first suit is the starting one, the fourth one the store sells
  for (std::string_view cell : {"bg/svlist/Content/0/bg", "bg/svlist/Content/3/bg"}) {
    SCOPED_TRACE(cell);
    TapNode(Open("Handbook/Cloth/ClothBookSecondUI").At(cell));
    Seconds(0.8);
    Node& page = Opened("ClothHandbookUI").At("bg");
    Node& line = page.At(std::string(kGroup) + "gettypebg01");
    Node& raffle = page.At(std::string(kGroup) + "gettypebg02");
    const glm::vec4 at = BoxIn(page, line), whole = BoxIn(page, page);
    if (raffle.ActiveInHierarchy()) {
      ++store_suits;
      const glm::vec4 beside = BoxIn(page, raffle);
      EXPECT_LE(at.z, beside.x) << "the line runs under the raffle's button";
      EXPECT_NEAR(middle({at.x, 0, beside.z, 0}), middle(whole), 40) << "the row stands off to one side";
    } else {
      EXPECT_NEAR(middle(at), middle(whole), 1) << "the line alone stands off to one side";
    }
    UIMgr::Instance().RemoveUIView("Handbook/Cloth/ClothHandbookUI");
    UIMgr::Instance().RemoveUIView("Handbook/Cloth/ClothBookSecondUI");
    Step();
  }
  EXPECT_EQ(store_suits, 1);
}

// A suit's picture is fitted to its box by its longer side: 140 on the clothes book's cells and on its suit
// page (whose template draws it twice as large), 300 on the furniture book's suit page.
TEST_F(CollectionScreenTest, SuitPicturesAreFittedToTheirBoxes) {
  auto longest = [](Node& node) { return std::max(node.RectSize().x, node.RectSize().y); };
  constexpr std::string_view kPagePicture = "bg/img/suitmessagegroup/suitbg/levelbg/Image";
  Node& clothes = Open("Handbook/Cloth/ClothBookSecondUI");
  Node& cell = clothes.At("bg/svlist/Content/0");
  EXPECT_FLOAT_EQ(longest(cell.At("bg/Image")), 140);
  TapNode(cell.At("bg"));
  Seconds(0.8);
  ASSERT_NE(UIMgr::Instance().Find("ClothHandbookUI"), nullptr);
  EXPECT_FLOAT_EQ(longest(UIMgr::Instance().Find("ClothHandbookUI")->node().At(kPagePicture)), 140);
  Node& furniture = Open("Handbook/Furniture/FurnitureBookSecondUI");
  TapNode(furniture.At("bg/svlist/Content/0/bg"));
  Seconds(0.8);
  ASSERT_NE(UIMgr::Instance().Find("FurnitureHandbookUI"), nullptr);
  EXPECT_FLOAT_EQ(longest(UIMgr::Instance().Find("FurnitureHandbookUI")->node().At(kPagePicture)), 300);
}

// A suit cell filled again once its tiers are claimed hides the badge it wore before.
TEST_F(CollectionScreenTest, ASuitCellWithNothingLeftToClaimHidesItsBadge) {
  Node& book = Open("Handbook/Cloth/ClothBookSecondUI");
  Node* worn = nullptr;
  for (const auto& cell : book.At("bg/svlist/Content").children()) {
    Node& holder = cell->At("bg/namebg/redpoint");
    if (holder.active_self() && holder.child_count() > 0) worn = cell.get();
  }
  ASSERT_NE(worn, nullptr) << "no suit cell wears a badge";
  auto* cell = worn->Get<ClothSuitBookItem>();
  cell->data->isLead1 = cell->data->isLead2 = cell->data->isLead3 = true;
  cell->SetData(cell->data, cell->index);
  EXPECT_FALSE(worn->At("bg/namebg/redpoint").child(0)->active_self());
}

// A suit page's strip of pieces shows whole pieces: each cell lies wholly inside the strip or wholly past
// its end, none is cut at the edge.
TEST_F(CollectionScreenTest, ASuitPagesPiecesStandWholeInTheirStrip) {
  for (std::string_view book :
       {"Handbook/Cloth/ClothBookSecondUI", "Handbook/Furniture/FurnitureBookSecondUI"}) {
    Node& list = Open(book);
    TapNode(list.At("bg/svlist/Content/0/bg"));
    Seconds(0.8);
    const bool clothes = book == "Handbook/Cloth/ClothBookSecondUI";
    const std::string page = clothes ? "ClothHandbookUI" : "FurnitureHandbookUI";
    ASSERT_NE(UIMgr::Instance().Find(page), nullptr);
    Node& suit = UIMgr::Instance().Find(page)->node();
    Node& strip = suit.At(clothes ? "bg/img/clothitemgroup/svlist" : "bg/img/FurnitureItemgroup/svlist");
    Node& content = strip.At("Content");
    const glm::vec4 view = BoxIn(strip, strip);
    int whole = 0;
    for (size_t i = 0; i < content.child_count(); ++i) {
      Node& cell = *content.child(i);
      if (!cell.ActiveInHierarchy()) continue;
      const glm::vec4 box = BoxIn(strip, cell);
      if (Inside(box, view)) {
        ++whole;
        continue;
      }
      EXPECT_FALSE(Overlap(box, view)) << page << " cell " << i;
    }
    EXPECT_GE(whole, 5) << page;
  }
}

// The wardrobe's cells fit their pictures by the longer side: 120 on a suit's cell, 110 on a piece's.
TEST_F(CollectionScreenTest, WardrobeCellsFitTheirPictures) {
  auto longest = [](Node& node) { return std::max(node.RectSize().x, node.RectSize().y); };
  Open("ChangeOfOutfit/ClothesUI");
  Node& list = Open("ChangeOfOutfit/ClothOverViewUI");
  Node& content = list.At("btmcon/svthemelist/Viewport/Content");
  ASSERT_GT(content.child_count(), 0u);
  for (size_t i = 0; i < content.child_count(); ++i)
    EXPECT_FLOAT_EQ(longest(content.child(i)->At("bg/ClothItem")), 120) << content.child(i)->name();
  TapNode(list.At("tggroup/tg2"));
  Seconds(0.2);
  ASSERT_GT(content.child_count(), 0u);
  for (size_t i = 0; i < content.child_count(); ++i)
    EXPECT_FLOAT_EQ(longest(content.child(i)->At("bg/ClothItem")), 110) << content.child(i)->name();
}

// The back of the wardrobe (its rail and hat boxes) shows under a list short enough to leave it clear, and
// never between the cards of a longer one.
TEST_F(CollectionScreenTest, TheWardrobesBackShowsOnlyWhereNoCardCoversIt) {
  Open("ChangeOfOutfit/ClothesUI");
  Node& list = Open("ChangeOfOutfit/ClothOverViewUI");
  Node& frame = list.At("btmcon/svthemelist");
  Node& rail = frame.At("rail");
  Node& content = frame.At("Viewport/Content");
  auto clear = [&] {
    LayoutSystem::Get().Run();
    for (size_t i = 0; i < content.child_count(); ++i)
      if (Overlap(BoxIn(frame, *content.child(i)), BoxIn(frame, rail))) return false;
    return true;
  };
  ASSERT_GT(content.child_count(), 0u);
  EXPECT_TRUE(rail.ActiveInHierarchy()) << "a row of suits leaves the back of the wardrobe in view";
  EXPECT_TRUE(clear());
  TapNode(list.At("tggroup/tg2"));
  Seconds(0.2);
  ASSERT_GT(content.child_count(), 4u);  // more than a row of pieces
  EXPECT_TRUE(!rail.ActiveInHierarchy() || clear()) << "the rail shows between the cards";
}

// Taking off the worn top leaves the figure in the default top, not in the top that came off.
TEST_F(CollectionScreenTest, TakingOffTheTopLeavesTheDefaultTop) {
  Node& frame = Open("ChangeOfOutfit/ClothesUI");
  Node& list = Open("ChangeOfOutfit/ClothOverViewUI");
  TapNode(list.At("tggroup/tg2"));
  Seconds(0.2);
  Node& top = list.At("btmcon/svthemelist/Viewport/Content/1001004");
  ASSERT_TRUE(top.At("bg/frame").active_self());
  Node& player = frame.At("charatcerpos/player");
  const auto worn = TopPictures(player);
  TapNode(top.At("bg"));
  EXPECT_FALSE(top.At("bg/frame").active_self());
  const auto after = TopPictures(player);
  EXPECT_NE(after, worn);
  EXPECT_EQ(after, DefaultTopPictures(player));
}

// An outfit saved without its top shows the default top on a figure made afresh, the wardrobe's own when
// it opens again: the player's figures start in the default top and bottom, and are dressed over them.
TEST_F(CollectionScreenTest, AFigureMadeAfreshWearsTheSavedOutfitWithoutItsTop) {
  Open("ChangeOfOutfit/ClothesUI");
  Node& list = Open("ChangeOfOutfit/ClothOverViewUI");
  TapNode(list.At("tggroup/tg2"));
  Seconds(0.2);
  TapNode(list.At("btmcon/svthemelist/Viewport/Content/1001004/bg"));
  TapNode(UIMgr::Instance().Find("ClothesUI")->node().At("btnsave"));
  UIMgr::Instance().RemoveUIView("ChangeOfOutfit/ClothOverViewUI");
  UIMgr::Instance().RemoveUIView("ChangeOfOutfit/ClothesUI");
  Step();
  data->clothesModel->GetClothData();  // the saved outfit read back, as closing on the big map does
  Node& player = Open("ChangeOfOutfit/ClothesUI").At("charatcerpos/player");
  const auto shown = TopPictures(player);
  EXPECT_EQ(shown, DefaultTopPictures(player));
}

// An entry that is neither hall nor home-room furniture is named in the log; its cell is still shown.
TEST_F(CollectionScreenTest, FurnitureEntryOfAnotherTypeIsLogged) {
  auto& entry = data->handBookModel->furnitureDic.at(401);
  entry->type = 5;
  ExpectError wrong("家具的type错误，Table:HandbookDataEntity data.type false");
  Node& book = Open("Handbook/Furniture/FurnitureBookSecondUI");
  EXPECT_TRUE(book.At("bg/svlist/Content/0").ActiveInHierarchy());
}

// With no badge to be had, the hub logs it for each badge it wanted and still shows its buttons.
TEST_F(CollectionScreenTest, ABadgeThatCannotBeHadIsLogged) {
  NodePoolMgr::Instance().Init();  // forgets every pool, the badges' too
  ExpectError missing("红点设置错误", 2);
  Node& hub = Open("Handbook/HandbookUI");
  EXPECT_TRUE(hub.At("bg/btncloth").ActiveInHierarchy());
  EXPECT_EQ(hub.At("bg/btncloth/img_cloth/red_point").child_count(), 0u);
}

// A friend's photo is a 640 x 429 picture of the guest's scene, written the moment the camera opens and
// kept once confirmed.
TEST_F(CollectionScreenTest, TheCameraWritesAPhotoOfThePhotoSize) {
  GuestAtLastLevel();
  const std::string file = photo::PhotoFile(1001001);
  std::filesystem::remove(file);
  Node& book = Open("Handbook/Guest/GuestBookSecondUI");
  TapNode(book.At("bg/svlist/Content/0/bg"));
  Seconds(0.8);
  Node& page = UIMgr::Instance().Find("GuestHandbookUI")->node();
  TapNode(page.At("bg/img/Guestitemgroup/picture"));
  Seconds(0.6);
  ASSERT_NE(UIMgr::Instance().Find("CameraUI"), nullptr);
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto picture = Texture::FromPixels("photo", 1, 1, std::vector<uint8_t>(4, 0));
  ASSERT_TRUE(picture->LoadEncoded(bytes));
  EXPECT_EQ(picture->width(), photo::kWidth);
  EXPECT_EQ(picture->height(), photo::kHeight);
  TapNode(UIMgr::Instance().Find("CameraUI")->node().At("mask/picture/btngroup/btnensure"));
  Seconds(0.6);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(data->handBookModel->guestDic.at(601)->isLead4);
  std::filesystem::remove(file);
}

// The photo just taken lies on the camera frame's cream face, its corners inside the round of the face's
// corners (the face is inset 27 points at the sides, 25 at the top and 33 at the bottom, rounded by 48).
TEST_F(CollectionScreenTest, TheNewPhotoLiesInsideTheCameraFramesRoundedFace) {
  GuestAtLastLevel();
  TapNode(FirstGuestPage().At("bg/img/Guestitemgroup/picture"));
  Seconds(0.6);
  ASSERT_NE(UIMgr::Instance().Find("CameraUI"), nullptr);
  Node& camera = UIMgr::Instance().Find("CameraUI")->node();
  constexpr float kSide = 27, kTop = 25, kBottom = 33, kRound = 48;
  const glm::vec4 frame = BoxIn(camera, camera.At("mask/frame"));
  const glm::vec4 inner{frame.x + kSide + kRound, frame.y + kBottom + kRound, frame.z - kSide - kRound,
                        frame.w - kTop - kRound};
  const glm::vec4 photo = BoxIn(camera, camera.At("mask/picture"));
  for (const glm::vec2 corner : {glm::vec2{photo.x, photo.y}, glm::vec2{photo.z, photo.y},
                                 glm::vec2{photo.x, photo.w}, glm::vec2{photo.z, photo.w}}) {
    const glm::vec2 nearest{std::clamp(corner.x, inner.x, inner.z), std::clamp(corner.y, inner.y, inner.w)};
    EXPECT_LE(glm::length(corner - nearest), kRound) << corner.x << "," << corner.y;
  }
  std::filesystem::remove(photo::PhotoFile(1001001));
}

// The photo scene's figure stands at the guest's place and scale, its depth scale 0 (it is a flat figure),
// and is in the photo: a photo without it differs.
TEST_F(CollectionScreenTest, ThePhotoHoldsTheFigureAtTheGuestsPlaceAndScale) {
  PhotosApart();
  GuestAtLastLevel();
  Node& book = Open("Handbook/Guest/GuestBookSecondUI");
  TapNode(book.At("bg/svlist/Content/0/bg"));
  Seconds(0.8);
  auto* page = static_cast<GuestHandbookUI_UICtl*>(UIMgr::Instance().Find("GuestHandbookUI"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->take_photo_obj);
  Node& player = page->take_photo_obj->At("TakePhotoGroup/character_pos/Player");
  EXPECT_EQ(player.AnchoredPosition(), glm::vec2(-160, -40));  // "-160|-40|1|1"
  EXPECT_EQ(player.LocalScale(), glm::vec3(1, 1, 0));
  TapNode(page->node().At("bg/img/Guestitemgroup/picture"));
  Seconds(0.6);
  auto* camera = static_cast<CameraUI_UICtl*>(UIMgr::Instance().Find("CameraUI"));
  ASSERT_NE(camera, nullptr);
  auto read = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = Texture::FromPixels("read", 1, 1, std::vector<uint8_t>(4, 0));
    EXPECT_TRUE(picture->LoadEncoded(bytes)) << file;
    return picture->pixels();
  };
  const std::vector<uint8_t> with = read(photo::PhotoFile(1001001));
  player.SetActive(false);
  const std::string bare = photo::PhotoFile(1);
  camera->CaptureCamera(bare);
  const std::vector<uint8_t> without = read(bare);
  ASSERT_EQ(with.size(), without.size());
  size_t differ = 0;
  for (size_t i = 0; i < with.size(); i += 4)
    differ += with[i] != without[i] || with[i + 1] != without[i + 1] || with[i + 2] != without[i + 2];
  EXPECT_GT(differ, with.size() / 4 / 50);  // the figure covers more than a fiftieth of the photo
}

// The handbook draws a guest at 0.4 in its cell and at 0.5 on its page, and the portrait art is drawn large
// enough to read there, yet whole inside the cell and inside the page's frame.
TEST_F(CollectionScreenTest, GuestPortraitsStandAtTheirScalesWholeInTheirFrames) {
  // The portrait's drawn height in its holder's units.
  auto drawn = [](Node& portrait) {
    auto* figure = portrait.Get<PuppetGraphic>();
    EXPECT_NE(figure, nullptr);
    if (!figure) return 0.0f;
    glm::vec4 box = figure->puppet().Bounds();
    return (box.w - box.y) * figure->size * portrait.LocalScale().y;
  };
  Node& book = Open("Handbook/Guest/GuestBookSecondUI");
  Node& cell = book.At("bg/svlist/Content/0/bg");
  Node& small = cell.At("guest");
  EXPECT_EQ(small.LocalScale(), glm::vec3(0.4f, 0.4f, 0.4f));
  EXPECT_GT(drawn(small), cell.RectSize().y * 0.45f);
  EXPECT_LT(drawn(small), cell.RectSize().y * 0.8f);
  TapNode(cell);
  Seconds(0.8);
  ASSERT_NE(UIMgr::Instance().Find("GuestHandbookUI"), nullptr);
  Node& frame = UIMgr::Instance().Find("GuestHandbookUI")->node().At("bg/img/Spritemessagegroup/Spritebg");
  Node& holder = frame.At("levelbg");
  ASSERT_EQ(holder.child_count(), 1u);
  Node& large = *holder.child(0);
  EXPECT_EQ(large.LocalScale(), glm::vec3(0.5f, 0.5f, 0.5f));
  EXPECT_GT(drawn(large), frame.RectSize().y * 0.45f);
  EXPECT_LT(drawn(large), frame.RectSize().y * 0.8f);
}

// Each friendship stamp's reward amount stands on its tag inside the stamp's own cell, however long the
// amount: none runs over into the next stamp.
TEST_F(CollectionScreenTest, AGuestsRewardAmountsStayInsideTheirStamps) {
  Node& page = FirstGuestPage();
  for (const char* stamp : {"present01", "present02", "present03"}) {
    Node& cell = page.At(fmt::format("bg/img/Guestitemgroup/{}", stamp));
    Node& amount = cell.At("Image/txt");
    Label& words = *amount.Get<Label>();
    ASSERT_FALSE(words.text().empty()) << stamp;
    EXPECT_TRUE(Inside(BoxIn(page, amount), BoxIn(page, cell))) << stamp;
    EXPECT_LE(words.PreferredSize().x, amount.RectSize().x) << stamp << " " << words.text();
  }
}

// A guest's story stands clear of the page's arrows, so no word runs under the next-guest arrow.
TEST_F(CollectionScreenTest, AGuestsStoryStandsClearOfThePageArrows) {
  Node& page = FirstGuestPage();
  Node& story = page.At("bg/img/Spritemessagegroup/desc");
  for (const char* arrow : {"bg/img/btnlast", "bg/img/btnnext"})
    EXPECT_FALSE(Overlap(BoxIn(page, story), BoxIn(page, page.At(arrow)))) << arrow;
  Label& words = *story.Get<Label>();
  EXPECT_LE(words.PreferredSize().y, story.RectSize().y) << words.text();
}

// The honour and task lists' cards keep a band of cream between them and the frame's rim on both sides,
// as do the honour screen's tabs: nothing is pressed against the face's outline.
TEST_F(CollectionScreenTest, GoalListsKeepCreamBetweenTheirCardsAndTheRim) {
  constexpr float kSide = 27, kClear = 8;  // the frame's rim, and the cream kept inside it
  const struct {
    const char* screen;
    const char* frame;
    std::vector<const char*> parts;
  } kScreens[] = {
      {"Achievement/AchievementUI",
       "bg",
       {"svlist/Content/0", "bgup/tggroup_cloth/tg1", "bgup/tggroup_cloth/tg4"}},
      {"DailyTask/DailyTaskUI", "bg", {"bg/svlist/Content/0"}},
  };
  for (const auto& c : kScreens) {
    Node& screen = Open(c.screen);
    LayoutSystem::Get().Run();
    const glm::vec4 frame = BoxIn(screen, screen.At(c.frame));
    for (const char* part : c.parts) {
      const glm::vec4 box = BoxIn(screen, screen.At(part));
      EXPECT_GE(box.x, frame.x + kSide + kClear) << c.screen << " " << part;
      EXPECT_LE(box.z, frame.z - kSide - kClear) << c.screen << " " << part;
    }
    UIMgr::Instance().RemoveUIView(c.screen);
    Seconds(0.6);
  }
}

// The task screen's chest and week badges come from the shared pool and go back to it when the screen goes,
// each standing straight on its chest or button at its anchored place; a task's number sits behind its
// see-through lead-in.
TEST_F(CollectionScreenTest, TaskScreenReturnsItsBadgesAndDrawsTheTaskNumber) {
  DailyTaskModel& tasks = *data->dailyModel;
  tasks.day_score = 45;
  tasks.week_score = 120;
  const std::string pool(RedPointMgr::kBadgePrefab);
  Node& screen = Open("DailyTask/DailyTaskUI");
  const size_t before = NodePoolMgr::Instance().pooled(pool);
  const std::string number = screen.At("bg/svlist/Content/0/txttasknum").GetInChildren<Label>()->text();
  EXPECT_EQ(number, "<alpha=#00><size=18></size>招待<alpha=#FF>10");
  // The badges on an owner, at (50, 25) on a chest and (35, 35) on the week button, from its middle.
  auto badges = [](Node& owner) {
    std::vector<Node*> found;
    for (size_t i = 0; i < owner.child_count(); ++i)
      if (owner.child(i)->Get<RedPointFlag>()) found.push_back(owner.child(i));
    return found;
  };
  auto centre = [](Node& node) {
    const glm::vec4 r = node.LocalRect();
    return glm::vec2(node.TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0}));
  };
  for (const auto& [owner, place] : {std::pair{"bg/dayreward/bg6", glm::vec2(50, 25)},
                                     std::pair{"WeekTaskUI/unfinished/WeekAwardBtn", glm::vec2(35, 35)}}) {
    const std::vector<Node*> on = badges(screen.At(owner));
    ASSERT_EQ(on.size(), 1u) << owner;
    EXPECT_TRUE(on[0]->ActiveInHierarchy()) << owner;
    EXPECT_EQ(on[0]->AnchoredPosition(), place) << owner;
    EXPECT_EQ(on[0]->LocalScale(), glm::vec3(1)) << owner;
    const glm::vec2 offset = centre(*on[0]) - centre(screen.At(owner));
    EXPECT_NEAR(offset.x, place.x, 0.5f) << owner;
    EXPECT_NEAR(offset.y, place.y, 0.5f) << owner;
  }
  // A claimed chest gives its badge back at once; the chest of 60 points, not reached, wears none.
  EXPECT_TRUE(badges(screen.At("bg/dayreward/bg3")).empty());
  TapNode(screen.At("bg/dayreward/bg6"));
  EXPECT_TRUE(badges(screen.At("bg/dayreward/bg6")).empty());
  EXPECT_EQ(NodePoolMgr::Instance().pooled(pool), before + 1);
  UIMgr::Instance().RemoveUIView("DailyTask/DailyTaskUI");
  Step();
  // Three reached chests and the week button wore a badge each.
  EXPECT_EQ(NodePoolMgr::Instance().pooled(pool), before + 4);
}

// A task's target number stands in the middle of the gap its description leaves for it, one digit or
// two: no wide blank trails a single digit.
TEST_F(CollectionScreenTest, ATasksNumberStandsInTheMiddleOfItsGap) {
  Node& screen = Open("DailyTask/DailyTaskUI");
  Node& list = screen.At("bg/svlist/Content");
  std::set<size_t> digits_seen;
  for (size_t i = 0; i < list.child_count(); ++i) {
    Node& row = *list.child(i);
    Label& words = *row.At("txt").Get<Label>();
    Label& number = *row.At("txttasknum").Get<Label>();
    // The gap: the two ideographic spaces of the description, in the row's space.
    float gap_from = 0, gap_to = 0;
    for (const PlacedGlyph& g : words.Layout().glyphs) {
      if (g.code != U'\u3000') continue;
      const float x = row.InverseTransformPoint(words.node().TransformPoint({g.pen.x, g.pen.y, 0})).x;
      if (gap_to == 0) gap_from = x;
      gap_to = x + g.advance;
    }
    ASSERT_GT(gap_to, gap_from) << i;
    float from = 0, to = 0;
    size_t digits = 0;
    for (const PlacedGlyph& g : number.Layout().glyphs) {
      if (g.alpha < 0.5f) continue;
      const float x = row.InverseTransformPoint(number.node().TransformPoint({g.pen.x, g.pen.y, 0})).x;
      if (digits++ == 0) from = x;
      to = x + g.advance;
    }
    ASSERT_GT(digits, 0u) << i;
    digits_seen.insert(digits);
    EXPECT_NEAR((from + to) / 2, (gap_from + gap_to) / 2, 1.5f) << i << " " << words.text();
  }
  EXPECT_GE(digits_seen.size(), 2u);  // one digit and two among the tasks
}

// A done task is struck through over its own words: a long description gets a longer strike.
TEST_F(CollectionScreenTest, ADoneTasksStrikeSpansItsDescription) {
  DailyTaskModel& tasks = *data->dailyModel;
  for (const DailyTaskData& task : tasks.task_list) tasks.task_num[task.typeId] = task.num;
  Node& screen = Open("DailyTask/DailyTaskUI");
  std::vector<float> widths;
  for (size_t i = 0; i < 4; ++i) {
    Node& row = screen.At("bg/svlist/Content/" + std::to_string(i));
    Node& line = row.At("line");
    ASSERT_TRUE(line.active_self()) << i;
    const float words = row.At("txt").Get<Label>()->PreferredSize().x;
    EXPECT_GT(line.SizeDelta().x, words) << i;
    EXPECT_LT(line.SizeDelta().x, words + 20) << i;
    widths.push_back(line.SizeDelta().x);
  }
  EXPECT_NE(*std::min_element(widths.begin(), widths.end()), *std::max_element(widths.begin(), widths.end()));
  UIMgr::Instance().RemoveUIView("DailyTask/DailyTaskUI");
}

// Closing the honour screen brings the HUD's top bar back after the screen has shrunk away.
TEST_F(CollectionScreenTest, HonourScreenBringsTheTopBarBackAfterItShrinks) {
  Node& screen = Open("Achievement/AchievementUI");
  Animator* top = UIMgr::Instance().Find("MainUI")->node().Get<Animator>();
  ASSERT_NE(top, nullptr);
  top->Play("MainUITopAni", 0, 1);
  top->SetFloat("top_speed", -1);
  TapNode(screen.At("btnclose"));
  Seconds(0.2);
  EXPECT_NE(UIMgr::Instance().Find("AchievementUI"), nullptr);
  EXPECT_EQ(top->GetFloat("top_speed"), -1);
  Seconds(0.4);
  EXPECT_EQ(UIMgr::Instance().Find("AchievementUI"), nullptr);
  EXPECT_EQ(top->GetFloat("top_speed"), 1);
  EXPECT_TRUE(top->IsInState("MainUITopAni"));
}

// A kept photo whose file was damaged shows the empty frame on the guest's page; the page opens all the same.
TEST_F(CollectionScreenTest, AKeptPhotoThatCannotBeReadShowsTheEmptyFrame) {
  PhotosApart();
  GuestAtLastLevel();
  data->handBookModel->guestDic.at(601)->isLead4 = true;
  std::ofstream(photo::PhotoFile(1001001)) << "not a picture";
  Node& book = Open("Handbook/Guest/GuestBookSecondUI");
  TapNode(book.At("bg/svlist/Content/0/bg"));
  Seconds(0.8);
  ASSERT_NE(UIMgr::Instance().Find("GuestHandbookUI"), nullptr);
  Node& slot = UIMgr::Instance().Find("GuestHandbookUI")->node().At("bg/img/Guestitemgroup/picture");
  EXPECT_EQ(slot.Get<Image>()->sprite->texture,
            ResMgr::LoadSprite("UI/UIRes/Handbook/TXkeren/zhaopiankuangD")->texture);
  EXPECT_FALSE(slot.At("camera").active_self());
  EXPECT_FALSE(slot.At("lock").active_self());
}

// A tap on a picture always moves the choice frame to it: after the list is built again (the current
// picture framed anew), tapping the picture chosen before leaves one frame, not two.
TEST_F(CollectionScreenTest, APictureTappedAgainAfterAFilterChangeIsTheOnlyOneFramed) {
  PhotosApart();
  GuestAtLastLevel();
  data->handBookModel->guestDic.at(601)->isLead4 = true;
  WritePhoto(1001001);
  Node& wall = Open("FirstOrderInterface/PhotoWall/ShowPictureUI");
  Node& content = wall.At("bg/svlist/Viewport/Content");
  auto framed = [&] {
    std::vector<size_t> shown;
    for (size_t i = 0; i < content.child_count(); ++i)
      if (content.child(i)->At("chooseframe").active_self()) shown.push_back(i);
    return shown;
  };
  ASSERT_EQ(content.child_count(), 2u);  // the built-in picture, then the photo
  EXPECT_EQ(framed(), std::vector<size_t>{0});
  TapNode(content.child(1)->At("bg"));
  EXPECT_EQ(framed(), std::vector<size_t>{1});
  const auto filters = wall.At("bg/btngroup").GetAllInChildren<PhotoMenuBtn>(true);
  ASSERT_FALSE(filters.empty());
  TapNode(filters.front()->node());  // the first planet's filter: the list is built again
  Seconds(0.6);
  EXPECT_EQ(framed(), std::vector<size_t>{0});
  TapNode(content.child(1)->At("bg"));
  EXPECT_EQ(framed(), std::vector<size_t>{1});
  EXPECT_EQ(static_cast<ShowPictureUI_UICtl*>(UIMgr::Instance().Find("ShowPictureUI"))->choose_img_index, 1);
}

// The photo wall has a filter for each unlocked planet, the n-th at 108 x n - 172 along its bar.
TEST_F(CollectionScreenTest, PhotoWallFiltersStandAlongTheirBar) {
  data->MapInfo.at(2001)->isLocked = false;
  Node& wall = Open("FirstOrderInterface/PhotoWall/ShowPictureUI");
  const auto filters = wall.At("bg/btngroup").GetAllInChildren<PhotoMenuBtn>(true);
  ASSERT_EQ(filters.size(), 2u);
  for (size_t n = 0; n < filters.size(); ++n)
    EXPECT_FLOAT_EQ(filters[n]->node().AnchoredPosition().x, 108.0f * static_cast<float>(n) - 172) << n;
}

// While the second planet is locked the plan tab refuses with its toast and the tab that was chosen stays.
TEST_F(CollectionScreenTest, ALockedPlanTabRefusesAndTheChosenTabStays) {
  data->MapInfo.at(2001)->isLocked = true;
  Node& screen = Open("Achievement/AchievementUI");
  auto tab = [&](int k) { return screen.At("bgup/tggroup_cloth/tg" + std::to_string(k)).Get<Toggle>(); };
  TapNode(tab(2)->node());
  Seconds(0.1);
  TapNode(tab(4)->node());
  Seconds(0.1);
  bool toast = false;
  for (Label* label : screen.GetAllInChildren<Label>(false)) toast |= label->text() == "需解锁地图《山海居》";
  EXPECT_TRUE(toast);
  EXPECT_TRUE(tab(2)->is_on());
  EXPECT_FALSE(tab(4)->is_on());
  EXPECT_EQ(static_cast<AchievementUI_UICtl*>(UIMgr::Instance().Find("AchievementUI"))->curIndex, 2);
}

// The chosen tab flashes while a line of it can be claimed, however often its rows are filled again (as a
// scroll back fills them), and stops once the last claimable line is claimed.
TEST_F(CollectionScreenTest, TheHonourTabFlashesWhileALineOfItCanBeClaimed) {
  AchieveModel& model = *data->achieveModel;
  ASSERT_TRUE(OneHonourLineAtItsTarget());
  auto claimable = [&] {
    int n = 0;
    for (const auto& [typeId, tiers] : model.jingyingInfo) {
      const AchieveModel::Tier tier = model.CurrentTier(typeId);
      n += tier && model.CanClaim(*tier);
    }
    return n;
  };
  ASSERT_GT(claimable(), 0);
  Node& screen = Open("Achievement/AchievementUI");
  auto& honour = *static_cast<AchievementUI_UICtl*>(UIMgr::Instance().Find("AchievementUI"));
  Node& flash = screen.At("bgup/tggroup_cloth/tg1/flash");
  honour.UpdateData();
  honour.UpdateData();
  Seconds(0.1);
  EXPECT_EQ(data->finish_achieve_num, claimable());
  EXPECT_TRUE(flash.active_self());
  Node& rows = screen.At("svlist/Content");
  for (int pass = 0; pass < 20 && claimable() > 0; ++pass) {
    for (size_t i = 0; i < rows.child_count(); ++i) {
      Node& row = *rows.child(i);
      if (row.active_self() && row.At("bg/canlead").active_self()) {
        TapNode(row.At("btn"));
        Seconds(0.8);
      }
    }
    honour.UpdateData();
    Seconds(0.1);
  }
  ASSERT_EQ(claimable(), 0);
  EXPECT_EQ(data->finish_achieve_num, 0);
  EXPECT_FALSE(flash.active_self());
}

// A claimable row wears one badge straight on it at (234.8, 33.8), however often it is filled; claiming gives
// the badge back at once.
TEST_F(CollectionScreenTest, AClaimableHonourRowWearsOneBadgeOnItself) {
  const AchieveModel::Tier ready = OneHonourLineAtItsTarget();
  ASSERT_TRUE(ready);
  Node& screen = Open("Achievement/AchievementUI");
  Seconds(0.1);
  AchievementItemRender* row = nullptr;
  for (auto* cell : screen.At("svlist/Content").GetAllInChildren<AchievementItemRender>(false))
    if (cell->mdata == ready) row = cell;
  ASSERT_NE(row, nullptr);
  auto badges = [&] {
    std::vector<Node*> found;
    for (size_t i = 0; i < row->node().child_count(); ++i)
      if (row->node().child(i)->Get<RedPointFlag>()) found.push_back(row->node().child(i));
    return found;
  };
  for (int filling = 0; filling < 2; ++filling) {
    row->SetData(ready, row->mindex);
    const std::vector<Node*> on = badges();
    ASSERT_EQ(on.size(), 1u) << filling;
    EXPECT_TRUE(on[0]->active_self());
    EXPECT_EQ(on[0]->AnchoredPosition(), glm::vec2(234.8f, 33.8f));
    EXPECT_EQ(on[0]->LocalScale(), glm::vec3(1));
  }
  TapNode(row->node().At("btn"));
  EXPECT_TRUE(badges().empty());
}

// The honour screen logs its four lists' sizes, and every tap on a row, claimable or not.
TEST_F(CollectionScreenTest, HonourScreenLogsItsListsAndEveryTap) {
  LogCapture log;
  Node& screen = Open("Achievement/AchievementUI");
  TapNode(screen.At("svlist/Content/0/btn"));
  const std::string text = log.Text();
  for (const char* line :
       {"jingyingList count ", "shoujiList count ", "yangchengList count ", "jihuaList count ", "点击了"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The elf book's map toggles log each change of their state: the map's name, its id and the new state.
TEST_F(CollectionScreenTest, ElfBookTogglesLogEveryChange) {
  LogCapture log;
  Node& book = Open("Handbook/Sprite/SpriteBookSecondUI");
  const auto toggles = book.GetAllInChildren<SpriteBookSecondToggle>(true);
  ASSERT_GE(toggles.size(), 2u);
  const MapData& first = *toggles[0]->data;
  const MapData& second = *toggles[1]->data;
  ASSERT_EQ(first.map_id, "1001");
  TapNode(toggles[1]->node());
  const std::string text = log.Text();
  for (const std::string& line :
       {fmt::format("{} {} True", first.name, first.Id), fmt::format("{} {} True", second.name, second.Id),
        fmt::format("{} {} False", first.name, first.Id)})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// An elf not yet met shows as its own shadow, on the book's cell, on its page and among its forms: over its
// picture the mask lays the picture of its shape alone, the question mark over that. A met elf shows its
// own picture and no mask.
TEST_F(CollectionScreenTest, AnElfNotYetMetShowsAsItsOwnShadow) {
  std::shared_ptr<HandBookData> met, unmet;
  for (const auto& [id, elf] : data->handBookModel->spriteDic) {
    if (!elf || elf->key_str_ary.size() < 3) continue;
    if (!met) {
      met = elf;
      met->isget = true;
    } else if (!elf->isget && elf->key_str_ary != met->key_str_ary) {
      unmet = elf;
      break;
    }
  }
  ASSERT_TRUE(met && unmet) << "the book holds two elf families";
  // A picture's name without its ending.
  const auto named = [](Node& node) {
    const auto* image = node.Get<Image>();
    if (!image || !image->sprite || !image->sprite->texture) return std::string();
    const std::string& name = image->sprite->texture->name();
    return name.substr(0, name.rfind('.'));
  };
  const auto looks_as = [&](Node& picture, bool shadow) {
    Node& mask = picture.At("mask");
    if (mask.active_self() != shadow || named(picture).empty()) return false;
    return !shadow || named(mask) == named(picture) + "_shadow";
  };
  Node& book = Open("Handbook/Sprite/SpriteBookSecondUI");
  Seconds(0.2);
  int cells = 0;
  for (auto* cell : book.GetAllInChildren<SpriteBookSecondItem>(false)) {
    if (cell->curItemData != met && cell->curItemData != unmet) continue;
    ++cells;
    EXPECT_TRUE(looks_as(cell->View("bg/img"), cell->curItemData == unmet)) << cell->curItemData->name;
  }
  EXPECT_EQ(cells, 2);
  auto* page = Open(SpriteBookDetailUI_UICtl::kPath).Get<SpriteBookDetailUI_UICtl>();
  ASSERT_NE(page, nullptr);
  for (const auto& elf : {unmet, met}) {
    page->SetData(elf, 0);
    EXPECT_TRUE(looks_as(page->View("bg/img/Spritemessagegroup/Spritebg/levelbg/Image"), elf == unmet))
        << elf->name;
    const HandBookData& first = *data->handBookModel->spriteDic.at(std::stoi(elf->key_str_ary[0]));
    EXPECT_TRUE(looks_as(page->View("bg/img/Spriteitemgroup/content/Sprite01/img/bg/Image"), !first.isget))
        << first.name;
  }
}

// An elf met and not yet looked at carries its badge on its name tag, beside the name at (68, 10); filling
// the cell again takes back the badge of the earlier filling, and a looked-at elf carries none.
TEST_F(CollectionScreenTest, AnUnseenElfsBadgeStandsOnItsNameTag) {
  Node& book = Open("Handbook/Sprite/SpriteBookSecondUI");
  Seconds(0.2);
  auto* cell = book.GetInChildren<SpriteBookSecondItem>();
  ASSERT_NE(cell, nullptr);
  std::shared_ptr<HandBookData> elf = cell->curItemData;
  elf->isget = true;
  elf->isLead1 = false;
  Node& tag = cell->View("bg/namebg");
  for (int filling = 0; filling < 2; ++filling) {
    cell->SetData(elf, cell->index);
    ASSERT_EQ(tag.child_count(), 2u) << filling;
    Node& badge = *tag.child(1);
    EXPECT_NE(badge.Get<RedPointFlag>(), nullptr) << filling;
    EXPECT_TRUE(badge.active_self());
    EXPECT_EQ(badge.LocalPosition(), glm::vec3(68, 10, 0));
  }
  elf->isLead1 = true;
  cell->SetData(elf, cell->index);
  EXPECT_EQ(tag.child_count(), 1u);
}

// The elf page's quality tag stands in the middle when the elf has no skill, and beside the skill tag when
// it has one, the two even about the middle.
TEST_F(CollectionScreenTest, TheElfPagesQualityTagIsCentredWhenItStandsAlone) {
  std::shared_ptr<HandBookData> plain, skilled;
  for (const auto& [id, elf] : data->handBookModel->spriteDic) {
    if (!elf) continue;
    if (elf->addon.empty() && !plain) plain = elf;
    if (!elf->addon.empty() && !skilled) skilled = elf;
  }
  ASSERT_TRUE(plain && skilled) << "the book holds elves with and without a skill";
  auto* page = Open(SpriteBookDetailUI_UICtl::kPath).Get<SpriteBookDetailUI_UICtl>();
  ASSERT_NE(page, nullptr);
  Node& quality = page->View("bg/img/Spritemessagegroup/lable01");
  Node& skill = page->View("bg/img/Spritemessagegroup/lable02");
  page->SetData(skilled, 0);
  EXPECT_TRUE(skill.active_self());
  EXPECT_FLOAT_EQ(quality.AnchoredPosition().x, -skill.AnchoredPosition().x);
  EXPECT_LT(quality.AnchoredPosition().x, 0);
  page->SetData(plain, 0);
  EXPECT_FALSE(skill.active_self());
  EXPECT_FLOAT_EQ(quality.AnchoredPosition().x, 0);
  page->SetData(skilled, 0);
  EXPECT_FLOAT_EQ(quality.AnchoredPosition().x, -skill.AnchoredPosition().x);
}

// A caught fish's name keeps the full 22 on its card: a name too long for one line breaks into two even
// lines, and a shorter one stays on one.
TEST_F(CollectionScreenTest, ACatalogueNameTooLongForOneLineTakesTwoEvenLines) {
  for (int id : {1001007, 1001001})  // 棉花鲸鱼宝宝, six characters; 糖霜小鱼, four
    data->FishesInfo[id] =
        std::make_shared<FishesData>(*GameConfigDB::GetConfigData<FishesData>(std::to_string(id)));
  Node& catalogue = Open("IntroduceFishAndFruit/IntroduceFishAndFruitUI");
  const struct {
    std::string_view cell;
    int lines;
  } kNames[] = {{"content_level_3/1", 2}, {"content_level_1/1", 1}};
  for (const auto& name : kNames) {
    Node& cell = catalogue.At(fmt::format("bg/svlist/Viewport/Content/{}/bg", name.cell));
    Label& label = *cell.At("name").Get<Label>();
    const TextLayout& layout = label.Layout();
    EXPECT_FLOAT_EQ(layout.size, 22) << name.cell;
    EXPECT_EQ(layout.line_count, name.lines) << name.cell;
    // Even lines: as many characters on the first baseline as on the others together, give or take one.
    const float first = layout.glyphs.front().pen.y;
    const auto on_first = std::count_if(layout.glyphs.begin(), layout.glyphs.end(),
                                        [&](const PlacedGlyph& g) { return g.pen.y == first; });
    const auto rest = static_cast<long>(layout.glyphs.size()) - on_first;
    if (name.lines == 2) {
      EXPECT_LE(std::abs(on_first - rest), 1) << name.cell;
    }
    EXPECT_LE(layout.extent.x, cell.RectSize().x) << name.cell;
    EXPECT_TRUE(Inside(BoxIn(cell, cell.At("name")), BoxIn(cell, cell))) << name.cell;
  }
}

// Each day of the plan names the sight it adds to the big map, each its own name, at its full size.
TEST_F(CollectionScreenTest, EveryDayOfThePlanNamesItsSight) {
  Node& plan = Open("DaySeven/DaySevenUI");
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {  // the cells in sight at the top of the list
    Label& sight = *plan.At(fmt::format("unlockbg/svlists/Content/{}/bg/sight", i)).Get<Label>();
    EXPECT_FALSE(sight.text().empty()) << i;
    EXPECT_FLOAT_EQ(sight.Layout().size, sight.font_size()) << i;
    names.push_back(sight.text());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// On a stored page the page arrows stand inside the paper, clear of the sticker slots, the figure's card
// and each other, and each is at least a finger wide.
TEST_F(CollectionScreenTest, ThePlannersPageArrowsStandInsideThePage) {
  auto older = std::make_shared<PlaneData>();
  older->time = DateTime::FromParts(2026, 1, 3, 4, 0);
  data->PlanesInfo[older->time] = older;
  Node& planner = OpenPlannerWithAPastPage();
  TapNode(planner.At("bg/btnhistory"));
  Seconds(0.5);
  Node& page = planner.At("bg");
  std::vector<glm::vec4> kept_clear = {BoxIn(page, page.At("clothbg"))};
  for (int row = 1; row <= 4; ++row)
    for (int col = 1; col <= 3; ++col)
      kept_clear.push_back(BoxIn(page, page.At(fmt::format("StatecontentGroup/{}/{}{}", row, row, col))));
  constexpr float kPaperMargin = 8;  // the page's drawn edge
  const glm::vec4 paper =
      BoxIn(page, page) + glm::vec4(kPaperMargin, kPaperMargin, -kPaperMargin, -kPaperMargin);
  std::vector<glm::vec4> arrows;
  for (std::string_view arrow : {"btnlast", "btnnext"}) {
    Node& button = page.At(arrow);
    ASSERT_TRUE(button.ActiveInHierarchy()) << arrow;
    const glm::vec4 box = BoxIn(page, button);
    EXPECT_TRUE(Inside(box, paper)) << arrow;
    for (const glm::vec4& other : kept_clear) EXPECT_FALSE(Overlap(box, other)) << arrow;
    EXPECT_GE(button.RectSize().x, 64) << arrow;
    arrows.push_back(box);
  }
  EXPECT_FALSE(Overlap(arrows[0], arrows[1]));
}

// The planner's date reads as one line, "2026年1月5日": each number takes no more room than its digits and
// stands against its word, on today's page and on a stored one alike.
TEST_F(CollectionScreenTest, ThePlannersDateReadsAsOneLineWithoutGaps) {
  auto expect_one_line = [](Node& planner) {
    LayoutSystem::Get().Run();
    Node& group = planner.At("bg/Calendargroup");
    std::optional<float> last_right;
    for (const char* part : {"yeartxt", "y", "monthtxt", "m", "daytxt", "d"}) {
      Node& label = group.At(part);
      const glm::vec4 box = BoxIn(group, label);
      EXPECT_LE(box.z - box.x, label.Get<Label>()->PreferredSize().x + 2) << part;
      if (last_right) {
        EXPECT_GE(box.x - *last_right, 0) << part;
        EXPECT_LE(box.x - *last_right, 4) << part;
      }
      last_right = box.z;
    }
  };
  Node& planner = OpenPlannerWithAPastPage();
  expect_one_line(planner);
  TapNode(planner.At("bg/btnhistory"));
  Seconds(0.5);
  expect_one_line(planner);
}

// The sticker chooser covers the planner page it opens over, and its own close button stands wholly on
// the screen.
TEST_F(CollectionScreenTest, TheStickerChooserHidesThePageBehindAndKeepsItsCloseOnTheScreen) {
  Node& chooser = OpenStickerChooser();
  Node& planner = Opened("PlaneTableUI");
  EXPECT_TRUE(Inside(BoxIn(chooser, planner.At("bg")), BoxIn(chooser, chooser.At("bg"))));
  EXPECT_TRUE(Inside(BoxIn(chooser, chooser.At("bg/btnclose")), BoxIn(chooser, chooser)));
  UIMgr::Instance().RemoveUIView("FirstOrderInterface/Schedule/ChooseStateUI");
  Seconds(0.6);
}

// The sticker chooser's largest kind fills its list, every sticker whole in sight, with no large blank
// band left under the last row.
TEST_F(CollectionScreenTest, TheStickerChoosersLargestKindFillsItsList) {
  Node& chooser = OpenStickerChooser();
  Node& list = chooser.At("bg/svlist");
  Node& content = list.At("Viewport/Content");
  ASSERT_EQ(static_cast<int>(content.child_count()),
            *std::max_element(planner::kCategorySizes.begin(), planner::kCategorySizes.end()));
  LayoutSystem::Get().Run();
  float lowest = BoxIn(list, list).w;
  for (size_t i = 0; i < content.child_count(); ++i) {
    const glm::vec4 cell = BoxIn(list, *content.child(i));
    EXPECT_TRUE(Inside(cell, BoxIn(list, list))) << i;
    lowest = std::min(lowest, cell.y);
  }
  const glm::vec4 whole = BoxIn(list, list);
  EXPECT_LT(lowest - whole.y, (whole.w - whole.y) * 0.15f);
  UIMgr::Instance().RemoveUIView("FirstOrderInterface/Schedule/ChooseStateUI");
  Seconds(0.6);
}

// A picked or claimable card's frame lies inside the card, so a list's clip never cuts it.
TEST_F(CollectionScreenTest, SelectionFramesStayInsideTheirCards) {
  const struct {
    std::string_view screen, card, frame;
  } kFrames[] = {
      {"Achievement/AchievementUI", "svlist/Content/0/bg", "svlist/Content/0/bg/falsh"},
      {"DailyTask/DailyTaskUI", "WeekTaskUI/unfinished/WeekAwardBtn",
       "WeekTaskUI/unfinished/WeekAwardBtn/ani"},
  };
  for (const auto& f : kFrames) {
    Node& screen = Open(f.screen);
    EXPECT_TRUE(Inside(BoxIn(screen, screen.At(f.frame)), BoxIn(screen, screen.At(f.card)))) << f.frame;
    UIMgr::Instance().RemoveUIView(f.screen);
    Seconds(0.6);
  }
  for (std::string_view book :
       {"Handbook/Cloth/ClothBookSecondUI", "Handbook/Furniture/FurnitureBookSecondUI"}) {
    Node& list = Open(book);
    TapNode(list.At("bg/svlist/Content/0/bg"));
    Seconds(0.8);
    const std::string page =
        book == "Handbook/Cloth/ClothBookSecondUI" ? "ClothHandbookUI" : "FurnitureHandbookUI";
    ASSERT_NE(UIMgr::Instance().Find(page), nullptr);
    Node& suit = UIMgr::Instance().Find(page)->node();
    Node& slot = suit.At("bg/img/presentgroup/present01");
    EXPECT_TRUE(Inside(BoxIn(suit, slot.At("frame")), BoxIn(suit, slot))) << page;
  }
}

// A day of the plan shows its day's tag and its picture each at its picture's own size.
TEST_F(CollectionScreenTest, APlanDayShowsItsPicturesAtTheirOwnSize) {
  Node& plan = Open("DaySeven/DaySevenUI");
  Node& cell = plan.At("unlockbg/svlists/Content/0");
  for (std::string_view part : {"bg/day", "bg/pic"}) {
    const Image& image = *cell.At(part).Get<Image>();
    ASSERT_NE(image.sprite, nullptr) << part;
    EXPECT_EQ(cell.At(part).RectSize(), image.sprite->size()) << part;
  }
}

// The daily bonus board stands at its full size from its first frame, as it leaves at once: only its
// confirm popup pops in and out.
TEST_F(CollectionScreenTest, TheDailyBonusBoardOpensWithoutATween) {
  data->guideModel->guide_data.dailyadd_guide = true;
  Node& board = UIMgr::Instance().ShowUIView("DallyBonus/DallyBonusUI").node();
  Step();
  EXPECT_EQ(board.LocalScale(), glm::vec3(1));
}

// The board's own redraw of its text draws and saves a new index and takes no gold: the confirm popup pays.
TEST_F(CollectionScreenTest, TheDailyBonusBoardsRedrawOfItsTextTakesNoGold) {
  data->guideModel->guide_data.dailyadd_guide = true;
  data->gold_coin = 0;
  auto& board = static_cast<DallyBonusUI_UICtl&>(UIMgr::Instance().ShowUIView("DallyBonus/DallyBonusUI"));
  Step();
  ASSERT_FALSE(Saves().KeyExists(kDefaultSave, daily_bonus::kIndexKey));
  board.ChangeText(true);
  EXPECT_EQ(data->gold_coin, 0);
  EXPECT_TRUE(Saves().KeyExists(kDefaultSave, daily_bonus::kIndexKey));
  EXPECT_EQ(board.View("bg/txt").GetInChildren<Label>()->text(), daily_bonus::BonusText(*data));
}

// The collections' screens sound where they say: the daily bonus's paid redraw clicks, and a reward
// claimed in a book, on the honour screen or the week track, a wardrobe tap or save, a planner page saved, a
// photo chosen for the wall and a day of the plan unlocked make no sound of their own. A press on a button
// clicks as every press over the map does; that click is counted apart.
TEST_F(CollectionScreenTest, OnlyTheSuccessesThatNameASoundPlayOne) {
  if (!SoundMgr::HasInstance()) scene.Find("GameEntry")->Add<SoundMgr>();
  PhotosApart();
  WritePhoto(1001001);
  GuestAtLastLevel();
  data->guideModel->guide_data.dailyadd_guide = true;
  constexpr std::string_view kClick = "Audio/click4.mp3";
  UIMgr& ui = UIMgr::Instance();
  auto close = [&](std::string_view path) {
    ui.RemoveUIView(path);
    Seconds(0.6);
  };
  auto at = [&](std::string_view screen, std::string_view path) -> Node& {
    return ui.Find(screen)->node().At(path);
  };
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<Node&()> press;  // the button whose press makes the success
    std::function<bool()> done;
    std::vector<std::string> sounds;  // besides the press's own click
  };
  std::shared_ptr<HandBookData> suit;
  Ref<Node> worn_suit;
  int honour_line = 0;
  const std::vector<Case> cases = {
      {"the daily bonus's text drawn again",
       [&] {
         data->gold_coin = 1000;
         TapNode(Open("DallyBonus/DallyBonusUI").At("bg/btnchange"));
         Seconds(0.6);
       },
       [&]() -> Node& { return at("DailyEnsureUI", "bg/btnensure"); },
       [&] { return data->gold_coin == 800; },
       {std::string(kClick)}},
      {"a suit's tier claimed",
       [&] {
         suit = data->handBookModel->GetClothSuitByMapId("100").at(0);
         const int first = ParseIntOr(suit->dataid, 0);
         for (int id = first; id < first + suit->suit_num; ++id)
           if (!data->ClothesInfo.contains(id)) data->clothesModel->AddClothesInfoMessage(id, 1);
         TapNode(Open("Handbook/Cloth/ClothBookSecondUI").At("bg/svlist/Content/0/bg"));
         Seconds(0.8);
       },
       [&]() -> Node& { return at("ClothHandbookUI", "bg/img/presentgroup/present01"); },
       [&] { return suit->isLead1; },
       {}},
      {"an honour claimed",
       [&] {
         if (const AchieveModel::Tier tier = OneHonourLineAtItsTarget()) honour_line = tier->typeId;
         Open("Achievement/AchievementUI");
       },
       [&]() -> Node& {
         Node& rows = at("AchievementUI", "svlist/Content");
         for (size_t i = 0; i < rows.child_count(); ++i)
           if (rows.child(i)->At("bg/canlead").active_self()) return rows.child(i)->At("btn");
         return rows;
       },
       [&] {
         const auto& claimed = data->achieveModel->finish_dic;
         return claimed.contains(honour_line) && claimed.at(honour_line) != 0;
       },
       {}},
      {"a week reward claimed",
       [&] {
         data->dailyModel->week_score = 100;
         data->gold_coin = 0;
         Open("DailyTask/DailyTaskUI");
       },
       [&]() -> Node& { return at("DailyTaskUI", "WeekTaskUI/unfinished/WeekAwardBtn"); },
       [&] { return data->gold_coin == 2000; },
       {}},
      {"a piece taken off in the wardrobe",
       [&] {
         Open("ChangeOfOutfit/ClothesUI");
         TapNode(Open("ChangeOfOutfit/ClothOverViewUI").At("tggroup/tg2"));
         Seconds(0.2);
       },
       [&]() -> Node& { return at("ClothOverViewUI", "btmcon/svthemelist/Viewport/Content/1001004/bg"); },
       [&] { return data->ClothesInfo.at(1001004)->iswear == 0; },
       {}},
      {"a suit put on in the wardrobe",
       [&] {
         TapNode(at("ClothOverViewUI", "tggroup/tg1"));
         Seconds(0.2);
       },
       [&]() -> Node& {
         Node& cells = at("ClothOverViewUI", "btmcon/svthemelist/Viewport/Content");
         for (size_t i = 0; i < cells.child_count(); ++i) {
           if (cells.child(i)->At("bg/frame").active_self()) continue;
           worn_suit = cells.child(i)->ref();
           return cells.child(i)->At("bg");
         }
         return cells;
       },
       [&] { return worn_suit && worn_suit->At("bg/frame").active_self(); },
       {}},
      {"the outfit saved",
       [] {},
       [&]() -> Node& { return at("ClothesUI", "btnsave"); },
       [&] { return true; },
       {}},
      {"a planner page saved",
       [&] {
         close("ChangeOfOutfit/ClothesUI");
         close("ChangeOfOutfit/ClothOverViewUI");
         TapNode(Open("FirstOrderInterface/Schedule/PlaneTableUI").At("bg/StatecontentGroup/1/11"));
         Seconds(0.6);
         TapNode(at("ChooseStateUI", "bg/svlist/Viewport/Content/11/bg"));
         TapNode(at("ChooseStateUI", "bg/btnensure"));
         Seconds(0.6);
         TapNode(at("PlaneTableUI", "bg/btnensure"));
         Seconds(0.6);
       },
       [&]() -> Node& { return at("EnsurePlaneTableUI", "bg/btnensure"); },
       [&] { return data->PlanesInfo.size() == 1; },
       {}},
      {"a guest's stamp claimed",
       [&] {
         auto& page = dynamic_cast<GuestHandbookUI_UICtl&>(ui.ShowUIView("Handbook/Guest/GuestHandbookUI"));
         page.Updated(data->handBookModel->guestDic.at(601), 0);
         Seconds(0.6);
       },
       [&]() -> Node& { return at("GuestHandbookUI", "bg/img/Guestitemgroup/present01"); },
       [&] { return data->handBookModel->guestDic.at(601)->isLead1; },
       {}},
      {"a photo chosen for the wall",
       [&] {
         TapNode(Open("FirstOrderInterface/PhotoWall/ShowPictureUI").At("bg/svlist/Viewport/Content/1/bg"));
       },
       [&]() -> Node& { return at("ShowPictureUI", "bg/pictureimg/btnensure"); },
       [&] { return data->picture_path == photo::PhotoFile(1001001); },
       {}},
      {"a day of the plan unlocked",
       [&] {
         data->daySevenModel->start_game_time = WallClock::GetNow().AddHours(-30);
         Open("DaySeven/DaySevenUI");
       },
       [&]() -> Node& { return at("DaySevenUI", "unlockbg/svlists/Content/0/bg/btnunlock"); },
       [&] { return !data->daySevenModel->sevenData.at(0)->isLocked; },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    Node& button = c.press();
    std::vector<std::string> want = c.sounds;
    // The map clicks for what the press lands on, as it does for every press.
    const glm::vec4 r = button.LocalRect();
    const glm::vec2 middle = WorldToScreen(button, button.TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0}));
    const EventSystem::TapTarget target = EventSystem::Get().WhatTapHits(scene, middle);
    if (const Node* hit = target.hit.TryGet(); hit && !target.on_scene && ClicksWhenPressed(*hit))
      want.emplace_back(kClick);
    std::sort(want.begin(), want.end());
    QuietSounds();
    TapNode(button);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(HeardSounds(), want);
  }
  QuietSounds();
}

// The wardrobe and the planner draw the canvas before the camera while they are open, as the figure they
// dress stands in the world's order; the wardrobe opened from the planner leaves that to the planner.
TEST_F(CollectionScreenTest, TheWardrobeAndThePlannerKeepTheCanvasBeforeTheCameraWhileOpen) {
  // Its buttons are clicked, not tapped: a canvas before the camera no longer stands on the screen's points.
  UIMgr& ui = UIMgr::Instance();
  auto mode = [&] { return ui.canvas->Get<Canvas>()->mode; };
  auto close_wardrobe = [&] {
    ui.Find("ClothesUI")->node().At("btnclose").Get<Button>()->Click();
    Step();
    ui.RemoveUIView("ChangeOfOutfit/ClothOverViewUI");
    ui.RemoveUIView("ChangeOfOutfit/ClothesUI");
    Step();
  };
  Open("ChangeOfOutfit/ClothesUI");
  Open("ChangeOfOutfit/ClothOverViewUI");
  EXPECT_EQ(mode(), Canvas::Mode::kCamera);
  close_wardrobe();
  EXPECT_EQ(mode(), Canvas::Mode::kOverlay);

  Node& planner = Open("FirstOrderInterface/Schedule/PlaneTableUI");
  EXPECT_EQ(mode(), Canvas::Mode::kCamera);
  planner.At("bg/clothbg/btnchangecloth").Get<Button>()->Click();
  Seconds(0.8);
  ASSERT_NE(ui.Find("ClothesUI"), nullptr);
  close_wardrobe();
  EXPECT_EQ(mode(), Canvas::Mode::kCamera) << "the planner is still open";
  planner.At("bg/btnclose").Get<Button>()->Click();
  Seconds(0.8);
  ASSERT_EQ(ui.Find("PlaneTableUI"), nullptr);
  EXPECT_EQ(mode(), Canvas::Mode::kOverlay);
}

}  // namespace
}  // namespace ss::test
