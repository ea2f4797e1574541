// The capsule machine's rules page: every prize of the machine's planet by suit, owned ones marked.
#pragma once

#include <string>
#include <vector>

#include "framework/screens/popup.h"
#include "state/util/dicts.h"

namespace ss {

class DataMgr;

// Row ids by suit name, the suits in the order they first appear.
using SuitIds = tsl::ordered_map<std::string, std::vector<int>>;

// The rows priced for the machine on `map_id`, by suit: clothes, then furniture.
struct RafflePool {
  SuitIds cloth_data;
  SuitIds furniture_data;
};
RafflePool RafflePoolBySuit(const std::string& map_id);

// A rules page's suit rows from the template `row` in its list `content`: each clothing suit taken in to just
// after the list's first child (so they stand in reverse order there), then each furniture suit at the end.
// The release's page of presents is built the same way.
void FillSuitRows(const Node& row, Node& content, const SuitIds& cloth_data, const SuitIds& furniture_data);

class RaffleRulerUI_UICtl final : public Component::Copyable<RaffleRulerUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "RaffleRulerUI_UICtl";
  static constexpr std::string_view kPath = "Raffle/RaffleRulerUI";
  static constexpr std::string_view kRow = "UI/UIPrefab/Raffle/RaffleRulerItem";

  RafflePool pool;

  void OnCreate() override;
  void OnStart() override;
  void InitUI();
};

class RaffleRulerItem final : public Component::Copyable<RaffleRulerItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RaffleRulerItem";
  static constexpr float kWidth = 400;
  static constexpr int kPerLine = 5;
  static constexpr float kLineHeight = 76;
  static constexpr float kTitleHeight = 30;

  Ref<Node> item;

  void OnCreate() override;
  void Updated(const std::string& name, const std::vector<int>& data, bool iscloth);
};

}  // namespace ss
