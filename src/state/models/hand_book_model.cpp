/*
 * Loads the five collection books from the save, or fills them from the handbook table where the
 * save gives none, and picks lists out of them for one map. Init empties everything and runs
 * GetHandbookData, which saves only after filling a book from the table. The map getters go
 * through Refill, whose lists share entries with the books, so a mark set on a listed entry is
 * written by the next SaveHandbookData.
 */
#include "state/models/hand_book_model.h"

#include <algorithm>

#include "framework/tables/game_config_db.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "state/records/hand_book_data_entity.h"
#include "state/util/decimals.h"
#include "state/util/texts.h"

namespace ss {

namespace {
constexpr std::string_view kSpriteKey = "sprite", kClothKey = "cloth", kFurnitureKey = "furniture",
                           kHandbookGuestKey = "guest", kRecipeKey = "recipe";
// Switches off the suit filter in Refill, so entries whose own suittype is 0 cannot be asked for
// alone.
constexpr int kAnySuit = 0;
}  // namespace

void HandBookData::UpdateData(const HandBookDataEntity* row) {
  if (!row) {
    LogWarning("HandBookDataEntity is null");
    return;
  }
  Id = row->Id;
  limit = row->limit;
  addon = row->addon;
  addon_desc = row->addonDesc;
  name = row->name;
  desc = row->desc;
  imgPath = row->imgPath;
  quality = row->quality;
  categoryType = row->categoryType;
  categoryId = row->categoryId;
  type = row->type;
  suittype = row->suittype;
  suit_num = row->suit_num;
  dataname = row->dataname;
  dataid = row->dataid;
  keystr = row->keystr;
  reward1 = row->reward1;
  reward2 = row->reward2;
  reward3 = row->reward3;
  reward4 = row->reward4;
  // Empty parts are kept so that later ones hold their index: "a||b" gives three parts, the middle
  // one empty.
  key_str_ary = SplitKeepEmpty(keystr, '|');
  label_name_ary = SplitKeepEmpty(row->labelName, '|');
  // Drops the isget and isLead marks too, so running this on an entry in use loses what was marked
  // on it.
  isget = isLead1 = isLead2 = isLead3 = isLead4 = false;
}

void HandBookModel::Init() {
  spriteDic.clear(), clothDic.clear(), furnitureDic.clear(), guestDic.clear(), recipeDic.clear();
  spriteList.clear(), clothsuitlist.clear(), clothsinglelist.clear(), furnituresuitlist.clear();
  furnituresinglelist.clear(), guestlist.clear();
  GetHandbookData();
}

void HandBookModel::GetHandbookData() {
  auto& store = SaveStore::Current();
  const std::pair<std::string_view, Book*> books[] = {{kSpriteKey, &spriteDic},
                                                      {kClothKey, &clothDic},
                                                      {kFurnitureKey, &furnitureDic},
                                                      {kHandbookGuestKey, &guestDic},
                                                      {kRecipeKey, &recipeDic}};
  std::vector<Book*> fresh;  // the books filled from the table
  // The sprite key stands for the whole save: without it all five books are filled from the table,
  // even if another key exists.
  if (store.FileExists(kSaveFile) && store.KeyExists(kSaveFile, kSpriteKey)) {
    // Each book stands alone: a damaged one is logged and starts again from the table, as on a first run,
    // and is saved so (the store keeps the damaged file); the others still load.
    for (const auto& [key, book] : books) {
      if (!store.KeyExists(kSaveFile, key)) continue;
      bool loaded_whole = Guarded("handbook", [&] {
        // Loaded aside first, so a load that fails halfway leaves the book empty, as Init made it,
        // for the table to fill. Null entries are taken out because Refill reads each entry
        // unchecked.
        Book loaded = store.Load<Book>(kSaveFile, key);
        for (auto it = loaded.begin(); it != loaded.end();)
          it = it->second ? std::next(it) : loaded.erase(it);
        *book = std::move(loaded);
      });
      if (!loaded_whole) fresh.push_back(book);
    }
    if (fresh.empty()) return;
  } else {
    for (const auto& [key, book] : books) fresh.push_back(book);
  }
  for (const auto& row : GameConfigDB::GetConfigDatas<HandBookDataEntity>()) {
    Book* book = nullptr;
    switch (static_cast<HandBookModelType>(row->type)) {
      case HandBookModelType::Sprite:
        book = &spriteDic;
        break;
      case HandBookModelType::Cook:
        book = &recipeDic;
        break;
      case HandBookModelType::Clothes:
        book = &clothDic;
        break;
      case HandBookModelType::Guest:
        book = &guestDic;
        break;
      case HandBookModelType::Furniture:
      case HandBookModelType::FurnitureIn:
        book = &furnitureDic;
        break;
      default:
        continue;
    }
    // A book that loaded keeps its saved entries; taking the row here would replace them with
    // unmarked ones.
    if (std::find(fresh.begin(), fresh.end(), book) == fresh.end()) continue;
    book->insert_or_assign(row->Id, std::make_shared<HandBookData>(row.get()));
  }
  SaveHandbookData();
}

void HandBookModel::SaveHandbookData() {
  // Writing an empty elf book would still create the sprite key, and the next start would then
  // take the save as filled and skip the table.
  if (spriteDic.empty()) return;
  auto& store = SaveStore::Current();
  store.Save(kSaveFile, kSpriteKey, spriteDic);
  store.Save(kSaveFile, kClothKey, clothDic);
  store.Save(kSaveFile, kFurnitureKey, furnitureDic);
  store.Save(kSaveFile, kHandbookGuestKey, guestDic);
  store.Save(kSaveFile, kRecipeKey, recipeDic);
}

void HandBookModel::Refill(List& out, const Book& book, const std::string& match, int suittype) {
  out.clear();
  for (const auto& [id, entry] : book) {
    if (suittype != kAnySuit && entry->suittype != suittype) continue;
    const std::string category = std::to_string(entry->categoryId);
    // A match of "100" takes categoryId 1002, whose digits contain it; "0", like any match of one
    // character or none, takes only categoryId 0.
    const bool on_map = match.size() > 1 ? category.find(match) != std::string::npos : category == "0";
    if (on_map) out.push_back(entry);
  }
}

const HandBookModel::List& HandBookModel::GetSpriteByMapId(const std::string& map_id) {
  Refill(spriteList, spriteDic, map_id, kAnySuit);
  return spriteList;
}
const HandBookModel::List& HandBookModel::GetClothSuitByMapId(const std::string& map_id) {
  Refill(clothsuitlist, clothDic, map_id, 1);
  return clothsuitlist;
}
const HandBookModel::List& HandBookModel::GetClothSingleByMapId(const std::string& map_id) {
  Refill(clothsinglelist, clothDic, map_id, 2);
  return clothsinglelist;
}
const HandBookModel::List& HandBookModel::GetFurnitureSuitByMapId(const std::string& map_id) {
  Refill(furnituresuitlist, furnitureDic, map_id, 1);
  return furnituresuitlist;
}
const HandBookModel::List& HandBookModel::GetFurnitureSingleByMapId(const std::string& map_id) {
  Refill(furnituresinglelist, furnitureDic, map_id, 2);
  return furnituresinglelist;
}
const HandBookModel::List& HandBookModel::GetGuestByMapId(const std::string& map_id) {
  // Cuts a whole id down to the prefix Refill looks for: "1001001" becomes "100", while "0" stays
  // as it is.
  Refill(guestlist, guestDic, map_id.substr(0, 3), kAnySuit);
  return guestlist;
}

}  // namespace ss
