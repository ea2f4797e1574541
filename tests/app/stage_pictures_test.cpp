// What a stage decodes as it is built: the pictures its first frame draws, and none that lies beyond its
// first view (a map's ground reaches out to every camera limit).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "app/support/entered_game.h"
#include "framework/events/event_mgr.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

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

}  // namespace
}  // namespace ss
