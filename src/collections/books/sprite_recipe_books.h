// The elf book ("Handbook/Sprite/SpriteBookSecondUI" and its detail page) and the recipe book
// ("Handbook/Recipe/RecipeBookSecondUI" and a map's page "Handbook/Recipe/RecipHandbookUI"). They pay
// nothing; opening an obtained elf marks it seen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_ctl.h"
#include "state/models/hand_book_model.h"

namespace ss {

// Declaring the type is enough here, since only shared pointers to it appear.
struct MapData;

// The elf list, one map at a time. Its event sets choose_map_id and spriteList together.
class SpriteBookSecondUI_UICtl final : public Component::Copyable<SpriteBookSecondUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpriteBookSecondUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/Sprite/SpriteBookSecondUI";
  // The payload is a shared pointer to the chosen MapData.
  static constexpr std::string_view kEvent = "UPDATE_SPRITE_BOOK";
  // The map's Id as text, kept so that the detail page can have the list refilled for the same
  // map.
  std::string choose_map_id = "1001";
  // Borrowed from the hand book model; null until the first event.
  const HandBookModel::List* spriteList = nullptr;
  void OnCreate() override;
  void OnDestroy() override;
  void OnBookEvent(const std::string& event_name, const EventMgr::Payload& udata);
};

class SpriteBookSecondItem final : public Component::Copyable<SpriteBookSecondItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpriteBookSecondItem";
  // Set by SetData, which must come before a click, as OnClickItem dereferences it.
  std::shared_ptr<HandBookData> curItemData;
  // Position in spriteList, handed to the detail page as its starting point.
  int index = 0;
  Ref<Node> sprite_redpt;  // its badge, while it wears one
  void SetData(std::shared_ptr<HandBookData> entry, int entry_index);
  void OnClickItem();
  void OnCreate() override;
};

class SpriteBookDetailUI_UICtl final : public Component::Copyable<SpriteBookDetailUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpriteBookDetailUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/Sprite/SpriteBookDetailUI";
  std::shared_ptr<HandBookData> curItemData;
  int index = 0;
  void SetData(std::shared_ptr<HandBookData> entry, int entry_index);
  void OnCreate() override;

 private:
  // Fills one slot of the elf's forms; id is a key of the model's spriteDic written as text.
  void UpdateSpriteItem(const std::string& id, Node& cell);
  // Moves by 1 or -1 within the list screen's spriteList.
  void Walk(int step);
};

// Marks an obtained elf seen once, lowering the elf dot and saving the book.
void MarkElfSeen(HandBookData& entry);

class RecipeBookSecondUI_UICtl final : public Component::Copyable<RecipeBookSecondUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RecipeBookSecondUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/Recipe/RecipeBookSecondUI";
  int ismap = 0;  // 0 main maps, 1 copy maps, 2 activity maps
  // maplist keeps the maps of the table; mapcontentdatas is the part the tab shows, in the order
  // the map page steps through.
  std::vector<std::shared_ptr<MapData>> maplist, mapcontentdatas;
  void UpdateContent();
  void OnClickMapToggle(bool on);
  void OnClickCopyToggle(bool on);
  void OnClickActivityToggle(bool on);
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // The three handlers above share this, each with its own tab number.
  void ShowTab(int tab, bool on);
};

class RecipeBookItem final : public Component::Copyable<RecipeBookItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RecipeBookItem";
  // Empty until the list's callback fills the cell.
  std::shared_ptr<MapData> data;
  int index = 0;
  void OnCreate() override;
};

class RecipHandbookUI_UICtl final : public Component::Copyable<RecipHandbookUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RecipHandbookUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/Recipe/RecipHandbookUI";
  int index = 0;
  // Keys into RecipesInfo for the map shown, one for each row.
  std::vector<int> r_list;
  // map must not be null; map_index is its place in mapcontentdatas.
  void Updated(std::shared_ptr<MapData> map, int map_index);
  void OnCreate() override;

 private:
  void Walk(int step);
};

}  // namespace ss
