// Which parts of the beginner guide are done.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Keeps one independent flag for each guide, all false in a new record. Fields is the one list
// through which a visitor reaches them, so a flag that is declared but not listed there stays
// unseen by it. Unlike the table rows, this record does not override getFilePath.
struct GuideForBeginnerData : GameConfigDB {
  bool start_guide = false;
  bool build_guide = false;
  bool ex_guide = false;
  bool cook_guide = false;
  bool guest_guide = false;
  bool cake_guide = false;
  bool recipe_guide = false;
  bool spacestation_guide = false;
  bool goodsshop_guide = false;
  bool farm_guide = false;
  bool resthouse_guide = false;
  bool firstmenu_guide = false;
  bool first_period_guide = false;
  // Separate from cake_guide: setting one leaves the other as it was.
  bool cake_guide02 = false;
  bool clothshop_guide = false;
  bool furnitureshop_guide = false;
  bool iconshop_guide = false;
  bool fish_guide = false;
  bool dailyadd_guide = false;
  bool handbook_guide = false;
  bool freesprite_guide = false;
  bool changemap_guide = false;
  bool raffle_guide = false;
  bool special_guest_guide = false;
  bool ice_guide = false;
  bool specialfruit_guide = false;
  bool photo_guide = false;
  bool shanhaijing_guide = false;
  bool copyrecipe_guide = false;
  bool planetable_guide = false;

  // Each flag is passed as the member itself and not as a copy, so a visitor that takes it by
  // reference can fill the record as well as read it. That is why this method is not const.
  template <class V>
  void Fields(V& v) {
    // The text is the name the visitor sees. Where values are matched by name, changing it cuts
    // the flag off from values kept under the old one, even if the member keeps its name. The
    // visits follow the order of declaration, which makes a forgotten flag easy to spot.
    v("start_guide", start_guide);
    v("build_guide", build_guide);
    v("ex_guide", ex_guide);
    v("cook_guide", cook_guide);
    v("guest_guide", guest_guide);
    v("cake_guide", cake_guide);
    v("recipe_guide", recipe_guide);
    v("spacestation_guide", spacestation_guide);
    v("goodsshop_guide", goodsshop_guide);
    v("farm_guide", farm_guide);
    v("resthouse_guide", resthouse_guide);
    v("firstmenu_guide", firstmenu_guide);
    v("first_period_guide", first_period_guide);
    v("cake_guide02", cake_guide02);
    v("clothshop_guide", clothshop_guide);
    v("furnitureshop_guide", furnitureshop_guide);
    v("iconshop_guide", iconshop_guide);
    v("fish_guide", fish_guide);
    v("dailyadd_guide", dailyadd_guide);
    v("handbook_guide", handbook_guide);
    v("freesprite_guide", freesprite_guide);
    v("changemap_guide", changemap_guide);
    v("raffle_guide", raffle_guide);
    v("special_guest_guide", special_guest_guide);
    v("ice_guide", ice_guide);
    v("specialfruit_guide", specialfruit_guide);
    v("photo_guide", photo_guide);
    v("shanhaijing_guide", shanhaijing_guide);
    v("copyrecipe_guide", copyrecipe_guide);
    v("planetable_guide", planetable_guide);
  }
};

}  // namespace ss
