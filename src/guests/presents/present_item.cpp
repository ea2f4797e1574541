#include "guests/presents/present_item.h"

#include "flow/guide/guide.h"
#include "framework/screens/ui_mgr.h"
#include "guests/presents/favour_rules.h"
#include "guests/presents/give_present_ui.h"
#include "guests/talk/talk_mgr.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/fav_items_data.h"
#include "state/records/guests_data.h"

namespace ss {

void PresentCell::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclick", [this] { OnClick(); });
}

void PresentCell::Updated(int gift, PresentScreen& owner) {
  key = gift;
  screen = Ref<PresentScreen>(&owner);
  const auto& item = DataMgr::Instance().FavItemsInfo.at(gift);
  ViewGet<Label>("txtnum").SetText(std::to_string(item->num));
  UIMgr::Instance().SetImage(&ViewGet<Image>("presentitemrender"), item->img_path, true, kIconSide);
  ViewGet<Label>("name").SetText(item->name);
}

void PresentCell::OnClick() {
  PresentScreen* owner = screen.TryGet();
  GuestsData* guest = owner ? owner->Data() : nullptr;
  DataMgr& data = DataMgr::Instance();
  if (!guest || owner->closing() || !GiftAllowed(data)) return;
  Gift gift = GiveGift(data, *guest, key);
  // The guide's gift step passes once the gift is in (the gift itself asks the guide whether it may).
  if (!data.guideModel->guide_data.special_guest_guide && guide::Talking()) {
    guide::CloseFinger();
    guide::Advance();
  }
  switch (gift.result) {
    case GiftResult::kGuideWaits:
      return;
    case GiftResult::kNoLevel:
      if (owner->HallGuest()) UIMgr::Instance().InstantiateWarning(nullptr, "leveldata is null");
      return;
    case GiftResult::kFull:
      UIMgr::Instance().InstantiateWarning(nullptr, gift.toast);
      return;
    case GiftResult::kGiven:
      break;
  }
  int left = data.FavItemsInfo.at(key)->num;
  if (left >= 1) {
    ViewGet<Label>("txtnum").SetText(std::to_string(left));
  } else {
    Scene::Destroy(&node());
  }
  if (Guest* hall = owner->HallGuest()) {
    TalkMgr::InitPresentTalk(*hall, gift.kind);
  } else if (Node* figure = owner->guest_.TryGet()) {
    TalkMgr::InitHoomPresentTalk(*guest, gift.kind, *figure);
  }
  owner->InitFavorSlider();
}

}  // namespace ss
