// The dish maker ("CookCuisineUI/CookCuisineUI"): the map's recipes in a list, the chosen recipe's dish with
// its materials and how many the player owns, and the batches waiting in the stock, each with a remove
// button. Making a batch takes 10 of each fruit and 1 of each fish.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/screens/popup.h"

namespace ss {

struct CuisineData;
struct RecipesData;

class CookCuisineUI_UICtl final : public Component::Copyable<CookCuisineUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "CookCuisineUI_UICtl";
  static constexpr std::string_view kPath = "CookCuisineUI/CookCuisineUI";

  int choose_recipe_key = 0;
  bool can_make = true;
  Ref<Node> svlist, btncook, btnclose;

  void ClickFunc(int key);
  void InitItemObj();
  void InitUI();
  void OnEnsure();
  void RemoveCuisine(int index);
  void OnClose();

  void OnCreate() override;
  void OnStart() override;

 private:
  void ContentCallback(Node& cell, int index);
  std::string_view BonusText(int recipe_id) const;

  std::vector<std::shared_ptr<RecipesData>> recipe_list;
  // The batch each queue slot shows, so that a remove takes that batch even after guests ate another.
  std::vector<std::shared_ptr<CuisineData>> shown_batches_;
  bool closing_ = false;
};

// One recipe of the maker's list.
class CookCuisineRender final : public Component::Copyable<CookCuisineRender, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "CookCuisineRender";

  std::shared_ptr<RecipesData> data;

  void Updated(std::shared_ptr<RecipesData> r_data);
  bool ChargeImageActive(const RecipesData& recipe) const;
  void OnClick();

  void OnCreate() override;
};

}  // namespace ss
