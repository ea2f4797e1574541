// The whole game, headless on the baked bundles and a simulated clock, logged in and entered, with the
// opening story put away: where the tests of what comes after the login start.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/game.h"
#include "flow/game_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "support/temp_folder.h"

namespace ss::test {

class EnteredGameFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    GameOptions options;
    options.host.headless = true;
    options.host.data_folder = data.path();
    options.host.streaming_folder = STARSTREET_BINARY_DIR "/StreamingAssets";
    options.seed = 7;
    options.now = DateTime::FromParts(2026, 1, 5, 10);
    game = std::make_unique<Game>(std::move(options));
    Frames(1);
    game->scene().Find("Canvas/LoginUI/bg/btn_login")->Get<Button>()->Click();
    for (int i = 0; i < 6000 && !GameMgr::Instance().entered(); ++i) Frames(1);
    ASSERT_TRUE(GameMgr::Instance().entered());
    UIMgr::Instance().RemoveUIView("GuideForBeginner/StartGameGuideAniUI");
  }
  void TearDown() override { game.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step(kFrame, false);
  }

  TempFolder data;
  std::unique_ptr<Game> game;
};

}  // namespace ss::test
