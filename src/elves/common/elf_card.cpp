/*
 * Puts an elf's figure, bonus tag and level frame onto nodes the calling screen already has. The
 * figure is instantiated afresh on each call, while the tag and the frame only change the picture
 * of an existing image. No state is kept here, so a screen calls again once the elf has changed.
 */
#include "elves/common/elf_card.h"

#include <fmt/format.h>

#include "elves/work_sheet/work_sheet_rules.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "state/records/elf_data.h"
#include "station/store/item_art.h"

namespace ss::elf_card {

// The holder is emptied before the prefab is looked up, so a missing figure leaves it empty rather
// than showing the previous elf.
Node* PutFigure(const ElfData& elf, Node& holder, float scale, glm::vec2 pos) {
  while (holder.child_count() > 0) Scene::Destroy(holder.child(0));
  const Node* figure = ResMgr::InstanceObjFromPrefab(elf.pre_path + "U");
  if (!figure) {
    LogWarning("no figure {}U for the elf {}", elf.pre_path, elf.Id);
    return nullptr;
  }
  Node& made = holder.scene().Instantiate(*figure, &holder);
  made.SetLocalScale(scale);
  made.SetLocalPosition(glm::vec3(pos, 0));
  if (auto* graphic = made.GetInChildren<PuppetGraphic>()) graphic->raycast_target = false;
  return &made;
}

void ShowBonusTag(const ElfData& elf, Node& lable, bool show_explore) {
  std::optional<int> type = elf.bonus_num.empty() ? std::nullopt : work_sheet::BonusType(elf.bonus_num);
  if (!type || (*type == 1 && !show_explore)) {
    lable.SetActive(false);
    return;
  }
  lable.SetActive(true);
  UIMgr::Instance().SetImage(lable.Get<Image>(), fmt::format("UI/UIRes/Common/lable/{}", *type));
  // A type without a word still shows its tag, and the label keeps the text it had.
  if (auto word = work_sheet::BonusWord(*type)) {
    if (Node* txt = lable.Find("txt")) {
      if (auto* label = txt->Get<Label>()) label->SetText(std::string(*word));
    }
  }
}

void ShowLevelFrame(const ElfData& elf, Image* frame) {
  UIMgr::Instance().SetImage(frame, PrizeFrame(elf.level));
}

}  // namespace ss::elf_card
