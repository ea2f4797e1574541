/*
 * Plays the fixed script kScript: UpdateUIText takes the next line, ReadMermaidLine sorts it by
 * its mark, and the screen switches between the two speakers or to the answer buttons. The first
 * line is shown by OnCreate and the rest by taps. Each answer acts on the visit or on the map
 * bubble first and then goes through OnClose, where closed_ shuts out further input.
 */
#include "guests/visitors/mry_talk_ui.h"

#include "flow/game_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "guests/visitors/function_guest.h"
#include "platform/core/clock.h"
#include "platform/text/label.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"

namespace ss {
namespace {}  // namespace

// A line with neither mark stays kSkip, and one without a colon gets empty text.
MermaidLine ReadMermaidLine(std::string_view line) {
  MermaidLine read;
  size_t colon = line.find(':');
  std::string_view text = colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
  read.text = std::string(text);
  // The marks are looked for in the whole line, and L wins over C, so a player's text must not
  // hold a capital L.
  if (line.find('L') != std::string_view::npos) {
    read.kind = MermaidLine::Kind::kMermaid;
  } else if (line.find('C') != std::string_view::npos && line.find('|') != std::string_view::npos) {
    read.kind = MermaidLine::Kind::kChoice;
    // "C:a|b|c" has bars at 1 and 3 of its text: start moves 0, 2, 4 and yields a, b, c. Fewer
    // parts leave the remaining answers empty; a fourth part is dropped.
    for (size_t i = 0, start = 0; i < read.answers.size(); ++i) {
      size_t bar = text.find('|', start);
      read.answers[i] = std::string(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
  } else if (line.find('C') != std::string_view::npos) {
    read.kind = MermaidLine::Kind::kPlayer;
  }
  return read;
}

void MRYTalkUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  mask = View("mask").ref();
  up_mask = View("Up_mask").ref();
  c_name = View("mask/talkbg/mynamebg").ref();
  c_ring = View("mask/myring").ref();
  player = View("player_pos").ref();
  guest_ani = View("mask/guestani").ref();
  guest_name = View("mask/talkbg/catnamebg").ref();
  guest_ring = View("mask/catring").ref();
  txt = &ViewGet<Label>("mask/talkbg/txtcontent");
  btn01_txt = &ViewGet<Label>("Up_mask/btn01/txt");
  btn02_txt = &ViewGet<Label>("Up_mask/btn02/txt");
  btn03_txt = &ViewGet<Label>("Up_mask/btn03/txt");
  up_mask->SetActive(false);
  AddButtonListener("mask/talkbg", [this] { UpdateUIText(); });
  AddButtonListener("Up_mask/btn01", [this] { OnClickBtn01(); });
  AddButtonListener("Up_mask/btn02", [this] { OnClickBtn02(); });
  AddButtonListener("Up_mask/btn03", [this] { OnClickBtn03(); });
  // This needs the nodes and labels bound above, and up_mask hidden, because it already fills the
  // screen with the first line.
  UpdateUIText();
  UIMgr::Instance().SetCanvasBeforeCamera(true);
  if (GameMgr::HasInstance()) GameMgr::Instance().InitCharacterCloth(*player);
  if (LL* mermaid = StandingVisitor<LL>()) {
    // Only a bubble that was showing is remembered, so the second answer cannot open one that was
    // closed before the talk.
    if (Node* bubble = mermaid->Bubble(); bubble && bubble->active_self()) {
      map_bubble_ = bubble->ref();
      bubble->SetActive(false);
    }
  }
}

void MRYTalkUI_UICtl::UpdateUIText() {
  // After the choice index equals the script's size, so further calls do nothing and only the
  // buttons lead on.
  if (closed_ || index >= static_cast<int>(kScript.size())) return;
  MermaidLine line = ReadMermaidLine(kScript[static_cast<size_t>(index++)]);
  bool mermaid = line.kind == MermaidLine::Kind::kMermaid;
  switch (line.kind) {
    case MermaidLine::Kind::kMermaid:
    case MermaidLine::Kind::kPlayer:
      player->SetActive(!mermaid);
      c_name->SetActive(!mermaid);
      c_ring->SetActive(!mermaid);
      guest_ani->SetActive(mermaid);
      guest_name->SetActive(mermaid);
      guest_ring->SetActive(mermaid);
      txt->SetText(line.text);
      break;
    case MermaidLine::Kind::kChoice:
      // The player figure is not under mask, so it can stand beside the answers while mask is
      // hidden. The mermaid's line before had switched it off.
      player->SetActive(true);
      up_mask->SetActive(true);
      mask->SetActive(false);
      btn01_txt->SetText(line.answers[0]);
      btn02_txt->SetText(line.answers[1]);
      btn03_txt->SetText(line.answers[2]);
      break;
    // A skipped line still uses up a tap and leaves the screen unchanged.
    case MermaidLine::Kind::kSkip:
      break;
  }
}

void MRYTalkUI_UICtl::OnClickBtn01() {
  if (closed_) return;
  GuestModel& model = *DataMgr::Instance().guestModel;
  // The flag and its start time are set together and saved before the screen closes. Leave clears
  // both again when the visit ends.
  model.is_mry_add = true;
  model.mry_add_start_time = WallClock::GetNow().ToString();
  model.SaveSpecialGuestData();
  // Unlike the second answer, accepting keeps her map bubble hidden.
  if (LL* mermaid = StandingVisitor<LL>()) mermaid->InitText(-1);
  OnClose();
}

void MRYTalkUI_UICtl::OnClickBtn02() {
  if (closed_) return;
  if (Node* bubble = map_bubble_.TryGet()) bubble->SetActive(true);
  OnClose();
}

void MRYTalkUI_UICtl::OnClickBtn03() {
  if (closed_) return;
  // She passes her own node as the one to destroy, and her walk out goes on after this screen has
  // closed.
  if (LL* mermaid = StandingVisitor<LL>()) mermaid->Leave(mermaid->node());
  OnClose();
}

void MRYTalkUI_UICtl::OnClose() {
  if (closed_) return;
  closed_ = true;
  UIMgr::Instance().SetCanvasBeforeCamera(false);
  // The main screen is brought back only if it exists.
  if (UIMgr::Instance().Find("MainUI")) UIMgr::Instance().ShowMainUI();
  UIMgr::Instance().RemoveUIView(kPath);
}

}  // namespace ss
