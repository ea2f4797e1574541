/*
 * Builds an egg's display name from the first id of its '|'-separated sprite_id list; a first
 * entry that is no number, an id without a table row and an elf with an empty name fall back to
 * the general egg name.
 */
#include "state/item_names.h"

#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {

namespace {
constexpr std::string_view kAnyEgg = "精灵蛋";
constexpr std::string_view kEggSuffix = "蛋";
}  // namespace

std::string EggName(const ElfEggData& egg) {
  std::string_view all = egg.sprite_id;
  std::string_view first = all.substr(0, all.find('|'));
  if (auto id = ParseInt(first))
    if (auto elf = FindConfigRow<ElfData>(*id); elf && !elf->name.empty())
      return elf->name + std::string(kEggSuffix);
  return std::string(kAnyEgg);
}

std::string EggName(int egg_id) {
  auto egg = FindConfigRow<ElfEggData>(egg_id);
  return egg ? EggName(*egg) : std::string(kAnyEgg);
}

}  // namespace ss
