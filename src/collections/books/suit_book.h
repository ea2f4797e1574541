// The clothes and furniture books, one implementation under two sets of names: the list screen with its
// map toggles and suits/singles switch, the suit and single cells, the suit page with its pieces and
// reward slots. Each twin names its paths, its event and its book in a `SuitBookSetup`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collections/books/book_rules.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_ctl.h"
#include "state/models/hand_book_model.h"

namespace ss {

struct MapData;

namespace Recycle {
class RecycleView;
}

struct SuitBookSetup {
  books::SuitBook book;
  std::string_view list_path, page_path;  // screen paths
  std::string_view list_name, page_name;  // their registry names
  std::string_view toggle_template;
  std::string_view event;
  std::string_view suit_label, single_label;  // the switch's labels below "bg/btnchangetype"
  std::string_view piece_list;                // the suit page's piece list
  std::string_view picture_folder;            // prefix of every entry and piece picture
  int popup_type;                             // the piece popup's type
  float page_picture;                         // the suit page picture's box
  float dim;                                  // an unowned piece's colour
};
const SuitBookSetup& ClothBookSetup();
const SuitBookSetup& FurnitureBookSetup();

// A map toggle of a book's list: shows the map's name and emits the book's event with its map when it is
// switched on. Every book's toggles are this.
class BookMapToggle : public UICtl {
 public:
  std::shared_ptr<MapData> data;
  void SetData(std::shared_ptr<MapData> map, std::string event);
  void OnToggle(bool on);

 protected:
  BookMapToggle() = default;
  BookMapToggle(const BookMapToggle& other) : UICtl(other) {}
  // The elf book's toggles log every change of their state.
  virtual bool LogsChanges() const { return false; }

 private:
  std::string event_;
};
class ClothBookSecondToggle final : public Component::Copyable<ClothBookSecondToggle, BookMapToggle> {
 public:
  static constexpr std::string_view kTypeName = "ClothBookSecondToggle";
};
class FurnitureBookSecondToggle final : public Component::Copyable<FurnitureBookSecondToggle, BookMapToggle> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureBookSecondToggle";
};
class GuestBookSecondToggle final : public Component::Copyable<GuestBookSecondToggle, BookMapToggle> {
 public:
  static constexpr std::string_view kTypeName = "GuestBookSecondToggle";
};
class SpriteBookSecondToggle final : public Component::Copyable<SpriteBookSecondToggle, BookMapToggle> {
 public:
  static constexpr std::string_view kTypeName = "SpriteBookSecondToggle";

 protected:
  bool LogsChanges() const override { return true; }
};

// Fills a book's toggle row (a scroll view whose content holds a toggle group) from its maps; the "1001"
// toggle switches itself on, which fills the list.
void MakeMapToggles(UICtl& screen, std::string_view row, std::string_view toggle_template,
                    const std::vector<std::shared_ptr<MapData>>& maps, std::string_view event,
                    const std::function<BookMapToggle*(Node&)>& attach);

// ---- A cell of the list: a suit or a single piece, on the same template.
class SuitBookCell : public UICtl {
 public:
  std::shared_ptr<HandBookData> data;
  int index = 0;
  void SetData(std::shared_ptr<HandBookData> entry, int entry_index);
  void OnClick();

  virtual const SuitBookSetup& setup() const = 0;
  virtual bool single() const = 0;
  void OnCreate() override;

 protected:
  SuitBookCell() = default;
  SuitBookCell(const SuitBookCell& other) : UICtl(other) {}
};
class ClothSuitBookItem final : public Component::Copyable<ClothSuitBookItem, SuitBookCell> {
 public:
  static constexpr std::string_view kTypeName = "ClothSuitBookItem";
  const SuitBookSetup& setup() const override { return ClothBookSetup(); }
  bool single() const override { return false; }
};
class ClothSingleBookItem final : public Component::Copyable<ClothSingleBookItem, SuitBookCell> {
 public:
  static constexpr std::string_view kTypeName = "ClothSingleBookItem";
  const SuitBookSetup& setup() const override { return ClothBookSetup(); }
  bool single() const override { return true; }
};
class FurnitureSuitBookItem final : public Component::Copyable<FurnitureSuitBookItem, SuitBookCell> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureSuitBookItem";
  const SuitBookSetup& setup() const override { return FurnitureBookSetup(); }
  bool single() const override { return false; }
};
class FurnitureSingleBookItem final : public Component::Copyable<FurnitureSingleBookItem, SuitBookCell> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureSingleBookItem";
  const SuitBookSetup& setup() const override { return FurnitureBookSetup(); }
  bool single() const override { return true; }
};

// ---- A piece of the suit page.
class SuitPieceItem : public UICtl {
 public:
  int id = 0, index = 0;
  void SetData(int piece, int piece_index);

  virtual const SuitBookSetup& setup() const = 0;
  void OnCreate() override;

 protected:
  SuitPieceItem() = default;
  SuitPieceItem(const SuitPieceItem& other) : UICtl(other) {}
};
class ClothBookItem final : public Component::Copyable<ClothBookItem, SuitPieceItem> {
 public:
  static constexpr std::string_view kTypeName = "ClothBookItem";
  const SuitBookSetup& setup() const override { return ClothBookSetup(); }
};
class FurnitureBookItem final : public Component::Copyable<FurnitureBookItem, SuitPieceItem> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureBookItem";
  const SuitBookSetup& setup() const override { return FurnitureBookSetup(); }
};

// ---- The list screen.
class SuitBookListUI : public UICtl {
 public:
  std::vector<std::shared_ptr<MapData>> maplist;
  std::string choose_map_id = std::string(books::kFirstMapId);
  int type_id = 0;  // 0 suits, 1 single pieces
  const HandBookModel::List& SuitList() const { return *suits_; }
  // The selected map's record ("其他" for the other toggle).
  std::shared_ptr<MapData> ChosenMap() const;

  virtual const SuitBookSetup& setup() const = 0;
  void OnCreate() override;
  void OnDestroy() override;
  void OnBookEvent(const std::string& event_name, const EventMgr::Payload& udata);

 protected:
  SuitBookListUI() = default;
  SuitBookListUI(const SuitBookListUI& other) : UICtl(other) {}

 private:
  void UpdateContent(const std::string& map_id);
  void UpdateToggles();
  void OnChangeTypeValue();
  void OnClickBack();
  // The list's fill callbacks for suits and for single pieces; one cell filler serves both.
  void SuitContentCallBack(Node& cell, int index);
  void SingleContentCallBack(Node& cell, int index);
  void FillCell(Node& cell, int index);

  const HandBookModel::List* suits_ = &kEmpty;
  const HandBookModel::List* singles_ = &kEmpty;
  Ref<Recycle::RecycleView> list_;
  static inline const HandBookModel::List kEmpty{};
};
class ClothBookSecondUI_UICtl final : public Component::Copyable<ClothBookSecondUI_UICtl, SuitBookListUI> {
 public:
  static constexpr std::string_view kTypeName = "ClothBookSecondUI_UICtl";
  const SuitBookSetup& setup() const override { return ClothBookSetup(); }
};
class FurnitureBookSecondUI_UICtl final
    : public Component::Copyable<FurnitureBookSecondUI_UICtl, SuitBookListUI> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureBookSecondUI_UICtl";
  const SuitBookSetup& setup() const override { return FurnitureBookSetup(); }
};

// ---- The suit page.
class SuitPageUI : public UICtl {
 public:
  std::shared_ptr<HandBookData> data;
  int index = 0;
  void Updated(std::shared_ptr<HandBookData> entry, int entry_index);

  virtual const SuitBookSetup& setup() const = 0;
  void OnCreate() override;
  void OnDestroy() override;

 protected:
  SuitPageUI() = default;
  SuitPageUI(const SuitPageUI& other) : UICtl(other) {}

 private:
  SuitBookListUI* List() const;
  void UpdatePresentContent();
  void UpdateContent();
  void OnClickNext();
  void OnClickLast();
  void GoShop();
  void GoRaffle();
  void Leave(bool raffle);
  void OnClose();

  std::vector<int> pieces_;
  Ref<Recycle::RecycleView> list_;
  float source_x_ = 0;  // where the source line stands beside the shop and raffle buttons
};
class ClothHandbookUI_UICtl final : public Component::Copyable<ClothHandbookUI_UICtl, SuitPageUI> {
 public:
  static constexpr std::string_view kTypeName = "ClothHandbookUI_UICtl";
  const SuitBookSetup& setup() const override { return ClothBookSetup(); }
};
class FurnitureHandbookUI_UICtl final : public Component::Copyable<FurnitureHandbookUI_UICtl, SuitPageUI> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureHandbookUI_UICtl";
  const SuitBookSetup& setup() const override { return FurnitureBookSetup(); }
};

// ---- A reward slot of the suit page: shows its tier and claims it once.
class SuitPresentItem : public UICtl {
 public:
  std::shared_ptr<HandBookData> data;
  int index = 0;  // the tier
  bool canlead = false, islead = false;
  void Updated(std::shared_ptr<HandBookData> entry, int owned, int tier);
  void OnClick();

  virtual const SuitBookSetup& setup() const = 0;
  void OnCreate() override;

 protected:
  SuitPresentItem() = default;
  SuitPresentItem(const SuitPresentItem& other) : UICtl(other) {}
};
class ClothBookPresentItem final : public Component::Copyable<ClothBookPresentItem, SuitPresentItem> {
 public:
  static constexpr std::string_view kTypeName = "ClothBookPresentItem";
  const SuitBookSetup& setup() const override { return ClothBookSetup(); }
};
class FurnitureBookPresentItem final : public Component::Copyable<FurnitureBookPresentItem, SuitPresentItem> {
 public:
  static constexpr std::string_view kTypeName = "FurnitureBookPresentItem";
  const SuitBookSetup& setup() const override { return FurnitureBookSetup(); }
};

// Opens the piece popup over the book for a clothes (0) or furniture (1) piece.
void OpenPiecePopup(int id, int type);

}  // namespace ss
