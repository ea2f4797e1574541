// The elves: loading and saving them, new elves, the groups by what they are doing, the rest house (stamina
// and growth), the work posts and the kitchen test, the expedition party and its saved finds, and releases.
//
// An elf is addressed by its kind and its place in that kind's list ("kind+index"); a change of the lists
// shifts those places, so the groups are rebuilt after every such change and keys are never kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "state/constant.h"
#include "state/util/dicts.h"

namespace ss {

class DataMgr;
struct ElfData;

class ElfDataModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kSprites;
  static constexpr std::string_view kElvesKey = "sprite";
  static constexpr std::string_view kExpeditionKey = "ex_type";
  static constexpr std::string_view kNormalFindsKey = "normal";
  static constexpr std::string_view kSpecialFindsKey = "special";
  static constexpr std::string_view kReleaseKey = "free";
  // The five starters; kinds up to ten neither raise a red dot nor mark the book.
  static constexpr int kStarterKinds = 5;
  static constexpr int kFirstRunKindLimit = 10;
  static constexpr size_t kKitchenCrew = 5;  // the kitchen's posts, 3 to 7

  using Elf = std::shared_ptr<ElfData>;
  using Group = tsl::ordered_map<std::string, Elf>;

  explicit ElfDataModel(DataMgr& data);

  // ---- Records, rest and growth.
  void GetSpritesData();
  // A new idle elf of kind `id`; none (logged) for a kind the table lacks. Marks the elf book. Neither saves
  // the elves nor rebuilds the groups: the caller does.
  Elf AddSpritesInfoMessage(int id);
  void SaveSpritesData();
  void GetWorkSprites();
  // The elf at (`key`, `index`) enters (`addOrRemove`) or leaves the rest house.
  void AddOrRemoveRestSpritesToDic(int key, int index, bool addOrRemove);
  void ChangeRestSpritesStateAndPhysical();
  void FindHadSprite();

  // ---- Work posts, expeditions and releases.
  bool GuestCanEat() const;
  void ChangeWorkSpritesStateAndPhysical();
  void ChangeFreeAniamlsState();
  void AddOrRemoveExSpritesToDic(int key, int index, bool addOrRemove);
  void ChangeExSpritesStateAndPhysical();
  void GetExploreData();
  void SaveExploreData();
  void GetFreeData();
  void SaveFreeData();
  // Planet travel ends every activity: workers pay their drain, every elf becomes idle, the groups empty.
  void EndAllActivities();

  // The elf at (kind, index), or none.
  Elf ElfAt(int kind, int index) const;

  Group ex_dic;
  int ex_index = -1;
  bool isEx = false;
  Group free_dic;
  bool isfree = false;
  bool isGetFree = false;
  bool canGetFree = false;
  int crop_bonus = 0;
  int egg_bonus = 0;
  int price_bonus = 0;
  int physical_bonus = 0;
  tsl::ordered_map<DateTime, std::string> ex_normal_thing;
  tsl::ordered_map<DateTime, std::string> ex_es_thing;
  std::vector<std::string> normal_thing_list;
  Group work_dic;
  Group rest_dic;
  std::vector<int> had_sprite_list;
  float cook_sprites_wait_time = 0;

 private:
  // Re-orders the kinds by the level of each list's first elf, highest first, ties in their order; kinds
  // with no elf left drop out.
  void OrderKindsByLevel();
  // Takes `elf` out of its kind's list; the kind goes with its last elf.
  void RemoveElf(const Elf& elf);
  void MarkElfBook(const std::string& name);
  // A stretch (`time`) begins now, so one saved further ahead than a clock set back explains is damage: it
  // begins again now, with a warning, and the elves are saved.

  DataMgr& data_;
};

}  // namespace ss
