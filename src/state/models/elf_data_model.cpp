/*
 * Keeps the elves as shared records in data_.SpritesInfo, where workState and a start stamp say
 * what an elf is doing and since when. The four groups hold the same records, and GetWorkSprites
 * rebuilds them from that state. The rest, work and release checks compare the stamps with the
 * clock when they are called, change the records, save them and rebuild the groups. The
 * expedition's index and finds and the release's outcome are saved under keys of their own.
 */
#include "state/models/elf_data_model.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/draw.h"
#include "state/models/elf_rules.h"
#include "state/models/hand_book_model.h"
#include "state/models/null_records.h"
#include "state/records/elf_data.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/ui_hooks.h"
#include "state/util/texts.h"

namespace ss {

namespace {
// One kind was renamed; old saves still carry the old name.
constexpr int kRenamedKind = 1003002;
constexpr std::string_view kOldName = "叽呀蛋";
constexpr std::string_view kNewName = "叽呀";
constexpr int kRenamedBookEntry = 8;

std::optional<DateTime> StampOf(const ElfData& elf) { return DateTime::Parse(elf.time); }
std::string NowText() { return WallClock::GetNow().ToString(); }
}  // namespace

ElfDataModel::ElfDataModel(DataMgr& data) : data_(data) {
  normal_thing_list = {"探险时遇到了阻碍，再努力找找吧。", "翻来翻去好像没什么东西呢。",
                       "偶然&认真寻找后&突然&经高人指点&运气爆棚+找到了&翻到了&发现了&看到了"};
  GetSpritesData();
  GetExploreData();
  GetFreeData();
}

// ---- Records, rest and growth

void ElfDataModel::GetSpritesData() {
  if (Saves().KeyExists(kSaveFile, kElvesKey)) {
    // A reload makes new records: holders of the old ones keep valid objects, which no longer count.
    Dict<int, std::vector<Elf>> loaded;
    // Loading goes into a local, so a failed load leaves SpritesInfo as it was. The starters are
    // not handed out then either, since that branch needs the key to be absent.
    if (LoadSaved(kSaveFile, kElvesKey, loaded)) {
      DropNullRecordsInside(loaded);
      data_.SpritesInfo = std::move(loaded);
    }
    if (auto renamed = data_.SpritesInfo.find(kRenamedKind); renamed != data_.SpritesInfo.end()) {
      for (const auto& elf : renamed->second)
        if (elf->name == kOldName) elf->name = kNewName;
      if (data_.handBookModel) {
        if (auto entry = data_.handBookModel->spriteDic.find(kRenamedBookEntry);
            entry != data_.handBookModel->spriteDic.end()) {
          entry->second->isget = true;
          data_.handBookModel->SaveHandbookData();
        }
      }
      SaveSpritesData();
    }
  } else {
    for (int kind = 1; kind <= kStarterKinds; ++kind) AddSpritesInfoMessage(kind);
    SaveSpritesData();
  }
  GetWorkSprites();
}

ElfDataModel::Elf ElfDataModel::AddSpritesInfoMessage(int id) {
  auto row = FindConfigRow<ElfData>(id);
  if (!row) {
    LogError("no elf kind {} in the table", id);
    return nullptr;
  }
  if (id > kFirstRunKindLimit) MarkElfBook(row->name);
  // The elf gets its own copy of the table row, because its level, stamina and stamps change from
  // here on.
  auto elf = OwnedCopy(*row);
  elf->time.clear();
  elf->workState = static_cast<int>(ElfWork::kIdle);
  data_.SpritesInfo[id].push_back(elf);
  OrderKindsByLevel();
  return elf;
}

void ElfDataModel::MarkElfBook(const std::string& name) {
  if (!data_.handBookModel) return;
  // The elf red dot rises once for each book entry that becomes collected, which is also what the book's
  // screen lowers it by; owning a kind again later raises nothing.
  bool newly_collected = false;
  for (const auto& [entry_id, entry] : data_.handBookModel->spriteDic) {
    if (entry->name != name || entry->isget) continue;
    entry->isget = true;
    newly_collected = true;
    data_.handBookModel->SaveHandbookData();
  }
  if (newly_collected) data_.AddRedptNum(DataMgr::kRedptSprite, 1);
}

// The map iterates in insertion order, so sorting means emptying it and inserting the kinds again.
// If the first elves of kinds 1, 7 and 9 have levels 0, 2 and 2, the new order is 7, 9, 1. Empty
// lists are left out first because the comparison reads front().
void ElfDataModel::OrderKindsByLevel() {
  std::vector<std::pair<int, std::vector<Elf>>> kinds;
  for (const auto& [kind, elves] : data_.SpritesInfo)
    if (!elves.empty()) kinds.emplace_back(kind, elves);
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) {
    return a.second.front()->level > b.second.front()->level;
  });
  data_.SpritesInfo.clear();
  for (auto& [kind, elves] : kinds) data_.SpritesInfo.insert_or_assign(kind, std::move(elves));
}

void ElfDataModel::SaveSpritesData() {
  if (data_.SpritesInfo.empty()) {
    // With no elves left the key goes too, and the next GetSpritesData finds none and hands out
    // the starters again.
    Saves().DeleteKey(kSaveFile, kElvesKey);
  } else {
    StoreSaved(kSaveFile, kElvesKey, data_.SpritesInfo);
  }
}

void ElfDataModel::GetWorkSprites() {
  // Elves picked for an expedition or a release that has not started are idle; the rebuild keeps them
  // picked, under their keys of now.
  std::set<const ElfData*> picked_ex, picked_free;
  // Picks are remembered by record, not by key, since an elf's index may have shifted. This has to
  // happen before the groups are cleared, as an idle pick is recorded nowhere else.
  for (const auto& [key, elf] : ex_dic)
    if (elf->workState == static_cast<int>(ElfWork::kIdle)) picked_ex.insert(elf.get());
  for (const auto& [key, elf] : free_dic)
    if (elf->workState == static_cast<int>(ElfWork::kIdle)) picked_free.insert(elf.get());
  ex_dic.clear(), rest_dic.clear(), work_dic.clear(), free_dic.clear();
  for (const auto& [kind, elves] : data_.SpritesInfo) {
    for (size_t i = 0; i < elves.size(); ++i) {
      const Elf& elf = elves[i];
      const std::string key = ElfKey(kind, static_cast<int>(i));
      const int state = elf->workState;
      if (state == static_cast<int>(ElfWork::kExploring) || picked_ex.contains(elf.get())) {
        ex_dic.insert_or_assign(key, elf);
      } else if (state == static_cast<int>(ElfWork::kResting)) {
        rest_dic.insert_or_assign(key, elf);
      } else if (state == static_cast<int>(ElfWork::kReleasing) || picked_free.contains(elf.get())) {
        free_dic.insert_or_assign(key, elf);
      } else if (AtWorkPost(state)) {
        // A worker's key also carries its post: the elf "3+1" at post 5 is filed as "3+1+5". Code
        // that looks up work_dic by the plain key finds nothing.
        work_dic.insert_or_assign(key + "+" + std::to_string(state), elf);
      }
    }
  }
}

ElfDataModel::Elf ElfDataModel::ElfAt(int kind, int index) const {
  auto it = data_.SpritesInfo.find(kind);
  if (it == data_.SpritesInfo.end() || index < 0 || index >= static_cast<int>(it->second.size()))
    return nullptr;
  return it->second[static_cast<size_t>(index)];
}

// Changes the record and rest_dic together, so no rebuild is needed. An unknown elf is ignored,
// and entering is not saved here.
void ElfDataModel::AddOrRemoveRestSpritesToDic(int key, int index, bool addOrRemove) {
  Elf elf = ElfAt(key, index);
  if (!elf) return;
  const std::string elf_key = ElfKey(key, index);
  if (addOrRemove) {
    rest_dic.insert_or_assign(elf_key, elf);
    elf->workState = static_cast<int>(ElfWork::kResting);
    elf->time = NowText();
    return;
  }
  if (elf->level == 0) {
    // A young elf keeps the rest it still needs.
    auto plan = ParseGrowthPlan(elf->leveltime);
    auto since = StampOf(*elf);
    if (plan && since) {
      // Rest already taken is subtracted from the plan: with 3600 seconds to go and 600 rested,
      // 3000 are written back. The stamp must still be there for this, so it is cleared only
      // further down.
      plan->seconds -= (WallClock::GetNow() - *since).TotalSeconds();
      elf->leveltime = GrowthPlanText(*plan);
    }
    SaveSpritesData();
  }
  rest_dic.erase(elf_key);
  elf->workState = static_cast<int>(ElfWork::kIdle);
  elf->time.clear();
}

// Later elves of the kind move down one index, so the groups must be rebuilt afterwards. Pass a
// pointer held outside the list, as the rest visit does, because erasing shifts the list's own
// elements while they are being compared with it.
void ElfDataModel::RemoveElf(const Elf& elf) {
  auto kind = data_.SpritesInfo.find(elf->Id);
  if (kind == data_.SpritesInfo.end()) return;
  // An iterator of this map gives only const access through second; value() is the way to change
  // the list.
  auto& elves = kind.value();
  std::erase(elves, elf);
  if (elves.empty()) data_.SpritesInfo.erase(kind);
}

void ElfDataModel::ChangeRestSpritesStateAndPhysical() {
  if (rest_dic.empty()) return;
  const DateTime now = WallClock::GetNow();
  // The visit may rebuild the groups; it walks a copy and ends at once when it does.
  const std::vector<Elf> resting = [this] {
    std::vector<Elf> list;
    for (const auto& [key, elf] : rest_dic) list.push_back(elf);
    return list;
  }();
  for (const Elf& elf : resting) {
    auto since = StampOf(*elf);
    if (!since) continue;
    if (elf->level != 0) {
      auto credited = RestCredit(elf->physical, (now - *since).TotalMinutes());
      // No credit yet: the old stamp stays, so the minutes keep adding up until a later visit.
      if (!credited) continue;
      elf->physical = *credited;
      // The minutes up to now are paid, so the stamp moves on; otherwise the next visit would
      // credit them again.
      elf->time = now.ToString();
      if (elf->physical >= kElfStaminaFull) {
        elf->physical = kElfStaminaFull;
        // The elf must be idle before the rebuild, which would otherwise put it back in the rest
        // house by its state. Elves not yet visited wait for the next call.
        elf->workState = static_cast<int>(ElfWork::kIdle);
        elf->time.clear();
        StateUiHooks::Get().RefreshRestHouse();
        GetWorkSprites();
        SaveSpritesData();
        return;
      }
      SaveSpritesData();
      continue;
    }
    auto plan = ParseGrowthPlan(elf->leveltime);
    // A young elf grows once its rest reaches the plan: with 3600 seconds planned it stays at 3599
    // and grows at 3600.
    if (!plan || plan->seconds > (now - *since).TotalSeconds()) continue;
    auto kinds = GrowthKinds(*plan);
    if (kinds.empty()) {
      LogError("elf {} grows into nothing: {}", elf->Id, elf->leveltime);
      continue;
    }
    // Only the first two kinds take part, with equal chance; a third or later one is never drawn.
    const int grown = kinds.size() >= 2 ? kinds[static_cast<size_t>(DrawBetween(0, 1))] : kinds.front();
    // A kind the tables no longer have: the young elf stays as it is rather than vanish.
    if (!FindConfigRow<ElfData>(grown)) {
      LogWarning("elf {} grows into kind {}, which the tables lack", elf->Id, grown);
      continue;
    }
    // The young elf is replaced by a new record of the grown kind. Adding it re-orders the kinds,
    // so saving and rebuilding come after both steps.
    RemoveElf(elf);
    AddSpritesInfoMessage(grown);
    SaveSpritesData();
    GetWorkSprites();
    StateUiHooks::Get().RefreshRestHouse();
    return;
  }
}

void ElfDataModel::FindHadSprite() {
  std::vector<int> first_kinds;
  for (const auto& [kind, elves] : data_.SpritesInfo)
    if (!elves.empty()) first_kinds.push_back(elves.front()->Id);
  had_sprite_list = KindsSeen(first_kinds);
}

// ---- Work posts

bool ElfDataModel::GuestCanEat() const {
  const bool dish = std::any_of(data_.CuisineInfo.begin(), data_.CuisineInfo.end(),
                                [](const auto& c) { return c && c->cuisine_num >= 1; });
  if (!dish) return false;
  std::vector<int> states;
  for (const auto& [key, elf] : work_dic) states.push_back(elf->workState);
  // The kitchen serves with four workers off the first post or with five; a larger crew is none of these.
  return states.size() <= kKitchenCrew && CrewComplete(states);
}

void ElfDataModel::ChangeWorkSpritesStateAndPhysical() {
  if (work_dic.empty()) return;
  std::vector<int> states;
  for (const auto& [key, elf] : work_dic) states.push_back(elf->workState);
  // Judged once for the whole pass, so a worker that drops out below does not change how the
  // others are treated in this call.
  const bool complete = CrewComplete(states);
  // The counter climbs by one a call up to kIdleCrewTicks and restarts at 0 on the call after.
  // Only a call that finds it at the limit renews the stamps of an incomplete crew.
  cook_sprites_wait_time = cook_sprites_wait_time >= kIdleCrewTicks ? 0 : cook_sprites_wait_time + 1;
  const DateTime now = WallClock::GetNow();
  bool spent = false;
  for (const auto& [key, elf] : work_dic) {
    // The first post tires its worker whatever the crew; the other posts do so only while the crew
    // is complete.
    const bool drains = elf->workState == static_cast<int>(ElfWork::kFirstPost) || complete;
    if (drains) {
      auto since = StampOf(*elf);
      const double minutes = since ? (now - *since).TotalMinutes() : 0;
      // The remaining stamina is worked out afresh from the stamp and is not stored while some is
      // left. Storing it without moving the stamp would charge the same minutes twice.
      if (StaminaAtWork(elf->physical, minutes) <= 0) {
        elf->physical = 0;
        elf->workState = static_cast<int>(ElfWork::kIdle);
        elf->time.clear();
        SaveSpritesData();
        spent = true;
      }
    } else if (cook_sprites_wait_time >= kIdleCrewTicks) {
      // An incomplete crew does not tire: its drain is given back.
      elf->time = now.ToString();
      SaveSpritesData();
    }
  }
  // The rebuild waits until the loop is done, because it clears the very map the loop walks.
  if (spent) GetWorkSprites();
}

void ElfDataModel::EndAllActivities() {
  const DateTime now = WallClock::GetNow();
  for (const auto& [kind, elves] : data_.SpritesInfo) {
    for (const auto& elf : elves) {
      if (AtWorkPost(elf->workState)) {
        auto since = StampOf(*elf);
        const double minutes = since ? (now - *since).TotalMinutes() : 0;
        // The drain must be paid before the state and stamp are reset below, as both are needed to
        // work it out. Fractions are dropped: 57.6 left becomes 57.
        elf->physical = static_cast<float>(std::floor(StaminaAtWork(elf->physical, minutes)));
      }
      if (elf->workState != static_cast<int>(ElfWork::kIdle)) {
        elf->workState = static_cast<int>(ElfWork::kIdle);
        elf->time.clear();
      }
    }
  }
  isEx = false;
  ex_index = -1;
  ex_dic.clear(), rest_dic.clear(), work_dic.clear(), free_dic.clear();
}

// ---- Expeditions

void ElfDataModel::AddOrRemoveExSpritesToDic(int key, int index, bool addOrRemove) {
  // This only picks or unpicks; the elf's state changes when ChangeExSpritesStateAndPhysical runs.
  const std::string elf_key = ElfKey(key, index);
  if (!addOrRemove) {
    ex_dic.erase(elf_key);
    return;
  }
  if (Elf elf = ElfAt(key, index)) ex_dic.insert_or_assign(elf_key, elf);
}

// Set isEx first, since it decides whether the party starts or stops. After a stop the elves are
// idle but remain in ex_dic, because GetWorkSprites takes idle members for picks.
void ElfDataModel::ChangeExSpritesStateAndPhysical() {
  for (const auto& [key, elf] : ex_dic) {
    elf->workState = static_cast<int>(isEx ? ElfWork::kExploring : ElfWork::kIdle);
    elf->time = isEx ? NowText() : std::string();
  }
  GetWorkSprites();
}

void ElfDataModel::GetExploreData() {
  // A saved index is itself the sign of an expedition under way. The party is not loaded here; it
  // comes from the elves' own states.
  if (LoadSaved(kSaveFile, kExpeditionKey, ex_index)) isEx = true;
  LoadSaved(kSaveFile, kNormalFindsKey, ex_normal_thing);
  LoadSaved(kSaveFile, kSpecialFindsKey, ex_es_thing);
}

void ElfDataModel::SaveExploreData() {
  auto& store = Saves();
  // Without an index or a party the key is deleted, so the next start does not take an expedition
  // to be running. ex_dic must therefore be up to date before saving.
  if (ex_index == -1 || ex_dic.empty()) {
    store.DeleteKey(kSaveFile, kExpeditionKey);
  } else {
    store.Save(kSaveFile, kExpeditionKey, ex_index);
  }
  auto save_or_delete = [&store](std::string_view key, const auto& finds) {
    if (finds.empty()) {
      store.DeleteKey(kSaveFile, key);
    } else {
      store.Save(kSaveFile, key, finds);
    }
  };
  save_or_delete(kNormalFindsKey, ex_normal_thing);
  save_or_delete(kSpecialFindsKey, ex_es_thing);
}

// ---- Releases

void ElfDataModel::ChangeFreeAniamlsState() {
  if (free_dic.empty() || !isfree || !StateUiHooks::Get().SpaceStationLoaded()) return;
  const int count = static_cast<int>(free_dic.size());
  // The first elf's stamp stands for the whole group. If that elf is only picked, it has no stamp
  // and nothing is released.
  auto started = StampOf(*free_dic.begin()->second);
  if (!started || (WallClock::GetNow() - *started).TotalHours() < ReleaseHours(count)) return;
  std::vector<int> kinds;
  // Each kind is listed once, as the erase below already takes all its released elves in one go.
  for (const auto& [key, elf] : free_dic)
    if (std::find(kinds.begin(), kinds.end(), elf->Id) == kinds.end()) kinds.push_back(elf->Id);
  for (int kind : kinds) {
    auto it = data_.SpritesInfo.find(kind);
    if (it == data_.SpritesInfo.end()) continue;
    // The kind stays, perhaps with no elf, until the next re-ordering leaves it out.
    std::erase_if(it.value(), [](const Elf& elf) {
      return elf->workState == static_cast<int>(ElfWork::kReleasing) && !elf->time.empty();
    });
  }
  isGetFree = true;
  canGetFree = ReleaseGift(count, DrawBetween(0, 99));
  SaveSpritesData();
  // This must come before the rebuild: SaveFreeData deletes the key when free_dic is empty, and
  // the rebuild drops the released elves from it, so the outcome would be lost.
  SaveFreeData();
  GetWorkSprites();
}

void ElfDataModel::GetFreeData() {
  std::string text;
  if (!Saves().KeyExists(kSaveFile, kReleaseKey)) return;
  // The key alone marks a release; its text holds the outcome. "True+False" reads as finished
  // without a gift, and a missing second part also counts as no gift.
  isfree = true;
  if (!LoadSaved(kSaveFile, kReleaseKey, text) || text.empty()) return;
  auto parts = SplitKeepEmpty(text, '+');
  isGetFree = parts[0] == "True";
  canGetFree = parts.size() > 1 && parts[1] == "True";
}

void ElfDataModel::SaveFreeData() {
  if (free_dic.empty()) {
    Saves().DeleteKey(kSaveFile, kReleaseKey);
    return;
  }
  auto word = [](bool b) { return std::string(b ? "True" : "False"); };
  StoreSaved(kSaveFile, kReleaseKey, word(isGetFree) + "+" + word(canGetFree));
}

}  // namespace ss
