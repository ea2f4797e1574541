/*
 * Turns a guest's reaction to a present into a line in a speech bubble. ReactionLine picks the
 * string from the guest's level record, and both Init calls do nothing when it finds none. One
 * passes the line to the guest's own StartTalk; the other writes it on a figure's bubble and
 * schedules the hide itself.
 */
#include "guests/talk/talk_mgr.h"

#include "guests/street/guest.h"
#include "platform/text/label.h"
#include "state/records/guests_data.h"

namespace ss {

const std::string* TalkMgr::ReactionLine(const GuestsData& guest, PresentTalkType kind) {
  // The result points into the level record, so use it before that record changes or goes.
  if (!guest.level_data) return nullptr;
  switch (kind) {
    case PresentTalkType::Normal:
      return &guest.level_data->normal_string;
    case PresentTalkType::UnLike:
      return &guest.level_data->bad_string;
    case PresentTalkType::Like:
      break;
  }
  return &guest.level_data->like_string;
}

void TalkMgr::InitPresentTalk(Guest& guest, PresentTalkType kind) {
  if (!guest.mdata) return;
  if (const std::string* line = ReactionLine(*guest.mdata, kind)) guest.StartTalk(*line);
}

void TalkMgr::InitHoomPresentTalk(const GuestsData& guest, PresentTalkType kind, Node& figure) {
  const std::string* line = ReactionLine(guest, kind);
  Node* bubble = figure.FindChild("talk_framwork");
  if (!line || !bubble) return;
  bubble->SetActive(true);
  if (Node* text = bubble->FindChild("Text")) {
    if (auto* mesh = text->Get<TextMesh>()) mesh->SetText(*line);
  }
  // One hide per bubble, counted from the latest reaction: an earlier one must not cut a new line short.
  HomeBubble* owner = bubble->Get<HomeBubble>();
  if (!owner) owner = bubble->Add<HomeBubble>();
  owner->CancelInvoke(kHideCall);
  // The figure may be gone when the fifteen seconds end, so the callback asks the Ref again.
  Ref<Node> shown(bubble);
  owner->Invoke(std::string(kHideCall), kHomeBubbleSeconds, [shown] {
    if (Node* b = shown.TryGet()) b->SetActive(false);
  });
}

}  // namespace ss
