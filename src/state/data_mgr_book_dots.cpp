// The collection book's reward counts behind the red dots on its buttons: reached and not yet taken.
#include "state/data_mgr.h"
#include "state/models/hand_book_model.h"
#include "state/records/furniture_data_entity.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr int kSuitEntry = 1;

// A clothes suit of n pieces pays at a third, at a half (at least one piece past the third) and at all.
int ClothSuitRewardsReached(const HandBookData& entry, int owned, int n) {
  const int third = n / 3;
  int half = n / 2;
  if (half <= third) ++half;
  return (!entry.isLead1 && owned >= third) + (!entry.isLead2 && owned >= half) +
         (!entry.isLead3 && owned >= n);
}

// A furniture suit of n kinds pays at a quarter, a third, a half and all of them.
int FurnitureSuitRewardsReached(const HandBookData& entry, int owned, int n) {
  return (!entry.isLead1 && owned >= n / 4) + (!entry.isLead2 && owned >= n / 3) +
         (!entry.isLead3 && owned >= n / 2) + (!entry.isLead4 && owned >= n);
}

}  // namespace

int DataMgr::CountClothRedptNum() const {
  if (!handBookModel) return 0;
  int count = 0;
  for (const auto& [id, entry] : handBookModel->clothDic) {
    if (!entry || entry->suittype != kSuitEntry) continue;
    int owned = 0;
    for (const auto& [cloth_id, cloth] : ClothesInfo) owned += cloth->suit_name == entry->name;
    if (owned == 0) continue;
    auto piece = FindConfigRow<ClothData>(ParseIntOr(entry->dataid, 0));
    if (!piece) continue;
    count += ClothSuitRewardsReached(*entry, owned, piece->suit_cloth_num);
  }
  return count;
}

int DataMgr::CountFurnitureRedptNum() const {
  if (!handBookModel) return 0;
  int count = 0;
  for (const auto& [id, entry] : handBookModel->furnitureDic) {
    if (!entry || entry->suittype != kSuitEntry) continue;
    int owned = 0;
    for (const auto& [kind, pieces] : FurnituresInfo)
      owned += !pieces.empty() && pieces.front()->suit_name == entry->name;
    if (owned == 0) continue;
    auto kind = FindConfigRow<FurnitureDataEntity>(ParseIntOr(entry->dataid, 0));
    if (!kind) continue;
    const int n = ParseIntOr(kind->suit_num.substr(0, kind->suit_num.find('|')), 0);
    count += FurnitureSuitRewardsReached(*entry, owned, n);
  }
  return count;
}

int DataMgr::CountGuestRedptNum(int guest_id) const {
  if (!handBookModel) return 0;
  int count = 0;
  for (const auto& [id, entry] : handBookModel->guestDic) {
    if (!entry) continue;
    const int data_id = ParseIntOr(entry->dataid, 0);
    if (guest_id != 0 && data_id != guest_id) continue;
    auto live = GuestsInfo.find(data_id);
    if (live == GuestsInfo.end() || !live->second) continue;
    const GuestsData& guest = *live->second;
    const int level = guest.level_data ? guest.level_data->level : 0;
    const bool talk_done = guest.level_data && guest.level_data->is_talk_done > 0;
    count += !entry->isLead1 && guest.isFirst == 0;
    count += !entry->isLead2 && ((level == 2 && talk_done) || level > 2);
    count += !entry->isLead3 && ((level == 3 && talk_done) || level > 3);
    count += !entry->isLead4 && level == 4 && talk_done;
  }
  return count;
}

}  // namespace ss
