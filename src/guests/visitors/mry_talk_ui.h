// The mermaid's scripted talk: one line a tap, ending in three answers. Accepting starts her two-minute
// guest rush; "暂时不考虑..." only closes; "不太需要" sends her away.
#pragma once

#include <array>
#include <string_view>

#include "framework/screens/ui_ctl.h"

namespace ss {

class Label;

// Who speaks a line of the script and what it shows.
struct MermaidLine {
  enum class Kind { kMermaid, kPlayer, kChoice, kSkip };
  Kind kind = Kind::kSkip;
  std::string text;
  std::array<std::string, 3> answers;
};
MermaidLine ReadMermaidLine(std::string_view line);

class MRYTalkUI_UICtl final : public Component::Copyable<MRYTalkUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "MRYTalkUI_UICtl";
  static constexpr std::string_view kPath = "SpecialGuest/mry/MRYTalkUI";
  static constexpr std::array<std::string_view, 6> kScript = {
      "L:你终于注意到我了。",
      "C:你好。",
      "L:我是首都人鱼大学声乐专业的学生，现在正在社会实践。",
      "C:哦哦...",
      "L:我可以用歌声帮你拉到更多客人，你只要在这盖个章我就有学分了。",
      "C:当然可以。|暂时不考虑...|不太需要"};

  Ref<Node> mask, up_mask, c_name, c_ring, player, guest_ani, guest_name, guest_ring;
  Ref<Label> txt, btn01_txt, btn02_txt, btn03_txt;
  int index = 0;

  void OnCreate() override;
  void UpdateUIText();
  void OnClickBtn01();
  void OnClickBtn02();
  void OnClickBtn03();
  void OnClose();

 private:
  bool closed_ = false;
  // Her bubble on the map, put away while she speaks here: her portrait stands where it floats, and her
  // words are on this screen now. It comes back when she is only asked to wait.
  Ref<Node> map_bubble_;
};

}  // namespace ss
