// The planner journal "FirstOrderInterface/Schedule/PlaneTableUI": today's page of twelve sticker slots
// with the outfit and the moods of the day, saved through a confirm popup; and the history of the last
// seven pages. The sticker chooser and the confirm popup serve it.
#pragma once

#include <string_view>
#include <vector>

#include "collections/planner/planner_rules.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/popup.h"
#include "platform/render/color.h"

namespace ss {

class PlaneTableUI_UICtl final : public Component::Copyable<PlaneTableUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "PlaneTableUI_UICtl";
  static constexpr std::string_view kPath = "FirstOrderInterface/Schedule/PlaneTableUI";

  int ui_state = 0;  // 0 today, 1 history
  int history_index = 0;
  planner::Page plane_save_data;
  std::vector<int> cloth_id_list;
  planner::Moods ice_id_list;
  Ref<Node> player;
  // The change-outfit button's colour as the template has it; a past page shows it opaque.
  Color color;

  void InitNormalUI();
  void OnEnsure();
  // Puts a chosen sticker on a slot ("23": row 2, column 3).
  void PlaceSticker(int slot, const std::string& path);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnOutfitBack(const std::string& event_name, const EventMgr::Payload& udata);

 private:
  void InitUI(DateTime time);
  void InitPlayerCloth(const std::vector<int>& ids, bool wear);
  void InitIceContent(bool have_data);
  void InitPlaneContent(DateTime time);
  void InitHistoryUI();
  void OpenHistory();
  void ShowEnsureUI();
  // Towards older pages, towards newer ones; both go through Turn.
  void LastPage();
  void NextPage();
  void Turn(int step);
  // The page flip, mirrored when going back.
  void PlayAniForward();
  void PlayAniBackward();
  void Flip(bool forward);
  void OnClick(int slot);
  void ChangeCloth();
  void OnClose();
  Node& Slot(int slot) const;

  bool closing_ = false;
};

class ChooseStateUI_UICtl final : public Component::Copyable<ChooseStateUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ChooseStateUI_UICtl";
  static constexpr std::string_view kPath = "FirstOrderInterface/Schedule/ChooseStateUI";
  static constexpr std::string_view kCell = "UI/UIPrefab/FirstOrderInterface/Schedule/PlaneTableItem";

  int index = 0;
  Ref<Node> choose_item;
  std::string img_path;
  void Updated(int _index) { index = _index; }
  void ToggleEvent(int category);
  // The five category toggles.
  void ClickToggle01(bool value);
  void ClickToggle02(bool value);
  void ClickToggle03(bool value);
  void ClickToggle04(bool value);
  void ClickToggle05(bool value);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnEnsure();
  void OnClose();
};

class PlaneTableItem final : public Component::Copyable<PlaneTableItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "PlaneTableItem";
  std::string img_path;
  void Updated(std::string path);
  void OnClick();
  void OnCreate() override;
};

class EnsurePlaneTableUI_UICtl final : public Component::Copyable<EnsurePlaneTableUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "EnsurePlaneTableUI_UICtl";
  static constexpr std::string_view kPath = "FirstOrderInterface/Schedule/EnsurePlaneTableUI";
  void OnCreate() override;

 private:
  void OnEnsure();
  void OnClose();
};

}  // namespace ss
