// The pancake stall ("Copy_congbaohui/CongbaohuiUI"), a 60-second game that speeds up a copy-map research:
// drop the bread on the board, add fritters and scallions, tap twice to wrap and once more to put it on
// the tray; drag the tray onto the wok, hold the spatula on the wok three seconds a side (six burns them),
// tap the wok to turn them, brush on the sauce and drag the wok to the serving point: 20 a pancake. A game
// costs one point of the stall's own stamina. Every piece's state is in which of its layers show.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/screens/ui_ctl.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class Graphic;

class CongbaohuiUI_UICtl final : public Component::Copyable<CongbaohuiUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CongbaohuiUI_UICtl";
  static constexpr std::string_view kStartLabel = "<b>开始游戏</b><i></i>";

  Ref<Node> btnstart, here, wokcontent, finish01content;
  std::vector<glm::vec3> poslist;
  std::vector<Ref<Node>> objlist;
  float rest_time = 0;

  void OnStart_();  // the start button
  void OnClickWokContent();
  void OnClickPhysicalBg();
  void OnClickSauce();
  void OnEnd();
  void InitGamePanel();
  void UpdatePhysical();
  int Score() const;
  void AddScore(int points);

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowStamina();
};

// A draggable piece of the stall.
class ObjMove final : public Component::Copyable<ObjMove>,
                      public DragHandler,
                      public BeginDragHandler,
                      public EndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "ObjMove";
  int index = 0;  // its place in the board's pieces
  std::array<Tween, 4> tween{};
  bool candestory_01 = false, candestory_02 = false;
  bool need_warning = true;
  std::string over;  // the target under the piece at its last move: "choppingboard", "wok", "charge" or ""

  void OnDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 private:
  void Home();
  void Bake(int side);
  void Release();
};

// The pancake on the chopping board; its own button wraps it.
class Bing final : public Component::Copyable<Bing, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "Bing";
  void OnClick();
  void OnCreate() override;
};

// The baking countdown over the wok: three seconds, then "焦" and a pulse.
class Circleitem final : public Component::Copyable<Circleitem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "Circleitem";
  float time = 3;
  bool canenter = true;
  void OnCreate() override;
  void Update() override;
};

namespace pancake {
// A picture's colour tests: full (opaque white) and blank (all zero).
bool Full(const Graphic& graphic);
bool Blank(const Graphic& graphic);
}  // namespace pancake

}  // namespace ss
