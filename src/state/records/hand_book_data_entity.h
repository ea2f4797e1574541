// One handbook entry.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Holds the fixed side of a handbook entry as its table row gives it. HandBookData receives a
// pointer to such a row and keeps the player's flags itself, so nothing here records progress.
struct HandBookDataEntity : GameConfigDB {
  int32_t Id = 0;
  std::string name;
  std::string desc;
  std::string imgPath;
  int32_t quality = 0;
  int32_t limit = 0;
  std::string addon;
  // HandBookData calls its counterpart addon_desc, so the two records show this text to a visitor
  // under different names.
  std::string addonDesc;
  std::string labelName;
  int32_t categoryType = 0;
  int32_t categoryId = 0;
  int32_t type = 0;
  int32_t suittype = 0;
  std::string dataname;
  std::string dataid;
  std::string keystr;
  int32_t suit_num = 0;
  // Each of the four rewards has its own flag in HandBookData, isLead1 to isLead4, so the
  // numbering has to stay in step.
  std::string reward1;
  std::string reward2;
  std::string reward3;
  std::string reward4;

  std::string getFilePath() const override { return "HandBookDataEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("name", name);
    v("desc", desc);
    v("imgPath", imgPath);
    v("quality", quality);
    v("limit", limit);
    v("addon", addon);
    v("addonDesc", addonDesc);
    v("labelName", labelName);
    v("categoryType", categoryType);
    v("categoryId", categoryId);
    v("type", type);
    v("suittype", suittype);
    v("dataname", dataname);
    v("dataid", dataid);
    v("keystr", keystr);
    v("suit_num", suit_num);
    v("reward1", reward1);
    v("reward2", reward2);
    v("reward3", reward3);
    v("reward4", reward4);
  }
};

}  // namespace ss
