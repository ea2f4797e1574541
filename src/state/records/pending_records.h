// Table records that the goals read (to be joined with the shared catalogue).
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/game_config_db.h"

namespace ss {

// Gives the rows of achievements, daily tasks, daily task rewards and handbook entries a typed
// form. Each type names its table through getFilePath and shows its columns to a visitor through
// Fields. They are plain holders: they point to no other record, and any link between them rests
// on numbers and texts that the reader has to look up.
struct AchieveDataEntity : GameConfigDB {
  int32_t Id = 0, typeId = 0, categoryId = 0;
  std::string name, desc;
  int32_t isLoop = 0, actionType = 0, num = 0, ratio = 0;
  std::string reward;
  std::string getFilePath() const override { return "AchieveDataEntity"; }
  template <class V>
  void Fields(V& v) {
    // The commas between the calls are comma operators, which run the visits from left to right,
    // the same order as separate statements.
    v("Id", Id), v("typeId", typeId), v("categoryId", categoryId), v("name", name), v("desc", desc);
    v("isLoop", isLoop), v("actionType", actionType), v("num", num), v("ratio", ratio), v("reward", reward);
  }
};

// All numbers start at 0, so a 0 in relateId or score looks the same as a column that was not
// filled.
struct DailyTaskDataEntity : GameConfigDB {
  int32_t Id = 0, typeId = 0;
  std::string name, desc, imgPath;
  int32_t actionType = 0, num = 0, relateId = 0, score = 0;
  std::string getFilePath() const override { return "DailyTaskDataEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id), v("typeId", typeId), v("name", name), v("desc", desc), v("imgPath", imgPath);
    v("actionType", actionType), v("num", num), v("relateId", relateId), v("score", score);
  }
};

// isOpen is a number and not a bool, so it is visited as an integer.
struct DailyTaskRewardEntity : GameConfigDB {
  int32_t Id = 0, categoryId = 0;
  std::string name, desc, imgPath;
  int32_t isOpen = 0;
  // All three are single texts. taskids must be taken apart by its reader before it can be
  // compared with a task's Id.
  std::string taskids, reward_conf, reward_str;
  std::string getFilePath() const override { return "DailyTaskRewardEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id), v("categoryId", categoryId), v("name", name), v("desc", desc), v("imgPath", imgPath);
    v("isOpen", isOpen), v("taskids", taskids), v("reward_conf", reward_conf), v("reward_str", reward_str);
  }
};

// hand_book_data.h only declares this type ahead, which is enough to pass a pointer to UpdateData.
// Code that reads a row's members needs the full definition.
struct HandBookDataEntity : GameConfigDB {
  int32_t Id = 0;
  std::string name, desc, imgPath;
  int32_t quality = 0, limit = 0;
  std::string addon, addonDesc, labelName;
  int32_t categoryType = 0, categoryId = 0, type = 0, suittype = 0;
  std::string dataname, dataid, keystr;
  int32_t suit_num = 0;
  std::string reward1, reward2, reward3, reward4;
  std::string getFilePath() const override { return "HandBookDataEntity"; }
  template <class V>
  void Fields(V& v) {
    v("Id", Id), v("name", name), v("desc", desc), v("imgPath", imgPath), v("quality", quality);
    v("limit", limit), v("addon", addon), v("addonDesc", addonDesc), v("labelName", labelName);
    v("categoryType", categoryType), v("categoryId", categoryId), v("type", type), v("suittype", suittype);
    v("dataname", dataname), v("dataid", dataid), v("keystr", keystr), v("suit_num", suit_num);
    v("reward1", reward1), v("reward2", reward2), v("reward3", reward3), v("reward4", reward4);
  }
};

}  // namespace ss
