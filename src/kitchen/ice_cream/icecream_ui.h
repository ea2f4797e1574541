// The ice-cream stand ("Icecream/IcecreamUI"): up to three scoops and three toppings, the toppings dragged
// into place, then made. For 18 hours the ice cream stays on the stand as made; for 24 its clock runs and
// it earns while the player is away. A locked scoop of this planet is unlocked in "Icecream/BuyIceBaseUI";
// the ice cream just made shows in "Icecream/IcecreamDoneUI", the last seven in "Icecream/IceHistoryUI".
// The coins earned away are paid in "Icecream/LeadOutlineIconUI".
#pragma once

#include <string>
#include <string_view>

#include "framework/screens/popup.h"
#include "platform/core/date_time.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class IcecreamUI_UICtl final : public Component::Copyable<IcecreamUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IcecreamUI_UICtl";
  static constexpr std::string_view kContent = "colorbg/midbg/content";

  Ref<Node> btnhistory, svlist, btndone;
  std::string map_id;

  void ChooseIceOrIceDec(int key, int iceOrIceDec);
  void InitIceBaseRender();
  void InitIceDecRender();
  void OnDelete();
  void OpenIcecreamDoneUI();
  void OpenIceHistoryUI();
  void OnClose();
  void InitMidbg();
  void UpdateTime();
  // Half a second into the close: the restaurant's HUD comes back and the stand goes.
  void PlayMainUIAni();
  // Whether the composition is locked now (an ice cream younger than 18 hours).
  static bool Locked();

  void OnCreate() override;
  void OnStart() override;

 private:
  void ClearComposition();
  void FillList(std::string_view prefab, int type);
  void PlaceFirstScoop(int count);
  bool leaving_ = false;
};

class IceBaseRender final : public Component::Copyable<IceBaseRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IceBaseRender";
  int key = -1;
  void Updated(int _key);
  void OnCreate() override;
};

class IceDecRender final : public Component::Copyable<IceDecRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IceDecRender";
  int key = -1;
  void Updated(int _key);
  void OnCreate() override;
};

// A placed topping: dragged on the cone while its frame shows; the frame's buttons fix it or take it off.
class IceDecRenderMove final : public Component::Copyable<IceDecRenderMove>,
                               public DragHandler,
                               public BeginDragHandler,
                               public EndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "IceDecRenderMove";
  int index = 0;
  bool dragged = false;  // moved by the player: it keeps its place when scoops are added
  Ref<Node> frame;

  void LimitIceDecPos();
  void OnEnsure();
  void OnDelete();

  void OnCreate() override;
  void OnDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& /*event*/) override {}
  void OnEndDrag(PointerEvent& /*event*/) override {}
};

class BuyIceBaseUI_UICtl final : public Component::Copyable<BuyIceBaseUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "BuyIceBaseUI_UICtl";
  int key = 0;
  void Updated(int _key);
  void OnEnsure();
  void OnClose() { Close(); }
  void OnCreate() override;
};

class IcecreamDoneUI_UICtl final : public Component::Copyable<IcecreamDoneUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "IcecreamDoneUI_UICtl";
  void Updated();
  void OnCreate() override;
};

class IceHistoryUI_UICtl final : public Component::Copyable<IceHistoryUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "IceHistoryUI_UICtl";
  static constexpr std::string_view kRowPrefab = "UI/UIPrefab/Icecream/IceHistoryRender";
  void InitHistory();
  void OnCreate() override;
  void OnStart() override;
};

class IceHistoryRender final : public Component::Copyable<IceHistoryRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IceHistoryRender";
  DateTime time_key;
  void Updated(DateTime _time_key);
};

class LeadOutlineIconUI_UICtl final : public Component::Copyable<LeadOutlineIconUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "LeadOutlineIconUI_UICtl";
  void InitUI();
  void OnClose();
  void OnCreate() override;
  void OnStart() override;
};

// Draws an ice cream's scoops and toppings below `content` ("ici01".."ici03", "icd01".."icd03").
struct IceHistoryData;
void DrawIceCream(Node& content, const IceHistoryData& record, bool hide_empty);

}  // namespace ss
