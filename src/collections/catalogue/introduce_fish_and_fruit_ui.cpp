/*
 * Shows the fish or the fruit tab of the catalogue in one shared set of section nodes. Each tab
 * button sets the tips and button pictures, then has the rules build a fresh Tab from DataMgr and
 * passes it to Fill. Fill reuses the cells left by the previous tab, adds or destroys the
 * difference, and resizes each section to its cell count.
 */
#include "collections/catalogue/introduce_fish_and_fruit_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "collections/catalogue/catalogue_rules.h"
#include "collections/common/screen_kit.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "state/data_mgr.h"

namespace ss {
namespace {

constexpr std::string_view kSection = "bg/svlist/Viewport/Content/content_level_";
constexpr std::string_view kChosenTab = "UI/UIRes/IntroduceFishAndFruit/zyXzxuanze_0";
constexpr std::string_view kOtherTab = "UI/UIRes/IntroduceFishAndFruit/zyXzxuanze";
constexpr float kPicture = 80;
constexpr float kNameWidth = 118;  // the name's box on its card

// A name wider than its card breaks into two even lines rather than shrinking: the box is narrowed to the
// longer half (the names are of even-width characters), so the wrap falls in the middle.
void FitName(Node& box) {
  // The label must already hold its new text, as the width is measured from it. A name 150 wide
  // with 5 characters takes 30 each; the longer half is 3, so the box becomes 91 wide.
  Label& label = *box.Get<Label>();
  const float one_line = label.PreferredSize().x;
  const size_t chars = DecodeUtf8(label.text()).size();
  // Starting from the full width also restores a reused cell whose last name had narrowed it.
  float width = kNameWidth;
  if (one_line > kNameWidth && chars > 1)
    width = std::ceil(one_line / static_cast<float>(chars) * static_cast<float>((chars + 1) / 2)) + 1;
  box.SetSizeDelta({width, box.SizeDelta().y});
}

}  // namespace

void IntroduceFishAndFruitUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnfish", [this] { OnClickFish(); });
  AddButtonListener("bg/btnfruit", [this] { OnClickFruit(); });
  // Opens on the fish tab, so the sections are filled before the player presses anything.
  OnClickFish();
}

void IntroduceFishAndFruitUI_UICtl::OnClickFish() {
  kit::SetText(*this, "bg/tips/txt1", "·不同星球的海钓种类不同");
  kit::SetText(*this, "bg/tips/txt2", "·饲料每天4点更新");
  kit::SetPicture(*this, "bg/btnfish", kChosenTab);
  kit::SetPicture(*this, "bg/btnfruit", kOtherTab);
  Fill(catalogue::FishTab(DataMgr::Instance()), true);
}

void IntroduceFishAndFruitUI_UICtl::OnClickFruit() {
  kit::SetText(*this, "bg/tips/txt1", "·不同星球的植物种类不同");
  kit::SetText(*this, "bg/tips/txt2", "·不同颜色的种子包产出不同");
  kit::SetPicture(*this, "bg/btnfish", kOtherTab);
  kit::SetPicture(*this, "bg/btnfruit", kChosenTab);
  Fill(catalogue::FruitTab(DataMgr::Instance()), false);
}

// Throws MissingError when the cell prefab cannot be loaded, before any section is touched.
void IntroduceFishAndFruitUI_UICtl::Fill(const catalogue::Tab& tab, bool fish) {
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCell);
  if (!cell_template) throw MissingError("template", kCell);
  for (int s = 0; s < catalogue::kSections; ++s) {
    Node& section = View(fmt::format("{}{}", kSection, s + 1));
    section.SetActive(tab.shown[s]);
    // A hidden section keeps its old cells; they are refilled when a tab shows it again.
    if (!tab.shown[s]) continue;
    const auto& items = tab.sections[s];
    int k = 0;
    for (const catalogue::Item& item : items) {
      ++k;
      // Child 0 of a section is not a cell, so cell k is child k and the first new cell is
      // appended behind child 0.
      Node* cell =
          static_cast<size_t>(k) < section.child_count() ? section.child(static_cast<size_t>(k)) : nullptr;
      if (!cell) {
        cell = &section.scene().Instantiate(*cell_template, &section);
        cell->SetName(std::to_string(k));  // the k-th cell of its section
        cell->Add<FishOrFriutItem>();
      }
      FishOrFriutItem& filler = *cell->Get<FishOrFriutItem>();
      if (fish) {
        filler.UpdatedFishItem(item, k);
      } else {
        filler.UpdatedFruitItem(item, k);
      }
    }
    // Drops cells beyond k from the end, keeping child 0 and cells 1 to k. With k = 0 only child 0
    // stays. The loop ends only because Destroy lowers child_count at once.
    while (section.child_count() > static_cast<size_t>(k) + 1)
      Scene::Destroy(section.child(section.child_count() - 1));
    section.SetSizeDelta({catalogue::kSectionWidth, catalogue::SectionHeight(k)});
  }
}

void FishOrFriutItem::UpdatedFishItem(const catalogue::Item& item, int index) { Show(item, index); }
void FishOrFriutItem::UpdatedFruitItem(const catalogue::Item& item, int index) { Show(item, index); }

void FishOrFriutItem::Show(const catalogue::Item& item, int index) {
  kit::SetPicture(*this, "bg/img", item.img_path, kPicture);
  kit::Show(*this, "bg/img/mask", !item.known);
  kit::Show(*this, "bg/Image", !item.known);
  kit::Show(*this, "bg/nameimg", !item.known);
  kit::SetText(*this, "bg/name", item.name);
  // Has to follow SetText, because FitName measures the text the label holds now.
  FitName(View("bg/name"));
  // The position depends on the index alone, so a reused cell lands where it already was.
  node().SetAnchoredPosition(catalogue::CellPosition(index));
}

// Removes the screen first, then replays the station HUD's animation; without a station HUD the
// replay does nothing.
void IntroduceFishAndFruitUI_UICtl::OnClose() {
  UIMgr::Instance().RemoveUIView(kPath);
  kit::ReplayStationHud("SpaceStationMainUI");
}

}  // namespace ss
