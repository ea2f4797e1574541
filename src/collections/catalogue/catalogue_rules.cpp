/*
 * Sorts the config rows for fish and fruit into the three sections of a catalogue tab and computes
 * where each cell sits. Both tab builders keep the rows whose map_id contains the current map's
 * three-character prefix, and leave the name empty for what DataMgr has no record of. The layout
 * functions count cells from 1.
 */
#include "collections/catalogue/catalogue_rules.h"

#include "state/data_mgr.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"
#include "state/records/map_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss::catalogue {
namespace {

constexpr int kPerRow = 4;
constexpr float kAcross = 130, kDown = 145, kRowHeight = 140, kHeading = 45;
constexpr float kFirstX = 74, kFirstY = -112;
constexpr std::string_view kFirstPlanet = "100";
constexpr std::string_view kMainMapMark = "001";

// With an empty curMapId the prefix is empty too, and since every map_id contains it, no row is
// filtered out.
std::string Prefix(const DataMgr& data) { return data.curMapId.substr(0, 3); }

}  // namespace

Tab FishTab(const DataMgr& data) {
  Tab tab;
  const std::string prefix = Prefix(data);
  for (const auto& fish : ConfigRows<FishesData>()) {
    if (fish->map_id.find(prefix) == std::string::npos) continue;
    // Types run from 1 to kSections; this check keeps the index fish_type - 1 inside the array.
    if (fish->fish_type < 1 || fish->fish_type > kSections) continue;
    const bool known = data.FishesInfo.contains(fish->Id);
    tab.sections[fish->fish_type - 1].push_back({fish->img_path, known ? fish->name : "", known});
  }
  return tab;
}

Tab FruitTab(const DataMgr& data) {
  Tab tab;
  const std::string prefix = Prefix(data);
  const bool first_planet = prefix == kFirstPlanet;
  tab.shown[0] = false;
  tab.shown[1] = !first_planet;
  for (const auto& fruit : ConfigRows<FruitData>()) {
    if (fruit->map_id.find(prefix) == std::string::npos) continue;
    const bool known = data.FruitsInfo.contains(fruit->Id);
    Item item{fruit->img_path, known ? fruit->name : "", known};
    // This test and the belongMap one below are independent, so one fruit can land in both
    // sections.
    if (fruit->map_id.find(kMainMapMark) != std::string::npos) tab.sections[2].push_back(item);
    if (first_planet) continue;
    // A map_id that is not a number is looked up as 0.
    auto map = data.MapInfo.find(ParseIntOr(fruit->map_id, 0));
    if (map != data.MapInfo.end() && map->second && !map->second->belongMap.empty())
      tab.sections[1].push_back(item);
  }
  return tab;
}

// Cell 6 is column 1, row 1: x = 130 + 74 = 204, y = -145 - 112 = -257.
glm::vec2 CellPosition(int k) {
  return {static_cast<float>((k - 1) % kPerRow) * kAcross + kFirstX,
          -static_cast<float>((k - 1) / kPerRow) * kDown + kFirstY};
}

// Rows round up: 5 cells make 2 rows, 2 * 140 + 45 = 325; no cells leave the heading's 45.
float SectionHeight(int cells) {
  return static_cast<float>((cells + kPerRow - 1) / kPerRow) * kRowHeight + kHeading;
}

}  // namespace ss::catalogue
