/*
 * Runs the photo wall popup: a filter button rebuilds the list of cells, a tapped cell is
 * previewed in the large image, and the confirm button saves the choice and redraws the big map's
 * picture. Filter buttons and cells reach the popup by looking it up by name, so they do nothing
 * once it is gone. choose_img_index is the position of the framed cell in the current list, while
 * choose_img_path is set by a tap and outlives a change of filter.
 */
#include "collections/photo/show_picture_ui.h"

#include <fmt/format.h>

#include "collections/common/screen_kit.h"
#include "collections/photo/photo_rules.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/menu/menu_map_ctl.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hand_book_model.h"
#include "state/records/map_data.h"
#include "state/saves.h"

namespace ss {
namespace {

constexpr int kPhotoGuideStage = 24;
constexpr float kPhotoGuideWait = 0.4f, kButtonStep = 108, kFirstButton = -172;
constexpr std::string_view kPhotoWallKey = "photowall";
constexpr std::string_view kContent = "bg/svlist/Viewport/Content";

ShowPictureUI_UICtl* Wall() {
  return static_cast<ShowPictureUI_UICtl*>(UIMgr::Instance().Find("ShowPictureUI"));
}

}  // namespace

void ShowPicture(Image* image, const std::string& path) {
  // The path is resolved before the branch, so a fallback to the built-in picture is also tested
  // by IsBuiltIn.
  const std::string shown = photo::Shown(path);
  if (photo::IsBuiltIn(shown)) {
    UIMgr::Instance().SetImage(image, shown);
  } else {
    UIMgr::Instance().LoadByIO(image, shown, nullptr);
  }
}

void ShowPictureUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnclose", [this] { Close(); });
  AddButtonListener("bg/pictureimg/btnensure", [this] { OnEnsure(); });
}

void ShowPictureUI_UICtl::OnStart() {
  Popup::OnStart();
  InitUI();
  if (!DataMgr::Instance().guideModel->guide_data.photo_guide)
    UIMgr::Instance().StartGudieForBegin(kPhotoGuideStage, kPhotoGuideWait, 0);
}

void ShowPictureUI_UICtl::InitUI() {
  InitChoosePicture(DataMgr::Instance().picture_path);
  const Node* made = ResMgr::InstanceObjFromPrefab(kFilterButton);
  if (!made) throw MissingError("template", kFilterButton);
  Node& bar = View("bg/btngroup");
  int n = 0;
  for (const auto& [id, map] : DataMgr::Instance().MapInfo) {
    if (!map || !map->belongMap.empty() || map->isLocked) continue;
    Node& button = bar.scene().Instantiate(*made, &bar);
    kit::SetText(*button.child(0), map->name);
    // n counts the buttons made, not the maps visited, so skipped maps leave no gap: the x
    // positions run -172, -64, 44 and so on.
    button.SetAnchoredPosition({kButtonStep * static_cast<float>(n) + kFirstButton, 0});
    auto* filter = button.Add<PhotoMenuBtn>();
    filter->Map_Str(map->map_id.substr(0, 3));
    filter->bubble_img = View("bg/btngroup/Image").ref();
    ++n;
  }
  InitPictureItem(std::string(photo::kFirstFilter));
}

void ShowPictureUI_UICtl::InitPictureItem(const std::string& map_id) {
  Node& content = View(kContent);
  while (content.child_count() > 0) Scene::Destroy(content.child(content.child_count() - 1));
  // Must be reset before the cells are built, because Updated sets it again when it meets the
  // picture in use.
  choose_img_index = -1;
  const Node* made = ResMgr::InstanceObjFromPrefab(kCell);
  if (!made) throw MissingError("template", kCell);
  const DataMgr& data = DataMgr::Instance();
  const std::string& current = data.picture_path;
  for (const std::string& path : photo::WallPictures(map_id)) {
    Node& cell = content.scene().Instantiate(*made, &content);
    cell.SetName(std::to_string(content.child_count() - 1));
    auto* item = cell.Add<PictureItem>();
    ShowPicture(cell.child(0)->Get<Image>(), path);
    // Runs after the cell has been placed under the content node, since Updated reads the sibling
    // index.
    item->Updated(current, path);
  }
  kit::Show(*this, "bg/txt", content.child_count() == 0);
  // With no photo the words alone say so, clear of the empty places.
  kit::Show(*this, "bg/svlist/Viewport/slots", content.child_count() > 0);
}

void ShowPictureUI_UICtl::InitChoosePicture(const std::string& path) {
  ShowPicture(View("bg/pictureimg").Get<Image>(), path);
  // Confirming makes sense just for a picture other than the saved one, so the button hides when
  // the two match.
  kit::Show(*this, "bg/pictureimg/btnensure", path != DataMgr::Instance().picture_path);
}

void ShowPictureUI_UICtl::Choose(int position, const std::string& path) {
  Node& content = View(kContent);
  // The old frame goes off if its index still fits the list. Tapping the framed cell again must
  // skip this, because OnClick has already turned that frame on.
  if (choose_img_index >= 0 && choose_img_index != position &&
      static_cast<size_t>(choose_img_index) < content.child_count()) {
    if (Node* frame = content.child(static_cast<size_t>(choose_img_index))->Find("chooseframe"))
      frame->SetActive(false);
  }
  choose_img_index = position;
  choose_img_path = path;
  InitChoosePicture(path);
}

void ShowPictureUI_UICtl::OnEnsure() {
  // The path stays empty until a cell is tapped. Acceptance is checked at this point, before
  // anything is written to the save.
  if (choose_img_path.empty() || !photo::IsAccepted(choose_img_path)) return;
  kit::Show(*this, "bg/pictureimg/btnensure", false);
  DataMgr& data = DataMgr::Instance();
  data.picture_path = choose_img_path;
  StoreSaved(kDefaultSave, kPhotoWallKey, data.picture_path);
  if (MenuMapCtl* map = MenuMapCtl::Instance) {
    if (Image* frame = map->guest_picture.TryGet()) ShowPicture(frame, data.picture_path);
  }
}

void PhotoMenuBtn::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
}

void PhotoMenuBtn::OnClick() {
  if (Node* bubble = bubble_img.TryGet()) {
    // Stops tweens still running from an earlier tap, so that two slides don't pull the bubble to
    // different buttons.
    Tweens::Kill(bubble);
    Tweens::AnchorPosX(*bubble, node().AnchoredPosition().x, 0.5).SetEase(Ease::kLinear);
    Tweens::Scale(*bubble, 0.9f, 0.2).SetEase(Ease::kLinear);
    Ref<Node> shrunk = bubble->ref();
    // The shrink lasts 0.2 s and the growth starts at 0.3 s, so the two scales don't overlap. The
    // bubble is held by Ref because it may be destroyed during the wait.
    Invoke("bubble", 0.3, [shrunk] {
      if (Node* back = shrunk.TryGet()) Tweens::Scale(*back, 1.0f, 0.2).SetEase(Ease::kLinear);
    });
  }
  if (ShowPictureUI_UICtl* wall = Wall()) wall->InitPictureItem(map_str);
}

void PictureItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] { OnClick(); });
}

void PictureItem::OnClick() {
  kit::Show(*this, "chooseframe", true);
  if (ShowPictureUI_UICtl* wall = Wall()) wall->Choose(node().SiblingIndex(), path);
}

void PictureItem::Updated(const std::string& use_img_path, const std::string& _path) {
  path = _path;
  const bool current = path == use_img_path;
  kit::Show(*this, "chooseframe", current);
  if (current) {
    // Records the frame shown at build time, so that the next Choose can switch it off.
    if (ShowPictureUI_UICtl* wall = Wall()) wall->choose_img_index = node().SiblingIndex();
  }
}

}  // namespace ss
