// The tools that stand beside a prototype furniture piece while it is edited ("ensure", "withdraw",
// "reverse", "exit": only "ensure" does anything yet), and the full-screen catcher that routes taps to them
// by a ray into the scene.
#pragma once

#include <any>
#include <string_view>

#include "framework/screens/ui_ctl.h"
#include "platform/scene/node.h"
#include "platform/ui/pointer_event.h"

namespace ss {

class ColliderFurniture;
class FurnitureItem;

class BuilderToolsGroup final : public Component::Copyable<BuilderToolsGroup>, public PointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "BuilderToolsGroup";
  static constexpr double kColliderOffSeconds = 1;

  Ref<Node> parent;
  Ref<FurnitureItem> furnitureItem;
  Ref<ColliderFurniture> _collider;
  bool isRotate = false;

  void OnCreate() override;
  // Confirms the piece: the tools go and the piece's body comes down.
  void EnsureFun();
  void Tap(std::string_view tool);
  void DestoryCollider();
  void OnPointerClick(PointerEvent& event) override;
};

class BuilderToolsGroupUI_UICtl final : public Component::Copyable<BuilderToolsGroupUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "BuilderToolsGroupUI_UICtl";
  static constexpr std::string_view kPath = "Builder/BuilderToolsGroupUI";
  static constexpr float kRayBack = 1000;

  Ref<BuilderToolsGroup> builderToolsGroup;

  void OnCreate() override;
  // Hands the screen its tool group; any other payload leaves it with none.
  void OnOpen(const std::any& userData);
  // A tap at a screen point: a tool takes it, anything else closes the screen and flips the tools.
  void TapAt(glm::vec2 screen);
};

}  // namespace ss
