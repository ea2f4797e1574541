// The game manager's services to the whole game: the once-a-second refresh, the moment of leaving kept for
// the offline earnings, the goal events routed to their models and the player's figures dressed.
#include <array>

#include "flow/game_mgr.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/clothes_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/day_seven_model.h"
#include "state/models/goal_events.h"
#include "state/models/ice_model.h"
#include "state/models/shop_model.h"

namespace ss {
namespace {

constexpr double kShopRefreshHours = 12.0;
constexpr double kTaskRenewDays = 1.0;
// A task day turns at this hour and not at midnight.
constexpr int kDailyResetHour = 4;

// Wear slots: the top, the bottom and the one-piece outfit decide the default clothes; the others are cleared
// when nothing is worn there.
constexpr int kTopSlot = 7;
constexpr int kBottomSlot = 10;
constexpr int kOnePieceSlot = 12;
constexpr int kToolSlot = 9;
// The tool slot 9 is in this list, so a tool put on by UpdatePuppetSkin goes at the next
// InitCharacterCloth unless wear_cloth has an entry for 9. Slots 7, 10 and 12 are left out because
// the default clothes deal with them.
constexpr std::array<int, 9> kClearedSlots = {1, 2, 4, 5, 8, 9, 11, 14, 15};
constexpr std::string_view kDefaultTop = "shangyi/0";
constexpr std::string_view kDefaultBottom = "xiayi/0";
constexpr std::string_view kDefaultTemplate = "00";
constexpr std::string_view kToolTemplate = "A0";
constexpr std::string_view kClothFolder = "Puppet/PuppetPrefab/_Cloth/";

// Looks for a figure on the node itself, the scene kind before the UI kind, so callers can dress
// both alike. A node with neither throws.
Puppet& FigureOf(Node& player) {
  if (auto* scene = player.Get<PuppetRenderer>()) return scene->puppet();
  if (auto* ui = player.Get<PuppetGraphic>()) return ui->puppet();
  throw MissingError("figure on", player.Path());
}

// Reads the figure data straight from the prefab without placing a copy in the scene. The shared
// pointer lets the caller hold the data while attachments are taken from it.
std::shared_ptr<const PuppetData> ClothTemplate(std::string_view name) {
  std::string path = std::string(kClothFolder) + std::string(name);
  const Node* prefab = ResMgr::InstanceObjFromPrefab(path);
  if (!prefab) throw MissingError("clothing template", path);
  if (auto* scene = prefab->GetInChildren<PuppetRenderer>(true)) return scene->puppet().data();
  if (auto* ui = prefab->GetInChildren<PuppetGraphic>(true)) return ui->puppet().data();
  throw MissingError("figure in", path);
}

// Splits at the first bar into template name and skin name: "00|shangyi/0" gives "00" and
// "shangyi/0". Without a bar the whole text is the template name and the skin is empty.
std::pair<std::string, std::string> SplitPrePath(const std::string& pre_path) {
  size_t bar = pre_path.find('|');
  if (bar == std::string::npos) return {pre_path, ""};
  return {pre_path.substr(0, bar), pre_path.substr(bar + 1)};
}

}  // namespace

void GameMgr::UpdateShopAndTask() {
  DataMgr& data = DataMgr::Instance();
  DateTime now = WallClock::GetNow();
  // The daySevenModel has no interval of its own here: its data is fetched only in a pass that
  // also refreshes the shop.
  if (data.shopModel && (now - data.shopModel->last_fresh_time).TotalHours() >= kShopRefreshHours) {
    data.shopModel->RefreshShop(false, 0, "");
    if (data.daySevenModel) data.daySevenModel->GetDaySevenData();
  }
  if (data.dailyModel) {
    // Counting starts from 04:00 on the date of last_date, whatever its time of day. A last_date
    // on the 3rd at 02:00 or at 22:00 gives the 3rd at 04:00, so CheckNew is due from the 4th at
    // 04:00.
    DateTime reset = data.dailyModel->last_date.Date().AddHours(kDailyResetHour);
    if ((now - reset).TotalDays() >= kTaskRenewDays) data.dailyModel->CheckNew();
  }
}

void GameMgr::SaveLeftAt() { SaveStore::Current().Save(kLeftAtKey, WallClock::GetNow().ToString()); }

void GameMgr::OnPause(bool paused) {
  // Before the game is entered there is no player state: the moment of leaving would overwrite the one the
  // offline earnings are still to be counted from.
  if (!entered_) return;
  DataMgr& data = DataMgr::Instance();
  if (paused) {
    SaveLeftAt();
    return;
  }
  // Coming back counts the earnings only when both tables have entries and the model exists. The
  // flag is then set whatever amount LineOutEarn arrives at.
  if (!data.IceHistoryInfo.empty() && !data.CuisineInfo.empty() && data.iceModel) {
    data.iceModel->LineOutEarn();
    have_outline_coin = true;
  }
}

void GameMgr::OnQuit() {
  if (!entered_) return;
  DataMgr& data = DataMgr::Instance();
  // A nonzero timeout_coin keeps the moment already stored, so quitting moves it forward only when
  // that amount is 0.
  if (data.iceModel && data.iceModel->timeout_coin == 0) SaveLeftAt();
  if (RedPointMgr::HasInstance()) RedPointMgr::Instance().DestroyAllRedPoints(node());
}

void GameMgr::InitDailyListeners() {
  EventMgr& events = EventMgr::Instance();
// The list macro expands this once per event and registers the event's own name as text, which the
// handler later turns back into its number. An event added to the list is therefore listened for
// with no change here.
#define SS_LISTEN(name, value) events.AddListener(#name, this, &GameMgr::OnDailyTask);
  SS_DAILY_TASK_EVENTS(SS_LISTEN)
#undef SS_LISTEN
}

void GameMgr::InitArchieveListeners() {
  EventMgr& events = EventMgr::Instance();
#define SS_LISTEN(name, value) events.AddListener(#name, this, &GameMgr::OnArchieve);
  SS_ACHIEVE_EVENTS(SS_LISTEN)
#undef SS_LISTEN
}

// Each event counts as one step whatever its payload holds. A name the lookup doesn't know is
// ignored.
void GameMgr::OnDailyTask(const std::string& event_name, const EventMgr::Payload&) {
  auto event = DailyTaskEventNamed(event_name);
  DataMgr& data = DataMgr::Instance();
  if (event && data.dailyModel) data.dailyModel->UpdateSaveNum(static_cast<int>(*event), 1);
}

void GameMgr::OnArchieve(const std::string& event_name, const EventMgr::Payload& udata) {
  auto event = AchieveEventNamed(event_name);
  // The cast matches the exact type: a payload holding a long, a double or text yields null and
  // throws, just as an empty one does. This is checked before the model, so a bad payload throws
  // even while achieveModel is absent.
  const int* amount = std::any_cast<int>(&udata);
  if (!amount) throw DataError(fmt::format("goal event {} carries no whole amount", event_name));
  DataMgr& data = DataMgr::Instance();
  if (event && data.achieveModel) data.achieveModel->UpdateSaveData(static_cast<int>(*event), *amount);
}

// Dresses in three passes: the owned clothes marked as worn, then the defaults, then the clearing
// of slots without an entry. EnterGameMap runs it again on the kept restaurant's player, so
// changes made on another stage show on return.
void GameMgr::InitCharacterCloth(Node& player) {
  DataMgr& data = DataMgr::Instance();
  if (!data.clothesModel) return;
  for (const auto& [id, cloth] : data.ClothesInfo) {
    if (cloth->iswear == 1) UpdatePuppetSkin(player, id, SplitPrePath(cloth->pre_path).second, true);
  }
  const ClothesModel& clothes = *data.clothesModel;
  // The default top and bottom dress a figure whose top, bottom and one-piece have never had an entry; an
  // entry, even an emptied one, leaves those slots as they are.
  const auto& worn = clothes.wear_cloth;
  if (!worn.contains(kTopSlot) && !worn.contains(kBottomSlot) && !worn.contains(kOnePieceSlot)) {
    UpdatePuppetSkin(player, 0, kDefaultTop, true);
    UpdatePuppetSkin(player, 0, kDefaultBottom, true);
  }
  for (int slot : kClearedSlots) {
    if (!worn.contains(slot)) TakeOffClothSkin(player, slot);
  }
}

// Puts on or takes off one skin across all the figure's slots of its type. The four fixed skins
// carry their own template and slot and ignore the key, which is why the defaults pass 0. Any
// other skin needs a key found in ClothesInfo, even when taken off. The clothesModel must exist
// before the call.
void GameMgr::UpdatePuppetSkin(Node& player, int key, std::string_view from_skin, bool wear) {
  DataMgr& data = DataMgr::Instance();
  std::string template_name;
  int slot = 0;
  if (from_skin == kDefaultTop || from_skin == kDefaultBottom) {
    template_name = kDefaultTemplate;
    slot = from_skin == kDefaultTop ? kTopSlot : kBottomSlot;
  } else if (from_skin == "shouchi/diaoyugan" || from_skin == "shouchi/chanzi") {
    template_name = kToolTemplate;
    slot = kToolSlot;
  } else {
    auto it = data.ClothesInfo.find(key);
    if (it == data.ClothesInfo.end()) throw MissingError("owned cloth", std::to_string(key));
    template_name = SplitPrePath(it->second->pre_path).first;
    slot = it->second->type;
  }
  Puppet& figure = FigureOf(player);
  auto names = data.clothesModel->slot_name_list.find(slot);
  if (names == data.clothesModel->slot_name_list.end()) return;
  // Taking off needs no template, so none is loaded. The null source is never used, because the
  // test in the loop stops at !wear before TakeAttachment.
  std::shared_ptr<const PuppetData> source = wear ? ClothTemplate(template_name) : nullptr;
  for (const std::string& slot_name : names->second) {
    if (!figure.HasSlot(slot_name)) continue;
    // A slot for which TakeAttachment returns false is cleared, so a piece of the previous garment
    // doesn't stay on beside the new one.
    if (!wear || !figure.TakeAttachment(slot_name, source, from_skin)) figure.ClearAttachment(slot_name);
  }
}

// Clears by slot type alone, so it works where no owned cloth, and hence no key, is known. Slots
// the figure lacks are passed over.
void GameMgr::TakeOffClothSkin(Node& player, int type) {
  Puppet& figure = FigureOf(player);
  auto names = DataMgr::Instance().clothesModel->slot_name_list.find(type);
  if (names == DataMgr::Instance().clothesModel->slot_name_list.end()) return;
  for (const std::string& slot_name : names->second) {
    if (figure.HasSlot(slot_name)) figure.ClearAttachment(slot_name);
  }
}

}  // namespace ss
