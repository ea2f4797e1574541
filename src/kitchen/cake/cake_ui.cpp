/*
 * Runs the cake maker and the guest's cake order on three lists that map a slot to a part id and
 * live outside the screens. Tapping a part cell changes make_cake_list and redraws that part,
 * confirming copies it to ensure_cake_list, and delivery compares that copy with the cake_list of
 * GuestMgr. Both screens draw through DrawCakePart, which takes its pictures from the CakeData
 * table. The order and the confirmed cake outlive the screens, so closing either screen does not
 * lose them.
 */
#include "kitchen/cake/cake_ui.h"

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "guests/street/guest.h"
#include "guests/street/guest_mgr.h"
#include "kitchen/cake/cake_rules.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/dishes/cooking_ui.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/ice_model.h"
#include "state/records/cake_data.h"
#include "state/tables.h"

namespace ss {
namespace {

// The trailing slash lets a part name such as "zh_1" be appended directly.
constexpr std::string_view kMiddle = "bg/Choose_Group/Emp_middlegroup/";
constexpr std::string_view kTabOn = "UI/UIRes/Icecream/IcecreamMain/icefengleiX";
constexpr std::string_view kTabOff = "UI/UIRes/Icecream/IcecreamMain/icefengleiD";

using kitchen::Data;
IceModel& Ice() { return *Data().iceModel; }
// The id must be in the CakeData table, because the row is dereferenced at once. The result is a
// path stem: DrawCakePart adds "_0" or "_1" to get the picture of one layer.
std::string Row(int id) { return ConfigRow<CakeData>(id)->img_path; }

void Show(Node& root, std::string_view path, bool on) { root.At(path).SetActive(on); }

void Picture(Node& root, std::string_view path, const std::string& picture, bool native) {
  if (native) {
    kitchen::SetPictureNative(root.At(path), picture);
  } else {
    kitchen::SetPicture(root.At(path), picture);
  }
}

}  // namespace

// Types 0 to 4 are also the slot keys; the second cream has a key of its own and is drawn with
// type 2. A missing slot leaves the node's picture as it was, and the decorations are switched on
// here but not off, so a caller that reuses a view hides zh_1 and zh_2 first, as InitUI and
// OnEnsure do.
void DrawCakePart(Node& root, const std::map<int, int>& cake, int type, bool native_decorations) {
  auto has = [&](int slot) { return cake.contains(slot); };
  switch (type) {
    case 0:
      if (!has(0)) return;
      Picture(root, "zb_0", Row(cake.at(0)) + "_0", false);
      Picture(root, "zb_1", Row(cake.at(0)) + "_1", false);
      break;
    case 1:
      if (has(1)) Picture(root, "dg", Row(cake.at(1)) + "_0", false);
      break;
    case 2:
      // Unlike the decorations, ny_1 is switched both ways. With both creams present, ny_0 takes
      // the first cream's "_0" picture and ny_1 the second cream's "_1" picture.
      if (has(cake::kSecondCream)) {
        Show(root, "ny_1", true);
        if (has(2)) Picture(root, "ny_0", Row(cake.at(2)) + "_0", false);
        Picture(root, "ny_1", Row(cake.at(cake::kSecondCream)) + "_1", false);
      } else {
        Show(root, "ny_1", false);
        if (has(2)) Picture(root, "ny_0", Row(cake.at(2)) + "_0", false);
      }
      break;
    case 3:
      if (!has(3)) return;
      Show(root, "zh_1", true);
      Picture(root, "zh_1", Row(cake.at(3)) + "_0", native_decorations);
      break;
    case 4:
      if (!has(4)) return;
      Show(root, "zh_2", true);
      Picture(root, "zh_2", Row(cake.at(4)) + "_0", native_decorations);
      break;
    default:
      break;
  }
}

// ---- the maker

void CakeUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  // A tab's position is the part type it lists, so this order must match the type values in
  // CakeData: btn_cream at index 2 lists the rows of type 2.
  const char* tabs[] = {"btn_cup", "btn_cake", "btn_cream", "btn_dec1", "btn_dec2"};
  // The lambda copies i; a reference would dangle once the loop has ended.
  for (int i = 0; i < 5; ++i)
    AddButtonListener(std::string("bg/Choose_Group/Emp_btngroup/") + tabs[i],
                      [this, i] { InitSVContent(i); });
  AddButtonListener("bg/Choose_Group/btn_choosecream", [this] { ChangeCream(); });
  AddButtonListener("bg/Choose_Group/btnensure", [this] { OnEnsure(); });
  AddButtonListener("done_group/btnensure", [this] { MakeSureCake(); });
  AddButtonListener("bg/btndelete", [this] { OnDelete(); });
  AddButtonListener("bg/btnclose", [this] { OnClose(); });
}

void CakeUI_UICtl::OnStart() {
  kitchen::SetPicture(View("bg"), "UI/UIRes/Loading/AAA/scene_bg_" + Data().curMapId);
  kitchen::SetPicture(View("bg/tiledbg"), "UI/UIRes/Common/Bgframe/movebg_" + Data().curMapId);
  InitUI();
  InitSVContent(0);
}

// Resets the list and the picture together, so that what is shown is what would be confirmed. It
// leaves ensure_cake_list alone, so a cake confirmed earlier can still be delivered.
void CakeUI_UICtl::InitUI() {
  cream_index = 1;
  Ice().make_cake_list.clear();
  for (auto [slot, id] : cake::StartingCake()) Ice().make_cake_list[slot] = id;
  View("done_group").SetActive(false);
  for (std::string_view part : {"zh_2", "zh_1", "ny_1"})
    View(std::string(kMiddle) + std::string(part)).SetActive(false);
  View("bg/Choose_Group/btn_choosecream").SetActive(false);
  View("bg/Choose_Group/btn_choosecream/img_cream2").SetActive(false);
  View("bg/Choose_Group/btn_choosecream/img_cream1").SetActive(true);
  // These base pictures are fixed paths and are not read from the list, so they have to be changed
  // along with cake::StartingCake().
  kitchen::SetPicture(View(std::string(kMiddle) + "zb_0"), "UI/UIRes/_Cake/zb/zb01_0");
  kitchen::SetPicture(View(std::string(kMiddle) + "zb_1"), "UI/UIRes/_Cake/zb/zb01_1");
  kitchen::SetPicture(View(std::string(kMiddle) + "dg"), "UI/UIRes/_Cake/dg/dg01_0");
  kitchen::SetPicture(View(std::string(kMiddle) + "ny_0"), "UI/UIRes/_Cake/ny/ny01_0");
}

// Rebuilds the cells for one tab. The cake being made is not touched, so switching tabs loses no
// picked part.
void CakeUI_UICtl::InitSVContent(int index) {
  Node& tabs = View("bg/Choose_Group/Emp_btngroup");
  for (size_t i = 0; i < tabs.child_count(); ++i)
    kitchen::SetPicture(*tabs.child(i), static_cast<int>(i) == index ? kTabOn : kTabOff);
  Node& content = View("bg/Choose_Group/svlist/Viewport/Content");
  kitchen::DestroyChildren(content);
  View("bg/Choose_Group/btn_choosecream").SetActive(index == 2);
  if (index == 2) {
    // ChangeCream flips the index, so setting 2 first makes the cream tab open on cream 1 with the
    // matching button image.
    cream_index = 2;
    ChangeCream();
  }
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!prefab) return;
  for (const auto& row : ConfigRows<CakeData>()) {
    if (row->type != index) continue;
    Node& cell = node().scene().Instantiate(*prefab, &content);
    cell.SetName(std::to_string(row->Id));
    cell.Add<CakeRender>()->Updated(*row);
  }
}

// Swaps between 1 and 2, the value Pick hands to cake::Pick. The two images are set from the
// index, so they cannot both be on.
void CakeUI_UICtl::ChangeCream() {
  cream_index = cream_index == 1 ? 2 : 1;
  View("bg/Choose_Group/btn_choosecream/img_cream2").SetActive(cream_index == 2);
  View("bg/Choose_Group/btn_choosecream/img_cream1").SetActive(cream_index == 1);
}

void CakeUI_UICtl::Pick(const CakeData& part) {
  std::map<int, int> cake(Ice().make_cake_list.begin(), Ice().make_cake_list.end());
  cake::Pick(cake, part, cream_index);
  // Cleared before the copy goes back, so a slot that is no longer in the copy does not linger in
  // the model.
  Ice().make_cake_list.clear();
  for (auto [slot, id] : cake) Ice().make_cake_list[slot] = id;
  // Must follow the write-back, because SetCakeImage draws from make_cake_list and ignores the
  // path it is given.
  SetCakeImage(part.img_path, part.type);
}

void CakeUI_UICtl::SetCakeImage(std::string_view /*img_path*/, int type) {
  std::map<int, int> cake(Ice().make_cake_list.begin(), Ice().make_cake_list.end());
  DrawCakePart(View("bg/Choose_Group/Emp_middlegroup"), cake, type, true);
}

void CakeUI_UICtl::OnEnsure() {
  Node& done = View("done_group");
  done.SetActive(true);
  // The done view is reused for each confirmation, and DrawCakePart would leave a decoration from
  // the previous cake showing.
  for (std::string_view part : {"Emp_middlegroup/zh_2", "Emp_middlegroup/zh_1", "Emp_middlegroup/ny_1"})
    done.At(part).SetActive(false);
  // A copy, not a link: parts picked later change make_cake_list only, until the player confirms
  // again.
  Ice().ensure_cake_list.clear();
  for (const auto& [slot, id] : Ice().make_cake_list) Ice().ensure_cake_list[slot] = id;
  std::map<int, int> cake(Ice().ensure_cake_list.begin(), Ice().ensure_cake_list.end());
  Node& root = done.At("Emp_middlegroup");
  for (int type : {0, 1, 2, 3, 4}) DrawCakePart(root, cake, type, true);
}

// The confirmed list was already written by OnEnsure, so this only hides the done view, through
// InitUI, and starts a fresh cake on the first tab.
void CakeUI_UICtl::MakeSureCake() {
  InitUI();
  InitSVContent(0);
}

void CakeUI_UICtl::OnDelete() {
  // Starting over shows the starting cake, so the cake being made is that cake too.
  InitUI();
  InitSVContent(0);
}

// Drops the unfinished cake but keeps the confirmed one for delivery. The kitchen, when open, then
// updates its own cake image.
void CakeUI_UICtl::OnClose() {
  UIMgr::Instance().RemoveUIView("CakeUI");
  Ice().make_cake_list.clear();
  if (CookingUI_UICtl* kitchen_ui = kitchen::Kitchen()) kitchen_ui->ShowOrHideCakeImg();
}

void CakeRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("decbg", [this] { OnClick(); });
}

// Stores the id that OnClick looks up later, so it has to run before a tap can pick the part. The
// cell uses the bare img_path, without a layer suffix.
void CakeRender::Updated(const CakeData& data) {
  id = data.Id;
  kitchen::SetText(View("txtname"), data.name);
  kitchen::SetPictureNative(View("decimg"), data.img_path);
}

// The cell holds no pointer to the maker but finds it by name, so a tap does nothing when that
// screen is gone.
void CakeRender::OnClick() {
  if (auto* maker = dynamic_cast<CakeUI_UICtl*>(UIMgr::Instance().Find("CakeUI")))
    maker->Pick(*ConfigRow<CakeData>(id));
}

// ---- the guest's order

void GuestCakeUI_UICtl::OnCreate() {
  Popup::OnCreate();
  // Set before InitUI, which dereferences it through SetCakeImage.
  cake_group = View("bg/cake_group").ref();
  AddButtonListener("bg/btnaccept", [this] { OnAccept(); });
  AddButtonListener("bg/btndelivery", [this] { OnDelivery(); });
  AddButtonListener("btnclose", [this] { OnClose(); });
  guide::Publish("GuestCakeUI.cake_group", *cake_group);
  InitUI();
  // The first call comes without delay and then one each second, so the countdown text does not
  // wait for the first interval.
  InvokeRepeating("TimeSpane", 0, 1, [this] { TimeSpane(); });
}

void GuestCakeUI_UICtl::OnStart() {
  Popup::OnStart();
  if (!Data().guideModel->guide_data.cake_guide02) guide::Start(28, 0, 0);
}

void GuestCakeUI_UICtl::InitUI() {
  GuestMgr& mgr = GuestMgr::Instance();
  // An order is drawn only when there is none, so reopening the screen shows the same wished cake.
  if (mgr.cake_list.empty()) {
    LogInfo("甜品样本");
    mgr.cake_list = cake::DrawOrder();
  }
  for (int type : {0, 1, 2, 3, 4}) SetCakeImage(type);
  View("bg/btnaccept").SetActive(!mgr.is_accept);
  View("bg/btndelivery").SetActive(mgr.is_accept);
}

void GuestCakeUI_UICtl::SetCakeImage(int type) {
  DrawCakePart(*cake_group, GuestMgr::Instance().cake_list, type, true);
}

// The flag is kept in GuestMgr, so InitUI brings up the delivery button when the screen is opened
// again.
void GuestCakeUI_UICtl::OnAccept() {
  if (closing()) return;
  GuestMgr::Instance().is_accept = true;
  View("bg/btnaccept").SetActive(false);
  View("bg/btndelivery").SetActive(true);
}

void GuestCakeUI_UICtl::OnDelivery() {
  if (closing()) return;
  GuestMgr& mgr = GuestMgr::Instance();
  // Judged on the confirmed cake; one still being made does not count. Both refusals return early
  // and leave the order and this screen as they are.
  std::map<int, int> confirmed(Ice().ensure_cake_list.begin(), Ice().ensure_cake_list.end());
  switch (cake::Judge(mgr.cake_list, confirmed)) {
    case cake::Delivery::kNothingMade:
      kitchen::Toast(node(), cake::kNothingMade);
      return;
    case cake::Delivery::kNotThis:
      kitchen::Toast(node(), cake::kNotThis);
      return;
    case cake::Delivery::kMatch:
      break;
  }
  // The waiting guest walks out happy, and the wish is over even when no guest waits any more.
  for (const auto& root : node().scene().roots()) {
    for (Guest* guest : root->GetAllInChildren<Guest>())
      if (guest->state == GGuestState::cake) guest->CakeWishOver();
  }
  mgr.EndCakeWish();
  Data().pieces += 1;
  // Saved after pieces has been raised, so the save sees the new count.
  Data().SaveMoney();
  OnClose();
}

void GuestCakeUI_UICtl::TimeSpane() {
  if (closing()) return;
  DateTime asked = GuestMgr::Instance().start_wait_cake_time;
  DateTime now = WallClock::GetNow();
  // Checked before the text is set, so an expired wait closes the screen instead of showing a
  // time.
  if (cake::WaitOver(asked, now)) {
    OnClose();
    return;
  }
  kitchen::SetText(View("bg/time"), cake::WaitText(asked, now));
}

void GuestCakeUI_UICtl::OnClose() {
  CancelInvoke("TimeSpane");
  UIMgr::Instance().RemoveUIView("GuestCakeUI");
}

}  // namespace ss
