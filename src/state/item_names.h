// The names that cards, cells and prizes show beside an item's picture, for the items whose rows carry no
// name of their own.
#pragma once

#include <string>
#include <string_view>

namespace ss {

struct ElfEggData;

// One recipe piece; ten of a recipe's unlock it.
inline constexpr std::string_view kPieceName = "食谱碎片";

// An egg is named after the first elf its list can hatch ("云团蛋"), so that eggs of one planet tell apart;
// "精灵蛋" when that elf is not in the table.
std::string EggName(const ElfEggData& egg);
std::string EggName(int egg_id);

}  // namespace ss
