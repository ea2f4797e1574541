// The guest book: the story guests of each planet ("Handbook/Guest/GuestBookSecondUI"), a page per guest
// with the favour earned, the presents found out, three friendship stamps and the photo slot
// ("Handbook/Guest/GuestHandbookUI"), and the camera that takes the photo ("Handbook/Guest/CameraUI").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_ctl.h"
#include "state/models/hand_book_model.h"

namespace ss {

struct GuestsData;
struct MapData;
class Texture;

namespace Recycle {
class RecycleView;
}

// The list of one map's guests. The page relies on it staying open, as Walk and OnClose read its
// public fields.
class GuestBookSecondUI_UICtl final : public Component::Copyable<GuestBookSecondUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GuestBookSecondUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/Guest/GuestBookSecondUI";
  static constexpr std::string_view kEvent = "Update_Guest_Book";

  std::string choose_map_id = "1001";
  // Owned by the hand book model. Null until the first book event arrives.
  const HandBookModel::List* guestlist = nullptr;

  void OnCreate() override;
  void OnDestroy() override;
  void OnBookEvent(const std::string& event_name, const EventMgr::Payload& udata);
};

// One cell of the list, reused for different guests as the list scrolls.
class GuestBookItem final : public Component::Copyable<GuestBookItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GuestBookItem";
  std::shared_ptr<HandBookData> data;
  int index = 0;
  void SetData(std::shared_ptr<HandBookData> entry, int entry_index);
  void OnCreate() override;
};

// One guest's page. It owns the photo scene that the camera view renders, so it must outlive that
// view's capture.
class GuestHandbookUI_UICtl final : public Component::Copyable<GuestHandbookUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GuestHandbookUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/Guest/GuestHandbookUI";
  static constexpr std::string_view kCapture = "UI/UIPrefab/Handbook/Guest/CapturePicture";

  std::shared_ptr<HandBookData> data;
  std::shared_ptr<GuestsData> g_data;
  // Position in the list's guestlist, not a guest id; Walk steps from it.
  int index = 0;
  // Empty until a guest with an open, untaken photo is shown. The scene sits outside this view's
  // nodes, so the page destroys it itself.
  Ref<Node> take_photo_obj;

  void Updated(std::shared_ptr<HandBookData> entry, int entry_index);
  void UpdateCameraItem();
  void OpenTakePhotoUI();
  void OnCreate() override;
  void OnDestroy() override;
  void OnCameraItem(const std::string& event_name, const EventMgr::Payload& udata);

 private:
  void Walk(int step);
  void OnClose();
};

// One stamp slot on the page, where a click claims the reward.
class GuestBookPresentItem final : public Component::Copyable<GuestBookPresentItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "GuestBookPresentItem";
  std::shared_ptr<HandBookData> data;
  std::shared_ptr<GuestsData> g_data;
  // Stamp number starting at 1, unlike the zero-based index of the cell and the page.
  int index = 0;
  // True once the stamp is reached, and it stays true after claiming.
  bool canlead = false;
  void SetData(std::shared_ptr<HandBookData> entry, std::shared_ptr<GuestsData> guest, int stamp);
  void OnClick();
  void OnCreate() override;
};

// Shows the picture just taken and lets the player keep it, drop it or change clothes. It needs
// the guest page open.
class CameraUI_UICtl final : public Component::Copyable<CameraUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CameraUI_UICtl";
  static constexpr std::string_view kPath = "Handbook/Guest/CameraUI";

  std::shared_ptr<HandBookData> data;
  std::shared_ptr<GuestsData> g_data;

  void Updated(std::shared_ptr<HandBookData> entry, std::shared_ptr<GuestsData> guest);
  // Draws the photo scene into a 640 x 429 picture, writes it as a PNG at `path` and returns it.
  std::shared_ptr<Texture> CaptureCamera(const std::string& path);
  void OnEnsure();
  // `keep` false deletes the guest's photo file, so pass true only after the photo has been
  // confirmed.
  void OnClose(bool keep);
  void ChangeClothBtn();
  void OnCreate() override;

 private:
  // Set by the first confirm or close and not reset, so one view settles one photo.
  bool done_ = false;
};

}  // namespace ss
