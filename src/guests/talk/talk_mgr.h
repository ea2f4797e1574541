// A story guest's spoken answer to a present, in its speech bubble: in the restaurant through the guest's
// own bubble, in the home on the resident's figure, which hides its bubble again after a while.
#pragma once

#include "guests/presents/favour_rules.h"
#include "platform/scene/node.h"

namespace ss {

class Guest;
struct GuestsData;

// Sits on a home guest's bubble and owns its pending hide.
class HomeBubble final : public Component::Copyable<HomeBubble> {
 public:
  static constexpr std::string_view kTypeName = "HomeBubble";
};

class TalkMgr {
 public:
  static constexpr float kHomeBubbleSeconds = 15;
  static constexpr std::string_view kHideCall = "SetActiveFalseText";

  // The line of the guest's level for how it took the present; nothing for a guest without a level.
  static const std::string* ReactionLine(const GuestsData& guest, PresentTalkType kind);
  static void InitPresentTalk(Guest& guest, PresentTalkType kind);
  static void InitHoomPresentTalk(const GuestsData& guest, PresentTalkType kind, Node& figure);
};

}  // namespace ss
