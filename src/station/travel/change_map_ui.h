// Planet travel: the planets one a page, each with its experience and four milestone rewards, and the way
// there through the travel confirmation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/screens/popup.h"

namespace ss {

struct MapData;

class ChangeMapUI_UICtl final : public Component::Copyable<ChangeMapUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ChangeMapUI_UICtl";
  static constexpr std::string_view kPath = "ChangeMap/ChangeMapUI";
  static constexpr std::string_view kPlanet = "UI/UIPrefab/ChangeMap/PlanetItem";
  static constexpr int kGuideStage = 19;
  static constexpr float kCountSeconds = 1;
  static constexpr float kScrollShare = 0.1f;  // each frame the list moves a tenth of the way to its page

  Ref<Node> svlist;
  int index = 0;
  std::vector<std::string> map_list;
  Ref<Node> name_txt;
  Ref<Node> experience_txt;
  Ref<Node> map_img;
  Ref<Node> progress_up;

  void OnCreate() override;
  void OnStart() override;
  void Update() override;

  void InitUI(const std::string& map_id);
  void FindCurrentMap();
  void OnNext();
  void OnLast();
  void OnClose();

 private:
  bool closing_ = false;
};

class PlanetItem final : public Component::Copyable<PlanetItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "PlanetItem";

  std::shared_ptr<MapData> data;

  void OnCreate() override;
  void Updated(std::shared_ptr<MapData> _data);
  void OnChangeMap();
};

class ChangeMapPriceItem final : public Component::Copyable<ChangeMapPriceItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "ChangeMapPriceItem";

  Ref<Node> frame;      // claimable
  Ref<Node> check;      // claimed
  Ref<Node> lock_mask;  // not reached yet
  std::shared_ptr<MapData> data;

  void OnCreate() override;
  void InitItem(std::shared_ptr<MapData> _data);
  void OnClick();

 private:
  int Position() const;
};

class EnsureChangeMapUI_UICtl final : public Component::Copyable<EnsureChangeMapUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "EnsureChangeMapUI_UICtl";
  static constexpr std::string_view kPath = "ChangeMap/EnsureChangeMapUI";

  std::shared_ptr<MapData> data;

  void OnCreate() override;
  void Updated(std::shared_ptr<MapData> _data);
  void OnEnsure();
};

}  // namespace ss
