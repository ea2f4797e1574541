// Which function-unlock animations have played.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Keeps six independent flags, all false at first. A new flag must be added to Fields too, or a
// visitor will not see it. There is no getFilePath override here.
struct UnLockedFuncData : GameConfigDB {
  bool shop_ani = false;
  bool fish_ani = false;
  bool freeAnimal_ani = false;
  bool raffle_ani = false;
  bool dallyadd_ani = false;
  bool handbook_ani = false;

  template <class V>
  void Fields(V& v) {
    v("shop_ani", shop_ani);
    v("fish_ani", fish_ani);
    v("freeAnimal_ani", freeAnimal_ani);
    v("raffle_ani", raffle_ani);
    v("dallyadd_ani", dallyadd_ani);
    v("handbook_ani", handbook_ani);
  }
};

}  // namespace ss
