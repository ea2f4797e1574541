/*
 * Runs the show of a prize draw and the result screen after it. Updated resets the show and keeps
 * the prizes; when the opening animation ends, the go-on and skip buttons appear. Going on deals
 * the cards one after another, and the last card's end, like the skip button, passes the prizes to
 * RaffleResultUI. Timers and animation callbacks can fire after the screen or card they belong to
 * is gone, so they hold Refs, and those that move the show forward also compare generation_. The
 * result screen either draws again through RaffleUI or closes and takes the show with it.
 */
#include "station/raffle/raffle_ani_ui.h"

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "station/raffle/raffle_ui.h"
#include "station/store/item_art.h"

namespace ss {

namespace {

// A prize's icon, and the lone prize's frame, are 100 across at their longer side; the ten slots keep their
// frames' size.
constexpr float kPrizeSide = 100;
// Cards are dealt five to a row, one row for a single draw and two for ten.
constexpr int kCardsPerRow = 5;
constexpr glm::vec2 kCardStep{134, 190};

// The ten cards are centred on the group: columns run from -2 to 2 steps, rows lie half a step
// above and below. Card 0 lands at (-268, 95), card 7 (column 2, row 1) at (0, -95).
glm::vec2 CardPlace(int i, int number) {
  if (number == 1) return {0, 0};
  int col = i % kCardsPerRow, row = i / kCardsPerRow;
  return {(static_cast<float>(col) - 2) * kCardStep.x, (0.5f - static_cast<float>(row)) * kCardStep.y};
}
constexpr int kTenDraw = 10;
constexpr float kOneGrow = 0.15f;
constexpr float kSlotGrow = 0.1f;
constexpr float kSlotStagger = 0.03f;

Puppet* FigureAt(UICtl& screen, std::string_view path) {
  auto* graphic = screen.View(path).Get<PuppetGraphic>();
  return graphic ? &graphic->puppet() : nullptr;
}

void SetButton(UICtl& screen, std::string_view path, bool on) {
  if (auto* button = screen.View(path).Get<Button>()) button->interactable = on;
}

// Clothes carry their number in the record, while furniture is counted by the entries under its
// id; an unknown id counts as 0.
int OwnedCount(const PrizeSlot& slot) {
  const DataMgr& data = DataMgr::Instance();
  if (slot.cloth) {
    auto it = data.ClothesInfo.find(slot.id);
    return it == data.ClothesInfo.end() ? 0 : it->second->num;
  }
  auto it = data.FurnituresInfo.find(slot.id);
  return it == data.FurnituresInfo.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace

// Level 3 clothing gives FZ_A and level 1 furniture JJ_C. Another level gives an empty name, at
// which TicketAni leaves the card's skin alone.
std::string CardSkin(int level, bool cloth) {
  const char* grade = level == 3 ? "A" : level == 2 ? "B" : level == 1 ? "C" : nullptr;
  if (!grade) return {};
  return std::string(cloth ? "FZ_" : "JJ_") + grade;
}

// Treats the two lists as one, clothes first: with 3 clothes, index 4 is furniture 1. Callers
// check the index against size() beforehand.
PrizeSlot SlotOf(const RafflePrizes& prizes, int i) {
  int clothes = static_cast<int>(prizes.clothes.size());
  if (i < clothes) {
    const ClothData& row = *prizes.clothes[static_cast<size_t>(i)];
    return {row.level, true, row.img_path, row.Id, row.name};
  }
  const FurnitureDataEntity& row = *prizes.furnitures.at(static_cast<size_t>(i - clothes));
  return {row.level, false, FurniturePicture(row.img_path), row.Id, row.name};
}

void RaffleAniUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg/btngoon", [this] { OnGoOn(); });
  AddButtonListener("bg/btnskip", [this] { OnSkip(); });
}

// A missing figure or animation is skipped without notice, and `done` is then not called, so
// whatever follows from it does not happen either.
void RaffleAniUI_UICtl::PlayLayer(std::string_view path, std::string_view animation, bool loop,
                                  std::function<void()> done) {
  if (Puppet* figure = FigureAt(*this, path); figure && figure->HasAnimation(animation))
    figure->Play(0, animation, loop, std::move(done));
}

void RaffleAniUI_UICtl::Updated(int _number, std::shared_ptr<const RafflePrizes> _prizes) {
  number = _number;
  prizes = std::move(_prizes);
  // Callbacks of the show being replaced still hold the old number, so they can neither bring up
  // the buttons early nor jump to the results.
  ++generation_;
  StopAllRoutines();
  Node& group = View("bg/ticketgroup");
  Node& group2 = View("bg/ticketgroup02");
  // This relies on Destroy taking the child out of its parent at once; otherwise child_count would
  // not fall and the loop would not end.
  for (Node* g : {&group, &group2})
    while (g->child_count()) Scene::Destroy(g->child(0));
  for (const char* path : {"bg/Image", "bg/btnskip", "bg/btngoon", "bg/starani", "bg/lightani"})
    View(path).SetActive(false);
  Ref<RaffleAniUI_UICtl> self(this);
  for (const char* layer : {"bg/bgani01", "bg/bgani02", "bg/topani", "bg/buttomani"}) {
    std::string path(layer);
    PlayLayer(path, "dianji_1", false, [self, path] {
      if (RaffleAniUI_UICtl* show = self.TryGet()) show->PlayLayer(path, "daiji_1", true);
    });
  }
  int generation = generation_;
  PlayLayer("bg/raffleani", "dianji_1", false, [self, generation] {
    RaffleAniUI_UICtl* show = self.TryGet();
    if (!show || show->generation_ != generation) return;
    show->PlayLayer("bg/raffleani", "daiji_1", true);
    for (const char* path : {"bg/btnskip", "bg/btngoon", "bg/Image"}) show->View(path).SetActive(true);
    // OnGoOn and OnSkip switch the buttons' interactable flag off, so a screen used again must
    // switch it back on.
    SetButton(*show, "bg/btnskip", true);
    SetButton(*show, "bg/btngoon", true);
  });
  PlayLayer("bg/ani", "dianji_1", false);
}

void RaffleAniUI_UICtl::OnGoOn() {
  // The flag is cleared two steps further down, so a second press does not deal the cards twice.
  if (!ViewGet<Button>("bg/btngoon").interactable) return;
  View("bg/btnskip").SetActive(false);
  SetButton(*this, "bg/btngoon", false);
  View("bg/starani").SetActive(true);
  View("bg/lightani").SetActive(true);
  Ref<RaffleAniUI_UICtl> self(this);
  // Builds the callback that passes a layer from its one-time animation to its looping one, if the
  // screen still exists by then.
  auto then_idle = [self](const char* path) {
    return [self, path] {
      if (RaffleAniUI_UICtl* show = self.TryGet()) show->PlayLayer(path, "daiji_2", true);
    };
  };
  PlayLayer("bg/lightani", "dianji_2", false, then_idle("bg/lightani"));
  PlayLayer("bg/starani", "daiji_2", true);
  PlayLayer("bg/raffleani", "dianji_2", false, then_idle("bg/raffleani"));
  PlayLayer("bg/ani", "dianji_2", false, then_idle("bg/ani"));
  for (int i = 0; i < number; ++i) StartRoutine(TicketAni(i));
}

// All cards' routines start together, and card i waits i times intervel_time, which deals them in
// turn. Both timers below start at the card's own deal: one turns it over, the other removes it.
Routine RaffleAniUI_UICtl::TicketAni(int i) {
  co_await WaitSeconds{i * intervel_time};
  const Node* ticket = ResMgr::InstanceObjFromPrefab(kTicket);
  if (!ticket || !prizes || i >= prizes->size()) co_return;
  Node& card = node().scene().Instantiate(*ticket, &View("bg/ticketgroup"));
  card.SetAnchoredPosition(CardPlace(i, number));
  PrizeSlot slot = SlotOf(*prizes, i);
  std::string skin = CardSkin(slot.level, slot.cloth);
  card.child(1)->SetActive(false);
  auto dress = [skin](Node& side, std::string_view animation) {
    auto* graphic = side.Get<PuppetGraphic>();
    if (!graphic) return;
    if (!skin.empty()) graphic->puppet().SetSkin(skin);
    graphic->puppet().Play(0, animation, false);
  };
  dress(*card.child(0), "NDP_Q");
  Ref<Node> ref = card.ref();
  Ref<RaffleAniUI_UICtl> self(this);
  int generation = generation_;
  TimerMgr::Instance().ScheduleOnce(
      [ref, self, dress] {
        Node* c = ref.TryGet();
        RaffleAniUI_UICtl* show = self.TryGet();
        // Updated destroys the cards of both groups, so the card may be gone before its timer
        // fires.
        if (!c || !show) return;
        c->child(0)->SetActive(false);
        c->child(1)->SetActive(true);
        glm::vec2 at = c->AnchoredPosition();
        // The turned card moves to the second group; its position is read before the move and set
        // again after it, which keeps its place in the grid.
        c->SetParent(&show->View("bg/ticketgroup02"), false);
        c->SetAnchoredPosition(at);
        dress(*c->child(1), "NDP_H");
      },
      change_ticket_time);
  bool last = i == number - 1;
  TimerMgr::Instance().ScheduleOnce(
      [ref, self, last, generation] {
        if (Node* c = ref.TryGet()) Scene::Destroy(c);
        RaffleAniUI_UICtl* show = self.TryGet();
        // Only the last card leads on to the results, and only while the show that dealt it is
        // still the current one.
        if (show && last && show->generation_ == generation) show->OnSkip();
      },
      kTicketLife);
}

// Reached from the skip button before the cards are dealt, since OnGoOn hides that button, or from
// the last card's timer.
void RaffleAniUI_UICtl::OnSkip() {
  SetButton(*this, "bg/btnskip", false);
  SetButton(*this, "bg/btngoon", false);
  // Switched off, they go, so that the prizes' own buttons stand alone; the next show brings them back.
  for (const char* path : {"bg/btnskip", "bg/btngoon"}) View(path).SetActive(false);
  UIMgr& ui = UIMgr::Instance();
  if (!prizes) return;
  // A result screen that is already open is filled again instead of being shown a second time.
  if (!ui.ctls.count("RaffleResultUI")) ui.ShowUIView(RaffleResultUI_UICtl::kPath);
  static_cast<RaffleResultUI_UICtl*>(ui.Find("RaffleResultUI"))->Updated(number, *prizes);
}

void RaffleResultUI_UICtl::OnCreate() {
  Popup::OnCreate();
  raffle_num = View("numbg/num").ref();
  one_group = View("bg/content").ref();
  ten_group = View("bg/svlist").ref();
  AddButtonListener("btntenth", [this] { ClickTen(); });
  AddButtonListener("btnonce", [this] { ClickOne(); });
  AddButtonListener("btnback", [this] { OnClose(); });
}

void RaffleResultUI_UICtl::Updated(int _number, const RafflePrizes& prizes) {
  number = _number;
  raffle_num->Get<Label>()->SetText(std::to_string(DataMgr::Instance().raffle_ticket));
  UIMgr& ui = UIMgr::Instance();
  one_group->SetActive(number == 1);
  ten_group->SetActive(number != 1);
  // A single draw fills the lone cell and returns; the list is filled only for other numbers.
  if (number == 1) {
    if (prizes.size() < 1) return;
    PrizeSlot slot = SlotOf(prizes, 0);
    ui.SetImage(&ViewGet<Image>("bg/content/RaffleResultItem/bg"), PrizeFrame(slot.level), true, kPrizeSide);
    ui.SetShownImage(&ViewGet<Image>("bg/content/RaffleResultItem/bg/Image"), slot.icon, kPrizeSide);
    ViewGet<Label>("bg/content/RaffleResultItem/name").SetText(slot.name);
    View("bg/content/RaffleResultItem/bg/img_have").SetActive(true);
    Node& cell = View("bg/content/RaffleResultItem");
    Tweens::Scale(cell, 1, kOneGrow);
    return;
  }
  Node& content = *ViewGet<ScrollRect>("bg/svlist").content;
  // Stops at the smallest of ten, the prizes and the cells present, so neither the prizes nor the
  // cells are read past their end.
  for (int i = 0; i < kTenDraw && i < prizes.size() && i < static_cast<int>(content.child_count()); ++i) {
    PrizeSlot slot = SlotOf(prizes, i);
    Node& cell = *content.child(static_cast<size_t>(i));
    ui.SetImage(cell.At("bg").Get<Image>(), PrizeFrame(slot.level));
    // A piece of furniture fills its frame as a garment does, by what its picture draws.
    ui.SetShownImage(cell.At("bg/Image").Get<Image>(), slot.icon, kPrizeSide);
    cell.At("bg/name").Get<Label>()->SetText(slot.name);
    cell.At("bg/img_have").SetActive(OwnedCount(slot) > 1);
    // Each cell starts at zero size to grow from nothing. Cell i begins i times 0.03 s later, so
    // the tenth starts at 0.27 s and is full at about 0.37 s.
    cell.SetLocalScale(0.f);
    AniMgr::Instance().AniPlay(AniType::scale, 1, kSlotGrow, i * kSlotStagger, cell, Ease::kLinear, {});
  }
}

void RaffleResultUI_UICtl::Again(int n) {
  if (closing()) return;
  // Tickets are checked before anything is closed, so a shortage leaves the results on screen
  // under the warning. With enough, RaffleUI starts the new draw first and this view is removed
  // after it.
  if (DataMgr::Instance().raffle_ticket < n) {
    ResMgr::Instance().InstantiateWarning(&node(), "抽奖券不足");
    return;
  }
  auto* raffle = static_cast<RaffleUI_UICtl*>(UIMgr::Instance().Find("RaffleUI"));
  if (!raffle) return;
  if (n == 1)
    raffle->ChouJiang_Once(false);
  else
    raffle->ChouJiang_Tenth(false);
  UIMgr::Instance().RemoveUIView(kPath);
}

void RaffleResultUI_UICtl::OnClose() {
  // A second press during the closing would otherwise schedule the show's removal again.
  if (closing()) return;
  Close();
  // The show goes with the results, once they have popped out.
  TimerMgr::Instance().ScheduleOnce([] { UIMgr::Instance().RemoveUIView(RaffleAniUI_UICtl::kPath); },
                                    kPopSeconds);
}

}  // namespace ss
