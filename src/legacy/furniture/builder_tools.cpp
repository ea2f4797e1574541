/*
 * Runs the tool buttons beside a furniture piece and the screen that catches taps for them. The
 * screen receives its group through OnOpen, turns a tap into a ray into the scene and acts on the
 * name of the node it hits. Pointer clicks on the group itself lead to the same EnsureFun.
 */
#include "legacy/furniture/builder_tools.h"

#include "framework/screens/ui_mgr.h"
#include "legacy/furniture/furniture_item.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_3d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/camera.h"

namespace ss {

void BuilderToolsGroup::OnCreate() {
  if (!furnitureItem) {
    if (auto* piece = node().GetInParent<FurnitureItem>()) {
      furnitureItem = Ref<FurnitureItem>(piece);
      parent = piece->node().ref();
      if (Node* box = piece->_collider.TryGet()) {
        if (auto* detector = box->Get<ColliderFurniture>()) _collider = Ref<ColliderFurniture>(detector);
      }
    }
  }
}

// Takes off the kLift that selecting the piece put on. The height is not checked, so call this
// once for each lift.
void BuilderToolsGroup::EnsureFun() {
  node().SetActive(false);
  if (FurnitureItem* piece = furnitureItem.TryGet()) {
    if (Node* body = piece->Body()) {
      glm::vec3 at = body->LocalPosition();
      body->SetLocalPosition(glm::vec3(at.x, at.y - FurnitureItem::kLift, at.z));
    }
  }
}

void BuilderToolsGroup::Tap(std::string_view tool) {
  if (tool == "ensure") EnsureFun();
}

void BuilderToolsGroup::OnPointerClick(PointerEvent& event) {
  if (Node* hit = event.hit.TryGet()) Tap(hit->name());
}

void BuilderToolsGroup::DestoryCollider() {
  Invoke("DestoryCollider", kColliderOffSeconds, [this] {
    // The detector is looked up when the delay ends, as it may be gone by then.
    if (ColliderFurniture* detector = _collider.TryGet()) {
      detector->SetEnabled(false);
      detector->isRotate = false;
    }
  });
}

void BuilderToolsGroupUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("emptyBtn", [this] { TapAt(Input::Get().pointer_position()); });
}

void BuilderToolsGroupUI_UICtl::OnOpen(const std::any& userData) {
  const auto* group = std::any_cast<BuilderToolsGroup*>(&userData);
  builderToolsGroup = group && *group ? Ref<BuilderToolsGroup>(*group) : Ref<BuilderToolsGroup>();
}

void BuilderToolsGroupUI_UICtl::TapAt(glm::vec2 screen) {
  Camera* camera = Camera::Main();
  std::optional<RaycastHit3D> hit;
  if (camera) {
    // From behind the camera's plane, so that a tool standing in that plane is still in front of the ray.
    glm::vec3 origin = camera->ScreenToWorld(screen, camera->node().WorldPosition().z - kRayBack);
    hit = Physics3D::Raycast(origin, glm::vec3(0, 0, 1));
  }
  // A miss gives an empty name, which falls through to closing the screen.
  std::string name = hit && hit->collider ? hit->collider->node().name() : std::string();
  BuilderToolsGroup* group = builderToolsGroup.TryGet();
  if (name == "ensure") {
    if (group) group->EnsureFun();
    return;
  }
  // These tools take the tap without acting, and the screen stays open.
  if (name == "withdraw" || name == "reverse" || name == "exit") return;
  if (UIMgr::HasInstance()) UIMgr::Instance().RemoveUIView(kPath);
  // group is a local pointer, so no member of this screen is read after its removal.
  if (group) group->node().SetActive(!group->node().active_self());
}

}  // namespace ss
