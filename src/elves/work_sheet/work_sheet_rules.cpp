/*
 * Decides from its arguments alone, keeping no state, who may be offered for a post, what the post
 * shows and whether the guide lets it open. BonusType reads the number that PostBonusText and
 * KindOffered judge by, and KindOffered asks OnMap first. A caller tests a kind with KindOffered
 * and then its elves one by one with ElfOffered.
 */
#include "elves/work_sheet/work_sheet_rules.h"

#include <charconv>
#include <cmath>

#include "state/models/elf_rules.h"
#include "state/records/elf_data.h"

namespace ss::work_sheet {
namespace {

constexpr std::string_view kGuideFirst = "请先完成新手教程";
constexpr std::string_view kGuideBefore = "请先完成前置新手教程";
constexpr int kMapPrefix = 3;

}  // namespace

std::optional<int> BonusType(std::string_view bonus_num) {
  std::string_view first = bonus_num.substr(0, bonus_num.find('|'));
  int type = 0;
  auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), type);
  // The whole field has to be a number: "4|20" gives 4, while "4a|20" stops at the a and gives
  // none.
  if (error != std::errc() || end != first.data() + first.size() || first.empty()) return std::nullopt;
  return type;
}

std::optional<std::string_view> BonusWord(int type) {
  switch (type) {
    case 1:
      return "探险";
    case 2:
      return "大厅";
    case 3:
      return "厨房";
    case 4:
      return "主厨";
    default:
      return std::nullopt;
  }
}

std::string PostBonusText(const ElfData& elf) {
  std::optional<int> type = BonusType(elf.bonus_num);
  if (elf.bonus_desc.empty() || (type && *type < 2)) return "无";
  return elf.bonus_desc;
}

bool OnMap(std::string_view elf_map_id, std::string_view cur_map_id) {
  // For map "1001" the piece sought is "100", anywhere in the elf's map id; an empty current map
  // id matches every elf.
  return elf_map_id == "0" || elf_map_id.find(cur_map_id.substr(0, kMapPrefix)) != std::string_view::npos;
}

bool KindOffered(const ElfData& first, int post, std::string_view cur_map_id) {
  if (!OnMap(first.map_id, cur_map_id)) return false;
  return post != kChefPost || BonusType(first.bonus_num) == 4;
}

bool ElfOffered(const ElfData& elf) {
  return elf.physical > kMinStaminaToWork && elf.workState == static_cast<int>(ElfWork::kIdle);
}

int ShownStamina(float physical, double minutes) {
  double spent = minutes / kWorkMinutesPerStamina;
  // Stops the result going below 0; otherwise 40.5 with 3 spent shows 37.
  if (spent > physical) return 0;
  return static_cast<int>(std::floor(physical - spent));
}

float StaminaAfterWork(float physical, double minutes) {
  return static_cast<float>(StaminaAtWork(physical, minutes));
}

std::optional<std::string_view> GuideRefusal(int post, int stage, int index, const GuidePosts& filled) {
  if (post == kHallPost) return kGuideFirst;
  bool opens = false;
  // Hands open in turn: at index 6 with just post 5 filled, post 6 opens while 5 and 7 are
  // refused.
  if (stage == 2) {
    switch (post) {
      case kChefPost:
        opens = index > 4 && !filled.chef_filled;
        break;
      case 5:
        opens = index > 5 && !filled.hand_filled[0];
        break;
      case 6:
        opens = index > 5 && filled.hand_filled[0] && !filled.hand_filled[1];
        break;
      case 7:
        opens = index > 5 && filled.hand_filled[1] && !filled.hand_filled[2];
        break;
      default:
        break;
    }
  }
  if (opens) return std::nullopt;
  return kGuideBefore;
}

}  // namespace ss::work_sheet
