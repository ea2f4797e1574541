// The photo wall "FirstOrderInterface/PhotoWall/ShowPictureUI": the guest photos on the device by planet,
// and the built-in picture; the chosen one hangs on the big map's photo building.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/screens/popup.h"

namespace ss {

class Image;

class ShowPictureUI_UICtl final : public Component::Copyable<ShowPictureUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ShowPictureUI_UICtl";
  static constexpr std::string_view kPath = "FirstOrderInterface/PhotoWall/ShowPictureUI";
  static constexpr std::string_view kFilterButton = "UI/UIPrefab/FirstOrderInterface/PhotoWall/PhotoMenuBtn";
  static constexpr std::string_view kCell = "UI/UIPrefab/FirstOrderInterface/PhotoWall/PictureItem";

  std::string choose_img_path;
  int choose_img_index = -1;

  void InitUI();
  void InitPictureItem(const std::string& map_id);
  void InitChoosePicture(const std::string& path);
  // A cell was tapped: the frame moves to it, whatever it showed before.
  void Choose(int position, const std::string& path);
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnEnsure();
};

class PhotoMenuBtn final : public Component::Copyable<PhotoMenuBtn, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "PhotoMenuBtn";
  std::string map_str;
  Ref<Node> bubble_img;
  const std::string& Map_Str() const { return map_str; }
  void Map_Str(std::string value) { map_str = std::move(value); }
  void OnClick();
  void OnCreate() override;
};

class PictureItem final : public Component::Copyable<PictureItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "PictureItem";
  std::string path;
  void Updated(const std::string& use_img_path, const std::string& _path);
  void OnClick();
  void OnCreate() override;
};

// Shows a picture on an image: the built-in one by its asset, a photo from its file; an unreadable photo
// shows the built-in picture.
void ShowPicture(Image* image, const std::string& path);

}  // namespace ss
