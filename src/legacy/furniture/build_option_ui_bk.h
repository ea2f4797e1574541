// The older form of the hall's placement panel, on the same screen template as the live one. It opens
// without a refresh and leaves the piece's depth alone, refuses floor pieces whose anchor is off the
// editable floor as well as hangings off the wall, pushes each confirmation onto the hall's undo stack,
// and a cancel of a confirmed piece puts it back where it stood and closes.
#pragma once

#include "scenes/builder/placement_panel.h"

namespace ss {

class BuildOptionUI_UICtlBK final : public Component::Copyable<BuildOptionUI_UICtlBK, PlacementPanel> {
 public:
  static constexpr std::string_view kTypeName = "BuildOptionUI_UICtlBK";
  const EditPlace& place() const override { return EditPlace::Hall(); }

  void initParam(GISceneItemParent& piece, float height, Node& obj) override;
  void updShadowOrGrid(GISceneItemParent& piece) override;
  void rotateHandler() override;
  void toBagHandler() override;
  void cancelHandler() override;

 protected:
  void Confirmed(GISceneItemParent& piece) override;
};

}  // namespace ss
