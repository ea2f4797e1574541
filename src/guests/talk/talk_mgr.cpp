#include "guests/talk/talk_mgr.h"

#include "framework/timers/timer_mgr.h"
#include "guests/street/guest.h"
#include "platform/text/label.h"
#include "state/records/guests_data.h"

namespace ss {

const std::string* TalkMgr::ReactionLine(const GuestsData& guest, PresentTalkType kind) {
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
  Ref<Node> shown(bubble);
  TimerMgr::Instance().ScheduleOnce(
      [shown] {
        if (Node* b = shown.TryGet()) b->SetActive(false);
      },
      kHomeBubbleSeconds);
}

}  // namespace ss
