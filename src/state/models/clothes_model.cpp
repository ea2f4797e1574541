/*
 * Keeps the wardrobe in two linked places: owned pieces live in the shared `data_.ClothesInfo`,
 * while `wear_cloth` maps a slot to the piece in it. A piece's `iswear` flag has to agree with its
 * slot entry, because the saved worn text lists a piece only when both say it is worn. Loading
 * turns that text back into slots, drops parts that don't fit the owned pieces, and then stores
 * the repaired text. Changing clothes and granting pieces touch memory only, until `SaveClothData`
 * runs.
 */
#include "state/models/clothes_model.h"

#include <array>

#include "platform/core/log.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/dicts.h"
#include "state/util/texts.h"

namespace ss {
namespace {

// What a new player wears (one piece per slot), then what else they own.
constexpr std::array<int, 7> kStarterWorn = {1, 1001001, 1001002, 1001003, 1001004, 1001005, 1001006};
// Both ends are included, so ids 114 to 125 give twelve spare pieces.
constexpr int kStarterSpareFirst = 114;
constexpr int kStarterSpareLast = 125;

}  // namespace

ClothesModel::ClothesModel(DataMgr& data) : data_(data) {
  Init();
  GetClothData();
}

void ClothesModel::Init() {
  const std::vector<std::string> top = {"A101_TL", "A101_YSX", "A101_YSS", "A101_ST", "A101_ZSX", "A101_ZSS"};
  const std::vector<std::string> trousers = {"A102_YT", "A102_STZ", "A102_ZT"};
  // The one-piece list is the top's names followed by the trousers' names, built from the same
  // vectors so that slot 12 always covers exactly what slots 7 and 10 cover.
  std::vector<std::string> one_piece = top;
  one_piece.insert(one_piece.end(), trousers.begin(), trousers.end());
  slot_name_list.clear();
  slot_name_list[1] = {"A101_TS"};
  slot_name_list[2] = {"A101_FQ", "A101_FH"};
  slot_name_list[3] = {"A101_YYK", "A101_YYZ", "A101_ZYK", "A101_ZYZ"};
  slot_name_list[4] = {"AS01_YE", "AS01_ZE"};
  slot_name_list[5] = {"A101_MS"};
  slot_name_list[6] = {"A101_Z"};
  slot_name_list[7] = top;
  slot_name_list[8] = {"A101_BG"};
  slot_name_list[9] = {"JC_SC", "YG_1", "CZ_2", "fz_fz"};
  slot_name_list[10] = trousers;
  slot_name_list[11] = {"A101_YX", "A101_ZX"};
  slot_name_list[12] = one_piece;
  slot_name_list[13] = {"0_Lse",  "0_YSXse", "0_YSSse", "0_YTse", "0_STse",
                        "0_ZTse", "0_ZSXse", "0_ZSSse", "0_Tse"};
  slot_name_list[14] = {"00_YCB", "00_ZCB"};
  slot_name_list[15] = {"00_WB"};
}

ClothData* ClothesModel::Owned(int cloth_id) {
  auto it = data_.ClothesInfo.find(cloth_id);
  return it == data_.ClothesInfo.end() ? nullptr : it.value().get();
}

void ClothesModel::GetClothData() {
  const auto file = save_files::kCloth;
  if (!Saves().FileExists(file)) {
    wear_cloth.clear();
    for (int id : kStarterWorn) {
      AddClothesInfoMessage(id, 1);
      // The dereference relies on the grant just above, which guarantees that the piece is in
      // `ClothesInfo`.
      ClothData& piece = *Owned(id);
      piece.iswear = 1;
      wear_cloth[piece.type] = id;
    }
    for (int id = kStarterSpareFirst; id <= kStarterSpareLast; ++id) AddClothesInfoMessage(id, 1);
    SaveClothData();
    return;
  }
  // Owned pieces come first, since the worn text below can only be checked against them.
  if (LoadSavedEach(file, kClothOwnerKey, data_.ClothesInfo)) DropNullRecords(data_.ClothesInfo);
  std::string worn;
  if (!LoadSaved(file, kClothUseKey, worn)) return;
  // A part naming a piece the player lacks, or a slot already dressed, would dress the character wrongly
  // at every start: it is left out (logged when `log`). True when every part dressed.
  auto dress = [this](const std::string& text, bool log) {
    // Each run starts from an empty set, so a second text replaces the first instead of mixing
    // with it.
    wear_cloth.clear();
    bool whole = true;
    for (const auto& part : Split(text, '|')) {
      auto id_slot = ParseIntPair(part, '+');
      ClothData* piece = id_slot ? Owned(id_slot->first) : nullptr;
      // For "1001001+3|1001002+3" with both pieces owned, the first part takes slot 3 and the
      // second is skipped because the slot is filled, so the result is false.
      if (!piece || wear_cloth.contains(id_slot->second)) {
        if (log) LogError("穿戴数据有误, 已跳过: {}", part);
        whole = false;
        continue;
      }
      wear_cloth[id_slot->second] = id_slot->first;
    }
    return whole;
  };
  auto reads = [&](const std::string& text) { return dress(text, false); };
  bool skipped = !dress(worn, true);
  // The last good worn text, when the earlier copy has one that dresses whole, replaces the damaged one;
  // otherwise what is worn is saved without the parts left out.
  if (skipped && TakeLastGoodText(file, kClothUseKey, worn, reads)) skipped = !dress(worn, false);
  // Every id here passed the ownership check in `dress`, so `Owned` finds it. The flags must be
  // set before `WornText` below, which leaves out pieces whose `iswear` is not 1.
  for (const auto& [slot, id] : wear_cloth) Owned(id)->iswear = 1;
  if (skipped) {
    std::string now_worn = WornText();
    if (now_worn.empty()) {
      Saves().DeleteKey(file, kClothUseKey);
    } else {
      StoreSaved(file, kClothUseKey, now_worn);
    }
  }
}

// Empties a slot but keeps its entry, with `kNoCloth` as the value. A slot that was never dressed
// gets no entry.
void ClothesModel::TakeOff(int slot) {
  auto it = wear_cloth.find(slot);
  if (it == wear_cloth.end()) return;
  if (ClothData* piece = Owned(it->second)) piece->iswear = 0;
  it.value() = kNoCloth;
}

void ClothesModel::ChangeWearClothData(int slot, int cloth_id) {
  if (!wear_cloth.contains(slot)) wear_cloth[slot] = kNoCloth;
  // The old piece's flag is cleared before the new one's is set, so putting on the piece already
  // worn in the slot still ends with `iswear` at 1.
  if (ClothData* old = Owned(wear_cloth[slot])) old->iswear = 0;
  if (slot == kTopSlot || slot == kTrousersSlot) {
    TakeOff(kOnePieceSlot);
  } else if (slot == kOnePieceSlot) {
    // Wearing a piece in slot 12 leaves slots 7 and 10 at -1 if they had entries; dressing either
    // of those empties slot 12 in turn.
    TakeOff(kTopSlot);
    TakeOff(kTrousersSlot);
  }
  wear_cloth[slot] = cloth_id;
  if (ClothData* piece = Owned(cloth_id)) piece->iswear = 1;
}

// A piece already owned only gains `num`; its flag and reward stay as they are. A new one is built
// from its table row and raises `have_new_cloth`, which also happens for the starter set.
void ClothesModel::AddClothesInfoMessage(int cloth_id, int num) {
  if (ClothData* owned = Owned(cloth_id)) {
    owned->num += num;
    return;
  }
  const auto row = ConfigRow<ClothData>(cloth_id);
  have_new_cloth = true;
  auto piece = std::make_shared<ClothData>();
  piece->Id = row->Id;
  piece->map_id = row->map_id;
  piece->name = row->name;
  piece->desc = row->desc;
  piece->img_path = row->img_path;
  piece->pre_path = row->pre_path;
  piece->type = row->type;
  piece->level = row->level;
  piece->suit_cloth_num = row->suit_cloth_num;
  piece->suit_desc = row->suit_desc;
  piece->suit_img_path = row->suit_img_path;
  piece->suit_name = row->suit_name;
  piece->price = row->price;
  piece->ispresent = row->ispresent;
  piece->isqyg = row->isqyg;
  piece->isjl = row->isjl;
  piece->isjhb = row->isjhb;
  piece->issilver = row->issilver;
  piece->islimit = row->islimit;
  piece->reward = std::string(kNoSuitReward);
  // The suit's reward text is taken from the first owned piece with the same suit name, so a
  // suit's pieces agree. The search runs before the new piece is inserted and so cannot find the
  // piece itself.
  for (const auto& [id, owned] : data_.ClothesInfo) {
    if (owned->suit_name == row->suit_name) {
      piece->reward = owned->reward;
      break;
    }
  }
  // Every piece paid for is kept: a pack of several gives that many.
  piece->num = std::max(num, 1);
  piece->iswear = 0;
  data_.ClothesInfo[cloth_id] = std::move(piece);
}

// Slots holding `kNoCloth`, pieces no longer owned and pieces not flagged as worn are left out.
// With slot 7 at -1 and piece 1001003 worn in slot 10, the text is "1001003+10".
std::string ClothesModel::WornText() const {
  std::vector<std::string> parts;
  for (const auto& [slot, id] : wear_cloth) {
    if (id == kNoCloth) continue;
    auto it = data_.ClothesInfo.find(id);
    if (it == data_.ClothesInfo.end() || it->second->iswear != 1) continue;
    parts.push_back(std::to_string(id) + "+" + std::to_string(slot));
  }
  return Join(parts, '|');
}

void ClothesModel::SaveClothData() {
  const auto file = save_files::kCloth;
  StoreSaved(file, kClothOwnerKey, data_.ClothesInfo);
  std::string worn = WornText();
  // An empty worn set is not written, so a worn text stored earlier stays in place.
  if (!worn.empty()) StoreSaved(file, kClothUseKey, worn);
}

}  // namespace ss
