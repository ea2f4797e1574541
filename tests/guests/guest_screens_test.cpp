// The guest screens as the game shows them, on the baked bundles of the whole game: each opens by its path
// within a frame's budget of logic once its pictures are decoded, and the present screen closes after a quit
// left the story-guest guide half-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/events/event_mgr.h"
#include "framework/pools/node_pool_mgr.h"
#include "framework/screens/popup.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/support/scene_fixture.h"
#include "framework/tables/game_config_db.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "guests/dice/tou_zi_result_ui.h"
#include "guests/guests.h"
#include "guests/presents/give_present_ui.h"
#include "guests/street/guest.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/host/preferences.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/render/offscreen_window.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_system.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/records/crop_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/guests_data.h"
#include "state/support/baked_game_fixture.h"
#include "support/temp_folder.h"
#include "support/timing.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

constexpr double kOpenBudgetMs = 16;

class GuestScreensTest : public test::BakedGameFixture {
 protected:
  void SetUp() override {
    BakedGameFixture::SetUp();
    if (!Ready()) return;
    RegisterGuestScreens();
    data->Init();
  }
  // Opens a screen and runs its first frame; the milliseconds that took.
  double Open(std::string_view path) {
    return test::CpuMsOf([&] {
      ui->ShowUIView(path);
      Step();
    });
  }
  // The hall's present screen open on a story guest standing in the hall, as a tap on the guest opens it.
  GivePresentUI_UICtl* OpenPresentsFor(int guest_id) {
    Node& figure = scene.CreateNode("Guest");
    Guest* guest = figure.Add<Guest>();
    guest->is_stop = true;
    guest->mdata = data->GuestsInfo.at(guest_id);
    ui->ShowUIView(GivePresentUI_UICtl::kPath);
    Step();
    auto* screen = dynamic_cast<GivePresentUI_UICtl*>(ui->Find("GivePresentUI"));
    if (screen) screen->SetData(*guest);
    Steps(0.5);
    return screen;
  }
  // The clips the sound sources were given since the last call, which silences them.
  static std::vector<std::string> heard() {
    std::vector<std::string> names;
    for (int i = 0; i < Audio::kEffectSources; ++i) {
      if (const AudioClip* clip = Audio::Get().effect_clip(i)) names.push_back(clip->name());
      if (const AudioClip* clip = Audio::Get().one_shot_clip(i)) names.push_back(clip->name());
      Audio::Get().StopEffect(i);
    }
    return names;
  }
  // Draws a frame, as the game would, so that the screen's pictures are decoded.
  void Draw() {
    test::OffscreenWindow window(375, 667);
    window.renderer().DrawFrame(scene);
  }
};

TEST_F(GuestScreensTest, EveryScreenOpensWithinAFramesBudgetOnceItsPicturesAreDecoded) {
  for (std::string_view path :
       {"Talk/TalkUI", "GivePresents/GivePresentUI", "GivePresents/HoomGivePresentUI",
        "SpecialGuest/mry/MRYTalkUI", "SpecialGuest/qiyiguo/QiYiGuoUI", "SpecialGuest/qiyiguo/QiYiGuoBuyUI",
        "SpecialGuest/touzi/TouZiUI", "SpecialGuest/touzi/TouZiResultUI"}) {
    SCOPED_TRACE(path);
    Open(path);
    Draw();
    ui->RemoveUIView(path);
    Step();
    double ms = Open(path);
    if (test::kTimedBuild) {
      EXPECT_LT(ms, kOpenBudgetMs);
    }
    ui->RemoveUIView(path);
    Step();
  }
}

// After a quit in the middle of the story-guest guide no guide talk is open, and the present screen must
// still close; while the guide talks over it, it waits.
TEST_F(GuestScreensTest, ThePresentScreenClosesWheneverNoGuideTalkIsOpen) {
  data->guideModel->guide_data.special_guest_guide = false;
  ui->ShowUIView(GivePresentUI_UICtl::kPath);
  Steps(0.5);
  ui->Find("GivePresentUI")->View("btnclose").Get<Button>()->Click();
  Steps(0.5);
  EXPECT_EQ(ui->Find("GivePresentUI"), nullptr);
}

// Leaving the dice game from its result: the dice screen stays under the popup while it shrinks, and both
// are gone once it has.
TEST_F(GuestScreensTest, TheDiceScreenStaysUnderItsShrinkingResultAndGoesWithIt) {
  ui->ShowUIView("SpecialGuest/touzi/TouZiUI");
  Steps(0.5);
  ui->ShowUIView("SpecialGuest/touzi/TouZiResultUI");
  Steps(0.5);
  ui->Find("TouZiResultUI")->View("bg/exitbtn").Get<Button>()->Click();
  Step();
  EXPECT_NE(ui->Find("TouZiUI"), nullptr);
  EXPECT_NE(ui->Find("TouZiResultUI"), nullptr);
  Steps(0.6);
  EXPECT_EQ(ui->Find("TouZiResultUI"), nullptr);
  EXPECT_EQ(ui->Find("TouZiUI"), nullptr);
}

// The hall screen reaches the guest's favour through the guest's own record, and says which link is missing.
TEST_F(GuestScreensTest, AHallGuestWithoutALevelRecordToastsTheMissingLink) {
  Node& figure = scene.CreateNode("Guest");
  Guest* guest = figure.Add<Guest>();
  guest->is_stop = true;
  guest->mdata = std::make_shared<GuestsData>();
  guest->mdata->ID = 1001001;
  ui->ShowUIView(GivePresentUI_UICtl::kPath);
  Step();
  auto* screen = dynamic_cast<GivePresentUI_UICtl*>(ui->Find("GivePresentUI"));
  ASSERT_NE(screen, nullptr);
  screen->SetData(*guest);
  std::vector<std::string> toasts;
  for (const auto& child : ui->canvas->children()) {
    if (child->name().find("Warning") == std::string::npos) continue;
    if (Node* txt = child->FindChild("txt"); txt && txt->Get<Label>())
      toasts.push_back(txt->Get<Label>()->text());
  }
  EXPECT_EQ(toasts, std::vector<std::string>{"mGuest.mdata.level_data"});
}

// The guest's portrait on the present screen stands in its rest pose, mirrored at half size.
TEST_F(GuestScreensTest, ThePresentScreensPortraitStandsInItsRestPose) {
  GivePresentUI_UICtl* screen = OpenPresentsFor(1001001);
  ASSERT_NE(screen, nullptr);
  Node& pos = screen->View("bgdown/gustpos");
  ASSERT_EQ(pos.child_count(), 1u);
  auto* portrait = pos.child(0)->Get<PuppetGraphic>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->puppet().CurrentAnimation(0), "");
  // Mirrored, at half its size, flat.
  EXPECT_EQ(pos.child(0)->LocalScale(), glm::vec3(-0.5f, 0.5f, 0));
}

// The present screen makes no sound of its own: a gift given, a gift refused at full favour and an
// invitation to a room already lived in answer with their toasts and the guest's words only. The tap
// itself clicks as every enabled button does on the map.
TEST_F(GuestScreensTest, ThePresentScreenGivesRefusesAndInvitesWithoutASoundOfItsOwn) {
  data->guideModel->guide_data.special_guest_guide = true;
  data->curMapId = "1001";
  std::shared_ptr<FavItemsData> gift = data->FavItemsInfo.at(1001002);
  gift->num = 3;
  for (auto& [id, other] : data->FavItemsInfo) {
    if (other != gift) other->num = 0;
  }
  GuestLevelData& level = *data->GuestsInfo.at(1001001)->level_data;
  GivePresentUI_UICtl* screen = OpenPresentsFor(1001001);
  ASSERT_NE(screen, nullptr);
  Node& content = screen->View("bgdown/svlist/Viewport/Content");
  ASSERT_EQ(content.child_count(), 1u);
  Node& cell = *content.child(0);
  heard();
  level.cur_favor = level.favor - 20;
  cell.At("btnclick").Get<Button>()->Click();
  EXPECT_EQ(gift->num, 2);  // given
  EXPECT_EQ(heard(), std::vector<std::string>{}) << "a gift given";
  level.cur_favor = level.favor;
  cell.At("btnclick").Get<Button>()->Click();
  EXPECT_EQ(gift->num, 2);  // refused
  EXPECT_EQ(heard(), std::vector<std::string>{}) << "a gift refused";
  level.cur_favor = level.favor - 20;
  data->hallFurnitureModel->hoom_guest_info[201] = data->GuestsInfo.at(1001001);
  screen->View("bgdown/leaveorset").Get<Button>()->Click();
  EXPECT_NE(ui->Find("GivePresentUI"), nullptr);  // refused: the room is lived in
  EXPECT_EQ(heard(), std::vector<std::string>{}) << "an invitation to a full room";
}

// A guest moving in is counted last: by then it has left the hall, the screen is closing and the toast says
// so.
class LiveInWatch final : public Component::Copyable<LiveInWatch> {
 public:
  static constexpr std::string_view kTypeName = "LiveInWatch";
  Ref<Node> canvas;
  Ref<UICtl> screen;
  std::vector<std::string> toasts_heard;
  bool closing_heard = false;
  int heard_count = 0;
  void On(const std::string&, const std::any&) {
    ++heard_count;
    auto* popup = dynamic_cast<Popup*>(screen.TryGet());
    closing_heard = !popup || popup->closing();
    for (const auto& child : canvas->children()) {
      if (child->name().find("Warning") == std::string::npos) continue;
      if (Node* txt = child->FindChild("txt"); txt && txt->Get<Label>())
        toasts_heard.push_back(txt->Get<Label>()->text());
    }
  }
};

TEST_F(GuestScreensTest, AGuestMovingInIsCountedAfterTheScreenClosesAndSaysSo) {
  data->guideModel->guide_data.special_guest_guide = true;
  data->curMapId = "1001";
  GivePresentUI_UICtl* screen = OpenPresentsFor(1001001);
  ASSERT_NE(screen, nullptr);
  auto* watch = scene.CreateNode("watch").Add<LiveInWatch>();
  watch->canvas = ui->canvas->ref();
  watch->screen = Ref<UICtl>(screen);
  EventMgr::Instance().AddListener(std::string(EventName(AchieveEvent::Guest_Live_In)), watch,
                                   &LiveInWatch::On);
  screen->View("bgdown/leaveorset").Get<Button>()->Click();
  EXPECT_EQ(watch->heard_count, 1);
  EXPECT_TRUE(watch->closing_heard);
  EXPECT_EQ(watch->toasts_heard, std::vector<std::string>{"成功入住201房间"});
  EXPECT_EQ(data->hallFurnitureModel->hoom_guest_info.at(201), data->GuestsInfo.at(1001001));
}

// The dice result shows its banner and words without a sound of its own, won or lost: the throw that
// decided it has already sounded on the dice screen.
TEST_F(GuestScreensTest, TheDiceResultSoundsNothingOfItsOwn) {
  ui->ShowUIView("SpecialGuest/touzi/TouZiUI");
  Steps(0.5);
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    auto* result = dynamic_cast<TouZiResultUI_UICtl*>(&ui->ShowUIView("SpecialGuest/touzi/TouZiResultUI"));
    ASSERT_NE(result, nullptr);
    Step();
    heard();
    result->Updated(won, 0);
    EXPECT_EQ(result->View("bg/txt").Get<Label>()->text(), won ? "获得了物品" : "失去了物品");
    EXPECT_EQ(heard(), std::vector<std::string>{});
    ui->RemoveUIView("SpecialGuest/touzi/TouZiResultUI");
    Step();
  }
}

// A throw clicks once, as its button says, and the rolling dice add no sound of their own.
TEST_F(GuestScreensTest, AThrowOfTheDiceClicksOnceAndRollsSilently) {
  data->curMapId = "1001";
  data->guestModel->touzi_num = 5;
  auto seed = std::make_shared<CropData>();
  seed->Id = 11;
  seed->MapId = "1001";
  seed->level = 1;
  data->CropsInfo[seed->Id][0] = seed;  // an unplanted seed is at stake at the normal level
  Node& dice = ui->ShowUIView("SpecialGuest/touzi/TouZiUI").node();
  Steps(0.5);
  heard();
  dice.At("bg/startbtn").Get<Button>()->Click();
  EXPECT_EQ(data->guestModel->touzi_num, 4);  // thrown
  EXPECT_EQ(heard(), std::vector<std::string>{"Audio/click4.mp3"});
}

// The mermaid's talk and the dice game stand the canvas before the camera while they are open, and every
// way out of them puts it back over the screen; the dice result's again keeps the dice screen, and so the
// camera.
TEST_F(GuestScreensTest, TheMermaidsTalkAndTheDiceGameKeepTheCanvasBeforeTheCameraWhileOpen) {
  auto mode = [&] { return ui->canvas->Get<Canvas>()->mode; };
  auto tap = [&](std::string_view screen, std::string_view button) {
    ui->Find(screen)->View(button).Get<Button>()->Click();
  };
  for (std::string_view answer : {"Up_mask/btn01", "Up_mask/btn02", "Up_mask/btn03"}) {
    SCOPED_TRACE(answer);
    ui->ShowUIView("SpecialGuest/mry/MRYTalkUI");
    Step();
    EXPECT_EQ(mode(), Canvas::Mode::kCamera);
    for (int line = 1; line < 6; ++line) tap("MRYTalkUI", "mask/talkbg");
    ASSERT_TRUE(ui->Find("MRYTalkUI")->View("Up_mask").active_self());
    EXPECT_EQ(mode(), Canvas::Mode::kCamera);
    tap("MRYTalkUI", answer);
    Step();
    EXPECT_EQ(ui->Find("MRYTalkUI"), nullptr);
    EXPECT_EQ(mode(), Canvas::Mode::kOverlay);
  }

  ui->ShowUIView("SpecialGuest/touzi/TouZiUI");
  Steps(0.5);
  EXPECT_EQ(mode(), Canvas::Mode::kCamera);
  tap("TouZiUI", "bg/btnclose");
  Steps(0.6);
  ASSERT_EQ(ui->Find("TouZiUI"), nullptr);
  EXPECT_EQ(mode(), Canvas::Mode::kOverlay);

  for (std::string_view way_out : {"bg/onceagainbtn", "bg/exitbtn"}) {
    SCOPED_TRACE(way_out);
    if (!ui->Find("TouZiUI")) ui->ShowUIView("SpecialGuest/touzi/TouZiUI");
    Steps(0.5);
    ui->ShowUIView("SpecialGuest/touzi/TouZiResultUI");
    Steps(0.5);
    tap("TouZiResultUI", way_out);
    Steps(0.6);
    ASSERT_EQ(ui->Find("TouZiResultUI"), nullptr);
    bool dice_open = ui->Find("TouZiUI") != nullptr;
    EXPECT_EQ(dice_open, way_out == "bg/onceagainbtn");
    EXPECT_EQ(mode(), dice_open ? Canvas::Mode::kCamera : Canvas::Mode::kOverlay);
  }
}

}  // namespace
}  // namespace ss
