// What a stage decodes as it is built: the pictures its first frame draws, and none that lies beyond its
// first view (a map's ground reaches out to every camera limit); and what is made ready ahead of the frame
// that first shows it, where the game knows what comes next.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/support/entered_game.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"

namespace ss {
namespace {

class StagePicturesTest : public test::EnteredGameFixture {};

TEST_F(StagePicturesTest, AStageBuiltDecodesOnlyPicturesItsFirstFrameDraws) {
  for (const char* stage :
       {"EVENT_ENTERSTAGE_SPACESTATION", "EVENT_ENTERSTAGE_GAMEMAP", "EVENT_ENTERSTAGE_HOOM"}) {
    SCOPED_TRACE(stage);
    const int64_t before = Texture::DecodedPixels();
    // The home's door names its room.
    const bool home = std::string_view(stage) == "EVENT_ENTERSTAGE_HOOM";
    EventMgr::Instance().Emit(stage, home ? EventMgr::Payload(std::string("1")) : EventMgr::Payload());
    const int64_t built = Texture::DecodedPixels() - before;
    game->Step(kFrame, true);
    // Pictures on pages are decoded with their page by the frame; the building decodes pictures of their own.
    std::set<const Texture*> drawn;
    int64_t drawn_pixels = 0;
    for (const DrawBatch& batch : game->renderer().frame().batches()) {
      const Texture* texture = batch.texture;
      if (!texture || texture->is_mask() || texture->name().starts_with(kPageFolder)) continue;
      if (drawn.insert(texture).second)
        drawn_pixels += static_cast<int64_t>(texture->width()) * texture->height();
    }
    EXPECT_GT(built, 0);
    EXPECT_LE(built, drawn_pixels);
  }
}

TEST_F(StagePicturesTest, TheMenuMapsPicturesAreMadeReadyDuringTheSignpostsAnimation) {
  EventMgr::Instance().Emit("EVENT_ENTERSTAGE_GAMEMAP");
  game->Step(kFrame, true);
  // As the signpost is tapped: its animation plays 27 frames before the menu map is entered.
  GameMgr::Instance().ReadyMenuMap();
  const int64_t uploaded_before = game->renderer().uploaded_pixels();
  for (int i = 0; i < 27; ++i) game->Step(kFrame, true);
  const int64_t uploaded_ahead = game->renderer().uploaded_pixels() - uploaded_before;
  const int64_t decoded = Texture::DecodedPixels();
  const int64_t uploaded = game->renderer().uploaded_pixels();
  EventMgr::Instance().Emit("EVENT_ENTERSTAGE_MENUMAP");
  game->Step(kFrame, true);
  ASSERT_TRUE(game->scene().Find("GameEntry/MenuMap"));
  // Its ground alone is nine pictures of a million pixels; the frame that shows it does no more than one
  // frame of the animation took on.
  EXPECT_GT(uploaded_ahead, 9'000'000);
  EXPECT_LE(game->renderer().uploaded_pixels() - uploaded, Renderer::kReadyPixels);
  EXPECT_LE(Texture::DecodedPixels() - decoded, Renderer::kReadyPixels);
  // All of it was made ready within the animation.
  EXPECT_EQ(game->renderer().ready_waiting(), 0u);
  // And the map's first frame drew every copy made ahead: none is held for nothing.
  EXPECT_EQ(game->renderer().readied(), 0u);
}

TEST_F(StagePicturesTest, TheStreetTheBuildersGlideBringsIntoViewIsMadeReadyAFewPicturesAFrame) {
  EventMgr::Instance().Emit("EVENT_ENTERSTAGE_GAMEMAP");
  for (int i = 0; i < 40; ++i) game->Step(kFrame, true);
  // The builder zooms out and glides to the whole hall in half a second; the street's far column, three
  // grounds of a million pixels each that the restaurant's view does not reach, comes into view on the way.
  std::vector<const Texture*> far;
  for (const char* name : {"g_0_0", "g_0_1", "g_0_2"}) {
    Node* ground = game->scene().FindActiveByName(name);
    ASSERT_TRUE(ground);
    far.push_back(ground->Get<SpriteRenderer>()->sprite->texture.get());
    ASSERT_EQ(far.back()->gpu, nullptr);
  }
  UIMgr::Instance().ShowUIView("Builder/BuilderTopBtnUI");
  game->Step(kFrame, true);
  // The tap's frame has the bar's own pictures to make.
  for (const Texture* ground : far) EXPECT_EQ(ground->gpu, nullptr) << ground->name();
  int64_t most = 0;
  for (int i = 0; i < 40; ++i) {
    const int64_t before = game->renderer().uploaded_pixels();
    game->Step(kFrame, true);
    most = std::max(most, game->renderer().uploaded_pixels() - before);
  }
  std::set<std::string> drawn;
  for (const DrawBatch& batch : game->renderer().frame().batches())
    if (batch.texture) drawn.insert(batch.texture->name());
  for (const Texture* ground : far) EXPECT_TRUE(drawn.contains(ground->name()));
  // No frame of the glide makes more than about one of them.
  EXPECT_LT(most, 2 * Renderer::kReadyPixels);
}

TEST_F(StagePicturesTest, TheRaffleShowsTheatreIsMadeReadyWhileTheDrawButtonPlays) {
  EventMgr::Instance().Emit("EVENT_ENTERSTAGE_GAMEMAP");
  DataMgr& data = DataMgr::Instance();
  data.guideModel->guide_data.raffle_guide = true;
  data.raffle_ticket = 1;
  UIMgr::Instance().ShowUIView("Raffle/RaffleUI");
  for (int i = 0; i < 30; ++i) game->Step(kFrame, true);
  auto theatre = ResMgr::GetAssetCache<TemplateAsset>("UI/UIPrefab/Raffle/RaffleAniUI.prefab")
                     ->prototype()
                     .Find("theatre")
                     ->Get<Image>()
                     ->sprite->texture;
  ASSERT_EQ(theatre->gpu, nullptr);
  game->scene().Find("Canvas/RaffleUI/bg/btnonce")->Get<Button>()->Click();
  game->Step(kFrame, true);
  EXPECT_EQ(theatre->gpu, nullptr);  // the tap's frame is the button's
  // The show opens when the button's animation is over, a second after the tap; its theatre is held before.
  for (int i = 0; i < 50; ++i) game->Step(kFrame, true);
  ASSERT_FALSE(UIMgr::Instance().Find("RaffleAniUI"));
  EXPECT_NE(theatre->gpu, nullptr);
  for (int i = 0; i < 20; ++i) game->Step(kFrame, true);
  EXPECT_TRUE(UIMgr::Instance().Find("RaffleAniUI"));
}

}  // namespace
}  // namespace ss
