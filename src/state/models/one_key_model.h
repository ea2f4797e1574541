// The one-key suit presets: for each furniture suit, where each piece goes and how it faces when the whole
// suit is placed at once. Rebuilt from the table at each entry; nothing is saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/data_mgr.h"
#include "state/models/house_model.h"

namespace ss {

class OneKeyModel {
 public:
  static constexpr int kBarPresetId = 1001006;

  explicit OneKeyModel(DataMgr& data);

  // The preset bar, placed when a suit's own bar is not in the backpack; null when the table lacks it.
  std::shared_ptr<OneKeyData> onekey_data_bar;
  Dict<std::string, std::vector<std::shared_ptr<OneKeyData>>> onkeyDic;

  void InitTableData();
};

}  // namespace ss
