// The beginner guide's progress: the script grouped by stage, the step being shown, and the 30 done flags
// that almost every feature screen reads before it opens.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "state/data_mgr.h"
#include "state/records/gudie_for_beginning_data.h"
#include "state/records/guide_for_beginner_data.h"

namespace ss {

class GuideForBeginnerModel {
 public:
  static constexpr std::string_view kGuideKey = "guide";

  explicit GuideForBeginnerModel(DataMgr& data);

  GuideForBeginnerData guide_data;
  // Stage to its steps, in table order (the script plays in row order, not by `ordinal`).
  Dict<int, std::vector<std::shared_ptr<const GudieForBeginningData>>> guide_entity;
  int stage = 0;
  int index = 0;

  void GetGuideForBeginnerData();
  void GetGuideEntity();
  void SaveGuideForBeginnerData();
};

}  // namespace ss
