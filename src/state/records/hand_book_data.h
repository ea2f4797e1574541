// One handbook entry: something to collect, up to four rewards and whether each was taken.
#pragma once

#include <string>
#include <vector>

namespace ss {

struct HandBookDataEntity;

// The book an entry belongs to.
enum class HandBookModelType : int {
  Sprite = 1,
  Cook = 2,
  Clothes = 3,
  Furniture = 4,
  Guest = 5,
  FurnitureIn = 6
};

struct HandBookData {
  HandBookData() = default;
  explicit HandBookData(const HandBookDataEntity* row) { UpdateData(row); }
  // Copies the row and clears the flags; without a row logs and leaves the entry as it was.
  void UpdateData(const HandBookDataEntity* row);

  int Id = 0;
  std::string name;  // an elf entry is collected by the elf kind of this name
  int limit = 0;
  std::string addon, addon_desc;
  std::string reward1, reward2, reward3, reward4;
  bool isLead1 = false, isLead2 = false, isLead3 = false, isLead4 = false;
  bool isget = false;
  std::string desc, imgPath;
  int quality = 0;
  int categoryType = 0;
  int categoryId = 0;  // its decimal text is matched by the map filters; 0 is the all-maps view
  int type = 0;
  int suittype = 0;  // 1 a suit, 2 a single piece
  int suit_num = 0;
  std::string dataname, dataid, keystr;
  std::vector<std::string> key_str_ary;
  std::vector<std::string> label_name_ary;

  template <class V>
  void Fields(V& v) {
    v("Id", Id), v("name", name), v("limit", limit), v("addon", addon), v("addon_desc", addon_desc);
    v("reward1", reward1), v("reward2", reward2), v("reward3", reward3), v("reward4", reward4);
    v("isLead1", isLead1), v("isLead2", isLead2), v("isLead3", isLead3), v("isLead4", isLead4);
    v("isget", isget), v("desc", desc), v("imgPath", imgPath), v("quality", quality);
    v("categoryType", categoryType), v("categoryId", categoryId), v("type", type), v("suittype", suittype);
    v("suit_num", suit_num), v("dataname", dataname), v("dataid", dataid), v("keystr", keystr);
    v("key_str_ary", key_str_ary), v("label_name_ary", label_name_ary);
  }
};

}  // namespace ss
