#include "faults.h"

#include <fmt/format.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/start_up.h"
#include "driver.h"
#include "flow/guide/cut_ins.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/whole_file.h"
#include "platform/save/save_store.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "script.h"
#include "state/data_mgr.h"
#include "state/models/daily_task_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"

namespace ss::faults {
namespace {

namespace fs = std::filesystem;
// How long a run lets the saves' writer take before it counts the writes as lost: reached only by a writer
// that has stopped, however busy the machine and its disk.
constexpr double kFlushPatience = 600;
using drive::Command;
using drive::DriveFailure;
using drive::Driver;

constexpr const char* kStartTime = "2026-01-05 10:00:00";  // a Monday
constexpr const char* kLogin = "Canvas/LoginUI/bg/btn_login";
constexpr const char* kTalk = "Canvas/GuideTalkUI/talkmask/talkbg";
constexpr const char* kFinger = "Canvas/GuideTalkUI/fingermask/imgfinger";
// The first run's commands up to here leave a player inside the first lessons: furnished, the first
// expedition back, the kitchen staffed, the first dish not yet cooked.
constexpr int kMidGuideLine = 101;

// The screens that stay up while the player plays: the HUDs, and the guide's own layers.
// The farm's panel rests off the screen, with no buttons, while it is closed.
// The raffle's stage shows its own screen as its HUD.
const std::vector<std::string> kStaying = {
    "MainUI", "SpaceStationMainUI", "MenuMapMainUI", "HoomMainUI", "FarmUI", "RaffleUI"};
// Buttons that close a screen, tried before the others.
const std::vector<std::string> kClosing = {"close",  "back",   "ensure", "sure",
                                           "cancel", "return", "exit",   "ok"};

[[noreturn]] void Fail(std::string why) { throw DriveFailure(std::move(why)); }

Command Cmd(std::string name, std::vector<std::string> args = {}) {
  return Command{.name = std::move(name), .args = std::move(args), .file = "faults", .line = 0};
}

DateTime At(const std::string& text) {
  auto time = DateTime::Parse(text);
  if (!time) Fail(fmt::format("not a time: {}", text));
  return *time;
}

std::unique_ptr<Driver> Open(const Setup& setup, const std::string& data, uint64_t seed,
                             const std::string& now = kStartTime) {
  return std::make_unique<Driver>(drive::DriveOptions{
      .data = data, .bundles = setup.bundles, .seed = seed, .now = At(now), .echo = setup.echo});
}

// A file the run reads (a save, a log) that cannot be read fails the run, saying why.
std::string Slurp(const fs::path& path) {
  std::string problem;
  auto bytes = ReadWholeFile<std::string>(path.string(), {}, &problem);
  if (!bytes) Fail(fmt::format("{} {}", path.string(), problem));
  return std::move(*bytes);
}

// The same, or nothing when no file is there (a save file with no earlier copy).
std::string SlurpIfAny(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec)) ? Slurp(path) : std::string();
}

void Spill(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The save files of a folder, by name, with their bytes.
std::map<std::string, std::string> SaveFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".save") files[entry.path().filename().string()] = Slurp(entry.path());
  }
  return files;
}

std::vector<std::string> SetAside(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs frames until one of the paths is shown; the one that is, or nullopt after `seconds`.
std::optional<std::string> UntilAny(Driver& d, const std::vector<std::string>& paths, double seconds) {
  for (double waited = 0; waited <= seconds; waited += 0.25) {
    for (const auto& path : paths) {
      if (d.IsShown(path)) return path;
    }
    d.Execute(Cmd("wait", {"0.25"}));
  }
  return std::nullopt;
}

// From the login screen into play: the menu map, or the opening story of a new player.
void Enter(Driver& d) {
  d.Execute(Cmd("until", {kLogin, "30"}));
  d.Execute(Cmd("tap", {kLogin}));
  if (!UntilAny(d, {"GameEntry/MenuMap", "Canvas/StartGameGuideAniUI/btn01"}, 60)) {
    Fail("the game is not entered within 60 s of the login");
  }
  d.Execute(Cmd("wait", {"1"}));
}

// ---- Checks while playing

void NotNegative(int value, std::string_view what) {
  if (value < 0) Fail(fmt::format("{} is negative: {}", what, value));
}

// No count of anything the player holds goes below zero.
void CheckStock() {
  if (!DataMgr::HasInstance()) return;
  const DataMgr& d = DataMgr::Instance();
  NotNegative(d.gold_coin, "gold");
  NotNegative(d.planet_coin, "planet coins");
  NotNegative(d.raffle_ticket, "raffle tickets");
  NotNegative(d.silver, "silver");
  NotNegative(d.pieces, "pieces");
  NotNegative(d.bait, "bait");
  NotNegative(d.physical, "stamina");
  NotNegative(d.tipNum, "tips");
  for (const auto& dish : d.CuisineInfo) {
    if (dish) NotNegative(dish->cuisine_num, fmt::format("dish {} in stock", dish->recipe_key));
  }
  for (const auto& [id, fruit] : d.FruitsInfo) {
    if (fruit) NotNegative(fruit->num, fmt::format("fruit {}", id));
  }
  for (const auto& [id, fish] : d.FishesInfo) {
    if (fish) NotNegative(fish->num, fmt::format("fish {}", id));
  }
  for (const auto& [id, item] : d.FavItemsInfo) {
    if (item) NotNegative(item->num, fmt::format("present {}", id));
  }
}

bool Staying(const std::string& name) {
  return name.starts_with("Guide") || std::find(kStaying.begin(), kStaying.end(), name) != kStaying.end();
}

// The screens open on the canvas that are not a HUD or the guide's, topmost (last drawn) first.
std::vector<Node*> OpenScreens(Driver& d) {
  std::vector<Node*> open;
  Node* canvas = d.game().scene().Find("Canvas");
  if (!canvas) return open;
  for (const auto& child : canvas->children()) {
    if (!child->ActiveInHierarchy()) continue;
    // The raffle's stage covers the whole screen: what it covers waits for the player's way back.
    if (child->name() == "RaffleUI") open.clear();
    if (!Staying(child->name())) open.insert(open.begin(), child.get());
  }
  return open;
}

void Buttons(Node& node, std::vector<Node*>& into) {
  if (!node.ActiveInHierarchy()) return;
  if (const auto* button = node.Get<Button>(); button && button->IsInteractable()) into.push_back(&node);
  for (const auto& child : node.children()) Buttons(*child, into);
}

// The first run's lessons are not all done: they hold their screens until their steps are taken.
bool InFirstLessons() {
  if (!DataMgr::HasInstance() || !DataMgr::Instance().guideModel) return false;
  const GuideForBeginnerData& g = DataMgr::Instance().guideModel->guide_data;
  for (bool done : {g.start_guide, g.build_guide, g.ex_guide, g.cook_guide, g.guest_guide, g.cake_guide,
                    g.recipe_guide, g.spacestation_guide, g.goodsshop_guide, g.farm_guide, g.resthouse_guide,
                    g.firstmenu_guide, g.first_period_guide}) {
    if (!done) return true;
  }
  return false;
}

bool Closing(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(kClosing.begin(), kClosing.end(),
                     [&](const std::string& word) { return lower.find(word) != std::string::npos; });
}

// Every screen that random play left open can be left by the buttons on the screens: the guide's talk is
// tapped on, and the open screens' buttons that take a tap are tapped in turn, the topmost screen's first
// and closing ones first (a lesson may want its own steps first), until nothing but the HUDs stays. The
// turn goes round the buttons that can be tapped now, so that buttons covered by a popup do not hand every
// turn to the popup's first button.
void LeaveScreens(Driver& d) {
  constexpr int kMostTaps = 200;
  std::map<std::string, int> tries;  // per state of the open screens: how many buttons were tried
  std::string last;
  for (int tap = 0; tap < kMostTaps; ++tap) {
    if (d.TryTap(kTalk)) {
      d.Execute(Cmd("wait", {"0.3"}));
      continue;
    }
    std::vector<Node*> screens = OpenScreens(d);
    if (screens.empty()) return;
    std::vector<Node*> buttons;
    last.clear();
    for (Node* screen : screens) {
      std::vector<Node*> own;
      Buttons(*screen, own);
      std::erase_if(own, [&](Node* n) { return !d.CanTap(*n); });
      std::stable_partition(own.begin(), own.end(), [](Node* n) { return Closing(n->name()); });
      buttons.insert(buttons.end(), own.begin(), own.end());
      last += (last.empty() ? "" : ", ") + screen->name();
    }
    // Each state of the screens (which are open and which of their buttons take a tap) has its own turn, so
    // that two states that lead to each other do not share one count and always land on the same buttons.
    std::string state = last;
    for (Node* button : buttons) state += "|" + button->Path();
    int& tried = tries[state];
    bool tapped = !buttons.empty() && d.TryTap(*buttons[static_cast<size_t>(tried) % buttons.size()]);
    ++tried;
    if (!tapped && d.IsShown(kFinger)) {
      // Nothing takes a tap while the guide's finger points: the lesson wants a drag (a seed to its field,
      // a piece of furniture to its place), which its journeys play.
      return;
    }
    if (!tapped) {
      // Some screens close at a tap beside them, or go by themselves (a toast, a loading screen).
      d.Execute(Cmd("tapat", {"375", "40"}));
      d.Execute(Cmd("wait", {"1"}));
      continue;
    }
    d.Execute(Cmd("wait", {"0.6"}));
  }
  if (d.IsShown(kFinger) || InFirstLessons()) {
    // A lesson holds these screens for steps of its own that taps alone may not find (a drag, an order of
    // taps); its journeys play them. Noted, not judged.
    fmt::print("monkey: a lesson holds {}\n", last);
    return;
  }
  if (std::getenv("FAULTS_TREE")) d.Execute(Cmd("tree", {"Canvas"}));
  std::vector<std::string> names;
  for (Node* screen : OpenScreens(d)) {
    std::vector<Node*> buttons;
    Buttons(*screen, buttons);
    for (Node* b : buttons) names.push_back(b->Path());
  }
  Fail(fmt::format("{} cannot be left: still open after {} taps on their buttons ({})", last, kMostTaps,
                   fmt::join(names, ", ")));
}

// Errors that a fault run expects (a damaged save, a disk that refuses writes) pass to `expected`; the
// others still fail the run as the driver would.
class ErrorFilter {
 public:
  explicit ErrorFilter(std::function<bool(std::string_view)> expected) : expected_(std::move(expected)) {
    previous_ = SetErrorWatch([this](std::string_view line) {
      if (expected_(line)) {
        seen_.emplace_back(line);
      } else if (previous_) {
        previous_(line);
      }
    });
  }
  ~ErrorFilter() { SetErrorWatch(std::move(previous_)); }
  const std::vector<std::string>& seen() const { return seen_; }

 private:
  std::function<bool(std::string_view)> expected_;
  ErrorWatch previous_;
  std::vector<std::string> seen_;
};

// Errors the game logs as it is specified to, for states a player can reach, that are not mended yet
// (docs/robustness.md, "Open"): random play counts and prints them rather than failing on them.
bool KnownOpen(std::string_view line) {
  return line.find("墙纸地板数据为空") != std::string_view::npos;  // a one-key suit without its wall or floor
}

// Runs `work` in a child process and returns its exit code (128 + N for a signal). The parent never opens
// the game, so that it forks from a process with no threads.
// The most memory the last child held, in kilobytes.
long last_child_peak_kb = 0;

int InChild(const std::function<void()>& work, const std::function<void(pid_t)>& meanwhile = nullptr) {
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) Fail("cannot fork");
  if (pid == 0) {
    int code = 0;
    try {
      work();
    } catch (const std::exception& e) {
      fmt::print(stderr, "{}\n", e.what());
      code = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
  }
  if (meanwhile) meanwhile(pid);
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  last_child_peak_kb = usage.ru_maxrss;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// The late player's money and the daily rollover's marks.
struct Day {
  int tickets = 0;
  int bait = 0;
  DateTime last_rollover;
};
Day DayNow() {
  const DataMgr& d = DataMgr::Instance();
  if (!d.dailyModel) Fail("the daily tasks are not loaded");
  return {d.raffle_ticket, d.bait, d.dailyModel->last_date};
}

}  // namespace

const char* StartName(Start start) {
  switch (start) {
    case Start::kNew:
      return "new";
    case Start::kMid:
      return "mid";
    case Start::kLate:
      return "late";
  }
  return "?";
}

std::string CopyOf(const Setup& setup, const std::string& folder, const std::string& name) {
  fs::path to = fs::path(setup.work) / name;
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The data folder's lock belongs to the game that made it; the saves' record of which commit wrote
    // each file comes along.
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && (name.front() != '.' || name == ".generations"))
      fs::copy_file(entry.path(), to / entry.path().filename());
  }
  return to.string();
}

std::string StartSave(const Setup& setup, Start start) {
  fs::path folder =
      fs::path(setup.starts.empty() ? setup.work : setup.starts) / fmt::format("start-{}", StartName(start));
  fs::path ready = folder / "ready";
  if (fs::exists(ready)) return folder.string();
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (start != Start::kNew) {
    // The first run by taps alone, without its screenshots; in a child, so that this process stays free of
    // the game for the runs that fork.
    int code = InChild([&] {
      std::vector<Command> run = drive::ReadScript((fs::path(setup.journeys) / "first_run.play").string());
      auto d = Open(setup, folder.string(), 1);
      for (const Command& c : run) {
        if (start == Start::kMid && c.line >= kMidGuideLine && c.file.ends_with("first_run.play")) break;
        if (c.name == "shot") continue;
        try {
          d->Execute(c);
        } catch (const DriveFailure& e) {
          Fail(fmt::format("making the {} save: {}: {}", StartName(start), c.Where(), e.what()));
        }
      }
      d->Quit();
      if (start == Start::kLate) {
        // Then every lesson done and the second planet in reach, as the journeys' player has it.
        auto saves = Open(setup, folder.string(), 1);
        for (const char* part : {"station/player.inc", "station/first_planet_30.inc"}) {
          for (const Command& c : drive::ReadScript((fs::path(setup.journeys) / part).string())) {
            if (c.name == "save") saves->Execute(c);
          }
        }
        saves->Quit();
      }
    });
    if (code != 0) Fail(fmt::format("the {} save could not be made", StartName(start)));
  }
  Spill(ready, "");
  return folder.string();
}

// ---- Random play

int64_t RunMonkey(const Setup& setup, const MonkeyRun& run) {
  int64_t played = 0;
  std::map<Start, std::string> saves;  // all made before any game is played
  for (Start start : run.starts) saves[start] = StartSave(setup, start);
  for (Start start : run.starts) {
    const std::string& save = saves[start];
    for (int s = 0; s < run.seeds; ++s) {
      const uint64_t seed = run.first_seed + static_cast<uint64_t>(s);
      // Each seed in a process of its own: a game leaves nothing behind for the next.
      int code = InChild([&] {
        const std::string data = CopyOf(setup, save, "monkey");
        auto d = Open(setup, data, seed);
        ErrorFilter open(KnownOpen);
        int done = 0;
        try {
          Enter(*d);
          while (done < run.inputs) {
            int count = std::min(run.between, run.inputs - done);
            d->Execute(Cmd("monkey", {std::to_string(count)}));
            CheckStock();
            LeaveScreens(*d);
            CheckStock();
            done += count;
          }
          d->Quit();
          if (!open.seen().empty()) {
            fmt::print("monkey: start {} seed {}: {} known open errors, the first: {}\n", StartName(start),
                       seed, open.seen().size(), open.seen().front());
          }
        } catch (const DriveFailure& e) {
          if (std::getenv("FAULTS_TREE")) d->Execute(Cmd("tree", {"Canvas"}));
          Fail(fmt::format("start {}, seed {}, inputs {} to {}: {}", StartName(start), seed, done + 1,
                           std::min(done + run.between, run.inputs), e.what()));
        }
      });
      if (code != 0)
        Fail(fmt::format("start {}, seed {}: the run failed (code {})", StartName(start), seed, code));
      played += run.inputs;
      fmt::print("monkey: start {} seed {}: {} inputs\n", StartName(start), seed, run.inputs);
      std::fflush(stdout);
    }
  }
  return played;
}

// ---- Kills

void RunKills(const Setup& setup, const KillRun& run) {
  std::mt19937_64 rng(run.seed);
  const std::string data = CopyOf(setup, StartSave(setup, Start::kMid), "kills");
  const fs::path log = fs::path(setup.work) / "kills.log";
  DateTime now = At(kStartTime);
  for (int k = 1; k <= run.kills; ++k) {
    // Any moment from the start, through the login and the loading, into play.
    std::uniform_int_distribution<int> delay_ms(300, 5000);
    const int delay = delay_ms(rng);
    const uint64_t seed = run.seed * 1000 + static_cast<uint64_t>(k);
    const std::string start = now.ToString();
    int code = InChild(
        [&] {
          auto d = Open(setup, data, seed, start);
          ErrorFilter open(KnownOpen);
          Enter(*d);
          d->Execute(Cmd("monkey", {"1000000"}));
        },
        [&](pid_t pid) {
          std::this_thread::sleep_for(std::chrono::milliseconds(delay));
          kill(pid, SIGKILL);
        });
    if (code != 128 + SIGKILL) {
      Fail(
          fmt::format("kill {} (seed {}): the game ended by itself before the kill, with {}", k, seed, code));
    }
    now = now.AddHours(1);
    // The next start finds every file whole and enters the game.
    const std::string restart = now.ToString();
    code = InChild([&] {
      SetLogFile(log.string());
      auto d = Open(setup, data, seed, restart);
      Enter(*d);
      d->Quit();
      SetLogFile("");
    });
    auto aside = SetAside(data);
    if (!aside.empty())
      Fail(fmt::format("kill {} (seed {}, after {} ms) damaged {}", k, seed, delay, aside[0]));
    if (code != 0)
      Fail(fmt::format("kill {} (seed {}, after {} ms): the game does not come back", k, seed, delay));
    std::string lines = Slurp(log);
    if (lines.find("damaged") != std::string::npos) {
      Fail(fmt::format("kill {} (seed {}, after {} ms): the restart found damage:\n{}", k, seed, delay,
                       lines));
    }
    fs::remove(log);
    if (k % 10 == 0 || k == run.kills) {
      fmt::print("kills: {} of {}\n", k, run.kills);
      std::fflush(stdout);
    }
  }
}

// ---- Damaged saves

namespace {

using Json = nlohmann::ordered_json;

// Each leaf (and each list or record, now and then) of another type than it had.
Json WrongTyped(const Json& value, std::mt19937_64& rng) {
  auto coin = [&] { return std::uniform_int_distribution<int>(0, 2)(rng) == 0; };
  if (value.is_object()) {
    if (coin()) return Json::array({1, "two"});
    Json out = Json::object();
    for (const auto& [k, v] : value.items()) out[k] = WrongTyped(v, rng);
    return out;
  }
  if (value.is_array()) {
    if (coin() || value.empty()) return Json("a list");
    Json out = Json::array();
    for (const auto& v : value) out.push_back(WrongTyped(v, rng));
    return out;
  }
  if (value.is_string()) return coin() ? Json(12) : Json::object({{"x", 1}});
  if (value.is_number()) {
    // A text, a list, or a count past what 32 bits hold (read as the game's counts, it would be cut to 5).
    switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
      case 0:
        return Json("7");
      case 1:
        return Json::array({7});
      default:
        return Json(int64_t{4294967301});
    }
  }
  if (value.is_boolean()) return Json("yes");
  return Json(3);
}

struct Spoil {
  const char* what;
  std::function<std::string(const std::string&, std::mt19937_64&)> make;
};

const std::vector<Spoil>& Spoils() {
  static const std::vector<Spoil> spoils = {
      {"truncated",
       [](const std::string& good, std::mt19937_64&) { return good.substr(0, good.size() / 2); }},
      {"emptied", [](const std::string&, std::mt19937_64&) { return std::string(); }},
      {"noise",
       [](const std::string& good, std::mt19937_64& rng) {
         std::string noise(std::max<size_t>(good.size(), 16), '\0');
         for (char& c : noise) c = static_cast<char>(rng());
         return noise;
       }},
      {"nested deep",
       [](const std::string& good, std::mt19937_64&) {
         // The first key's value a list 60,000 levels deep, the rest as it was.
         Json whole = Json::parse(good);
         std::string first = whole.empty() ? "key" : whole.begin().key();
         std::string text = good;
         size_t open = text.find('{');
         std::string deep = Json(first).dump() + ":" + std::string(60'000, '[') + std::string(60'000, ']');
         return text.substr(0, open + 1) + deep + (whole.empty() ? "" : ",") + text.substr(open + 1);
       }},
      {"100 MB",
       [](const std::string& good, std::mt19937_64&) {
         // Well formed and whole, the first key's value a list of 50 million zeros: read and parsed, it
         // would take gigabytes.
         Json whole = Json::parse(good);
         std::string first = whole.empty() ? "key" : whole.begin().key();
         std::string text = "{" + Json(first).dump() + ":[";
         constexpr size_t kSize = size_t{100} << 20;
         text.reserve(kSize + 2);
         while (text.size() + 2 < kSize) text += "0,";
         text.back() = ']';
         return text + "}";
       }},
      {"wrong types",
       [](const std::string& good, std::mt19937_64& rng) {
         Json whole = Json::parse(good);
         Json out = Json::object();
         for (const auto& [k, v] : whole.items()) out[k] = WrongTyped(v, rng);
         return out.dump(1);
       }},
  };
  return spoils;
}

bool AboutDamage(std::string_view line) {
  return line.find("damaged") != std::string_view::npos || line.find("save ") != std::string_view::npos ||
         line.find("存档") != std::string_view::npos || line.find("数据有误") != std::string_view::npos;
}

// The game starts on the spoiled file, logs what it did about it, keeps the spoiled bytes, plays on, and
// starts again on what it wrote with nothing more to mend. A single key of another type may also be read as
// it is (a number where a text was): then there is nothing to log or keep (`must_notice` false).
// Whether the game noticed the damage.
bool PlayOnDamage(const Setup& setup, const std::string& data, const std::string& file,
                  const std::string& spoiled, bool restore, const std::string& label, bool must_notice = true,
                  long* peak_kb = nullptr) {
  const fs::path log = fs::path(setup.work) / "damage.log";
  fs::remove(log);
  int code = InChild([&] {
    SetLogFile(log.string());
    auto d = Open(setup, data, 7);
    ErrorFilter filter(AboutDamage);  // after the driver's own watch, which it passes the others to
    Enter(*d);
    d->Execute(Cmd("monkey", {"60"}));
    LeaveScreens(*d);
    d->Quit();
    SetLogFile("");
  });
  if (code != 0) Fail(fmt::format("{}: the game does not play on", label));
  if (peak_kb) *peak_kb = last_child_peak_kb;
  const std::string lines = Slurp(log);
  const std::string stem = file.substr(0, file.size() - std::string(".save").size());
  const bool noticed = lines.find(stem) != std::string::npos;
  if (must_notice && !noticed)
    Fail(fmt::format("{}: the log says nothing about {}:\n{}", label, file, lines));
  auto aside = SetAside(data);
  bool kept = std::any_of(aside.begin(), aside.end(), [&](const std::string& name) {
    return name.starts_with(file) && Slurp(fs::path(data) / name) == spoiled;
  });
  if ((must_notice || noticed) && !kept) Fail(fmt::format("{}: the damaged {} is not kept", label, file));
  if (restore && lines.find("restored the last good copy") == std::string::npos) {
    Fail(fmt::format("{}: the last good copy of {} was not restored:\n{}", label, file, lines));
  }
  // What the game wrote back starts clean.
  fs::remove(log);
  code = InChild([&] {
    SetLogFile(log.string());
    auto d = Open(setup, data, 8, "2026-01-05 12:00:00");
    Enter(*d);
    d->Quit();
    SetLogFile("");
  });
  if (code != 0) Fail(fmt::format("{}: the game does not start a second time", label));
  if (SetAside(data) != aside) Fail(fmt::format("{}: the second start found damage again", label));
  return noticed;
}

// Every save file a start on `data` leaves, parsed, by name.
std::map<std::string, Json> SavesAfterAStart(const Setup& setup, const std::string& data,
                                             const std::string& label) {
  int code = InChild([&] {
    auto d = Open(setup, data, 9);
    ErrorFilter filter(AboutDamage);
    Enter(*d);
    d->Quit();
  });
  if (code != 0) Fail(fmt::format("{}: the game does not start", label));
  std::map<std::string, Json> saves;
  for (const auto& [name, bytes] : SaveFiles(data)) saves[name] = Json::parse(bytes, nullptr, false);
  return saves;
}

// What `file` holds once a start on `data` has entered the game and quit.
Json AfterAStart(const Setup& setup, const std::string& data, const std::string& file,
                 const std::string& label) {
  auto saves = SavesAfterAStart(setup, data, label);
  auto it = saves.find(file);
  return it == saves.end() ? Json(Json::value_t::discarded) : std::move(it->second);
}

// No value that the last good copies held is lost: a start on the damaged folder leaves in `file` what a
// start leaves when the file holds, undamaged, what should come back (`expected`). With `whole`, every key
// of the good start must be there with its value; else the two files must be the same.
void LastGoodKept(const Setup& setup, const std::string& late, const std::string& file,
                  const std::string& spoiled, const std::string& expected, bool whole,
                  const std::string& label, std::map<std::string, Json>& references) {
  auto reference = references.find(expected);
  if (reference == references.end()) {
    const std::string good = CopyOf(setup, late, "damage-reference");
    Spill(fs::path(good) / file, expected);
    reference = references.emplace(expected, AfterAStart(setup, good, file, label + " (undamaged)")).first;
  }
  const std::string data = CopyOf(setup, late, "damage-values");
  Spill(fs::path(data) / file, spoiled);
  const Json found = AfterAStart(setup, data, file, label);
  for (const auto& [key, value] : reference->second.items()) {
    if (!found.contains(key) || found[key] != value) {
      Fail(fmt::format("{}: {} lost its last good value: {} where a start on the good copy has {}", label,
                       key, found.contains(key) ? found[key].dump() : std::string("nothing"), value.dump()));
    }
  }
  if (!whole && found.size() != reference->second.size()) Fail(fmt::format("{}: keys came or went", label));
}

// Puts at `path`, in place of whatever was there, an entry that is no file: a folder with a file in it, a
// link leading nowhere, or a pipe.
constexpr const char* kNoFiles[] = {"a folder", "a link to nothing", "a pipe"};
void PutNoFile(const fs::path& path, size_t kind) {
  fs::remove(path);
  if (kind == 0) {
    fs::create_directory(path);
    Spill(path / "inside", "kept");
  } else if (kind == 1) {
    fs::create_symlink(path.parent_path() / "nowhere" / "at all", path);
  } else if (::mkfifo(path.c_str(), 0644) != 0) {
    Fail(fmt::format("no pipe can be made at {}", path.string()));
  }
}

// The start on the spoiled folder `data` played, and left every key of every save file that the start on
// the good folder left, with its value; the next start sets nothing more aside.
void NothingLost(const Setup& setup, const std::string& data, const std::map<std::string, Json>& good,
                 const std::string& label) {
  const auto found = SavesAfterAStart(setup, data, label);
  for (const auto& [file, keys] : good) {
    auto it = found.find(file);
    if (it == found.end() || !it->second.is_object()) Fail(fmt::format("{}: {} is gone", label, file));
    for (const auto& [key, value] : keys.items()) {
      if (!it->second.contains(key) || it->second[key] != value) {
        Fail(fmt::format("{}: {} key {} lost its value: {} where the good start has {}", label, file, key,
                         it->second.contains(key) ? it->second[key].dump() : std::string("nothing"),
                         value.dump()));
      }
    }
  }
  const auto aside = SetAside(data);
  SavesAfterAStart(setup, data, label + " (again)");
  if (SetAside(data) != aside) Fail(fmt::format("{}: the second start found damage again", label));
}

// The record of which commit wrote each file, spoiled: the ways the store must refuse it.
const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>>& RecordSpoils() {
  static const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> spoils = {
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"emptied", [](const std::string&) { return std::string(); }},
      {"noise", [](const std::string&) { return std::string("\x01\xff\xfe garbage \x7f\n", 15); }},
      {"words for numbers",
       [](const std::string& good) { return good.substr(0, good.find("next ")) + "next many\n"; }},
      {"numbers no commit writes",
       [](const std::string& good) {
         return good.substr(0, good.find("next ")) + "next 9223372036854775807\n5 9 2 SaveFile\n";
       }},
      {"100 MB",
       [](const std::string& good) {
         std::string text = good;
         while (text.size() < (size_t{100} << 20)) text += "1 0 1 SaveFile\n";
         return text;
       }},
  };
  return spoils;
}

// The store's own files spoiled, and names it does not know: every start plays and nothing the last good
// copies held is lost. The short run takes one case of each kind, in turn.
int DamageTheStoresOwnFiles(const Setup& setup, const std::string& late,
                            const std::map<std::string, std::string>& files, bool each_key,
                            std::mt19937_64& rng, const std::function<bool()>& mine) {
  // The saves of an undamaged start, started once by a part that plays any of these cases.
  std::optional<std::map<std::string, Json>> good_once;
  auto good = [&]() -> const std::map<std::string, Json>& {
    if (!good_once)
      good_once = SavesAfterAStart(setup, CopyOf(setup, late, "damage-reference"), "the good folder");
    return *good_once;
  };
  int cases = 0;
  auto run = [&](const std::string& label, const std::function<void(const fs::path&)>& spoil) {
    if (!mine()) return;
    const std::string data = CopyOf(setup, late, "damage-own");
    spoil(data);
    NothingLost(setup, data, good(), label);
    fmt::print("damage: {}: nothing lost\n", label);
    std::fflush(stdout);
    ++cases;
  };
  const std::string record = Slurp(fs::path(late) / ".generations");
  for (size_t s = 0; s < RecordSpoils().size(); ++s) {
    if (!each_key && s != 0) continue;
    const auto& [what, make] = RecordSpoils()[s];
    run(fmt::format(".generations {}", what),
        [&, make = make](const fs::path& data) { Spill(data / ".generations", make(record)); });
  }
  for (size_t kind = 0; kind < std::size(kNoFiles); ++kind) {
    if (!each_key && kind != 0) continue;
    for (const char* name : {".generations", ".journal", "SaveFile.save.bak", "SaveFile.save.tmp"}) {
      run(fmt::format("{} as {}", name, kNoFiles[kind]),
          [&](const fs::path& data) { PutNoFile(data / name, kind); });
      if (!each_key) break;
    }
  }
  // An earlier copy spoiled each way, its file whole: the file is what it was.
  size_t turn = 0;
  for (const auto& entry : files) {
    const std::string& file = entry.first;
    const fs::path backup = fs::path(late) / (file + ".bak");
    if (!fs::exists(backup)) continue;
    const std::string earlier = Slurp(backup);
    for (size_t s = 0; s < Spoils().size(); ++s) {
      if (!each_key && (turn != 0 || s != 2)) continue;
      const std::string spoiled = Spoils()[s].make(earlier, rng);
      run(fmt::format("{}.bak {}", file, Spoils()[s].what),
          [&](const fs::path& data) { Spill(data / (file + ".bak"), spoiled); });
    }
    ++turn;
  }
  // A save file that is no file is damage, and so is one gone from beside its earlier copy (deleted by hand,
  // lost by the disk): its earlier copy comes back, as for any other.
  auto from_its_earlier_copy = [&](const std::string& file, const std::string& label,
                                   const std::function<void(const fs::path&)>& spoil, bool set_aside) {
    if (!mine()) return;
    const std::string data = CopyOf(setup, late, "damage-own");
    spoil(fs::path(data) / file);
    auto found = SavesAfterAStart(setup, data, label);
    const std::string restored = CopyOf(setup, late, "damage-reference");
    fs::copy_file(fs::path(late) / (file + ".bak"), fs::path(restored) / file,
                  fs::copy_options::overwrite_existing);
    const Json expected = SavesAfterAStart(setup, restored, label + " (its earlier copy)").at(file);
    if (!found.contains(file)) Fail(fmt::format("{}: the file did not come back", label));
    for (const auto& [key, value] : expected.items()) {
      if (!found.at(file).contains(key) || found.at(file)[key] != value)
        Fail(fmt::format("{}: key {} lost its last good value", label, key));
    }
    if (set_aside && SetAside(data).empty()) Fail(fmt::format("{}: nothing was set aside", label));
    fmt::print("damage: {}: its earlier copy came back\n", label);
    ++cases;
  };
  for (size_t kind = 0; kind < std::size(kNoFiles); ++kind) {
    if (!each_key && kind != 0) continue;
    from_its_earlier_copy(
        "SaveFile.save", fmt::format("SaveFile.save as {}", kNoFiles[kind]),
        [&](const fs::path& path) { PutNoFile(path, kind); }, true);
  }
  for (const auto& entry : files) {
    const std::string& file = entry.first;
    if (!fs::exists(fs::path(late) / (file + ".bak")) || (!each_key && file != "SaveFile.save")) continue;
    from_its_earlier_copy(
        file, file + " removed beside its earlier copy", [](const fs::path& path) { fs::remove(path); },
        false);
  }
  // Preferences of the wrong kinds and out of range: the file is kept aside once, each damaged key takes the
  // earlier copy's value or else its default, and the next start finds nothing more. (The mutes follow the
  // game's own switches at entry, so only their kind is judged.)
  if (mine()) {
    const std::string label = "Preferences.save of the wrong kinds";
    const std::string data = CopyOf(setup, late, "damage-own");
    Spill(fs::path(data) / "Preferences.save",
          R"({"sound_muted": "yes", "music_volume": [0.5], "sound_volume": 7, "music_muted": 1})");
    Spill(fs::path(data) / "Preferences.save.bak", R"({"music_volume": 0.25})");
    NothingLost(setup, data, good(), label);
    const Json found = Json::parse(Slurp(fs::path(data) / "Preferences.save"), nullptr, false);
    auto value = [&](const char* key) {
      return found.is_object() && found.contains(key) ? found[key] : Json();
    };
    if (value("music_volume") != Json(0.25) || value("sound_volume") != Json(1) ||
        !value("sound_muted").is_number_integer() || !value("music_muted").is_number_integer())
      Fail(fmt::format("{}: the preferences came back as {}", label, found.dump()));
    if (SetAside(data).size() != 1) Fail(fmt::format("{}: not kept aside once", label));
    fmt::print("damage: {}: kept aside once, the earlier copy's volume taken\n", label);
    ++cases;
  }
  // Names the game does not know, beside its own: left alone, and the game's files are as they were.
  run("files of unknown names", [&](const fs::path& data) {
    Spill(data / "Unknown.save", std::string("\x01\xff garbage", 10));
    Spill(data / "Odd\nName.save", "{\"x\": ");
    Spill(data / "Odd\nName.save.bak", "{\"x\": 1}");
    Spill(data / ".hidden.save", "{\"x\": ");
    Spill(data / "SaveFile.save.undone-1", "{\"gold\": ");
    fs::create_directory(data / "SaveFile.save.damaged-1");
  });
  return cases;
}

}  // namespace

namespace {

// Calls `each` with every part of a saved text that is a moment: the whole text, or each part between "+"
// and "|" (a count and its clock, "3+2026-01-05 10:00:00").
void EachMomentIn(const std::string& text, const std::function<void(size_t at, size_t size)>& each) {
  for (size_t begin = 0; begin <= text.size();) {
    size_t end = text.find_first_of("+|", begin);
    if (end == std::string::npos) end = text.size();
    if (DateTime::Parse(std::string_view(text).substr(begin, end - begin))) each(begin, end - begin);
    begin = end + 1;
  }
}

// `value` with every moment in it (a text or a part of one, or a record's key, that reads as a date and time)
// moved to `base`, the n-th one n seconds further on (`step` +1 or -1), so that a dictionary keeps its keys
// apart; each room's stamp at home (whole seconds, -1 for an empty room) becomes `stamp`.
Json MovedMoments(const Json& value, DateTime base, int step, int64_t stamp, int& moved,
                  std::string_view key = {}) {
  auto next = [&] { return (base + TimeSpan::FromSeconds(static_cast<double>(step) * moved++)).ToString(); };
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [k, v] : value.items()) {
      Json inner = MovedMoments(v, base, step, stamp, moved, k);
      if (key == "hoom_guest_time" && inner.is_number_integer() && inner.get<int64_t>() != -1) {
        inner = stamp;
        ++moved;
      }
      out[DateTime::Parse(k) ? next() : k] = std::move(inner);
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& v : value) out.push_back(MovedMoments(v, base, step, stamp, moved));
    return out;
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    std::string out;
    size_t copied = 0;
    EachMomentIn(text, [&](size_t at, size_t size) {
      out += text.substr(copied, at - copied) + next();
      copied = at + size;
    });
    if (copied > 0) return out + text.substr(copied);
  }
  return value;
}

// How many keys that read as moments each dictionary of `saves` holds, by "file key" and the path inside.
std::map<std::string, int> MomentKeys(const std::map<std::string, std::string>& saves) {
  std::map<std::string, int> counts;
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& value, const std::string& at) {
    if (value.is_object()) {
      for (const auto& [k, v] : value.items()) {
        if (DateTime::Parse(k)) {
          ++counts[at];
        } else {
          walk(v, at + "/" + k);
        }
      }
    } else if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) walk(value[i], fmt::format("{}/{}", at, i));
    }
  };
  for (const auto& [file, bytes] : saves) {
    const Json whole = Json::parse(bytes, nullptr, false);
    if (!whole.is_object()) continue;
    for (const auto& [key, value] : whole.items()) walk(value, file + " " + key);
  }
  return counts;
}

// The moments in `saves` further ahead of `now` than a clock set back explains, as "file key": texts and
// keys that read as dates and times, and the rooms' stamps at home in whole seconds.
std::vector<std::string> MomentsFarAhead(const std::map<std::string, std::string>& saves, DateTime now) {
  std::vector<std::string> found;
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& value, const std::string& at) {
    auto far = [&](const std::string& text) {
      bool any = false;
      EachMomentIn(text, [&](size_t at, size_t size) {
        any = any || AgainstNow(*DateTime::Parse(std::string_view(text).substr(at, size)), now).far_ahead;
      });
      return any;
    };
    if (value.is_object()) {
      for (const auto& [k, v] : value.items()) {
        if (far(k)) found.push_back(at + " key " + k);
        walk(v, at);
      }
    } else if (value.is_array()) {
      for (const auto& v : value) walk(v, at);
    } else if (value.is_string() && far(value.get<std::string>())) {
      found.push_back(at + " " + value.get<std::string>());
    } else if (value.is_number_integer() && at.ends_with(" hoom_guest_time") &&
               value.get<int64_t>() > SavedSeconds::Of(now + kFurthestAhead)) {
      found.push_back(at + " " + value.dump());
    }
  };
  for (const auto& [file, bytes] : saves) {
    const Json whole = Json::parse(bytes, nullptr, false);
    if (!whole.is_object()) continue;
    for (const auto& [key, value] : whole.items()) walk(value, file + " " + key);
  }
  return found;
}

// Every moment of every save file at once, in the last second of the calendar (a clock that once ran there)
// and in its first (a clock once set back to year 1), the rooms' stamps at the ends of 64 bits: the game
// starts and plays with no error and sets nothing aside. Far ahead, each moment reads as now and is saved
// so: no file keeps one far ahead of the clock, and the next start has nothing more to mend.
int MomentsFarAway(const Setup& setup, const std::string& late, const std::function<bool()>& mine) {
  struct Way {
    const char* what;
    DateTime base;
    int step;
    int64_t stamp;
  } ways[] = {
      {"far ahead", DateTime::FromParts(9999, 12, 31, 23, 59, 59), -1, std::numeric_limits<int64_t>::max()},
      {"far behind", DateTime::FromParts(1, 1, 1), 1, std::numeric_limits<int64_t>::min()},
  };
  int cases = 0;
  for (const Way& way : ways) {
    if (!mine()) continue;
    const std::string label = fmt::format("every moment {}", way.what);
    const std::string data = CopyOf(setup, late, "damage-moments");
    // The late start keeps no dictionary keyed by moments and its pancake stall is full: a planner of three
    // pages and a stall counting its clock beside its points are written in, so that those move too.
    {
      Json pages = Json::object();
      for (const char* day : {"2026-01-03 00:00:00", "2026-01-04 00:00:00", "2026-01-05 00:00:00"})
        pages[day] = Json{{"time", day},
                          {"ice_data", Json::object()},
                          {"cloth_data", Json::array()},
                          {"plane_data", Json::array()}};
      Spill(fs::path(data) / "PlaneSaveFile.save", Json{{"plane", pages}}.dump(1));
      const fs::path own = fs::path(data) / "SaveFile.save";
      Json whole = Json::parse(Slurp(own), nullptr, false);
      if (!whole.is_object()) Fail(fmt::format("{}: the late start's SaveFile.save does not read", label));
      whole["copy_game"] = "3+2026-01-05 09:00:00";
      Spill(own, whole.dump(1));
    }
    int moved = 0;
    for (const auto& [file, bytes] : SaveFiles(data)) {
      const Json whole = Json::parse(bytes, nullptr, false);
      if (whole.is_object())
        Spill(fs::path(data) / file, MovedMoments(whole, way.base, way.step, way.stamp, moved).dump(1));
    }
    const fs::path log = fs::path(setup.work) / "damage.log";
    auto start = [&](uint64_t seed, const std::string& now, int inputs) {
      fs::remove(log);
      const int code = InChild([&] {
        SetLogFile(log.string());
        auto d = Open(setup, data, seed, now);
        Enter(*d);
        if (inputs > 0) d->Execute(Cmd("monkey", {std::to_string(inputs)}));
        LeaveScreens(*d);
        d->Quit();
        SetLogFile("");
      });
      if (code != 0) Fail(fmt::format("{}: the game does not play on", label));
      if (!SetAside(data).empty()) Fail(fmt::format("{}: {} was set aside", label, SetAside(data)[0]));
      return Slurp(log);
    };
    // A start alone first: every dictionary keyed by moments keeps each of its entries, however far away
    // their keys lie.
    const auto keyed = MomentKeys(SaveFiles(data));
    start(6, kStartTime, 0);
    const auto kept = MomentKeys(SaveFiles(data));
    for (const auto& [at, count] : keyed) {
      auto now = kept.find(at);
      const int left = now == kept.end() ? 0 : now->second;
      if (left < count)
        Fail(fmt::format("{}: {} holds {} entries keyed by moments after a start, not {}", label, at, left,
                         count));
    }
    const std::string first = start(7, kStartTime, 60);
    const auto ahead = MomentsFarAhead(SaveFiles(data), At(kStartTime));
    if (!ahead.empty())
      Fail(fmt::format("{}: a moment is still far ahead after a start: {}", label, ahead[0]));
    const std::string again = start(8, "2026-01-05 12:00:00", 0);
    if (again.find("远在未来") != std::string::npos)
      Fail(fmt::format("{}: the second start found a moment far ahead again:\n{}", label, again));
    fmt::print("damage: {}: {} moments moved, the game played on{}\n", label, moved,
               way.step < 0 ? ", each read as now and saved so" : "");
    std::fflush(stdout);
    ++cases;
  }
  return cases;
}

}  // namespace

void RunDamage(const Setup& setup, bool each_key, int every, const std::string& first, int part, int parts) {
  const std::string late = StartSave(setup, Start::kLate);
  const auto files = SaveFiles(late);
  std::mt19937_64 rng(15);
  std::map<std::string, Json> references;  // the good start for each undamaged text
  int cases = 0;
  long largest_peak_kb = 0;
  size_t turn = 0, index = 0;
  // A part plays every so many of the cases, yet draws each one's damage as the whole run does, so that the
  // parts together play exactly the cases of the whole run.
  parts = std::max(1, parts);
  size_t drawn = 0;
  const auto mine = [&] { return drawn++ % static_cast<size_t>(parts) == static_cast<size_t>(part - 1); };
  for (const auto& [file, good] : files) {
    if (file < first) continue;
    if (index++ % static_cast<size_t>(std::max(1, every)) != 0) continue;
    for (size_t s = 0; s < Spoils().size(); ++s) {
      // The short run: each file one way, in turn, with and without its earlier copy.
      if (!each_key && s != turn % Spoils().size()) continue;
      for (bool backup : {true, false}) {
        if (!each_key && backup != (turn % 2 == 0)) continue;
        const Spoil& spoil = Spoils()[s];
        const std::string spoiled = spoil.make(good, rng);
        if (!mine()) continue;
        const std::string data = CopyOf(setup, late, "damage");
        if (!backup) fs::remove(fs::path(data) / (file + ".bak"));
        Spill(fs::path(data) / file, spoiled);
        // A file that does not parse comes back from its earlier copy; one of the wrong types parses.
        const bool restore =
            backup && s + 1 != Spoils().size() && fs::exists(fs::path(late) / (file + ".bak"));
        // Values of other types may all be read as they are (a number where a text was): nothing to notice.
        const std::string label =
            fmt::format("{} {}{}", file, spoil.what, backup ? "" : " with no earlier copy");
        long peak_kb = 0;
        const auto began = std::chrono::steady_clock::now();
        PlayOnDamage(setup, data, file, spoiled, restore, label, s + 1 != Spoils().size(), &peak_kb);
        if (spoiled.size() > kMostSaveTextBytes) {
          // The start reads nothing of a file past the most a save holds: its memory stays that of any start.
          const double seconds =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
          fmt::print(
              "damage: {}: {} MB in the folder, the start and its play held at most {} MB ({:.1f} s)\n",
              label, (spoiled.size() + (1 << 19)) >> 20, peak_kb >> 10, seconds);
          largest_peak_kb = std::max(largest_peak_kb, peak_kb);
          if (static_cast<size_t>(peak_kb) * 1024 > 2 * spoiled.size() + (size_t{1} << 30))
            Fail(fmt::format("{}: the start held {} MB", label, peak_kb >> 10));
        }
        if (restore) {
          LastGoodKept(setup, late, file, spoiled, Slurp(fs::path(late) / (file + ".bak")), true, label,
                       references);
        }
        fmt::print("damage: {}: played\n", label);
        std::fflush(stdout);
        ++cases;
      }
    }
    ++turn;
    if (!each_key) continue;
    // Each key alone of the wrong type: it takes its value in the earlier copy, the others stay.
    Json whole = Json::parse(good);
    const Json earlier = Json::parse(SlurpIfAny(fs::path(late) / (file + ".bak")), nullptr, false);
    for (const auto& [key, value] : whole.items()) {
      Json one = whole;
      one[key] = WrongTyped(value, rng);
      if (one == whole || !mine()) continue;
      const std::string data = CopyOf(setup, late, "damage");
      const std::string spoiled = one.dump(1);
      Spill(fs::path(data) / file, spoiled);
      const std::string label = fmt::format("{} key {} of the wrong type", file, key);
      const bool noticed = PlayOnDamage(setup, data, file, spoiled, false, label, false);
      // A value read as it is (a number where a text was) is no damage the game can tell.
      if (noticed && earlier.is_object() && earlier.contains(key)) {
        Json expected = whole;
        expected[key] = earlier[key];
        LastGoodKept(setup, late, file, spoiled, expected.dump(1), false, label, references);
      }
      fmt::print("damage: {}: played\n", label);
      std::fflush(stdout);
      ++cases;
    }
  }
  if (first.empty()) cases += DamageTheStoresOwnFiles(setup, late, files, each_key, rng, mine);
  if (first.empty()) cases += MomentsFarAway(setup, late, mine);
  if (parts > 1) {
    fmt::print("damage: part {} of {}: {} cases over {} of {} files\n", part, parts, cases, turn,
               files.size());
  } else {
    fmt::print("damage: {} cases over {} of {} files\n", cases, turn, files.size());
  }
  if (largest_peak_kb > 0)
    fmt::print("damage: the starts on files past the most a save holds took at most {} MB\n",
               largest_peak_kb >> 10);
}

// ---- Disks that refuse writes

namespace {

// In a mount space of its own, so that the mounts go with the process.
bool OwnMounts() {
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The toast says `text` within 12 s (the writer tries again on the real clock, at most 5 s apart), and then
// not again within the next 3 s; `shot` pictures it.
void ToldOnce(Driver& d, std::string_view text, const std::string& shot) {
  auto frame = [&] {
    d.Execute(Cmd("wait", {"0.0167"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  auto toast = [&]() -> std::string {
    Node* node = d.game().scene().Find("Canvas/Warning(Clone)");
    Label* label = node && node->ActiveInHierarchy() ? node->GetInChildren<Label>() : nullptr;
    return label ? label->text() : std::string();
  };
  int frames = 0;
  while (toast() != text) {
    if (++frames > 1200)
      Fail(fmt::format("the player was not told \"{}\" (the toast says \"{}\")", text, toast()));
    frame();
  }
  d.Execute(Cmd("shot", {shot}));
  fmt::print("disk faults: told \"{}\" after {} frames; pictured in {}\n", text, frames, shot);
  // Said once: the toast goes, and the same words do not come back within 3 s while the disk stays as it is.
  bool gone = false;
  for (int i = 0; i < 300; ++i) {
    frame();
    if (toast() != text) gone = true;
    if (gone && toast() == text) Fail(fmt::format("the player was told \"{}\" twice", text));
  }
  if (!gone) Fail(fmt::format("the toast \"{}\" stayed", text));
}

bool AboutWrites(std::string_view line) {
  return line.find("could not be written") != std::string_view::npos ||
         line.find("were not written") != std::string_view::npos;
}

}  // namespace

void RunDiskFaults(const Setup& setup) {
  const std::string late = StartSave(setup, Start::kLate);
  // A read-only disk: the files stay as they were, whole, and the next start enters on them.
  {
    const std::string data = CopyOf(setup, late, "readonly");
    std::map<std::string, std::string> before;
    int code = InChild([&] {
      if (!OwnMounts()) {
        fmt::print("disk faults: no mount space of our own here (not root?); skipped\n");
        _exit(77);
      }
      auto d = Open(setup, data, 3);
      ErrorFilter filter(AboutWrites);
      Enter(*d);
      d->Execute(Cmd("monkey", {"40"}));
      d->game().host().saves().Flush(kFlushPatience);
      auto files = SaveFiles(data);
      if (mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        Fail("cannot make the data folder read-only");
      d->Execute(Cmd("monkey", {"150"}));
      d->Quit();
      if (filter.seen().empty()) Fail("the read-only disk was never noticed");
      if (SaveFiles(data) != files) Fail("a read-only disk changed the save files");
    });
    if (code == 77) return;
    if (code != 0) Fail("a read-only disk: the game does not play on");
    code = InChild([&] {
      auto d = Open(setup, data, 4, "2026-01-05 13:00:00");
      Enter(*d);
      d->Quit();
    });
    if (code != 0 || !SetAside(data).empty()) Fail("after a read-only disk the game does not start clean");
  }
  // A full disk: a small disk of its own, filled up while the game plays, then freed.
  {
    const fs::path disk = fs::path(setup.work) / "small-disk";
    fs::create_directories(disk);
    int code = InChild([&] {
      if (!OwnMounts() || mount("faults", disk.c_str(), "tmpfs", 0, "size=8m") != 0) {
        fmt::print("disk faults: no disk of our own here; skipped\n");
        _exit(77);
      }
      const fs::path data = disk / "data";
      fs::create_directories(data);
      for (const auto& entry : fs::directory_iterator(late)) {
        if (entry.path().filename().string().front() != '.')
          fs::copy_file(entry.path(), data / entry.path().filename());
      }
      auto d = Open(setup, data.string(), 5);
      ErrorFilter filter(AboutWrites);
      Enter(*d);
      d->Execute(Cmd("monkey", {"40"}));
      d->game().host().saves().Flush(kFlushPatience);
      const auto saved = SaveFiles(data);
      // Fill every block that is left.
      {
        std::ofstream filler(disk / "filler", std::ios::binary);
        std::string block(1 << 16, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
      }
      // The player is told at once, when a frame's saves first fail to reach the disk.
      DataMgr::Instance().AddGold(1);  // a frame with a save to write
      d->game().host().saves().Flush(1);
      ToldOnce(*d, kSavesFailingToast, (fs::path(setup.work) / "toast_full_disk.png").string());
      d->Execute(Cmd("monkey", {"150"}));
      if (filter.seen().empty()) Fail("the full disk was never noticed");
      // Nothing already saved was lost: every file on the disk is one the game wrote whole.
      for (const auto& [name, bytes] : SaveFiles(data)) {
        if (!nlohmann::json::accept(bytes)) Fail(fmt::format("{} is not whole on a full disk", name));
      }
      if (SaveFiles(data).size() < saved.size()) Fail("a full disk lost a save file");
      fs::remove(disk / "filler");
      // Once there is room again, what the game holds reaches the disk, and the next start finds it; the
      // player is told that too.
      ToldOnce(*d, kSavesBackToast, (fs::path(setup.work) / "toast_disk_back.png").string());
      d->Execute(Cmd("wait", {"8"}));
      const int gold = DataMgr::Instance().gold_coin;
      d->Quit();
      auto again = Open(setup, data.string(), 6, "2026-01-05 13:00:00");
      Enter(*again);
      if (!SetAside(data).empty()) Fail("the full disk damaged a save");
      if (DataMgr::Instance().gold_coin < gold) {
        Fail(fmt::format("the gold held when the disk came back, {}, came back as {}", gold,
                         DataMgr::Instance().gold_coin));
      }
      again->Quit();
    });
    if (code == 77) return;
    if (code != 0) Fail("a full disk: the game does not play on, or lost what was saved");
  }
  fmt::print("disk faults: a read-only and a full disk lost nothing\n");
}

// ---- The clock

void RunClock(const Setup& setup) {
  const std::string late = StartSave(setup, Start::kLate);
  struct Step {
    const char* jump;  // the clock moves so
    bool restart;      // with the game closed across the jump
    int rollovers;     // days renewed since the case began
  };
  struct Case {
    const char* what;
    const char* start;  // the clock when the game starts (2026-01-10 is a Saturday)
    std::vector<Step> steps;
    bool new_week;  // the week renews on the way
  };
  // The running game asks for a new day once a day has passed since 04:00 of the last rollover's date; a
  // start asks at once, and a later calendar day renews it from midnight, a new year only from 04:00.
  const std::vector<Case> cases = {
      {"a day back and on again", "2026-01-07 10:00:00", {{"-1d", false, 0}, {"+1d", false, 0}}, false},
      {"a day back over a restart", "2026-01-07 10:00:00", {{"-1d", true, 0}, {"+1d", true, 0}}, false},
      {"a year on", "2026-01-07 10:00:00", {{"+365d", false, 1}}, true},
      {"across midnight, then 04:00", "2026-01-07 23:59:00", {{"+2m", false, 0}, {"+4h", false, 1}}, false},
      {"across midnight over a restart",
       "2026-01-07 23:50:00",
       {{"+20m", true, 1}, {"+4h", false, 1}},
       false},
      {"across the week's end", "2026-01-10 23:59:00", {{"+2m", false, 0}, {"+4h", false, 1}}, true},
      {"across New Year's midnight, then 04:00",
       "2026-12-31 23:59:00",
       {{"+2m", false, 0}, {"+4h", false, 1}},
       false},
      {"into New Year's night over a restart",
       "2026-12-31 23:50:00",
       {{"+2h10m", true, 0}, {"+2h1m", false, 1}},
       false},
  };
  for (const Case& c : cases) {
    const std::string data = CopyOf(setup, late, "clock");
    int code = InChild([&] {
      // The save was last played before the case's day: the start renews it first.
      auto d = Open(setup, data, 11, c.start);
      Enter(*d);
      d->Execute(Cmd("wait", {"3"}));
      const Day first = DayNow();
      for (const Step& step : c.steps) {
        if (step.restart) {
          auto span = drive::ParseSpan(step.jump);
          const DateTime then = d->game().clock()->Now() + TimeSpan::FromSeconds(*span);
          d->Quit();
          d = Open(setup, data, 12, then.ToString());
          Enter(*d);
        } else {
          d->Execute(Cmd("clock", {step.jump}));
        }
        d->Execute(Cmd("wait", {"3"}));  // the day's check runs once a second
        const Day now = DayNow();
        const int tickets = now.tickets - first.tickets;
        if (tickets != step.rollovers * DailyTaskModel::kDailyTickets) {
          Fail(fmt::format("{}, after {}: {} tickets came, not {} (last rollover {}, now {})", c.what,
                           step.jump, tickets, step.rollovers * DailyTaskModel::kDailyTickets,
                           now.last_rollover.ToString(), d->game().clock()->Now().ToString()));
        }
      }
      if (c.new_week && DataMgr::Instance().dailyModel->week_orgion_score != 0) {
        Fail(fmt::format("{}: the week's score was not renewed", c.what));
      }
      d->Execute(Cmd("monkey", {"150"}));
      CheckStock();
      LeaveScreens(*d);
      d->Quit();
    });
    if (code != 0) Fail(fmt::format("the clock {}: the game fails (code {})", c.what, code));
    fmt::print("clock: {}: as expected\n", c.what);
    std::fflush(stdout);
  }
}

}  // namespace ss::faults

// ---- Damaged bundles

namespace ss::faults {

namespace {

// The bundles that the start does not load come with the screens that show them: those screens are opened
// (the knock, which two screens play in the middle of their steps, is loaded as they load it). A damaged one
// is told and not played: the screen is gone again. The notice is pictured in `shot`.
void LoadLater(Driver& d, const std::string& name, const std::string& shot) {
  auto told = [&] {
    std::string problem;
    for (int frame = 0; frame < 300; ++frame) {
      problem = ResMgr::Instance().ContentProblem(name);  // known once the bundle has been read
      Node* toast = d.game().scene().Find("Canvas/Warning(Clone)");
      Label* label = toast ? toast->GetInChildren<Label>() : nullptr;
      if (!problem.empty() && label && label->text() == problem) {
        d.Execute(Cmd("shot", {shot}));
        return;
      }
      d.Execute(Cmd("wait", {"0.0167"}));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the bundle is read on the real clock
    }
    if (!problem.empty()) LogError("not entered: {} was not told on the screen", name);
  };
  const std::pair<std::string_view, std::string_view> screens[] = {
      {StartGameGuideAniUI_UICtl::kBundle, StartGameGuideAniUI_UICtl::kPath},
      {YDXGGuideAniUI_UICtl::kBundle, YDXGGuideAniUI_UICtl::kPath},
      {SHJGuideAniUI_UICtl::kBundle, SHJGuideAniUI_UICtl::kPath},
  };
  for (const auto& [bundle, path] : screens) {
    if (name != bundle) continue;
    UIMgr::Instance().ShowUIView(std::string(path));
    told();
    d.Execute(Cmd("wait", {"3"}));
    const std::string short_name(path.substr(path.rfind('/') + 1));
    if (!ResMgr::Instance().ContentProblem(bundle).empty() && UIMgr::Instance().Find(short_name))
      LogError("not entered: {} played on with the damaged {}", short_name, bundle);
    return;
  }
  if (name == GuideTalkUI_UICtl::kKnockBundle) {
    bool loaded = false;
    ResMgr::Instance().LoadAssetBundleAsync(name, [name, &loaded] {
      ResMgr::Instance().TellIfUnusable(name);
      loaded = true;
    });
    for (int frame = 0; frame < 600 && !loaded; ++frame) {
      d.Execute(Cmd("wait", {"0.0167"}));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    told();
  }
}

}  // namespace

BundleDamageCount RunBundleDamage(const Setup& setup, int flips, uint64_t seed) {
  const fs::path shipped = fs::path(setup.bundles) / "AssetBundles";
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    if (!entry.is_regular_file()) continue;
    std::string name = fs::relative(entry.path(), shipped).generic_string();
    if (name != "package_name.bytes") names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  std::mt19937_64 rng(seed);
  BundleDamageCount count;
  const fs::path log = fs::path(setup.work) / "bundle-damage.log";
  for (const std::string& name : names) {
    const std::string good = Slurp(shipped / name);
    if (good.empty()) continue;
    for (int run = 0; run <= flips; ++run) {
      // Each run one byte flipped somewhere in the file, and last the file cut in half.
      std::string spoiled = good;
      std::string how;
      if (run < flips) {
        const size_t at = std::uniform_int_distribution<size_t>(0, good.size() - 1)(rng);
        spoiled[at] = static_cast<char>(spoiled[at] ^ (1 << std::uniform_int_distribution<int>(0, 7)(rng)));
        how = fmt::format("byte {} of {} flipped", at, good.size());
      } else {
        spoiled.resize(good.size() / 2);
        how = "cut in half";
      }
      // The damaged copy in the data folder, which the game prefers to the shipped one.
      const fs::path data = fs::path(setup.work) / "bundle-damage";
      fs::remove_all(data);
      fs::create_directories((data / "AssetBundles" / name).parent_path());
      Spill(data / "AssetBundles" / name, spoiled);
      fs::remove(log);
      const int code = InChild([&] {
        SetLogFile(log.string());
        try {
          auto d = Open(setup, data.string(), 3);
          ErrorFilter any([](std::string_view) { return true; });
          try {
            Enter(*d);
            d->Execute(Cmd("wait", {"2"}));
            std::string shot = "told_" + name + ".png";
            std::replace(shot.begin(), shot.end(), '/', '_');
            LoadLater(*d, name, (fs::path(setup.work) / shot).string());
          } catch (const std::exception& e) {
            LogError("not entered: {}", e.what());
          }
        } catch (const std::exception& e) {
          LogError("the start stopped: {}", e.what());
        }
        SetLogFile("");
      });
      const std::string lines = Slurp(log);
      const bool said = lines.find("已损坏") != std::string::npos ||
                        lines.find(fmt::format("content bundle {} is damaged", name)) != std::string::npos;
      const bool entered = lines.find("not entered") == std::string::npos &&
                           lines.find("the start stopped") == std::string::npos;
      ++count.runs;
      if (code != 0) {
        ++count.crashed;
        fmt::print("bundle damage: {} {}: the game ended with code {}\n", name, how, code);
      } else if (said) {
        ++count.said_damaged;
        fmt::print("bundle damage: {} {}: said damaged\n", name, how);
      } else if (entered && lines.find("[error]") == std::string::npos) {
        ++count.played_unharmed;
        fmt::print("bundle damage: {} {}: played through, nothing said\n", name, how);
      } else {
        ++count.other;
        fmt::print("bundle damage: {} {}: not said damaged:\n{}\n", name, how, lines.substr(0, 2000));
      }
    }
  }
  fmt::print(
      "bundle damage: {} runs over {} files: {} said damaged, {} played unharmed, {} otherwise, {} ended\n",
      count.runs, names.size(), count.said_damaged, count.played_unharmed, count.other, count.crashed);
  return count;
}

}  // namespace ss::faults
