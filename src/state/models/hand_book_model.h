// The collection books of elves, recipes, clothes, furniture and guests, built from the handbook table at
// the first start and kept in the save from then on. The screens decide what is collected and pay the
// rewards; the elves mark their entries.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/constant.h"
#include "state/records/hand_book_data.h"

namespace ss {

class DataMgr;

class HandBookModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kHandbook;
  using Entry = std::shared_ptr<HandBookData>;
  using Book = tsl::ordered_map<int, Entry>;
  using List = std::vector<Entry>;

  explicit HandBookModel(DataMgr&) { Init(); }
  void Init();

  void GetHandbookData();
  // Writes the five books; nothing at all while the elf book is empty.
  void SaveHandbookData();

  // The map filters. `map_id` is "0" for the all-maps view or the first three characters of a map id (the
  // guest book takes a whole map id). Each returns its own list, refilled by the next call.
  const List& GetSpriteByMapId(const std::string& map_id);
  const List& GetClothSuitByMapId(const std::string& map_id);
  const List& GetClothSingleByMapId(const std::string& map_id);
  const List& GetFurnitureSuitByMapId(const std::string& map_id);
  const List& GetFurnitureSingleByMapId(const std::string& map_id);
  const List& GetGuestByMapId(const std::string& map_id);

  // The books own the entries; the lists share them, so a flag set through a list is set in the book.
  Book spriteDic;
  List spriteList;
  Book clothDic;
  List clothsuitlist, clothsinglelist;
  Book furnitureDic;
  List furnituresuitlist, furnituresinglelist;
  Book guestDic;
  List guestlist;
  Book recipeDic;

 private:
  static void Refill(List& out, const Book& book, const std::string& match, int suittype);
};

}  // namespace ss
