/*
 * Decides what the wardrobe lists show and what a tap changes, working on the owned pieces in
 * `ClothesInfo` and the slot map `wear_cloth`. Being worn is recorded twice, as `iswear` on the
 * piece and as the piece's id in its slot, and the two must agree. `TapPiece` changes the outfit
 * and returns the skins for the caller to draw in order; `WearSuit` returns nothing, so its caller
 * redraws the whole figure. Suits are passed around as the id of one of their pieces, from which
 * `SuitKeys` finds the rest.
 */
#include "collections/wardrobe/wardrobe_rules.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/records/cloth_data.h"

namespace ss::wardrobe {
namespace {

constexpr Tab kTabs[] = {{"套 装", 1, 0}, {"服 装", 6, 'F'}, {"面 饰", 4, 'M'}, {"饰 品", 6, 'S'}};
// These three arrays are in sub-tab order, starting at sub-tab 2: letter 'F' with sub-tab 3 gives
// slot 12. Each tab's count in `kTabs` is its array's length plus one, for the sub-tab that shows
// all of them.
constexpr int kClothingSlots[] = {2, 12, 7, 10, 11};
constexpr int kFaceSlots[] = {3, 6, 5};
constexpr int kAccessorySlots[] = {1, 8, 4, 9, 13};
// A tap can replace the piece in these slots but not leave them bare.
constexpr int kFixedSlots[] = {2, 3, 6, 13};
constexpr int kTopLevel = 3;

template <size_t N>
std::vector<int> Pick(const int (&slots)[N], int subtab) {
  if (subtab == 1) return {std::begin(slots), std::end(slots)};
  if (subtab >= 2 && subtab - 2 < static_cast<int>(N)) return {slots[subtab - 2]};
  return {};
}

const ClothData* Piece(const DataMgr& data, int id) {
  auto it = data.ClothesInfo.find(id);
  return it == data.ClothesInfo.end() ? nullptr : it->second.get();
}

// The skin a piece draws: the part of its `pre_path` after "|".
std::string SkinOf(const ClothData& cloth) {
  const size_t bar = cloth.pre_path.find('|');
  return bar == std::string::npos ? std::string() : cloth.pre_path.substr(bar + 1);
}

// A slot missing from the map and one holding `kNoCloth` both count as bare.
bool Worn(const ClothesModel& model, int slot) {
  auto it = model.wear_cloth.find(slot);
  return it != model.wear_cloth.end() && it->second != ClothesModel::kNoCloth;
}

}  // namespace

// Out-of-range numbers fall to the nearest tab: 0 gives the first, 9 the fourth.
const Tab& TabAt(int tab) { return kTabs[std::clamp(tab, 1, 4) - 1]; }

std::vector<int> SlotsOf(char letter, int subtab) {
  switch (letter) {
    case 'F':
      return Pick(kClothingSlots, subtab);
    case 'M':
      return Pick(kFaceSlots, subtab);
    case 'S':
      return Pick(kAccessorySlots, subtab);
    default:
      return {};
  }
}

bool CanTakeOff(int slot) {
  return std::find(std::begin(kFixedSlots), std::end(kFixedSlots), slot) == std::end(kFixedSlots);
}

std::vector<int> ListPieces(const DataMgr& data, char letter, int subtab) {
  const std::vector<int> slots = SlotsOf(letter, subtab);
  std::vector<int> listed;
  // One pass over the pieces per level keeps the owned order within a level. A piece with a level
  // outside 1 to 3 is not listed.
  for (int level = kTopLevel; level >= 1; --level) {
    for (const auto& [id, piece] : data.ClothesInfo) {
      if (piece->level == level && std::find(slots.begin(), slots.end(), piece->type) != slots.end())
        listed.push_back(id);
    }
  }
  return listed;
}

std::vector<int> ListSuits(const DataMgr& data) {
  std::unordered_map<std::string, int> counted;
  std::vector<int> listed;
  for (const auto& [id, piece] : data.ClothesInfo) {
    if (piece->suit_name.empty() || piece->ispresent == 1) continue;
    // Equality, not "at least", lists a suit once: with `suit_cloth_num` 3 and four counted
    // pieces, the third is listed and the fourth only raises the count to 4.
    if (++counted[piece->suit_name] == piece->suit_cloth_num) listed.push_back(id);
  }
  return listed;
}

std::vector<int> SuitKeys(const DataMgr& data, int piece) {
  const ClothData* of = Piece(data, piece);
  std::vector<int> keys;
  if (!of) return keys;
  for (const auto& [id, other] : data.ClothesInfo) {
    // The piece matches itself, so an owned piece gives at least one key.
    if (other->suit_name == of->suit_name) keys.push_back(id);
  }
  return keys;
}

bool IsWorn(const DataMgr& data, int piece) {
  const ClothData* of = Piece(data, piece);
  return of && of->iswear == 1;
}

bool SuitWorn(const DataMgr& data, int piece) {
  const std::vector<int> keys = SuitKeys(data, piece);
  if (keys.empty()) return false;
  int worn = 0;
  for (const auto& [id, other] : data.ClothesInfo) worn += other->iswear == 1;
  const bool all = std::all_of(keys.begin(), keys.end(), [&](int id) { return IsWorn(data, id); });
  // The one extra piece fits the slot `WearSuit` leaves alone: a suit of four is worn when five
  // pieces are worn in total.
  return all && worn == static_cast<int>(keys.size()) + 1;
}

Tap TapPiece(DataMgr& data, int piece) {
  Tap tap;
  auto it = data.ClothesInfo.find(piece);
  if (it == data.ClothesInfo.end()) return tap;
  ClothData& cloth = *it->second;
  ClothesModel& model = *data.clothesModel;
  const std::string skin = SkinOf(cloth);
  const int type = cloth.type;
  const bool top = type == ClothesModel::kTopSlot, bottom = type == ClothesModel::kTrousersSlot;
  const bool one_piece = type == ClothesModel::kOnePieceSlot;
  if (cloth.iswear == 1) {
    if (!CanTakeOff(type)) {
      tap.refused = true;
      return tap;
    }
    // Both records of being worn are cleared together; leaving one would make `Worn` and `IsWorn`
    // disagree.
    model.wear_cloth[type] = ClothesModel::kNoCloth;
    cloth.iswear = 0;
    tap.taken_off.push_back(piece);
    // The default skins fill the figure slots the piece used, so nothing else is drawn for these three.
    if (top || one_piece) tap.figure.push_back({0, std::string(kDefaultTop), true});
    if (bottom || one_piece) tap.figure.push_back({0, std::string(kDefaultBottom), true});
    if (!top && !bottom && !one_piece) tap.figure.push_back({piece, skin, false});
    return tap;
  }
  // The old outfit decides the figure changes, so this and the next check must come before
  // `ChangeWearClothData`.
  if (one_piece && (Worn(model, ClothesModel::kTopSlot) || Worn(model, ClothesModel::kTrousersSlot))) {
    tap.figure.push_back({0, std::string(kDefaultTop), false});
    tap.figure.push_back({0, std::string(kDefaultBottom), false});
  }
  // Over a one-piece the other half has no piece of its own. Putting on a top therefore draws the
  // default bottom first, then the top.
  if (Worn(model, ClothesModel::kOnePieceSlot)) {
    if (top) tap.figure.push_back({0, std::string(kDefaultBottom), true});
    if (bottom) tap.figure.push_back({0, std::string(kDefaultTop), true});
  }
  for (const auto& [slot, id] : model.wear_cloth) {
    if (id == ClothesModel::kNoCloth) continue;
    const bool excluded =
        slot == cloth.type ||
        (cloth.type == ClothesModel::kOnePieceSlot &&
         (slot == ClothesModel::kTopSlot || slot == ClothesModel::kTrousersSlot)) ||
        ((cloth.type == ClothesModel::kTopSlot || cloth.type == ClothesModel::kTrousersSlot) &&
         slot == ClothesModel::kOnePieceSlot);
    // Catches the piece in the same slot, and a one-piece against a top or trousers in both
    // directions. A one-piece put on over a top and trousers reports both ids.
    if (excluded) tap.taken_off.push_back(id);
  }
  model.ChangeWearClothData(cloth.type, piece);
  tap.put_on = true;
  tap.figure.push_back({piece, skin, true});
  return tap;
}

void WearSuit(DataMgr& data, int piece) {
  ClothesModel& model = *data.clothesModel;
  // Clearing comes before dressing; the other way round would wipe the new suit's marks. For a
  // piece that isn't owned, `SuitKeys` is empty and the outfit stays bare but for the kept slot.
  for (auto it = model.wear_cloth.begin(); it != model.wear_cloth.end(); ++it) {
    if (it->first == kKeptSlot || it->second == ClothesModel::kNoCloth) continue;
    if (auto worn = data.ClothesInfo.find(it->second); worn != data.ClothesInfo.end())
      worn->second->iswear = 0;
    it.value() = ClothesModel::kNoCloth;
  }
  for (int id : SuitKeys(data, piece)) {
    ClothData& cloth = *data.ClothesInfo.at(id);
    model.wear_cloth[cloth.type] = id;
    cloth.iswear = 1;
  }
}

}  // namespace ss::wardrobe
