// A feature's screens over the restaurant, on the baked bundles: the map fixture, with the feature's
// screens registered once for the test program and the player's settings installed (the screens' sounds
// read them). `Open` shows a screen by its path and lets it pop in.
//
//   class ShopScreens : public FeatureScreens<RegisterStationScreens> { ... };
#pragma once

#include <memory>
#include <string_view>

#include "framework/screens/ui_mgr.h"
#include "platform/host/preferences.h"
#include "scenes/support/map_fixture.h"

namespace ss::test {

template <void (*RegisterScreens)()>
class FeatureScreens : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    prefs = std::make_unique<Preferences>(*store);
    Preferences::Install(prefs.get());
    static bool registered = [] {
      RegisterScreens();
      return true;
    }();
    (void)registered;
  }
  void TearDown() override {
    MapFixture::TearDown();
    Preferences::Install(nullptr);
    prefs.reset();
  }

  Node& Open(std::string_view path) {
    Node& screen = UIMgr::Instance().ShowUIView(path).node();
    Seconds(0.6);
    return screen;
  }

  std::unique_ptr<Preferences> prefs;
};

}  // namespace ss::test
