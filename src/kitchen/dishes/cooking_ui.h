// The kitchen ("CookingUI/CookingUI"): the elves at the four kitchen posts, the decoration in use in its
// seven slots, the head batch's dish counter, and while guests can eat a belt on which the ingredients ride
// into the pot and come out as the dish. The cook button opens the dish maker, the cake button the cake
// maker. The kitchen only shows state held by the models; the screens that change it redraw it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/screens/ui_ctl.h"

namespace ss {

struct CookingRoomData;
struct RecipesData;

class CookingUI_UICtl final : public Component::Copyable<CookingUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CookingUI_UICtl";
  static constexpr std::string_view kPath = "CookingUI/CookingUI";
  static constexpr std::string_view kItemPrefab = "UI/UIPrefab/CookingUI/CookProductItem";
  static constexpr std::string_view kContent = "Scroll View/Viewport/Content/";
  static constexpr std::array<float, 4> scale_num{0.72f, 0.55f, 0.62f, 0.65f};
  static constexpr double kBeltEvery = 1;
  static constexpr double kPlateFrom = 9;

  Ref<Node> btncook;
  // The decoration slots (pictures and figures), the head batch's counter and the plate.
  Ref<Node> img000, img002, img003, img012, img004, img005, img007, img009, img010, img011;
  Ref<Node> ani013, ani014, ani001, ani006, ani005, ani007, ani008;
  Ref<Node> recipe_img, recipe_num, panzi;
  std::vector<Ref<Node>> fruit_pool;  // belt groups that finished a run and wait to ride again

  void InitCuisineNum();
  void InitWorkSprites();
  void InitCookingRoom();
  void ChangeCookingRoomSkin(const CookingRoomData& data);
  void ShowOrHideCakeImg();
  // How many of the four kitchen stands hold an elf.
  int FilledStands() const;

  void OnCreate() override;
  void OnStart() override;
  void Update() override;

 private:
  Node& Part(std::string_view path) const;
  void InitCookCuisineUI();
  void OpenCakeUI();
  // The cook button's picture and the head batch's counter; the head batch's recipe, or null.
  const RecipesData* InitCuisinNumTextUI();
  void PlaySpoonAni(bool can_eat);
  void StopBelt(bool destroy_groups);
  void InstantateCuisineMaterial();
  void PanziAni();
  void PlayBillboardAni();
  void SetFigure(Node& slot, std::string_view part);
  Node& NewItem(Node& group, std::string_view picture, float longest);

  std::vector<std::string> img_paths;
  std::string dish_picture_;
  std::string stock_stamp_;  // what the counter last showed, so that a guest's meal redraws it
};

}  // namespace ss
