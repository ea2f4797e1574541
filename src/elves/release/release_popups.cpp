/*
 * Carries a release of elves from its confirmation to its end. The confirming popup marks the
 * elves in the model's free_dic as releasing under one start time; calling off is only announced
 * as an event, left to the listener. The two end popups do their work in OnCreate, so opening one
 * already settles the release: the first draws, grants and saves a present, and both clear release
 * flags in the shared ElfDataModel. Closing either of them brings back the station HUD.
 */
#include "elves/release/release_popups.h"

#include "elves/common/elf_screen.h"
#include "elves/release/free_animals_ui.h"
#include "elves/release/release_rules.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/records/cloth_data.h"
#include "state/records/elf_data.h"
#include "state/records/furniture_data_entity.h"
#include "station/map/space_station_main_ui.h"
#include "station/raffle/raffle_ruler_ui.h"

namespace ss {
namespace {

constexpr float kPresentSide = 100;
constexpr std::string_view kStationHud = "SpaceStationMainUI";

using elf_screen::Elves;

// Collects the rows whose isjl is 1, in table order. The pointers are borrowed from the config
// tables, so the caller must not delete them.
template <typename T>
std::vector<const T*> GiftRows() {
  std::vector<const T*> rows;
  for (const auto& row : GameConfigDB::GetConfigDatas<T>())
    if (row->isjl == 1) rows.push_back(row.get());
  return rows;
}

}  // namespace

// Does nothing when the HUD is not open.
void ShowStationHud() {
  if (auto* hud = static_cast<SpaceStationMainUI_UICtl*>(UIMgr::Instance().Find(kStationHud)))
    hud->PlayEntry(true);
}

// ---- Confirming the start

void FreeAnimalsEnsureUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btnwithdraw", [this] { Close(); });
}

void FreeAnimalsEnsureUI_UICtl::OnEnsure() {
  // A second press must not run the start again, as it would give the elves a later start time.
  if (done_ || closing()) return;
  done_ = true;
  ElfDataModel& elves = Elves();
  elves.isfree = true;
  // Both flags start false; a present left from an earlier release was collected before this one.
  elves.isGetFree = elves.canGetFree = false;
  // Taken once, so that elves released together share exactly one start time.
  const std::string now = WallClock::GetNow().ToString();
  for (const auto& [key, elf] : elves.free_dic) {
    elf->workState = static_cast<int>(ElfWork::kReleasing);
    elf->time = now;
  }
  elves.SaveSpritesData();
  elves.SaveFreeData();
  // The chooser, if it is open, is set up again from the flags and elf states just changed, so
  // this has to come after them.
  if (auto* screen = static_cast<FreeAnimalsUI_UICtl*>(UIMgr::Instance().Find("FreeAnimalsUI")))
    screen->InitUI();
  UIMgr::Instance().RemoveUIView(kPath);
}

// ---- Calling off

void WithdrawFreeAnimalsUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btnclose", [this] { Close(); });
}

void WithdrawFreeAnimalsUI_UICtl::OnEnsure() {
  if (closing()) return;
  // Emitted before closing; no elf or flag is changed here.
  EventMgr::Instance().Emit(std::string(FreeAnimalsUI_UICtl::kWithdrawEvent));
  Close();
}

// ---- The presents a release may bring

void FreeAnimalsRuleUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnclose", [this] { Close(); });
}

void FreeAnimalsRuleUI_UICtl::OnStart() {
  Popup::OnStart();
  GetMessage();
  InitUI();
}

// Groups the gift rows by suit name; rows of one suit share an entry holding their ids. Clearing
// first keeps a second call from listing ids twice.
void FreeAnimalsRuleUI_UICtl::GetMessage() {
  cloth_data.clear();
  furniture_data.clear();
  for (const ClothData* row : GiftRows<ClothData>()) cloth_data[row->suit_name].push_back(row->Id);
  for (const FurnitureDataEntity* row : GiftRows<FurnitureDataEntity>())
    furniture_data[row->suit_name].push_back(row->Id);
}

void FreeAnimalsRuleUI_UICtl::InitUI() {
  // The rows are the raffle's own suit rows: the same cell, so the two rules pages look alike.
  const Node* row = ResMgr::InstanceObjFromPrefab(kRowPrefab);
  if (!row) throw MissingError("template", kRowPrefab);
  FillSuitRows(*row, *ViewGet<ScrollRect>("bg/svlist").content, cloth_data, furniture_data);
}

// ---- The end, with a present

void FreeAnimalFinishUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] {
    ShowStationHud();
    Close();
  });
  ResolveMessage();
}

void FreeAnimalFinishUI_UICtl::ResolveMessage() {
  DataMgr& data = DataMgr::Instance();
  const int draw = Random::Range(1, 101);
  auto furniture = GiftRows<FurnitureDataEntity>();
  auto clothes = GiftRows<ClothData>();
  // The index must be drawn from the table DrawPresent will choose, so the split is tested the
  // same way: a draw of 64 takes furniture, 65 clothing. An empty table gives index 0, which
  // DrawPresent does not use.
  const size_t pool = draw <= release::kFurnitureDraws ? furniture.size() : clothes.size();
  const int pick = pool > 0 ? Random::Range(0, static_cast<int>(pool)) : 0;
  std::string picture, name;
  if (auto present = release::DrawPresent(draw, furniture, clothes, pick)) {
    picture = present->picture;
    name = present->name;
    if (present->furniture) {
      data.AddFurnituresInfoMessage(present->id);
      data.SaveFurnitureData();
    } else {
      data.clothesModel->AddClothesInfoMessage(present->id, 1);
      data.clothesModel->SaveClothData();
    }
  } else {
    LogWarning("a release present with no gift rows to draw from");
  }
  InitUI(picture);
  Node& label = View("bg/txtname");
  label.SetActive(!name.empty());
  if (auto* text = label.Get<Label>()) text->SetText(name);
  // The present is saved before the flags are cleared. With no present to draw, the release still
  // ends here.
  ElfDataModel& elves = Elves();
  elves.isfree = elves.isGetFree = false;
  elves.SaveFreeData();
}

void FreeAnimalFinishUI_UICtl::InitUI(const std::string& _img_path) {
  img_path = _img_path;
  Node& image = View("bg/levelbg/Image");
  image.SetActive(!img_path.empty());
  // A small wall picture is no speck in the middle of its tile.
  if (!img_path.empty()) UIMgr::Instance().SetShownImage(image.Get<Image>(), img_path, kPresentSide);
}

// ---- The end, without

void FreeAnimalUnFinishUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] {
    ShowStationHud();
    Close();
  });
  ElfDataModel& elves = Elves();
  elves.isGetFree = elves.isfree = false;
  elves.SaveFreeData();
}

}  // namespace ss
