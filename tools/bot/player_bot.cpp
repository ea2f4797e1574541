#include "player_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "elves/rest_house/rest_house_rules.h"
#include "elves/work_sheet/work_sheet_rules.h"
#include "framework/tables/game_config_db.h"
#include "kitchen/dishes/dish_rules.h"
#include "platform/core/clock.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "script.h"
#include "state/data_mgr.h"
#include "state/models/daily_task_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/guest_model.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/records/crop_data.h"
#include "state/records/fishes_data.h"
#include "state/util/texts.h"
#include "station/farm/farm_seed_render.h"
#include "station/fishing/catch_rules.h"
#include "station/map/station_rules.h"
#include "station/store/store_item_render.h"
#include "station/travel/planet_travel.h"

namespace ss::bot {
namespace {

using drive::Command;
using drive::DriveFailure;

constexpr const char* kCentre = "375,667";
constexpr double kFarmEvery = 5 * 60;      // a look at the fields every five minutes of a sitting
constexpr double kExploreEvery = 10 * 60;  // and at the explore house every ten
constexpr double kShiftEvery = 5 * 60;
constexpr double kTasksEvery = 10 * 60;
constexpr int kMostIdleMinutes = 40;
constexpr int kTipsWorthATap = 30;  // the jar is emptied once it holds this much
constexpr int kCastsPerLook = 2;    // casts at the pond each look at the station, while bait lasts
constexpr int kKeepForSeeds = 300;  // seeds are bought while this much gold is left
constexpr int kSaveForTravel = 8;   // the fare is put by once the next planet is this much experience away
constexpr int kExpeditionBeforeTravel = 2;  // and no expedition starts once it is this near

// The screens that stand while the bot plays: the HUDs. Anything else open when the bot looks is a popup
// that came by itself (offline earnings, an unlock, a reward) and is closed by its own button.
const std::vector<std::string> kHuds = {"MainUI", "SpaceStationMainUI", "MenuMapUI", "MenuMainUI",
                                        "GuideTalkUI"};
const std::vector<std::string> kCloseButtons = {"btnensure", "btnclose", "btnback"};

}  // namespace

namespace {
struct ElfSeen {
  std::string key;  // "kind+index", the name of its list cells
  int kind;
  const ElfData* elf;
};
std::vector<ElfSeen> Elves(DataMgr& d) {
  std::vector<ElfSeen> out;
  for (const auto& [kind, list] : d.SpritesInfo) {
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back({ElfKey(kind, static_cast<int>(i)), kind, list[i].get()});
  }
  return out;
}
double MinutesSince(const std::string& stamp) {
  auto since = DateTime::Parse(stamp);
  if (!since) return 0;
  return (WallClock::GetNow() - *since).TotalMinutes();
}
}  // namespace

PlayerBot::PlayerBot(BotOptions options) : options_(std::move(options)) {
  auto start = DateTime::Parse("2026-01-05 08:00:00");
  driver_ = std::make_unique<drive::Driver>(drive::DriveOptions{.data = options_.data,
                                                                .bundles = options_.bundles,
                                                                .seed = options_.seed,
                                                                .now = *start,
                                                                .echo = false});
}

PlayerBot::~PlayerBot() = default;

DataMgr& PlayerBot::data() const { return DataMgr::Instance(); }

double PlayerBot::Now() const {
  SimulatedClock* clock = driver_->game().clock();
  return static_cast<double>(clock->Now().Micros()) / 1e6 - start_;
}

[[noreturn]] void PlayerBot::Stuck(const std::string& why) {
  // The screens open at that moment, as a player would describe what is in front of them.
  std::string open;
  if (Node* canvas = driver_->game().scene().Find("Canvas")) {
    for (const auto& child : canvas->children()) {
      if (child->ActiveInHierarchy()) open += (open.empty() ? "" : ", ") + child->name();
    }
  }
  // And the guide's line, if one is up.
  if (Node* line = driver_->game().scene().Find("Canvas/GuideTalkUI/talkmask/talkbg/txtcontent")) {
    if (auto* label = line->Get<Label>(); label && line->ActiveInHierarchy())
      open += fmt::format("; the guide says \"{}\"{}", label->text(),
                          Shown("Canvas/GuideTalkUI/fingermask/imgfinger") ? " and points" : "");
  }
  throw DriveFailure(fmt::format("day {}: {}: {} (open: {})", day_, doing_, why, open));
}

// ---- Moves

bool PlayerBot::Shown(const std::string& path) { return driver_->IsShown(path); }

bool PlayerBot::Tap(const std::string& path) {
  bool tapped = driver_->TryTap(path);
  if (tapped) Wait(0.6);
  return tapped;
}

void PlayerBot::MustTap(const std::string& path) {
  if (!Tap(path)) Stuck(fmt::format("cannot tap {}", path));
}

// One drag of the map towards a node, by at most a screen's width, from a point clear of the HUD; false,
// dragging nothing, when the node is not shown or already lies well inside the screen.
bool PlayerBot::PanStep(const std::string& path) {
  const glm::vec2 centre{375, 667};
  auto point = driver_->ScreenPoint(path);
  if (!point) return false;
  glm::vec2 shift = centre - *point;
  if (std::abs(shift.x) < 250 && std::abs(shift.y) < 450) return false;
  shift.x = std::clamp(shift.x, -330.0f, 330.0f);
  shift.y = std::clamp(shift.y, -420.0f, 420.0f);
  glm::vec2 from = centre - shift / 2.0f;
  glm::vec2 to = centre + shift / 2.0f;
  Drag(fmt::format("{:g},{:g}", from.x, from.y), fmt::format("{:g},{:g}", to.x, to.y));
  Wait(0.5);
  return true;
}

bool PlayerBot::PanInView(const std::string& path) {
  for (int attempt = 0; attempt < 4 && PanStep(path); ++attempt) {
  }
  return Shown(path) && !PanStep(path);
}

bool PlayerBot::TapOnMap(const std::string& path) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (Tap(path)) return true;
    if (!PanStep(path)) return false;  // gone, or on the screen but covered
  }
  return false;
}

bool PlayerBot::TapFigure(const std::string& path) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    Node* figure = driver_->game().scene().Find(path);
    if (!figure || !figure->ActiveInHierarchy()) return false;
    if (driver_->TryTapUncovered(*figure)) {
      Wait(0.6);
      return true;
    }
    if (options_.echo) {
      try {
        driver_->Execute(Command{.name = "where", .args = {path}});
      } catch (const DriveFailure& e) {
        fmt::print("cannot tap {}: {}\n", path, e.what());
      }
    }
    if (!PanStep(path)) return false;
  }
  return false;
}

bool PlayerBot::TapInList(const std::string& path) {
  Node* cell = driver_->game().scene().Find(path);
  return cell && TapInList(cell->ref());
}

bool PlayerBot::TapInList(const Ref<Node>& cell) {
  // Scrolls the list (the cell's grandparent, its viewport) by a row at a time towards the cell.
  for (int i = 0; i < 6; ++i) {
    Node* live = cell.TryGet();
    if (!live || !live->parent() || !live->parent()->parent()) return false;
    if (driver_->TryTap(*live)) {
      Wait(0.6);
      return true;
    }
    glm::vec2 point = driver_->ScreenPoint(*live);
    glm::vec2 list = driver_->ScreenPoint(*live->parent()->parent());
    float step = point.y < list.y ? 200.0f : -200.0f;
    // From the viewport's middle, kept on the screen, a row's height up or down.
    float y = std::clamp(list.y, 220.0f, 1114.0f);
    float x = std::clamp(list.x, 60.0f, 690.0f);
    Drag(fmt::format("{:g},{:g}", x, y), fmt::format("{:g},{:g}", x, y + step));
    Wait(0.8);
  }
  return false;
}

void PlayerBot::Drag(const std::string& from, const std::string& to) {
  driver_->Execute(Command{.name = "drag", .args = {from, to}});
}

void PlayerBot::Wait(double seconds) {
  driver_->Execute(Command{.name = "wait", .args = {fmt::format("{:g}", seconds)}});
}

bool PlayerBot::Until(const std::string& path, double seconds) {
  for (double waited = 0; waited < seconds; waited += 0.25) {
    if (Shown(path)) return true;
    Wait(0.25);
  }
  return Shown(path);
}

namespace {
void CollectNamed(const Node& node, const std::string& name, std::vector<std::string>& out, bool first) {
  if (!node.ActiveInHierarchy()) return;
  if (node.name() == name) {
    out.push_back(node.Path());
    if (first) return;
  }
  for (const auto& child : node.children()) {
    CollectNamed(*child, name, out, first);
    if (first && !out.empty()) return;
  }
}
}  // namespace

std::optional<std::string> PlayerBot::FindNamed(const std::string& root, const std::string& name) {
  Node* top = driver_->game().scene().Find(root);
  if (!top) return std::nullopt;
  std::vector<std::string> found;
  CollectNamed(*top, name, found, true);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<Ref<Node>> PlayerBot::ShownChildren(const std::string& path) {
  std::vector<Ref<Node>> out;
  if (Node* parent = driver_->game().scene().Find(path)) {
    for (const auto& child : parent->children()) {
      if (child->ActiveInHierarchy()) out.push_back(child->ref());
    }
  }
  return out;
}

std::vector<std::string> PlayerBot::FindAllNamed(const std::string& root, const std::string& name) {
  std::vector<std::string> found;
  if (Node* top = driver_->game().scene().Find(root)) CollectNamed(*top, name, found, false);
  return found;
}

// ---- What the kitchen needs

// How much a fruit is wanted: the fruits of the recipes owned on this planet, the scarcer the more; 0 for a
// fruit no owned recipe uses.
int PlayerBot::FruitWant(int fruit) const {
  DataMgr& d = data();
  bool used = false;
  for (const auto& [id, recipe] : d.RecipesInfo) {
    if (recipe->isLocked || recipe->map_id != d.curMapId) continue;
    for (const auto& m : dishes::Materials(*recipe)) used |= !m.fish && m.id == fruit;
  }
  if (!used) return 0;
  auto it = d.FruitsInfo.find(fruit);
  const int owned = it == d.FruitsInfo.end() ? 0 : it->second->num;
  return std::max(1, 100 - owned);
}

int PlayerBot::SeedWant(int seed) const {
  auto row = GameConfigDB::GetConfigData<CropData>(std::to_string(seed));
  return row ? FruitWant(row->fruit_id) : 0;
}

// ---- The days

void PlayerBot::Run() {
  start_ = static_cast<double>(DateTime::Parse("2026-01-05 08:00:00")->Micros()) / 1e6;
  // Sittings at 08:00, 13:00 and 20:00.
  const double gaps[] = {5 * 3600 - 20 * 60, 7 * 3600 - 20 * 60, 12 * 3600 - 20 * 60};
  for (day_ = 1; day_ <= options_.days; ++day_) {
    today_ = DayFigures{.day = day_};
    const int served_before = portions_made_ - StockPortions();
    for (int sitting = 0; sitting < 3; ++sitting) {
      try {
        Sitting(day_, sitting, 20);
      } catch (const DriveFailure& e) {
        // A command the bot gave failed: say what it was doing.
        if (std::string(e.what()).starts_with("day ")) throw;
        throw DriveFailure(fmt::format("day {}: {}: {}", day_, doing_, e.what()));
      }
      if (sitting == 2) RecordDay(served_before);
      driver_->Execute(Command{.name = "clock", .args = {fmt::format("+{}s", gaps[sitting])}});
    }
    if (today_.portions_served == 0) {
      days_.push_back(today_);
      Stuck("a whole day went by with no guest served");
    }
    days_.push_back(today_);
  }
}

// The day's figures, as its last sitting ends.
void PlayerBot::RecordDay(int served_before) {
  DataMgr& d = data();
  today_.gold = d.gold_coin;
  today_.planet_coins = d.planet_coin;
  today_.pieces = d.pieces;
  if (auto it = d.MapInfo.find(1001); it != d.MapInfo.end()) today_.experience_first = it->second->experience;
  if (auto it = d.MapInfo.find(2001); it != d.MapInfo.end())
    today_.experience_second = it->second->experience;
  today_.recipes_owned = static_cast<int>(std::count_if(d.RecipesInfo.begin(), d.RecipesInfo.end(),
                                                        [](const auto& r) { return !r.second->isLocked; }));
  if (auto it = d.FarmInfo.find(d.curMapId); it != d.FarmInfo.end()) {
    today_.fields = static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& f) { return !f->is_locked; }));
  }
  today_.map = d.curMapId;
  today_.day_score = d.dailyModel->day_score;
  today_.week_score = d.dailyModel->week_score;
  today_.portions_served = portions_made_ - StockPortions() - served_before;
}

void PlayerBot::Sitting(int day, int sitting, double minutes) {
  doing_ = fmt::format("sitting {}", sitting + 1);
  if (day == 1 && sitting == 0) {
    // A new player follows the beginner guide's finger: the first run, as its journey plays it.
    doing_ = "the first run";
    auto script = std::filesystem::path(options_.journeys) / "first_run.play";
    for (const Command& c : drive::ReadScript(script.string())) {
      if (c.name == "shot" || c.name == "saved") continue;
      driver_->Execute(c);
    }
    portions_made_ = StockPortions();  // the first dish, less what the first guests ate
  } else {
    Enter();
  }
  const double end = Now() + minutes * 60;
  while (Now() < end) {
    // Guests eat from the stock; a stock that stands still for two sittings of play means that no guest
    // comes and nothing the bot did brought one.
    if (StockPortions() != stock_seen_ || StockPortions() == 0) {
      stock_seen_ = StockPortions();
      stock_still_ = 0;
    } else if (stock_still_ > kMostIdleMinutes * 60) {
      std::string elves;
      for (const auto& e : Elves(data())) {
        elves += fmt::format(" {}:{}/{:.0f}", e.key, e.elf->workState, e.elf->physical);
      }
      Stuck(
          fmt::format("no guest has eaten for {} minutes of play, with {} portions in stock; elves "
                      "(post/stamina){}",
                      kMostIdleMinutes, stock_seen_, elves));
    }
    doing_ = fmt::format("sitting {} at minute {:.0f}", sitting + 1, (Now() - (end - minutes * 60)) / 60);
    if (options_.echo) {
      fmt::print("{} gold {} stock {} pieces {}\n", doing_, data().gold_coin, StockPortions(), data().pieces);
    }
    ClearTheWay();
    ToRestaurant();
    CollectCoins();
    CollectTips();
    StoryGuests();
    if (data().guestModel->special_guest_guide_ing) {
      // The story guests' lesson holds every other tap until it ends.
      Wait(1);
      continue;
    }
    if (Now() - last_shift_ >= kShiftEvery) {
      last_shift_ = Now();
      Shifts();
    }
    if (data().CuisineInfo.empty()) Cook();
    if (Now() - last_farm_ >= kFarmEvery) Farm();
    if (Now() - last_explore_ >= kExploreEvery) Explore();
    if (Now() - last_tasks_ >= kTasksEvery) {
      last_tasks_ = Now();
      DailyTasks();
    }
    if (data().pieces >= 10 || UpgradeAffordable()) UnlockRecipes();
    TryTravel();
    const double before = Now();
    Wait(4);
    stock_still_ += Now() - before;
  }
}

void PlayerBot::Enter() {
  doing_ = "coming back";
  driver_->Execute(Command{.name = "restart"});
  if (!Until("Canvas/LoginUI/bg/btn_login", 20)) Stuck("no login screen");
  MustTap("Canvas/LoginUI/bg/btn_login");
  if (!Until("GameEntry/MenuMap", 40)) Stuck("the menu map did not open");
  Wait(2);
  ClearTheWay();
  if (Now() - last_copy_ >= 6 * 3600) CopyMap();
}

void PlayerBot::Talk() {
  for (int i = 0; i < 30; ++i) {
    if (!Tap("Canvas/GuideTalkUI/talkmask/talkbg")) return;
  }
  Stuck("the talk does not end");
}

void PlayerBot::ClearTheWay() {
  for (int i = 0; i < 30; ++i) {
    if (Shown("Canvas/GuideTalkUI/fingermask/imgfinger")) {
      // The second planet's lesson points at the recipe book and its menu switch; any other finger is
      // left to the move it belongs to.
      if (data().curMapId == "2001" &&
          FollowLesson({"Canvas/ShipuUI/bg/btnchange", "Canvas/MainUI/imgheadbg/btnmenu"})) {
        Wait(1);
        continue;
      }
      return;
    }
    if (Tap("Canvas/GuideTalkUI/talkmask/talkbg")) continue;
    if (Tap("Canvas/GuideTalkUI/choosemask/btn01")) continue;
    bool closed = false;
    Node* canvas = driver_->game().scene().Find("Canvas");
    std::vector<std::string> popups;
    if (!canvas) return;
    for (const auto& child : canvas->children()) {
      if (!child->ActiveInHierarchy()) continue;
      if (std::find(kHuds.begin(), kHuds.end(), child->name()) == kHuds.end())
        popups.push_back(child->name());
    }
    // The topmost (last drawn) first.
    for (auto it = popups.rbegin(); it != popups.rend() && !closed; ++it) {
      for (const auto& button : kCloseButtons) {
        auto path = FindNamed("Canvas/" + *it, button);
        if (path && Tap(*path)) {
          closed = true;
          Wait(0.6);
          break;
        }
      }
    }
    if (!closed) return;
  }
  Stuck("a talk or popup does not let go");
}

std::string PlayerBot::MapNode() const {
  const std::string& map = data().curMapId;
  return map == "1001" ? "GameEntry/GameMap0001" : "GameEntry/GameMap" + map;
}

// The restaurant's house on the map: the one in use, whichever planet it stands on.
std::string PlayerBot::HouseNode() {
  for (const auto& house : ShownChildren(MapNode() + "/MapPos")) {
    if (house->name().starts_with("House")) return house->Path();
  }
  return MapNode() + "/MapPos/House1001(Clone)";
}

void PlayerBot::ToRestaurant() {
  if (Shown("Canvas/MainUI/btnbuild")) return;
  if (Shown("Canvas/SpaceStationMainUI/btnbacktomap")) {
    MustTap("Canvas/SpaceStationMainUI/btnbacktomap");
  } else if (Shown("GameEntry/MenuMap/mapbg/btnmirror")) {
    MustTap("GameEntry/MenuMap/mapbg/btnmirror");
  }
  if (!Until("Canvas/MainUI/btnbuild", 20)) Stuck("the restaurant did not open");
  Wait(1);
  ClearTheWay();
}

void PlayerBot::CollectCoins() {
  doing_ += ", collecting coins";
  for (int i = 0; i < 60; ++i) {
    auto coins = FindAllNamed(MapNode(), "Gold(Clone)");
    bool tapped = false;
    for (const auto& coin : coins) {
      if (TapOnMap(coin)) {
        ++today_.coins_tapped;
        tapped = true;
        break;
      }
    }
    if (!tapped) return;
  }
}

void PlayerBot::Cook() {
  doing_ += ", cooking";
  ClearTheWay();  // a popup that came by itself meanwhile (a cake wish, an unlock)
  if (!TapOnMap(HouseNode() + "/kitchendoor")) {
    Stuck("cannot reach the kitchen door");
  }
  if (!Until("Canvas/CookingUI", 10)) Stuck("the kitchen did not open");
  Wait(1);
  Talk();
  MustTap("Canvas/CookingUI/Scroll View/Viewport/Content/Btn_cook");
  if (!Until("Canvas/CookCuisineUI/btnclose", 5)) Stuck("the dish maker did not open");
  Wait(0.5);
  // Each owned recipe in turn, as many batches as the materials give, up to the three the queue holds.
  for (int cell = 0; cell < 30 && data().CuisineInfo.size() < dishes::kMostBatches; ++cell) {
    const std::string path = fmt::format("Canvas/CookCuisineUI/bg/svcuisine/Content/{}/bg", cell);
    if (!Shown(path)) break;
    if (!Tap(path)) continue;
    while (data().CuisineInfo.size() < dishes::kMostBatches) {
      size_t before = data().CuisineInfo.size();
      if (!Tap("Canvas/CookCuisineUI/bg/resultcuisine/btncook")) break;
      if (data().CuisineInfo.size() == before) break;
      ++today_.batches_made;
      portions_made_ += data().CuisineInfo.back()->cuisine_num;
    }
  }
  MustTap("Canvas/CookCuisineUI/btnclose");
  Wait(1);
  if (Shown("Canvas/CookEntryUI/btnclose")) MustTap("Canvas/CookEntryUI/btnclose");
  Wait(1);
}

void PlayerBot::Farm() {
  last_farm_ = Now();
  doing_ += ", farming";
  ClearTheWay();  // a popup that came by itself meanwhile (a cake wish, an unlock)
  MustTap("Canvas/MainUI/blcon/btnspacestation");
  if (!Until("Canvas/SpaceStationMainUI/btnbacktomap", 20)) Stuck("the station did not open");
  Wait(2.5);
  ClearTheWay();
  const std::string fields = "GameEntry/SpaceStation/mapbg/FarmFields/";
  auto field_list = [&] {
    auto it = data().FarmInfo.find(data().curMapId);
    return it == data().FarmInfo.end() ? std::vector<std::shared_ptr<FarmFieldData>>() : it->second;
  };
  for (const auto& field : field_list()) {
    const std::string path = fields + fmt::format("FarmField{:02}", field->index);

    if (field->is_locked) {
      // Another field once the purse allows it and still leaves what the seeds (and, near the next
      // planet, the fare) need.
      if (data().gold_coin >= FieldPrice(field->index) + GoldToKeep() && TapOnMap(path)) {
        if (Until("Canvas/BuyFarmFieldUI/bg/btnensure", 3)) MustTap("Canvas/BuyFarmFieldUI/bg/btnensure");
        Wait(2.5);
      }
      continue;
    }
    if (Shown(path + "/Effect")) {
      if (Shown("Canvas/FarmUI/btnclose")) MustTap("Canvas/FarmUI/btnclose");
      // The hand floats above its field; at the map's edge it may stay out of reach until the next look.
      if (PanInView(path + "/Pick_Hand")) {
        Drag(path + "/Pick_Hand", path);
        ++today_.harvests;
        Wait(2);
      }
    }
    if (field->crop_id == 0) {
      const std::string seed = "Canvas/FarmUI/bg/svlist/content/FarmSeedRender(Clone)";
      for (int attempt = 0; attempt < 2; ++attempt) {
        if (!TapOnMap(path)) break;
        bool has_seed = Until(seed, 2);
        if (has_seed) {
          // The seed whose fruit the kitchen wants most.
          Ref<Node> best;
          int best_want = -1;
          for (const auto& cell : ShownChildren("Canvas/FarmUI/bg/svlist/content")) {
            auto* render = cell->Get<FarmSeedRender>();
            int want = render ? SeedWant(render->key) : 0;
            if (render && want > best_want) {
              best_want = want;
              best = cell;
            }
          }
          has_seed = best && (best_want > 0 || attempt == 1);  // an unwanted seed only when none is sold
          if (has_seed) {
            // The tray scrolls sideways: the seed is brought onto the screen first.
            for (int scroll = 0; scroll < 6 && best.TryGet(); ++scroll) {
              glm::vec2 at = driver_->ScreenPoint(*best.TryGet());
              if (at.x > 40 && at.x < 710) break;
              const float y = std::clamp(at.y, 60.0f, 1270.0f);
              Drag(fmt::format("{:g},{:g}", at.x > 375 ? 560.0f : 190.0f, y),
                   fmt::format("{:g},{:g}", at.x > 375 ? 190.0f : 560.0f, y));
              Wait(0.8);
            }
            Node* cell = best.TryGet();
            glm::vec2 from = cell ? driver_->ScreenPoint(*cell) : glm::vec2(-1);
            if (from.x > 40 && from.x < 710) {
              Drag(fmt::format("{:g},{:g}", from.x, from.y), path);
              Wait(1);
            }
          }
        }
        if (Shown("Canvas/FarmUI/btnclose")) MustTap("Canvas/FarmUI/btnclose");
        if (has_seed || attempt == 1 || !BuySeeds()) break;
      }
    }
  }
  ClearTheWay();
  Fish();
  ClearTheWay();
  MustTap("Canvas/SpaceStationMainUI/btnbacktomap");
  if (!Until("Canvas/MainUI/btnbuild", 20)) Stuck("the restaurant did not open again");
  Wait(1);
}

bool PlayerBot::BuySeeds() {
  doing_ += ", buying seeds";
  if (!TapOnMap("GameEntry/SpaceStation/mapbg/shop/btnshop")) return false;
  if (!Until("Canvas/ShopUI/roombg/btnback", 10)) Stuck("the store did not open");
  Wait(1.5);
  Talk();
  MustTap("Canvas/ShopUI/roombg/storebg/btngroup/btngoods");
  Wait(0.5);
  int bought = 0;
  for (const auto& cell : ShownChildren("Canvas/ShopUI/roombg/storebg/svstore/content")) {
    // One seed for the field that wants it, and none once the fare to the next planet is being saved.
    if (bought > 0 || data().gold_coin < GoldToKeep()) break;
    auto* render = cell ? cell->Get<StoreItemRender>() : nullptr;
    if (!render || SeedWant(render->key) == 0) continue;
    const int before = data().gold_coin;
    Node* bg = cell->Find("bg");
    if (bg && TapInList(cell)) {
      // A confirmation, if the cell asks for one.
      if (auto ok = FindNamed("Canvas/StoreBuyConfirmUI", "btnok")) Tap(*ok);
      if (data().gold_coin < before) ++bought;
    }
  }
  MustTap("Canvas/ShopUI/roombg/btnback");
  Wait(1);
  return bought > 0;
}

void PlayerBot::DailyTasks() {
  doing_ += ", claiming the day's rewards";
  ClearTheWay();  // a popup that came by itself meanwhile (a cake wish, an unlock)
  if (!Tap("Canvas/MainUI/rightcon/btndate")) return;
  if (!Until("Canvas/DailyTaskUI/btnclose", 5)) Stuck("the daily tasks did not open");
  Wait(0.8);
  Talk();
  for (int box = 1; box <= 6; ++box) Tap(fmt::format("Canvas/DailyTaskUI/bg/dayreward/bg{}", box));
  Tap("Canvas/DailyTaskUI/WeekTaskUI/unfinished/WeekAwardBtn");
  ClearTheWay();
}

void PlayerBot::UnlockRecipes() {
  doing_ += ", unlocking recipes";
  ClearTheWay();  // a popup that came by itself meanwhile (a cake wish, an unlock)
  MustTap("Canvas/MainUI/imgheadbg/btnmenu");
  if (!Until("Canvas/ShipuUI/btnclose", 3)) Stuck("the recipe book did not open");
  Wait(0.8);
  Talk();
  for (const auto& [id, recipe] : data().RecipesInfo) {
    if (recipe->map_id != data().curMapId || !recipe->isLocked) continue;
    if (data().pieces < 10) break;
    Tap(fmt::format("Canvas/ShipuUI/bg/recipe_group/svlist/Viewport/Content/{}/bg/btnunlock", id));
    break;
  }
  Upgrade();
  MustTap("Canvas/ShipuUI/btnclose");
  Wait(0.6);
}

void PlayerBot::Explore() {
  last_explore_ = Now();
  doing_ += ", exploring";
  ClearTheWay();  // a popup that came by itself meanwhile (a cake wish, an unlock)
  const std::string house = HouseNode() + "/SpritesExplorground/SpritesExplorHouse";
  if (!TapOnMap(house) && !TapFigure(house)) return;
  Wait(1.5);
  Talk();
  const std::string running = "Canvas/SpecialExplorerThingUI/";
  if (Until(running + "btnclose", 2) && !Shown("Canvas/SpritesExplorerUI/bgdown/btnsure")) {
    Wait(1);
    if (!Shown(running + "bg/btnfinish")) {
      MustTap(running + "btnclose");  // still on the way
      Wait(1);
      return;
    }
    // Home again: what happened on the way, the finds, then the results.
    for (int slot = 1; slot <= 12; ++slot) {
      if (!Tap(fmt::format("{}bg/svlist/viewport/content/slot{}/btnOpen", running, slot))) continue;
      if (Until("Canvas/SpecialThingUI/bg/beforelook/btnensure", 3)) {
        Wait(0.6);
        MustTap("Canvas/SpecialThingUI/bg/beforelook/btnensure");
        Wait(0.5);
      }
      if (Shown("Canvas/SpecialThingUI/btnclose")) MustTap("Canvas/SpecialThingUI/btnclose");
      Wait(0.6);
    }
    MustTap(running + "bg/btnfinish");
    if (Until("Canvas/FinishExplorUI/bg/btnensure", 5)) {
      Wait(1.5);
      MustTap("Canvas/FinishExplorUI/bg/btnensure");
      ++today_.expeditions;
    }
    Wait(1.5);
    ClearTheWay();
  }
  const std::string setup = "Canvas/SpritesExplorerUI/bgdown/";
  if (!Until(setup + "btnsure", 3)) return;
  if (TravelSoon()) {
    // No one sets out when the journey to the next planet is near: it waits for everyone to be home.
    if (Shown("Canvas/SpritesExplorerUI/btnclose")) MustTap("Canvas/SpritesExplorerUI/btnclose");
    Wait(1);
    return;
  }
  Wait(1);
  // Up to three idle elves with stamina to spare, on the seed hunt.
  int chosen = 0;
  if (Node* content = driver_->game().scene().Find(setup + "bgmiddle/svlist/viewport/content")) {
    std::vector<std::string> cells;
    for (const auto& cell : content->children()) {
      if (cell->ActiveInHierarchy()) cells.push_back(cell->Path() + "/bg");
    }
    for (const auto& cell : cells) {
      if (chosen == 3) break;
      if (Tap(cell)) ++chosen;
    }
  }
  Tap(setup + "bgup/btncrop");  // the seed hunt
  if (chosen > 0) Tap(setup + "btnsure");
  Wait(1);
  if (Until("Canvas/SpecialExplorerThingUI/bg/btnwithdraw", 5)) {
    Wait(1);
    MustTap("Canvas/SpecialExplorerThingUI/btnclose");
  }
  if (Shown("Canvas/SpritesExplorerUI/btnclose")) MustTap("Canvas/SpritesExplorerUI/btnclose");
  Wait(1);
}

void PlayerBot::TryTravel() {
  DataMgr& d = data();
  if (d.curMapId != "1001") return;
  auto second = d.MapInfo.find(2001);
  if (second == d.MapInfo.end() || PlanetLocked(d, *second->second) || d.gold_coin < kTravelPrice) return;
  // The journey waits for the expedition to come home.
  if (!d.elfDataModel->ex_dic.empty() || !d.elfDataModel->free_dic.empty()) return;
  doing_ += ", travelling";
  ClearTheWay();  // a popup that came by itself meanwhile (a cake wish, an unlock)
  MustTap("Canvas/MainUI/blcon/btnspacestation");
  if (!Until("Canvas/SpaceStationMainUI/btnchangemap", 20)) Stuck("the station did not open");
  Wait(2.5);
  ClearTheWay();
  MustTap("Canvas/SpaceStationMainUI/btnchangemap");
  if (!Until("Canvas/ChangeMapUI/img/btnclose", 5)) Stuck("the travel screen did not open");
  Wait(1.2);
  Talk();  // the travel screen's lesson, the first time
  // The milestones' tickets first, then the next planet.
  for (int k = 0; k < kMilestones; ++k)
    Tap(fmt::format("Canvas/ChangeMapUI/img/buttom_bg/present_group/present{}", k));
  MustTap("Canvas/ChangeMapUI/img/planet_group/btnnext");
  Wait(1.5);
  MustTap("Canvas/ChangeMapUI/img/planet_group/svlist/content/2001/btngo");
  if (!Until("Canvas/EnsureChangeMapUI/bg/btnensure", 3)) Stuck("the journey was not offered");
  Wait(0.6);
  MustTap("Canvas/EnsureChangeMapUI/bg/btnensure");
  Wait(3);
  if (data().curMapId != "2001") Stuck("the journey did not happen");
  reached_second_ = day_;
  ClearTheWay();
}

// The elves' shifts. Posts 4 to 7 cook only while all four are taken, so an empty post stops the kitchen:
// rested elves come out of the rest house when posts would stay empty, spent or nearly spent workers make
// way for the freshest idle elves, and whoever is tired and idle lies down. The incubators are looked at too.
void PlayerBot::Shifts() {
  doing_ += ", changing shifts";
  ClearTheWay();  // a popup that came by itself meanwhile (a cake wish, an unlock)
  RestHouse(/*wake=*/true);
  Staff();
  RestHouse(/*wake=*/false);
}

std::vector<int> PlayerBot::OpenPosts() {
  std::vector<int> open;
  for (int post = work_sheet::kHallPost; post <= work_sheet::kLastPost; ++post) {
    bool taken = false;
    for (const auto& e : Elves(data())) {
      if (e.elf->workState == post && work_sheet::ShownStamina(e.elf->physical, MinutesSince(e.elf->time)) >
                                          work_sheet::kMinStaminaToWork)
        taken = true;
    }
    if (!taken) open.push_back(post);
  }
  return open;
}

bool PlayerBot::Fits(int kind, int post) {
  const auto& elves = data().SpritesInfo.at(kind);
  return !elves.empty() && work_sheet::KindOffered(*elves.front(), post, data().curMapId);
}

void PlayerBot::Staff() {
  auto freshest = [&](int post) -> std::optional<ElfSeen> {
    std::optional<ElfSeen> best;
    for (const auto& e : Elves(data())) {
      if (!work_sheet::ElfOffered(*e.elf) || e.elf->physical <= 1.5f * work_sheet::kMinStaminaToWork)
        continue;
      if (!Fits(e.kind, post)) continue;
      if (!best || e.elf->physical > best->elf->physical) best = e;
    }
    return best;
  };
  bool open = false;
  for (int post = work_sheet::kHallPost; post <= work_sheet::kLastPost; ++post) {
    std::optional<int> stamina;
    for (const auto& e : Elves(data())) {
      if (e.elf->workState == post)
        stamina = work_sheet::ShownStamina(e.elf->physical, MinutesSince(e.elf->time));
    }
    if (stamina && *stamina > work_sheet::kMinStaminaToWork) continue;
    auto fresh = freshest(post);
    if (!fresh) continue;
    if (!open) {
      if (!Tap("Canvas/MainUI/btnsign")) return;
      if (!Until("Canvas/WorkSheetUI/btnclose", 5)) Stuck("the work sheet did not open");
      Wait(1);
      open = true;
    }
    if (!Tap(fmt::format("Canvas/WorkSheetUI/bg/btn_add0{}", post))) continue;
    Wait(0.8);
    const std::string cell = "Canvas/WorkSheetUI/choose_sprite_bg/svlist/viewport/content/" + fresh->key;
    if (!Shown(cell)) Stuck(fmt::format("elf {} is not in the chooser of post {}", fresh->key, post));
    if (!TapInList(cell)) {
      // Out of the list's reach: the post waits for the next look.
      Tap("Canvas/WorkSheetUI/btn_c_choose");
      continue;
    }
    Tap("Canvas/WorkSheetUI/btn_c_choose");
    Wait(0.8);
  }
  if (open) {
    MustTap("Canvas/WorkSheetUI/btnclose");
    Wait(1.5);
  }
}

void PlayerBot::RestHouse(bool wake) {
  std::vector<std::string> taps;
  int resting = 0;
  for (const auto& e : Elves(data())) {
    if (e.elf->workState == static_cast<int>(ElfWork::kResting)) ++resting;
  }
  std::vector<ElfSeen> by_stamina = Elves(data());
  std::sort(by_stamina.begin(), by_stamina.end(),
            [](const ElfSeen& a, const ElfSeen& b) { return a.elf->physical > b.elf->physical; });
  auto fit = [](const ElfSeen& e) { return e.elf->physical > 1.5f * work_sheet::kMinStaminaToWork; };
  if (wake) {
    // Each open post gets an idle elf that fits it, else the fittest resting one is woken for it.
    std::vector<std::string> taken;
    auto free = [&](const ElfSeen& e) { return std::find(taken.begin(), taken.end(), e.key) == taken.end(); };
    for (int post : OpenPosts()) {
      const ElfSeen* pick = nullptr;
      for (const auto& e : by_stamina) {
        if (free(e) && fit(e) && Fits(e.kind, post) && work_sheet::ElfOffered(*e.elf)) {
          pick = &e;
          break;
        }
      }
      if (!pick) {
        for (const auto& e : by_stamina) {
          if (free(e) && fit(e) && Fits(e.kind, post) && e.elf->leveltime.empty() &&
              e.elf->workState == static_cast<int>(ElfWork::kResting)) {
            pick = &e;
            taps.push_back(e.key);
            break;
          }
        }
      }
      if (pick) taken.push_back(pick->key);
      if (options_.echo) fmt::print("post {} open: {}\n", post, pick ? pick->key : "nobody");
    }
  } else {
    for (const auto& e : by_stamina) {
      if (e.elf->workState == static_cast<int>(ElfWork::kIdle) && e.elf->physical < 60 &&
          resting < rest_house::kQueuePlaces) {
        taps.push_back(e.key);
        ++resting;
      }
    }
  }
  const bool eggs = wake && !data().EggsInfo.empty();
  if (taps.empty() && !eggs) return;
  const std::string house = HouseNode() + "/SpritesRestHouse";
  if (!TapOnMap(house) && !TapFigure(house)) {
    if (options_.echo) fmt::print("the rest house cannot be tapped\n");
    return;
  }
  if (!Until("Canvas/SpriteRestUI/btnclose", 10)) Stuck("the rest house did not open");
  Wait(1.5);
  Talk();
  if (eggs) {
    // An empty incubator takes the chooser's egg; a ready one hatches.
    for (int i = 1; i <= 3; ++i) {
      if (!Tap(fmt::format("Canvas/SpriteRestUI/RestPanelUI/egggroup/btnegg0{}", i))) continue;
      Wait(1);
      if (Shown("Canvas/ChooseEggUI/bg/btnensure")) MustTap("Canvas/ChooseEggUI/bg/btnensure");
      if (Shown("Canvas/EggOrSpriteViewUI/bg/btnensure")) MustTap("Canvas/EggOrSpriteViewUI/bg/btnensure");
      Wait(1);
      for (const char* close : {"Canvas/ChooseEggUI/btnclose", "Canvas/EggOrSpriteViewUI/btnclose"}) {
        if (Shown(close)) MustTap(close);
      }
    }
  }
  if (!taps.empty()) {
    const std::string list = "Canvas/SpriteRestUI/RestPanelUI/bg/svsprites/viewport/content/";
    // The list slides up from below the screen.
    for (int i = 0; i < 2; ++i) {
      auto viewport = driver_->ScreenPoint("Canvas/SpriteRestUI/RestPanelUI/bg/svsprites/viewport");
      if (viewport && viewport->y > 200) break;
      Tap("Canvas/SpriteRestUI/RestPanelUI/bg/btnopen");
      Wait(1.5);
    }
    for (const auto& key : taps) TapInList(list + key);
  }
  MustTap("Canvas/SpriteRestUI/btnclose");
  Wait(2);
}

// Whether the journey to the next planet is near: on the first planet, a few experience points short of it.
bool PlayerBot::TravelSoon() const {
  DataMgr& d = data();
  auto second = d.MapInfo.find(2001);
  auto first = d.MapInfo.find(1001);
  if (d.curMapId != "1001" || second == d.MapInfo.end() || first == d.MapInfo.end()) return false;
  const std::string& rule = second->second->unlock_method;
  return first->second->experience + kExpeditionBeforeTravel >= std::stof(rule.substr(rule.find(':') + 1));
}

// Gold kept back from seeds: a little, and the fare once the next planet is near.
int PlayerBot::GoldToKeep() const {
  DataMgr& d = data();
  auto second = d.MapInfo.find(2001);
  auto first = d.MapInfo.find(1001);
  if (d.curMapId == "1001" && second != d.MapInfo.end() && first != d.MapInfo.end()) {
    auto need = second->second->unlock_method.substr(second->second->unlock_method.find(':') + 1);
    if (first->second->experience + kSaveForTravel >= std::stof(need)) return kKeepForSeeds + kTravelPrice;
  }
  return kKeepForSeeds;
}

int PlayerBot::StockPortions() const {
  int portions = 0;
  if (!driver_->started()) return 0;
  for (const auto& batch : data().CuisineInfo) portions += batch->cuisine_num;
  return portions;
}

}  // namespace ss::bot

namespace ss::bot {

// The tip jar by the door fills with every meal up to its cap; a tap empties it into the purse.
void PlayerBot::CollectTips() {
  if (data().total_guest_fee < kTipsWorthATap) return;
  doing_ += ", emptying the tip jar";
  TapOnMap(MapNode() + "/tiroot/fee");
}

void PlayerBot::ReadTalk() {
  for (int i = 0; i < 40 && Shown("Canvas/TalkUI"); ++i) {
    if (Tap("Canvas/TalkUI/choosemask/btn01")) continue;
    if (!Tap("Canvas/TalkUI/btnbg/talkbg")) Wait(0.5);
  }
  if (Shown("Canvas/TalkUI")) Stuck("the story guest's talk does not end");
}

// A story guest waiting at the bar has something to say: the talk, then a present while there is one to
// give (the first time, the lesson also has the guest invited into the home).
void PlayerBot::StoryGuests() {
  // The story guests' lesson, begun when the first of them has left the bar, waits for a tap on that guest.
  const std::string first = "GameEntry/guest_mgr/Guest_A1(Clone)";
  if (data().guestModel->special_guest_guide_ing && Shown(first)) {
    doing_ += ", in the story guests' lesson";
    AfterTalk(first);
    return;
  }
  for (const auto& wait : FindAllNamed("GameEntry/guest_mgr", "waittalk")) {
    const std::string guest = wait.substr(0, wait.rfind('/'));
    doing_ += ", talking with a story guest";
    ClearTheWay();
    if (!TapFigure(guest)) continue;
    if (!Until("Canvas/TalkUI/btnbg/talkbg", 3)) {
      ClearTheWay();
      continue;
    }
    ReadTalk();
    ++today_.talks;
    AfterTalk(guest);
    return;  // one talk a look
  }
}

void PlayerBot::AfterTalk(const std::string& guest) {
  bool gave = false;
  const std::string present = "Canvas/GivePresentUI/bgdown/svlist";
  for (int step = 0; step < 30; ++step) {
    Wait(0.6);
    // Under a lesson's finger the talk waits for the tap it points at.
    const bool finger = Shown("Canvas/GuideTalkUI/fingermask/imgfinger");
    if (!finger && Tap("Canvas/GuideTalkUI/talkmask/talkbg")) continue;
    if (Shown(present)) {
      if (!gave) {
        gave = true;
        const std::string item = present + "/Viewport/Content/PresentItem(Clone)";
        Node* count = driver_->game().scene().Find(item + "/txtnum");
        auto* label = count ? count->Get<Label>() : nullptr;
        if (label && label->text() != "0" && Tap(item + "/btnclick")) ++today_.presents_given;
        continue;
      }
      if (finger) {
        Tap("Canvas/GivePresentUI/bgdown/leaveorset");  // the lesson's invitation into the home
        continue;
      }
      if (Shown("Canvas/GuideTalkUI")) continue;
      MustTap("Canvas/GivePresentUI/btnclose");
      break;
    }
    if (gave) {
      if (!Shown("Canvas/GuideTalkUI")) break;
      continue;
    }
    if (finger) {
      // The lesson points just below the guest it means; the tap goes where it points.
      bool opened = false;
      if (auto at = driver_->ScreenPoint("Canvas/GuideTalkUI/fingermask/imgfinger")) {
        for (float up : {80.0f, 60.0f, 100.0f, 40.0f}) {
          const glm::vec2 point = *at + glm::vec2(0, up);
          if (point.x < 10 || point.x > 740 || point.y < 10 || point.y > 1324) continue;
          driver_->Execute(
              Command{.name = "tapat", .args = {fmt::format("{:g}", point.x), fmt::format("{:g}", point.y)}});
          if ((opened = Until(present, 1.5))) break;
        }
      }
      if (!opened) {
        // The guest is out of sight and the lesson holds the camera: come back later.
        Enter();
        return;
      }
      continue;
    }
    // The guest walks on after the talk; a tap stops it and opens the present screen.
    if (!TapFigure(guest)) break;
    Until(present, 3);
  }
  ClearTheWay();
}

// A cast at the station's pond: the float is watched and each panel tapped as it crosses the bar.
void PlayerBot::Fish() {
  const std::string spot = "GameEntry/SpaceStation/mapbg/diaoyu/diaoyu";
  for (int cast = 0; cast < kCastsPerLook && data().bait > 0; ++cast) {
    doing_ += ", fishing";
    if (!TapOnMap(spot)) return;
    if (!Until("Canvas/FishingUI", 15)) {
      Stuck("no fish bit");
    }
    for (int panel = 1; panel <= 3 && Shown("Canvas/FishingUI"); ++panel) {
      const std::string p = fmt::format("Canvas/FishingUI/fishing0{}", panel);
      bool tapped = false;
      for (int frame = 0; frame < 60 * 8 && Shown("Canvas/FishingUI"); ++frame) {
        Scene& scene = driver_->game().scene();
        Node* btn = scene.Find(p + "/btn");
        Node* piao = scene.Find(p + "/img_piao");
        Node* tiao = scene.Find(p + "/img_tiao");
        auto* button = btn ? btn->Get<Button>() : nullptr;
        if (button && button->interactable && btn->ActiveInHierarchy() && piao && tiao) {
          const float a = piao->AnchoredPosition().y - kFloatMarkOffset;
          const float b = tiao->AnchoredPosition().y;
          if (std::abs(a - b) < kPerfectReach / 2 && driver_->TryTap(*btn)) {
            tapped = true;
            break;
          }
        }
        Wait(1.0 / 60);
      }
      if (!tapped) break;
      Wait(0.2);
    }
    const int fish_before = [&] {
      int n = 0;
      for (const auto& [id, fish] : data().FishesInfo) n += fish ? fish->num : 0;
      return n;
    }();
    Until("Canvas/ShowFishUI/bubble/result", 5);
    Wait(1);
    int fish_after = 0;
    for (const auto& [id, fish] : data().FishesInfo) fish_after += fish ? fish->num : 0;
    today_.fish_caught += std::max(0, fish_after - fish_before);
    // The angler reels in before the next cast.
    for (int i = 0; i < 20 && Shown("GameEntry/SpaceStation/mapbg/Player"); ++i) Wait(0.5);
    Wait(0.5);
  }
}

namespace {
// The price of a track's next level, or nullopt at the top.
std::optional<int> NextPrice(const Dict<int, std::string>& track, int level) {
  auto it = track.find(level + 1);
  if (it == track.end()) return std::nullopt;
  return ParseInt(it->second.substr(0, it->second.find('|')));
}
}  // namespace

bool PlayerBot::UpgradeAffordable() const {
  const MapDataModel& maps = *data().mapDataModel;
  auto price = NextPrice(maps.guest_num, maps.guest_num_level);
  auto tip = NextPrice(maps.max_case, maps.max_case_level);
  return (price && data().planet_coin >= *price) || (tip && data().planet_coin >= *tip);
}

void PlayerBot::Upgrade() {
  MapDataModel& maps = *data().mapDataModel;
  struct Track {
    const char* button;
    const Dict<int, std::string>* track;
    int* level;
  };
  // More guests first, then a bigger tip jar.
  const Track tracks[] = {{"btnguest", &maps.guest_num, &maps.guest_num_level},
                          {"btncase", &maps.max_case, &maps.max_case_level}};
  for (const Track& t : tracks) {
    auto price = NextPrice(*t.track, *t.level);
    if (!price || data().planet_coin < *price) continue;
    const int before = *t.level;
    if (!Tap(fmt::format("Canvas/ShipuUI/bg/level_up_group/{}", t.button))) continue;
    if (Until("Canvas/LevelUpUI/bg/btnensure", 3)) {
      Wait(0.5);
      MustTap("Canvas/LevelUpUI/bg/btnensure");
      Wait(0.8);
    }
    if (Shown("Canvas/LevelUpUI/btnclose")) MustTap("Canvas/LevelUpUI/btnclose");
    Wait(0.6);
    if (*t.level > before) ++today_.upgrades;
    break;  // one a visit: the coins are few
  }
}

// A lesson's finger: the target it points at is the one thing that takes the tap.
bool PlayerBot::FollowLesson(const std::vector<std::string>& targets) {
  if (!Shown("Canvas/GuideTalkUI/fingermask/imgfinger")) return false;
  for (const auto& target : targets) {
    if (Shown(target) && Tap(target)) return true;
  }
  return false;
}

// The night market of the second planet, from the menu map: its lesson the first time (a research begun,
// the pancake stall's rules and a round of it), afterwards a claim of what is researched and the next
// research.
void PlayerBot::CopyMap() {
  if (data().curMapId != "2001" || !Shown("GameEntry/MenuMap/mapbg/btncopygame")) return;
  last_copy_ = Now();
  doing_ = "at the night market";
  ClearTheWay();
  if (!Tap("GameEntry/MenuMap/mapbg/btncopygame")) return;
  if (!Until("Canvas/EctypeRecipeUI", 5)) return;
  Wait(2);
  const std::string list = "Canvas/EctypeRecipeUI/svRecipelist/Content/";
  // The lesson's fingers, in the order they point: a research, its speed-up at the stall, the stall's rules
  // (closed again by hand) and its start.
  const std::vector<std::string> lesson = {list + "0/btnR&D", list + "0/InR&DGroup/btnfasten",
                                           "Canvas/CongbaohuiEntryUI/btngamerules",
                                           "Canvas/CongbaohuiUI/gamebg/btnstart"};
  size_t next = 0;
  for (int step = 0; step < 40; ++step) {
    if (Tap("Canvas/GuideTalkUI/talkmask/talkbg")) continue;
    if (Shown("Canvas/GamerulesUI/btnclose") && Tap("Canvas/GamerulesUI/btnclose")) continue;
    if (next < lesson.size() && Shown("Canvas/GuideTalkUI/fingermask/imgfinger")) {
      if (Tap(lesson[next])) {
        ++next;
        Wait(1);
        continue;
      }
    }
    if (!Shown("Canvas/GuideTalkUI")) break;
    Wait(0.5);
  }
  if (Shown("Canvas/CongbaohuiUI")) {
    // A round at the stall runs by itself to its end.
    if (Until("Canvas/ScoreandphysicalUI/bg/btnensure", 90)) {
      Wait(0.6);
      MustTap("Canvas/ScoreandphysicalUI/bg/btnensure");
      Wait(0.8);
    }
  }
  if (Shown("Canvas/CongbaohuiEntryUI/btnclose")) {
    MustTap("Canvas/CongbaohuiEntryUI/btnclose");
    Wait(1.2);
  }
  if (Shown("Canvas/EctypeRecipeUI/btnclose")) {
    // What is ready is claimed; a new research starts when none runs.
    for (int cell = 0; cell < 9; ++cell) Tap(fmt::format("{}{}/btnLead", list, cell));
    if (data().recipeModel->research_recipe_id == -1) {
      for (int cell = 0; cell < 9; ++cell) {
        if (Tap(fmt::format("{}{}/btnR&D", list, cell))) break;
      }
    }
    if (data().recipeModel->research_recipe_id != -1 && reached_copy_ == 0) reached_copy_ = day_;
    MustTap("Canvas/EctypeRecipeUI/btnclose");
    Wait(1);
  }
  ClearTheWay();
}

}  // namespace ss::bot
