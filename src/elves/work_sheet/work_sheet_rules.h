// The work sheet's rules without a screen: which elves a post's chooser offers, what a post shows, when a
// post opens during the guide, and what an elf pays when it is taken off its post.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

struct ElfData;

namespace work_sheet {

inline constexpr int kHallPost = 3;
inline constexpr int kChefPost = 4;
inline constexpr int kFirstHandPost = 5;
inline constexpr int kLastPost = 7;
// An elf needs more than this much stamina to be put to work.
inline constexpr float kMinStaminaToWork = 10;
// At or below this a post's bar turns to the low picture.
inline constexpr int kLowStamina = 30;
inline constexpr std::string_view kGuideElfName = "嘟嘟";

// The bonus type of an elf: the first "|"-field of its `bonus_num`, or none when that is not a number.
std::optional<int> BonusType(std::string_view bonus_num);
// The word of a bonus type on its label: 探险 大厅 厨房 主厨, or none for another type.
std::optional<std::string_view> BonusWord(int type);
// What a post shows as the elf's bonus: "无" for no bonus or an expedition bonus, else its description.
std::string PostBonusText(const ElfData& elf);
// Whether an elf belongs to the map `cur_map_id` (its main map's first three characters), or to every map.
bool OnMap(std::string_view elf_map_id, std::string_view cur_map_id);
// Whether a kind (judged by its first elf) may stand at `post`: of this map, and a head chef for post 4.
bool KindOffered(const ElfData& first, int post, std::string_view cur_map_id);
// Whether an elf of an offered kind is listed: idle, with more than 10 stamina.
bool ElfOffered(const ElfData& elf);
// The stamina a post shows after `minutes` at work: whole, never below 0.
int ShownStamina(float physical, double minutes);
// The stamina an elf keeps when it is taken off its post after `minutes`, with the fraction.
float StaminaAfterWork(float physical, double minutes);

// Whether a post opens before the explore guide is done, at guide stage `stage`, step `index`, with the
// given posts filled; the refusal text when it does not.
struct GuidePosts {
  bool chef_filled = false;                     // post 4
  bool hand_filled[3] = {false, false, false};  // posts 5, 6, 7
};
std::optional<std::string_view> GuideRefusal(int post, int stage, int index, const GuidePosts& filled);

}  // namespace work_sheet
}  // namespace ss
