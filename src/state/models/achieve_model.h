// Achievements: lines of tiers from the achievement table, progress raised by events or counted from the
// live state, and which tier of each line was last claimed.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "state/constant.h"
#include "state/records/achieve_data.h"

namespace ss {

class DataMgr;

class AchieveModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kAchieve;
  using Tier = std::shared_ptr<const AchieveData>;
  using Lines = tsl::ordered_map<int, std::vector<Tier>>;
  using Counters = tsl::ordered_map<int, int>;

  explicit AchieveModel(DataMgr& data);
  // Reads the counters and builds the lines again.
  void Init();

  // An event raised `num` more of a line's count.
  void UpdateSaveData(int typeId, int num);
  // The tier `Id` of the line was claimed.
  void UpdateFinishData(int typeId, int Id);
  // A repeating tier of the line was claimed once more.
  void UpdateLoopData(int typeId);

  // The tier after `data` in its line (itself when it repeats), or none.
  Tier GetNextAchieve(const AchieveData& data) const;
  // The live-state progress of the tier's line; 0 for a line counted by events.
  int GetNum(const AchieveData& mdata) const;

  // The rules the achievement screen and the HUD's red dot apply.
  int Progress(const AchieveData& tier) const;
  int Target(const AchieveData& tier) const;
  bool CanClaim(const AchieveData& tier) const { return Progress(tier) >= Target(tier); }
  // The tier a line shows now; none once the line is complete.
  Tier CurrentTier(int typeId) const;
  // Records the claim of `tier` (the screen pays its reward).
  void Claim(const AchieveData& tier);
  // Lines whose current tier can be claimed.
  int ClaimableCount() const;

  Lines jingyingInfo;   // management
  Lines shoujiInfo;     // collection
  Lines yangchengInfo;  // nurture
  Lines jihuaInfo;      // plan
  Counters num_dic;
  Counters finish_dic;
  Counters loop_dic;
  // The day on which the planner journal last counted a day page.
  DateTime record_planetable_time;

 private:
  DataMgr& data_;
  void ReadSaveData();
  void InitTableData();
  const Lines& LinesOfType(int typeId) const;
  static int Read(const Counters& counters, int typeId);
};

}  // namespace ss
