/*
 * Drives the talk screen from a TalkScript: Init builds the script and the portrait, then shows
 * the first line through the same NextDialogueFun that later taps call. Show lays out one step for
 * either speaker and raises the answers when there are three. The end takes two taps, with isClose
 * set by the first and closed_ by the second. Close then removes the view, saves and sends the
 * guest off.
 */
#include "guests/talk/talk_ui.h"

#include "flow/game_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "guests/prefabs.h"
#include "guests/street/guest.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/map_data_model.h"
#include "state/records/guests_data.h"

namespace ss {

void TalkUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  npcPos = View("btnbg/newcat").ref();
  player = View("player_pos").ref();
  endImage = View("btnbg/talkbg/imgover").ref();
  nextImage = View("btnbg/talkbg/imgnext").ref();
  npcNameTxt = &ViewGet<Label>("btnbg/talkbg/catnamebg/txtname");
  playerNameTxt = &ViewGet<Label>("btnbg/talkbg/mynamebg/txtname");
  contentTxt = &ViewGet<Label>("btnbg/talkbg/txtcontent");
  btn01 = &ViewGet<Label>("choosemask/btn01/txt");
  btn02 = &ViewGet<Label>("choosemask/btn02/txt");
  btn03 = &ViewGet<Label>("choosemask/btn03/txt");
  AddButtonListener("btnbg/talkbg", [this] { NextDialogueFun(); });
  AddButtonListener("choosemask/btn01", [this] { OnClickBtn01(); });
  AddButtonListener("choosemask/btn02", [this] { OnClickBtn02(); });
  AddButtonListener("choosemask/btn03", [this] { OnClickBtn03(); });
  View("choosemask").SetActive(false);
}

void TalkUI_UICtl::Init(const std::string&, const GuestDataEntity&, GuestEvent&) {
  // This path sets no script_, so NextDialogueFun and Answer return at their first check.
  if (auto* image = npcPos ? npcPos->Get<Image>() : nullptr) image->color = Color{0, 0, 0, 0};
}

void TalkUI_UICtl::Init(Guest& talking) {
  // The figures of the talk stand in the canvas, which stands before the camera until the talk closes.
  UIMgr::Instance().SetCanvasBeforeCamera(true);
  guest = Ref<Guest>(&talking);
  // The guest must already have its mdata; it is dereferenced here and in later steps without a
  // check.
  GuestsData& data = *talking.mdata;
  isClose = false;
  // A guest without a level gets an empty script: the end mark then shows at once and the first
  // tap closes.
  script_.emplace(data.level_data ? data.level_data->talk_strs : std::vector<std::string>{});
  if (data.isFirst == 1) {
    DataMgr& hub = DataMgr::Instance();
    data.isFirst = 0;
    // The guest's own record and the one in GuestsInfo can be separate objects, so the flag is
    // cleared in both before the save.
    if (auto shared = hub.GuestsInfo.find(data.ID); shared != hub.GuestsInfo.end() && shared->second)
      shared->second->isFirst = 0;
    hub.SaveGuestData();
  }
  playerNameTxt->SetText("我");
  npcNameTxt->SetText(data.name);
  // The guest speaks here now: a line still floating over their head on the map would stand behind the
  // portrait, half hidden.
  if (Node* bubble = talking.talk_obj.TryGet()) bubble->SetActive(false);
  AddRole();
  NextDialogueFun();
}

void TalkUI_UICtl::AddRole() {
  Node& anchor = *npcPos;
  while (anchor.child_count() > 0) Scene::Destroy(anchor.child(0));
  if (auto* image = anchor.Get<Image>()) image->color.a = 0;
  if (const Node* portrait = guest ? CachedPrefab(guest->mdata->pre_path + "_UI") : nullptr) {
    Node& figure = node().scene().Instantiate(*portrait, &anchor);
    // The negative x scale mirrors the portrait.
    figure.SetLocalScale(glm::vec3(-1, 1, 1));
    // The portrait stands on the anchor's bottom edge, on the speaker's ring.
    figure.SetAnchoredPosition({0, -anchor.RectSize().y / 2});
    if (auto* graphic = figure.Get<PuppetGraphic>()) graphic->puppet().Play(0, "daiji", true);
  }
  if (GameMgr::HasInstance()) GameMgr::Instance().InitCharacterCloth(*player);
  // The portrait stays hidden until Show meets a guest line, so a talk opened by the player does
  // not start with both figures up.
  anchor.SetActive(false);
}

void TalkUI_UICtl::Show(const TalkScript::Shown& shown) {
  bool mine = shown.speaker == TalkScript::Speaker::kPlayer;
  npcPos->SetActive(!mine);
  View("btnbg/catring").SetActive(!mine);
  View("btnbg/talkbg/catnamebg").SetActive(!mine);
  player->SetActive(mine);
  View("btnbg/myring").SetActive(mine);
  View("btnbg/talkbg/mynamebg").SetActive(mine);
  contentTxt->SetText(shown.text);
  // Only a choice carries three answers. For one, the text set above is the previous line again,
  // so the question stays readable.
  if (shown.answers.size() == 3) {
    btn01->SetText(shown.answers[0]);
    btn02->SetText(shown.answers[1]);
    btn03->SetText(shown.answers[2]);
    View("choosemask").SetActive(true);
  }
}

// With two lines, Init shows the first, tap one shows the second, tap two shows the end mark and
// tap three closes.
void TalkUI_UICtl::NextDialogueFun() {
  if (closed_ || !script_) return;
  if (isClose) {
    Close();
    return;
  }
  if (script_->Choosing()) return;  // the answers cover the talk box
  if (!script_->Done()) {
    endImage->SetActive(false);
    nextImage->SetActive(true);
    Show(script_->Next());
    return;
  }
  // The tap after the last line: the end mark shows and the talk counts as done; the next tap closes.
  endImage->SetActive(true);
  nextImage->SetActive(false);
  isClose = true;
  if (Guest* g = guest.TryGet(); g && g->mdata->level_data) {
    // The value is a count of lines, not a flag: a choice and its reply add one each.
    // SaveGuestData is called later, in Close.
    g->mdata->level_data->is_talk_done = script_->LinesShown();
    LogInfo("{} {} 说完了", g->mdata->ID, g->mdata->name);
  }
}

void TalkUI_UICtl::Answer(int answer) {
  // The first answer ends the choosing state, so a second quick tap on a button is dropped here.
  if (closed_ || !script_ || !script_->Choosing()) return;
  // The mask goes down before Show, because the line after a choice may be another choice and Show
  // must be able to raise it again.
  View("choosemask").SetActive(false);
  Show(script_->Choose(answer));
}

void TalkUI_UICtl::Close() {
  closed_ = true;
  // The guest is kept in a local, and nothing after RemoveUIView reads a member, so the rest does
  // not depend on the screen outliving its removal.
  Ref<Guest> talked = guest;
  guest.Reset();
  UIMgr::Instance().SetCanvasBeforeCamera(false);
  UIMgr::Instance().RemoveUIView(kPath);
  Guest* g = talked.TryGet();
  if (!g) return;
  DataMgr& data = DataMgr::Instance();
  // Experience is added only when favor is 0. map_id must be numeric text, since std::stoi throws
  // on anything else.
  if (g->mdata->level_data && g->mdata->level_data->favor == 0 && data.mapDataModel)
    data.mapDataModel->AddMapEx(std::stoi(g->mdata->map_id), kLastLevelExperience);
  data.SaveGuestData();
  g->BarLeave();
}

}  // namespace ss
