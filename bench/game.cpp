// The whole game, played by the driver on the baked bundles (build/StreamingAssets), with SDL's software
// renderer on a hidden 750 x 1334 window:
//
// - BM_FullHall: the restaurant with every chair taken, story guests sent to the bar, and the HUD up. Each
//   frame's update and draw list (median and 99th percentile; targets 0.8 ms and 2 ms; through GL timed once
//   the driver has drawn what it was handed, see DriverWait), and the whole drawn,
//   presented frame against the floor (the same draw list replayed straight into SDL, each batch with only
//   its own vertices), the two in turn in the same run (target: at most 1.10 times); the batches of the
//   last frame and the most of any frame measured (target at most 60 in every one), how many chairs and
//   bar slots were taken, and the figures on and how many of them one more frame's list posed.
// - BM_FirstScreenOpening: every screen with a controller, opened once on the restaurant map, timed from the
//   call to the end of its first drawn frame, against a steady frame of the same screen (target 1.5 x).
// - BM_StageSwitch: menu map to restaurant and back, to the station and back, to the home and back, timed
//   from the finger's lift to the end of the first drawn frame of the new stage, every frame between drawn
//   and counted at 1/60 s plus what it costs beyond a steady frame (target: 0.25 s beyond the delays and
//   tweens the switch itself waits for, which are reported apart), then the station and the home twice more,
//   looking around the station's whole ground on the last visit; with the resident size at each new stage's
//   first frame and a second later, and once the look is done (target: at most 300 MB through software GL,
//   and no growth from trip to trip).
// - BM_Memory: the resident size after every screen has been opened once, after a second round of them, and
//   again after 8 simulated hours on the restaurant map (target: at most 300 MB through software GL, and no
//   growth from round to round or over the hours).
// - BM_Minimised: the share of a core that the real loop takes while minimised (target under 1%).
// - BM_DriveSpeed: an hour of play on the restaurant map without drawing, against real time (target 100 x).
//
// The three that time drawn frames present them without waiting for the display (see PresentWithoutWaiting).
//
//   cmake --build --preset release --target bench_game_run
//   build/bench/bench_game --benchmark_filter=FullHall      (one of them)
//
// BM_FullHall's update and draw list can be counted in instructions, which a busy machine does not change:
//   BENCH_FRAMES=60 valgrind --tool=callgrind --collect-atstart=no build/bench/bench_game
//       --benchmark_filter=FullHall
// collects only inside that part of each frame (BENCH_FRAMES sets how many frames are measured). So can
// BM_FirstScreenOpening's work (the call, the first frame's logic and its list), the rest run uninstrumented:
//   valgrind --tool=callgrind --collect-atstart=no --instr-atstart=no build/bench/bench_game
//       --benchmark_filter=FirstScreen
// and with BENCH_WORK_DUMPS=1 each screen's work is a profile of its own (one dump a screen, named by it);
// BENCH_SCREENS=PATTERN opens only the screens whose path matches it.
// BENCH_SLOW_FRAMES=MS names each of BM_FullHall's frames whose update and draw list took more than MS, with
// its logic and its list apart; BENCH_BESIDE_DRIVER=1 times every other one without waiting for the driver;
// BENCH_SWITCH_FRAMES=1 names every frame of BM_StageSwitch's switches. With BM_FirstScreenOpening,
// BENCH_DRAWN_FROM=1 says what each first frame draws from each large picture against what its copy holds
// (BENCH_DRAWN_PIECES=TEXT names the pieces too), and BENCH_SHOTS=DIR pictures each screen, for comparing the
// pictures of two trees through GL; BENCH_TIMES=1 prints when each part of each opening began, for cutting a
// profile to it. BENCH_FRAME_USE=1 gives, for each opening's drawn frame, the two after it
// and the three steady ones, the game thread's time on a core beside the wall clock, its wait for a core, its
// page faults and switches, and every thread's time (see FrameUse); BENCH_GAP_PROBE=1 then draws each screen
// again after 29 frames not drawn and after 64 MB written over the caches, and hands its last list to SDL
// eight times over, which is the same work to the instruction; BENCH_SCRATCH_KEPT=0 frees SDL's scratch
// pictures where SDL frees them (see Renderer::set_keeps_scratch).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game.h"
#include "bare_replay.h"
#include "driver.h"
#include "framework/screens/ui_mgr.h"
#include "guests/street/guest_mgr.h"
#include "guests/street/guest_seat.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_data.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/freed_memory.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/scratch_blocks.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/text/glyph_cache.h"
#include "script.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"

namespace ss {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStep = drive::Driver::kStep;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  size_t at = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
  return samples[at];
}

// A game on a fresh data folder, driven by script lines.
class DrivenGame {
 public:
  DrivenGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starstreet-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    drive::DriveOptions options;
    options.data = folder_;
    options.bundles = STARSTREET_BINARY_DIR "/StreamingAssets";
    options.now = *DateTime::Parse("2026-01-05 10:00:00");
    driver_ = std::make_unique<drive::Driver>(options);
  }
  ~DrivenGame() {
    driver_.reset();
    std::filesystem::remove_all(folder_);
  }
  // Runs script lines; `run` names files beside this one.
  void Run(std::string_view text) {
    for (const drive::Command& command : drive::ParseScript(text, "bench", STARSTREET_SOURCE_DIR "/bench")) {
      driver_->Execute(command);
    }
  }
  Game& game() { return driver_->game(); }
  drive::Driver& driver() { return *driver_; }
  void Frames(int count, bool draw = false) {
    for (int i = 0; i < count; ++i) game().Step(kStep, draw);
  }

 private:
  std::string folder_;
  std::unique_ptr<drive::Driver> driver_;
};

// The game asks SDL to present in step with the display. Through a GL driver that cannot (software GL on a
// virtual display), SDL stands in for it by sleeping after each present until the next step of a timeline of
// its own, 16 ms apart, and lets the frames after a late one run without sleeping until they have caught up
// with it. A frame cheaper than a step then took the whole step, and one after a late frame only its work,
// by where it fell on that timeline and not by what it drew: the steady frames of one screen came out 16 ms
// in one run and the 9 ms of their work in another, and with them the opening's ratio 1.0 or 1.8. The
// benchmarks that time drawn frames ask for no such wait, so that each frame's time is its work
// (BENCH_VSYNC=1 asks as the game does). SDL's software renderer never waited. The hint is read as the
// renderer is made.
class PresentWithoutWaiting {
 public:
  PresentWithoutWaiting() {
    if (!getenv("BENCH_VSYNC")) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  }
  ~PresentWithoutWaiting() { SDL_ResetHint(SDL_HINT_RENDER_VSYNC); }
  PresentWithoutWaiting(const PresentWithoutWaiting&) = delete;
  PresentWithoutWaiting& operator=(const PresentWithoutWaiting&) = delete;
};

// The restaurant ready for service, its hall fully furnished (full_hall.inc), with the HUD up.
constexpr std::string_view kToRestaurant = R"(
run full_hall.inc
tap Canvas/LoginUI/bg/btn_login
until GameEntry/MenuMap 40
wait 2
tap GameEntry/MenuMap/mapbg/btnmirror
until Canvas/MainUI 20
wait 2
)";

// The hall's chairs, which ordinary guests take, and the bar's three slots, kept for story guests, one each.
struct Seats {
  int taken = 0;
  int total = 0;
  int bar_taken = 0;
};
Seats CountSeats() {
  Seats seats;
  for (GuestSeat* seat : HallSeats()) {
    if (SeatType(*seat) != kChairSeatType) continue;
    ++seats.total;
    if (seat->guestNode.TryGet()) ++seats.taken;
  }
  if (const auto& model = DataMgr::Instance().guestModel) {
    for (const auto& [slot, guest] : model->bar_guest_list) seats.bar_taken += guest.TryGet() ? 1 : 0;
  }
  return seats;
}

// Brings a guest onto the street, every fourth time a story guest for the bar, and opens the gate.
void MoreGuests(int round) {
  if (round % 4 == 0) {
    GuestMgr::Instance().GenSpecialGuest();
  } else {
    GuestMgr::Instance().GenGuest();
  }
  GuestMgr::Instance().can_enter = true;
}

// The figures in the scene that are on, and how many times they have been posed so far.
struct Poses {
  size_t figures = 0;
  size_t posed = 0;
};
Poses CountPoses(const Scene& scene) {
  Poses poses;
  for (const auto& root : scene.roots()) {
    for (PuppetRenderer* figure : root->GetAllInChildren<PuppetRenderer>()) {
      if (!figure->enabled()) continue;
      ++poses.figures;
      poses.posed += figure->puppet().poses();
    }
  }
  return poses;
}

// The bare replay, presented as the host presents.
void Replay(SDL_Renderer* sdl, const DrawList& list) {
  bench::ReplayGeometry(sdl, list);
  SDL_RenderPresent(sdl);
}

// Through GL the driver draws what it was handed on threads of its own, and a software driver's threads take
// the same cores as the game: a frame built while the two frames before are still being drawn (the game's and
// the replay's) is timed with the driver's drawing inside it. What the game itself costs, its update and draw
// list, is timed with the driver done: waits until it has drawn everything handed to it. Nothing for SDL's
// software renderer, which draws inside its calls.
class DriverWait {
 public:
  explicit DriverWait(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0 && std::string_view(info.name).starts_with("opengl"))
      finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  void operator()() const {
    if (!finish_) return;
    SDL_RenderFlush(sdl_);
    finish_();
  }

 private:
  SDL_Renderer* sdl_;
  void (*finish_)() = nullptr;
};

// What the calling thread has used so far: the time it ran on a core, and how often the system took its core
// away while it could have gone on (involuntary switches).
struct ThreadUse {
  double cpu_ms = 0;
  long taken = 0;
  static ThreadUse Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return {static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6, use.ru_nivcsw};
  }
  ThreadUse operator-(const ThreadUse& before) const {
    return {cpu_ms - before.cpu_ms, taken - before.taken};
  }
};

// What a stretch of frames cost the game thread and the process beside the wall clock: the game thread's
// time on a core, the time it stood ready but waited for one (the kernel's run-queue wait), its page faults
// and its switches (waits of its own, cores taken away), and every thread of the process's time on a core.
struct FrameUse {
  double wall_ms = 0, cpu_ms = 0, queued_ms = 0, process_ms = 0;
  long faults = 0, waits = 0, taken = 0;
  static FrameUse Now() {
    FrameUse u;
    u.wall_ms = Ms(Clock::now().time_since_epoch());
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    u.cpu_ms = static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    u.faults = use.ru_minflt + use.ru_majflt;
    u.waits = use.ru_nvcsw;
    u.taken = use.ru_nivcsw;
    rusage all{};
    getrusage(RUSAGE_SELF, &all);
    u.process_ms = static_cast<double>(all.ru_utime.tv_sec + all.ru_stime.tv_sec) * 1e3 +
                   static_cast<double>(all.ru_utime.tv_usec + all.ru_stime.tv_usec) * 1e-3;
    std::ifstream sched("/proc/thread-self/schedstat");
    double run_ns = 0, wait_ns = 0;
    sched >> run_ns >> wait_ns;
    u.queued_ms = wait_ns * 1e-6;
    return u;
  }
  FrameUse operator-(const FrameUse& b) const {
    return {wall_ms - b.wall_ms, cpu_ms - b.cpu_ms, queued_ms - b.queued_ms, process_ms - b.process_ms,
            faults - b.faults,   waits - b.waits,   taken - b.taken};
  }
  std::string Text() const {
    return fmt::format("{:.1f}/{:.1f}/q{:.1f}/p{:.1f}/f{}/w{}/t{}", wall_ms, cpu_ms, queued_ms, process_ms,
                       faults, waits, taken);
  }
};

// BENCH_FRAMES, when set, in place of a benchmark's own count of measured frames.
int Frames(int otherwise) {
  const char* text = getenv("BENCH_FRAMES");
  const int frames = text ? atoi(text) : 0;
  return frames > 0 ? frames : otherwise;
}

void BM_FullHall(benchmark::State& state) {
  PresentWithoutWaiting no_wait;
  DrivenGame play;
  play.Run(kToRestaurant);
  // At the game's own pace guests leave about as fast as the gate lets them in, and a hall this size never
  // fills: bring a guest onto the street and open the gate every half second until every seat holds one (at
  // most 10 minutes of the game's time).
  Seats seats = CountSeats();
  auto full = [&] { return seats.total > 0 && seats.taken == seats.total && seats.bar_taken == 3; };
  int round = 0;
  for (int frame = 0; frame < 10 * 60 * 60 && !full(); ++frame) {
    play.Frames(1);
    if (frame % 30 == 0) {
      seats = CountSeats();
      MoreGuests(round++);
    }
  }
  if (seats.total == 0 || seats.taken < seats.total) {
    state.SkipWithError("the hall did not fill");
    return;
  }
  Game& game = play.game();
  Scene& scene = game.scene();
  Renderer& renderer = game.renderer();
  // The bare replay draws with the frame's own texture coordinates, so both draw from whole pictures.
  renderer.set_parts(false);
  play.Frames(3, true);  // warm: every picture uploaded

  std::vector<double> update_and_list, beside_driver, whole, replay;
  // Of the update and draw list: the time the thread ran, and the wall time of the frames it ran without the
  // system taking its core away (on a machine whose cores are all taken, a frame can wait several
  // milliseconds for its core, whoever's the work).
  std::vector<double> on_core, left_alone;
  DrawList list;
  const DriverWait wait_for_driver(renderer.sdl());
  // BENCH_BESIDE_DRIVER=1: every other frame's update and draw list is timed without waiting, as before.
  const bool beside = getenv("BENCH_BESIDE_DRIVER") != nullptr;
  int fewest_taken = seats.total, fewest_bar = seats.bar_taken;
  size_t most_batches = 0;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) MoreGuests(round++);  // the hall stays full: whoever leaves, another comes in
    // A frame's logic and its draw list, not submitted.
    const bool waited = !beside || frame % 2 == 0;
    if (waited) wait_for_driver();
    const ThreadUse use0 = ThreadUse::Now();
    auto t0 = Clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    game.Step(kStep, false);
    auto t_logic = Clock::now();
    Viewport::Get().Fit(renderer.OutputSize().x, renderer.OutputSize().y);
    RenderSystem::Get().BuildFrame(scene, list);
    CALLGRIND_TOGGLE_COLLECT;
    auto t1 = Clock::now();
    const ThreadUse use = ThreadUse::Now() - use0;
    if (getenv("BENCH_SLOW_FRAMES") && Ms(t1 - t0) > atof(getenv("BENCH_SLOW_FRAMES")))
      fmt::print(stderr,
                 "slow frame {} (mod 30: {}) step {:.2f} list {:.2f}, on a core {:.2f}, taken from it {} "
                 "times\n",
                 frame, frame % 30, Ms(t_logic - t0), Ms(t1 - t_logic), use.cpu_ms, use.taken);
    // A whole drawn frame, presented.
    game.Step(kStep, true);
    auto t2 = Clock::now();
    // Its geometry again, straight into SDL.
    Replay(renderer.sdl(), renderer.frame());
    auto t3 = Clock::now();
    most_batches = std::max(most_batches, renderer.frame().batches().size());
    (waited ? update_and_list : beside_driver).push_back(Ms(t1 - t0));
    if (waited) {
      on_core.push_back(use.cpu_ms);
      if (use.taken == 0) left_alone.push_back(Ms(t1 - t0));
    }
    whole.push_back(Ms(t2 - t1));
    replay.push_back(Ms(t3 - t2));
    const Seats now = CountSeats();
    fewest_taken = std::min(fewest_taken, now.taken);
    fewest_bar = std::min(fewest_bar, now.bar_taken);
  }
  // One more frame's logic and list, counting the figures it posed (the drawn frame poses them again).
  const Poses before = CountPoses(scene);
  game.Step(kStep, false);
  RenderSystem::Get().BuildFrame(scene, list);
  const Poses after = CountPoses(scene);
  state.counters["figures"] = static_cast<double>(after.figures);
  state.counters["figures_posed"] = static_cast<double>(after.posed - before.posed);
  const DrawList& last = renderer.frame();
  state.counters["chairs"] = seats.total;
  state.counters["fewest_taken"] = fewest_taken;
  state.counters["bar_taken_at_start"] = seats.bar_taken;
  state.counters["fewest_bar_taken"] = fewest_bar;
  state.counters["batches"] = static_cast<double>(last.batches().size());
  state.counters["most_batches"] = static_cast<double>(most_batches);  // of every frame measured
  state.counters["quads"] = static_cast<double>(last.vertices().size() / 4);
  state.counters["update_list_median_ms"] = Percentile(update_and_list, 0.5);
  state.counters["update_list_p99_ms"] = Percentile(update_and_list, 0.99);
  state.counters["update_list_on_core_median_ms"] = Percentile(on_core, 0.5);
  state.counters["update_list_on_core_p99_ms"] = Percentile(on_core, 0.99);
  state.counters["update_list_left_alone_p99_ms"] = Percentile(left_alone, 0.99);
  state.counters["update_list_core_taken_frames"] =
      static_cast<double>(update_and_list.size() - left_alone.size());
  if (beside) {
    state.counters["update_list_beside_driver_median_ms"] = Percentile(beside_driver, 0.5);
    state.counters["update_list_beside_driver_p99_ms"] = Percentile(beside_driver, 0.99);
  }
  state.counters["frame_median_ms"] = Percentile(whole, 0.5);
  state.counters["frame_p99_ms"] = Percentile(whole, 0.99);
  state.counters["replay_median_ms"] = Percentile(replay, 0.5);
  state.counters["frame_over_replay"] = Percentile(whole, 0.5) / Percentile(replay, 0.5);
}
BENCHMARK(BM_FullHall)->Unit(benchmark::kMillisecond)->Iterations(Frames(600))->UseRealTime();

// The pictures a frame shows for the first time, decoded as the renderer decodes them before uploading: part
// of our own work in a screen's opening and a stage switch.
// Every screen template that has a controller, by its path below the screen folder.
// BENCH_SCREENS=PATTERN: only the screens whose path the regular expression finds in, for a run under
// callgrind that would take too long over every screen (the first screen opened still pays for the glyphs
// and faces new to the game).
std::vector<std::string> ScreenPaths() {
  std::vector<std::string> paths;
  std::filesystem::path root = STARSTREET_SOURCE_DIR "/content/templates/UI/UIPrefab";
  const char* only = getenv("BENCH_SCREENS");
  const std::regex pattern(only ? only : "");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".xml") continue;
    std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    if (only && !std::regex_search(path, pattern)) continue;
    if (UIMgr::HasController(UIMgr::ShortName(path) + "_UICtl")) paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// BENCH_MEMORY_PARTS=1: where the resident memory lies, from /proc/self/smaps (the heap's own mapping and the
// allocator's blocks mapped on their own as "anonymous", each library by name) and the allocator's count of
// what it holds, so that what is the game's and what is a driver's can be told apart.
void PrintMemoryParts(std::string_view when, const Renderer& renderer) {
  // BENCH_MEMORY_DUMP=DIR: the whole of /proc/self/smaps and the allocator's own account (malloc_info) at
  // each point, for reading mapping by mapping.
  if (const char* dir = getenv("BENCH_MEMORY_DUMP")) {
    std::string file(when);
    std::replace(file.begin(), file.end(), ' ', '_');
    const std::string stem = fmt::format("{}/{}", dir, file);
    std::ifstream smaps("/proc/self/smaps");  // a file of size 0 to the system: copied by reading
    std::ofstream(stem + ".smaps") << smaps.rdbuf();
    if (FILE* out = fopen((stem + ".malloc.xml").c_str(), "w")) {
      malloc_info(0, out);
      fclose(out);
    }
  }
  if (!getenv("BENCH_MEMORY_PARTS")) return;
  std::ifstream smaps("/proc/self/smaps");
  std::map<std::string, long> kb;
  std::string line, name;
  while (std::getline(smaps, line)) {
    if (line.empty()) continue;
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
      // "start-end perms offset dev inode [path]"
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode;
      fields >> range >> perms >> offset >> dev >> inode;
      name.clear();
      std::getline(fields >> std::ws, name);
      if (name.empty()) name = "(anonymous)";
      if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    } else if (line.rfind("Rss:", 0) == 0) {
      kb[name] += std::stol(line.substr(4));
    }
  }
  std::vector<std::pair<long, std::string>> parts;
  for (const auto& [part, size] : kb) parts.emplace_back(size, part);
  std::sort(parts.rbegin(), parts.rend());
  const struct mallinfo2 heap = mallinfo2();
  fmt::print(stderr, "memory {}: resident {:.1f} MB; allocator holds {:.1f} MB in use, {:.1f} MB free\n",
             when, static_cast<double>(ResidentKb()) / 1024,
             static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20),
             static_cast<double>(heap.fordblks) / (1 << 20));
  for (size_t i = 0; i < parts.size() && i < 12; ++i)
    fmt::print(stderr, "  {:8.1f} MB {}\n", static_cast<double>(parts[i].first) / 1024, parts[i].second);
  // The renderer's copies of pictures, those of the latest frame apart, and the largest.
  std::vector<std::pair<size_t, const Texture*>> copies;
  size_t bytes = 0, latest = 0, latest_time = 0;
  double newest = 0;
  for (const auto& [texture, last] : renderer.uploaded()) newest = std::max(newest, last);
  for (const auto& [texture, last] : renderer.uploaded()) {
    const size_t size = Renderer::CopyBytes(*texture);
    bytes += size;
    if (last >= newest) latest += size, ++latest_time;
    copies.emplace_back(size, texture);
  }
  std::sort(copies.rbegin(), copies.rend());
  // Besides the renderer's copies: what the pictures themselves hold.
  const Texture::Held held = Texture::AllHeld();
  size_t glyph_bytes = 0;
  for (size_t i = 0; i < GlyphCache::Get().page_count(); ++i)
    glyph_bytes += GlyphCache::Get().page(i).held_pixel_bytes();
  fmt::print(
      stderr,
      "  pictures hold {:.1f} MB of pixels ({:.1f} MB of them {} glyph pages) and {:.1f} MB of encoded "
      "bytes\n",
      static_cast<double>(held.pixels) / (1 << 20), static_cast<double>(glyph_bytes) / (1 << 20),
      GlyphCache::Get().page_count(), static_cast<double>(held.encoded) / (1 << 20));
  fmt::print(
      stderr,
      "  the renderer's copies of pictures: {:.1f} MB in {}, {:.1f} MB of {} drawn in the latest frame, "
      "{:.1f} MB kept for a stage hidden\n",
      static_cast<double>(bytes) / (1 << 20), copies.size(), static_cast<double>(latest) / (1 << 20),
      latest_time, static_cast<double>(renderer.kept_bytes()) / (1 << 20));
  // How much of each picture the latest frame drew from: the box around its texture coordinates.
  std::map<const Texture*, glm::vec4> reach;
  const DrawList& frame = renderer.frame();
  for (const DrawBatch& batch : frame.batches()) {
    if (!batch.texture) continue;
    auto [it, fresh] = reach.try_emplace(batch.texture, glm::vec4(1e9f, 1e9f, -1e9f, -1e9f));
    for (uint32_t v = 0; v < batch.vertex_count; ++v) {
      const glm::vec2 uv = frame.vertices()[batch.first_vertex + v].uv;
      it->second = {std::min(it->second.x, uv.x), std::min(it->second.y, uv.y), std::max(it->second.z, uv.x),
                    std::max(it->second.w, uv.y)};
    }
  }
  for (size_t i = 0; i < copies.size() && i < 30; ++i) {
    std::string drew;
    if (auto it = reach.find(copies[i].second); it != reach.end()) {
      const glm::vec4 r = glm::clamp(it->second, 0.0f, 1.0f);
      drew = fmt::format(", drew from {:.0f}% of it", 100 * (r.z - r.x) * (r.w - r.y));
    }
    const glm::ivec4 part = copies[i].second->gpu_rect;
    fmt::print(
        stderr, "    {:6.1f} MB {} {}x{} (copy {}x{}){}{}\n",
        static_cast<double>(copies[i].first) / (1 << 20), copies[i].second->name(), copies[i].second->width(),
        copies[i].second->height(), part.z, part.w,
        renderer.uploaded().at(const_cast<Texture*>(copies[i].second)) >= newest ? " (latest frame)" : "",
        drew);
  }
}

// BENCH_DRAWN_FROM=1: what a screen's first frame draws from each large picture (those the renderer holds as
// a part), against what its copy holds: the box around every piece (what the renderer's part is made from),
// the union of the pieces' own rectangles and the sum of their areas, in the picture's pixels, and how much
// of it comes from pieces that draw nothing (wholly off the screen, or clear). BENCH_DRAWN_PIECES=TEXT also
// names each piece of the pictures whose names hold TEXT.
void PrintDrawnFrom(const std::string& path, const DrawList& list,
                    const std::map<const Texture*, glm::ivec4>& before, glm::ivec2 screen) {
  if (!getenv("BENCH_DRAWN_FROM")) return;
  const char* named = getenv("BENCH_DRAWN_PIECES");
  struct Reach {
    glm::ivec4 box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};  // x0, y0, x1, y1
    std::vector<uint8_t> covered;
    int64_t areas = 0, idle_areas = 0;
    int pieces = 0, idle = 0, behind = 0;
  };
  // The last batch with a triangle over the whole screen, wholly opaque in its colour: what is drawn before
  // it shows only where its picture is not opaque.
  size_t cover = 0;
  std::string cover_name;
  for (size_t b = 0; b < list.batches().size(); ++b) {
    const DrawBatch& batch = list.batches()[b];
    for (uint32_t t = 0; t + 3 <= batch.index_count; t += 3) {
      glm::vec2 plo(1e9f), phi(-1e9f);
      int alpha = 255;
      for (int k = 0; k < 3; ++k) {
        const Vertex& v = list.vertices()[batch.first_vertex + list.indices()[batch.first_index + t + k]];
        plo = glm::min(plo, v.position);
        phi = glm::max(phi, v.position);
        alpha = std::min(alpha, static_cast<int>(v.color.a));
      }
      if (alpha == 255 && plo.x <= 0 && plo.y <= 0 && phi.x >= static_cast<float>(screen.x) &&
          phi.y >= static_cast<float>(screen.y)) {
        cover = b;
        cover_name = batch.texture ? batch.texture->name() : "a fill";
      }
    }
  }
  if (!cover_name.empty()) fmt::print(stderr, "drawn over {}: {} at batch {}\n", path, cover_name, cover);
  std::map<const Texture*, Reach> reach;
  for (size_t at = 0; at < list.batches().size(); ++at) {
    const DrawBatch& batch = list.batches()[at];
    const Texture* texture = batch.texture;
    if (!texture || !texture->restorable() || Renderer::CopyBytes(*texture) < Renderer::kPartBytes) continue;
    const int w = texture->width(), h = texture->height();
    Reach& r = reach[texture];
    if (r.covered.empty()) r.covered.assign(static_cast<size_t>(w) * h, 0);
    glm::ivec4 last{-1, -1, -1, -1};
    for (uint32_t t = 0; t + 3 <= batch.index_count; t += 3) {
      glm::vec2 lo(1e9f), hi(-1e9f), plo(1e9f), phi(-1e9f);
      int alpha = 0;
      for (int k = 0; k < 3; ++k) {
        const Vertex& v = list.vertices()[batch.first_vertex + list.indices()[batch.first_index + t + k]];
        lo = glm::min(lo, v.uv);
        hi = glm::max(hi, v.uv);
        plo = glm::min(plo, v.position);
        phi = glm::max(phi, v.position);
        alpha = std::max(alpha, static_cast<int>(v.color.a));
      }
      const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo * glm::vec2(w, h))), glm::ivec2(0), {w, h});
      const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi * glm::vec2(w, h))), glm::ivec2(0), {w, h});
      const glm::ivec4 rect{a, b};
      if (rect == last) continue;  // the quad's second triangle
      last = rect;
      const bool off = phi.x <= 0 || phi.y <= 0 || plo.x >= static_cast<float>(screen.x) ||
                       plo.y >= static_cast<float>(screen.y);
      const bool drawn = !off && alpha > 0;
      const int64_t area = static_cast<int64_t>(b.x - a.x) * (b.y - a.y);
      ++r.pieces;
      r.behind += at < cover;
      r.areas += area;
      if (!drawn) ++r.idle, r.idle_areas += area;
      r.box = {std::min(r.box.x, a.x), std::min(r.box.y, a.y), std::max(r.box.z, b.x),
               std::max(r.box.w, b.y)};
      for (int y = a.y; y < b.y; ++y)
        std::fill_n(r.covered.begin() + static_cast<ptrdiff_t>(y) * w + a.x, b.x - a.x, uint8_t{1});
      if (named && texture->name().find(named) != std::string::npos)
        fmt::print(stderr, "  piece {} at {},{} {}x{} on screen {:.0f},{:.0f} to {:.0f},{:.0f} alpha {}{}\n",
                   texture->name(), a.x, a.y, b.x - a.x, b.y - a.y, plo.x, plo.y, phi.x, phi.y, alpha,
                   drawn ? "" : " (draws nothing)");
    }
  }
  for (const auto& [texture, r] : reach) {
    if (r.pieces == 0) continue;
    const int64_t united = std::count(r.covered.begin(), r.covered.end(), uint8_t{1});
    const glm::ivec4 copy = texture->gpu_rect;
    std::string held = "none";
    if (auto it = before.find(texture); it != before.end())
      held = fmt::format("{}x{} at {},{}", it->second.z, it->second.w, it->second.x, it->second.y);
    fmt::print(
        stderr,
        "drawn from {} {} {}x{}: {} pieces, box {}x{} at {},{} ({:.2f} Mpx), union {:.2f} Mpx, areas "
        "{:.2f} Mpx, drawing nothing {} ({:.2f} Mpx), before the cover {}; copy held {}, now {}x{} at {},{} "
        "({:.2f} Mpx)\n",
        path, texture->name(), texture->width(), texture->height(), r.pieces, r.box.z - r.box.x,
        r.box.w - r.box.y, r.box.x, r.box.y,
        static_cast<double>(r.box.z - r.box.x) * (r.box.w - r.box.y) / 1e6, static_cast<double>(united) / 1e6,
        static_cast<double>(r.areas) / 1e6, r.idle, static_cast<double>(r.idle_areas) / 1e6, r.behind, held,
        copy.z, copy.w, copy.x, copy.y, static_cast<double>(copy.z) * copy.w / 1e6);
  }
}

// Opens each screen once and closes it again. Its opening is timed two ways: our own work (the call, the
// first frame's logic and its draw list), and from the call to the end of its first drawn and presented
// frame, which is set against a steady frame of the same scene (the median of its third to fifth drawn
// frames).
struct Openings {
  int screens = 0;
  int failed = 0;
  double median_ms = 0, slowest_ms = 0;              // our work
  double drawn_median_ms = 0, drawn_slowest_ms = 0;  // through the first drawn frame
  double steady_median_ms = 0;                       // a steady frame of the opened screen
  double over_steady_median = 0, over_steady_worst = 0;
  double decoded_mpx = 0, uploaded_mpx = 0;  // in all the openings
  // Copies the renderer made in all the openings (from the call through the drawn frame), their pixels, and
  // of them those made again larger from the copy held before.
  int64_t copies_made = 0, copy_pixels_made = 0, copies_grown = 0;
  // Of those, the fresh ones that found a spare of their size, and those made in one, with their pixels.
  int64_t spares_fitting = 0, copies_in_spares = 0, copy_pixels_in_spares = 0;
  // What the renderer gave back in all the openings (from the call through the drawn frame) and in the two
  // frames after each: copies destroyed and their pixels, and pixels held undrawn that the sweep let go.
  int64_t given_back = 0, given_back_pixels = 0, held_let_go = 0;
  int64_t given_back_after = 0, given_back_pixels_after = 0, held_let_go_after = 0;
  // The two frames after each first drawn frame, summed: where what the opening put off is given back.
  double next_frames_ms = 0;
  // What the game thread waited for the workers in the openings' uploads, summed (a part of decode+upload).
  double waited_ms = 0;
  // Of the openings' uploads, the game thread's time and minor page faults in making copies and in sending
  // rows to them, and its faults over the whole upload.
  double making_ms = 0, sending_ms = 0;
  int64_t making_faults = 0, sending_faults = 0, upload_faults = 0;
  // What the first drawn frames did beyond drawing, in all the openings: glyphs rendered, pixels uploaded.
  int64_t drawn_frame_glyphs = 0;
  double drawn_frame_uploaded_mpx = 0;
  // Glyphs the fonts were asked to render in all the openings' work (the call, the logic and the list).
  int64_t work_glyphs = 0;
  // Of those, the ones rendered ahead on the glyph cache's helpers; and those asked ahead that no frame took.
  int64_t work_glyphs_ahead = 0, glyphs_let_go = 0;
  std::string worst;        // the screen with the worst ratio
  std::string over_target;  // "path ratio" of openings over 1.5 x a steady frame
  // BENCH_REOPEN_AFTER=S: each screen is opened again S seconds after it closed, and the pixels of the copies
  // that its second opening makes again (given back meanwhile, or cut back to a part) are added up.
  int reopened_again = 0;
  int64_t reopened_pixels = 0;
};

// Opens `path` again and counts what its first frame makes again; the copies a frame holds are the same
// whatever the time it takes.
void Reopen(DrivenGame& play, const std::string& path, double after, Openings& result) {
  Game& game = play.game();
  Renderer& renderer = game.renderer();
  play.Frames(std::max(0, static_cast<int>(after * 60) - 31));
  play.Frames(1, true);  // a drawn frame gives back what the renderer keeps no longer
  std::map<const Texture*, std::optional<glm::ivec4>> held;
  int64_t pixels = 0;
  try {
    UIMgr::Instance().ShowUIView(path);
    game.Step(kStep, false);
    DrawList list;
    Viewport::Get().Fit(renderer.OutputSize().x, renderer.OutputSize().y);
    RenderSystem::Get().BuildFrame(game.scene(), list);
    for (const DrawBatch& b : list.batches()) {
      if (!b.texture) continue;
      held.try_emplace(b.texture, b.texture->gpu ? std::optional(b.texture->gpu_rect) : std::nullopt);
    }
    renderer.Upload(list);
    std::string names;
    for (const auto& [texture, before] : held) {
      if (before && *before == texture->gpu_rect) continue;
      pixels += static_cast<int64_t>(texture->gpu_rect.z) * texture->gpu_rect.w;
      names += fmt::format(" {} {}x{}", texture->name(), texture->gpu_rect.z, texture->gpu_rect.w);
    }
    if (pixels > 0 && getenv("BENCH_EACH_SCREEN"))
      fmt::print(stderr, "reopened {} after {} s: {:.1f} Mpx made again:{}\n", path, after,
                 static_cast<double>(pixels) / 1e6, names);
    game.Step(kStep, true);
  } catch (const std::exception&) {
  }
  result.reopened_again += pixels > 0;
  result.reopened_pixels += pixels;
  UIMgr::Instance().RemoveUIView(path);
  play.Frames(30);
  try {
    play.driver().CheckErrors();
  } catch (const std::exception&) {
  }
}

// The calling thread's minor page faults so far.
int64_t ThreadFaults() {
  rusage use{};
  getrusage(RUSAGE_THREAD, &use);
  return use.ru_minflt;
}

// The calling thread's time on a core so far, and how often it left its core: waiting of its own accord, or
// put off it for another thread.
struct ThreadRun {
  double cpu_ms = 0;
  int64_t waits = 0, put_off = 0;
  static ThreadRun Now() {
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6, use.ru_nvcsw,
            use.ru_nivcsw};
  }
  ThreadRun Since(const ThreadRun& before) const {
    return {cpu_ms - before.cpu_ms, waits - before.waits, put_off - before.put_off};
  }
};

Openings OpenEveryScreen(DrivenGame& play) {
  Openings result;
  Game& game = play.game();
  Renderer& renderer = game.renderer();
  const DrawList nothing;
  std::vector<double> times, drawn_times, steady_times, ratios;
  // BENCH_READIED_BY_WORKERS=0: the asking thread makes its share of a frame's pictures ready before it makes
  // their copies.
  if (const char* by_workers = getenv("BENCH_READIED_BY_WORKERS"))
    Texture::set_readied_by_workers(std::string_view(by_workers) != "0");
  // BENCH_SPARES_TAKEN=0: copies made fresh only, the spares that would fit still counted.
  if (const char* taken = getenv("BENCH_SPARES_TAKEN"))
    renderer.set_spares_taken(std::string_view(taken) != "0");
  // BENCH_SCRATCH_KEPT=0: SDL's scratch pictures freed where SDL frees them (the software renderer).
  if (const char* kept = getenv("BENCH_SCRATCH_KEPT"))
    renderer.set_keeps_scratch(std::string_view(kept) != "0");
  for (const std::string& path : ScreenPaths()) {
    bool opened = true;
    // A screen the stage holds open already (the restaurant's own HUD) is timed as a call that cannot
    // open, and stays: closed after it, every screen timed later would be over a stage without it.
    const bool held_open = UIMgr::Instance().Find(UIMgr::ShortName(path)) != nullptr;
    // Copies held as a part that this frame draws beyond: made again, their pictures decoded anew.
    std::map<const Texture*, glm::ivec4> parts;
    std::map<const Texture*, void*>
        copies;  // and the copies themselves: one made again in place is filled more
    // The list the renderer builds for the frame, drawn as built below; a screen that cannot open draws
    // nothing new.
    const DrawList* built = &nothing;
    const int64_t decoded_before = Texture::DecodedPixels(), uploaded_before = renderer.uploaded_pixels();
    const int64_t given_before = renderer.copies_given_back(),
                  given_pixels_before = renderer.copy_pixels_given_back(),
                  held_before = Texture::HeldPixelsLetGo();
    const size_t rendered_before = GlyphCache::Get().rendered_count();
    const size_t ahead_before = GlyphCache::Get().taken_ahead_count();
    const size_t let_go_before = GlyphCache::Get().let_go_ahead_count();
    const ThreadRun work_before = ThreadRun::Now();
    auto t0 = Clock::now();
    auto ta = t0, tb = t0, tc = t0;
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    try {
      UIMgr::Instance().ShowUIView(path);
      ta = Clock::now();
      game.Step(kStep, false);
      tb = Clock::now();
      built = &renderer.BuildFrame(game.scene());
      tc = Clock::now();
      for (const DrawBatch& b : built->batches()) {
        if (b.texture && b.texture->gpu) parts.try_emplace(b.texture, b.texture->gpu_rect);
        if (b.texture && b.texture->gpu) copies.try_emplace(b.texture, b.texture->gpu);
      }
    } catch (const std::exception&) {
      opened = false;
      built = &nothing;
    }
    const DrawList& list = *built;
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
    if (getenv("BENCH_WORK_DUMPS")) CALLGRIND_DUMP_STATS_AT(path.c_str());
    auto t1 = Clock::now();
    const ThreadRun work_run = ThreadRun::Now().Since(work_before);
    const size_t work_glyphs = GlyphCache::Get().rendered_count() - rendered_before;
    result.work_glyphs += static_cast<int64_t>(work_glyphs);
    const size_t work_ahead = GlyphCache::Get().taken_ahead_count() - ahead_before;
    const size_t let_go = GlyphCache::Get().let_go_ahead_count() - let_go_before;
    result.work_glyphs_ahead += static_cast<int64_t>(work_ahead);
    result.glyphs_let_go += static_cast<int64_t>(let_go);
    // Decoding and uploading, which go on side by side: the renderer uploads each picture or band as soon as
    // the workers have decoded it.
    const int64_t copies_before = renderer.copies_made(), copy_pixels_before = renderer.copy_pixels_made(),
                  grown_before = renderer.copies_grown();
    const int64_t fitting_before = renderer.spares_fitting(),
                  in_spares_before = renderer.copies_made_in_spares(),
                  in_spares_pixels_before = renderer.copy_pixels_made_in_spares();
    const int64_t waited_before = Texture::NanosecondsWaited();
    const int64_t making_before = renderer.making_ns(), making_faults_before = renderer.making_faults(),
                  sending_before = renderer.sending_ns(), sending_faults_before = renderer.sending_faults();
    const int64_t upload_faults_before = ThreadFaults();
    const ThreadRun run_before = ThreadRun::Now();
    auto tu0 = Clock::now();
    renderer.Upload(list);
    const ThreadRun upload_run = ThreadRun::Now().Since(run_before);
    const int64_t upload_faults = ThreadFaults() - upload_faults_before;
    const double making_ms = static_cast<double>(renderer.making_ns() - making_before) / 1e6,
                 sending_ms = static_cast<double>(renderer.sending_ns() - sending_before) / 1e6;
    const int64_t making_faults = renderer.making_faults() - making_faults_before,
                  sending_faults = renderer.sending_faults() - sending_faults_before;
    result.making_ms += making_ms;
    result.sending_ms += sending_ms;
    result.making_faults += making_faults;
    result.sending_faults += sending_faults;
    result.upload_faults += upload_faults;
    const double waited_ms = static_cast<double>(Texture::NanosecondsWaited() - waited_before) / 1e6;
    result.waited_ms += waited_ms;
    auto tu1 = Clock::now();
    // The work itself, which the machine's load does not change: pixels decoded and uploaded.
    const double decoded_mpx = static_cast<double>(Texture::DecodedPixels() - decoded_before) / 1e6;
    const double uploaded_mpx = static_cast<double>(renderer.uploaded_pixels() - uploaded_before) / 1e6;
    result.decoded_mpx += decoded_mpx;
    result.uploaded_mpx += uploaded_mpx;
    // The pictures it uploads for the first time (each page once) and the pixels of their copies, and the
    // copies it makes again larger.
    std::set<const Texture*> fresh;
    int64_t fresh_pixels = 0;
    std::string largest;  // the fresh pictures of a million pixels and more
    for (const DrawBatch& b : list.batches()) {
      if (!b.texture || parts.contains(b.texture) || !fresh.insert(b.texture).second) continue;
      const glm::ivec4 copy = b.texture->gpu_rect;
      fresh_pixels += static_cast<int64_t>(copy.z) * copy.w;
      // A page made as a few copies from the first: those beside its own.
      std::string beside;
      for (const glm::ivec4& part : renderer.parts_beside(*b.texture)) {
        fresh_pixels += static_cast<int64_t>(part.z) * part.w;
        beside += fmt::format(" and {}x{} at {},{}", part.z, part.w, part.x, part.y);
      }
      if (static_cast<int64_t>(b.texture->width()) * b.texture->height() >= 1000000)
        largest += fmt::format(" {} {}x{} (copy {}x{}{})", b.texture->name(), b.texture->width(),
                               b.texture->height(), copy.z, copy.w,
                               beside.empty() ? "" : fmt::format(" at {},{}{}", copy.x, copy.y, beside));
    }
    PrintDrawnFrom(path, list, parts, renderer.OutputSize());
    for (const auto& [texture, part] : parts) {
      if (texture->gpu_rect == part && texture->gpu != copies.at(texture))
        largest += fmt::format(" filled more {} {}x{} (copy {}x{} at {},{})", texture->name(),
                               texture->width(), texture->height(), part.z, part.w, part.x, part.y);
      // A copy made beside: the one held before is among those beside now (some of which may have been let go
      // to make room for it).
      const std::vector<glm::ivec4> besides = renderer.parts_beside(*texture);
      if (texture->gpu_rect != part && std::find(besides.begin(), besides.end(), part) != besides.end()) {
        largest +=
            fmt::format(" beside {} {}x{} held {}x{} at {},{}, made {}x{} at {},{}", texture->name(),
                        texture->width(), texture->height(), part.z, part.w, part.x, part.y,
                        texture->gpu_rect.z, texture->gpu_rect.w, texture->gpu_rect.x, texture->gpu_rect.y);
        // Those made with it, after the one it held.
        const size_t moved =
            static_cast<size_t>(std::find(besides.begin(), besides.end(), part) - besides.begin());
        for (size_t k = moved + 1; k < besides.size(); ++k)
          largest +=
              fmt::format(" and {}x{} at {},{}", besides[k].z, besides[k].w, besides[k].x, besides[k].y);
      } else if (texture->gpu_rect != part)
        largest +=
            fmt::format(" grown {} {}x{} from {}x{} at {},{} to {}x{} at {},{}", texture->name(),
                        texture->width(), texture->height(), part.z, part.w, part.x, part.y,
                        texture->gpu_rect.z, texture->gpu_rect.w, texture->gpu_rect.x, texture->gpu_rect.y);
    }
    // The screen's first drawn frame, timed from the call: the frame a tap opens it in, its logic and its
    // list above, drawn and presented here as the host draws a frame, so that nothing of it is done twice. A
    // screen that could not open is timed through a whole frame of what shows instead. What the drawing does
    // beyond drawing is counted too: the glyphs it renders and the pixels it uploads, which a frame drawing
    // what was made ready above needs none of.
    const size_t glyphs_before = GlyphCache::Get().glyph_count();
    const int64_t drawn_uploaded_before = renderer.uploaded_pixels();
    const FrameUse use_drawn0 = FrameUse::Now();
    double submit_ms = 0;
    const double kept_free_mb = static_cast<double>(freed_memory::KeptFreeBytes()) / (1 << 20);
    if (built == &renderer.frame()) {
      SDL_SetRenderDrawColor(renderer.sdl(), 0, 0, 0, 255);
      SDL_RenderClear(renderer.sdl());
      renderer.DrawBuilt();
      submit_ms = FrameUse::Now().wall_ms - use_drawn0.wall_ms;
      game.host().Present();
    } else {
      game.Step(kStep, true);
    }
    auto t2 = Clock::now();
    const FrameUse use_drawn = FrameUse::Now() - use_drawn0;
    const size_t drawn_glyphs = GlyphCache::Get().glyph_count() - glyphs_before;
    const double drawn_uploaded_mpx =
        static_cast<double>(renderer.uploaded_pixels() - drawn_uploaded_before) / 1e6;
    result.drawn_frame_glyphs += static_cast<int64_t>(drawn_glyphs);
    result.drawn_frame_uploaded_mpx += drawn_uploaded_mpx;
    const int64_t copies_new = renderer.copies_made() - copies_before;
    const int64_t copy_pixels = renderer.copy_pixels_made() - copy_pixels_before;
    const int64_t grown = renderer.copies_grown() - grown_before;
    result.copies_made += copies_new;
    result.copy_pixels_made += copy_pixels;
    result.copies_grown += grown;
    const int64_t fitting = renderer.spares_fitting() - fitting_before,
                  in_spares = renderer.copies_made_in_spares() - in_spares_before,
                  in_spares_pixels = renderer.copy_pixels_made_in_spares() - in_spares_pixels_before;
    result.spares_fitting += fitting;
    result.copies_in_spares += in_spares;
    result.copy_pixels_in_spares += in_spares_pixels;
    if (fitting > 0)
      largest += fmt::format(" spares fitting {}, made in {} ({:.2f} Mpx)", fitting, in_spares,
                             static_cast<double>(in_spares_pixels) / 1e6);
    const int64_t given = renderer.copies_given_back() - given_before,
                  given_pixels = renderer.copy_pixels_given_back() - given_pixels_before,
                  held_let_go = Texture::HeldPixelsLetGo() - held_before;
    result.given_back += given;
    result.given_back_pixels += given_pixels;
    result.held_let_go += held_let_go;
    std::string uses;
    auto timed_frames = [&](int count) {
      std::vector<double> ms;
      for (int i = 0; i < count; ++i) {
        const FrameUse u0 = FrameUse::Now();
        auto t3 = Clock::now();
        game.Step(kStep, true);
        ms.push_back(Ms(Clock::now() - t3));
        uses += fmt::format(" @{:.3f}:", u0.wall_ms) + (FrameUse::Now() - u0).Text();
      }
      return ms;
    };
    // The two frames after it, timed and counted apart from the steady ones.
    const std::vector<double> next = timed_frames(2);
    result.next_frames_ms += next[0] + next[1];
    const int64_t given_after = renderer.copies_given_back() - given_before - given,
                  given_pixels_after = renderer.copy_pixels_given_back() - given_pixels_before - given_pixels,
                  held_after = Texture::HeldPixelsLetGo() - held_before - held_let_go;
    result.given_back_after += given_after;
    result.given_back_pixels_after += given_pixels_after;
    result.held_let_go_after += held_after;
    // The steady frame: the median of three, since one frame on a shared machine may be anything.
    std::vector<double> steady = timed_frames(3);
    if (getenv("BENCH_GAP_PROBE")) {
      static std::vector<char> sweep(64u << 20, 1);
      auto drawn = [&] {
        const FrameUse u0 = FrameUse::Now();
        game.Step(kStep, true);
        return (FrameUse::Now() - u0).Text();
      };
      const std::string a = drawn();
      play.Frames(29);
      const std::string b = drawn();
      const std::string c = drawn();
      std::memset(sweep.data(), static_cast<int>(sweep.size() & 0xff) + c.size(), sweep.size());
      const std::string d = drawn();
      const std::string e = drawn();
      fmt::print(stderr, "gap {} again {} after29 {} then {} swept {} then {}\n", path, a, b, c, d, e);
      // The same list handed to SDL again and again: the same work to the instruction.
      std::string same;
      for (int i = 0; i < 8; ++i) {
        const FrameUse u0 = FrameUse::Now();
        renderer.DrawBuilt();
        game.host().Present();
        same += " " + (FrameUse::Now() - u0).Text();
      }
      fmt::print(stderr, "same {}{}\n", path, same);
    }
    // BENCH_SHOTS=DIR: the screen drawn once more from the copies its frames made, as a picture, to compare
    // with another tree's (drive pictures only SDL's software renderer).
    if (const char* shots = getenv("BENCH_SHOTS")) {
      std::string name = path;
      std::replace(name.begin(), name.end(), '/', '_');
      renderer.DrawFrame(game.scene());
      renderer.SaveScreenshot(fmt::format("{}/{}.png", shots, name));
    }
    // BENCH_EACH_SCREEN=1: a line for each screen, its opening in parts.
    if (getenv("BENCH_FRAME_USE"))
      fmt::print(stderr, "use {} drawn @{:.3f}:{} (submit {:.1f}) then{} scratch kept {:.1f} MB taken {}\n",
                 path, use_drawn0.wall_ms, use_drawn.Text(), submit_ms, uses,
                 static_cast<double>(scratch_blocks::KeptBytes()) / 1e6, scratch_blocks::BlocksTaken());
    if (getenv("BENCH_EACH_SCREEN"))
      fmt::print(
          stderr,
          "screen {} show {:.1f} step {:.1f} list {:.1f} work {:.1f} ({} glyphs rendered, {} ahead, {} let "
          "go, on its core {:.1f}, waits {}) decode+upload {:.1f} (waited {:.1f}, making {:.1f} faults {}, "
          "sending {:.1f} faults {}, "
          "faults "
          "{}, {} tex {:.1f} "
          "Mpx, on its core {:.1f}, waits {} put off {}, heaps keep {:.1f} MB free) decoded {:.2f} Mpx "
          "uploaded {:.2f} Mpx drawn {:.1f} ({} glyphs, {:.2f} Mpx uploaded) "
          "steady {:.1f} ratio {:.2f} copies made {} ({:.2f} Mpx, {} grown) given back {} ({:.2f} Mpx, "
          "{:.2f} Mpx "
          "held let go) next {:.1f} {:.1f} given back {} ({:.2f} Mpx, {:.2f} Mpx held let go){}\n",
          path, Ms(ta - t0), Ms(tb - ta), Ms(tc - tb), Ms(t1 - t0), work_glyphs, work_ahead, let_go,
          work_run.cpu_ms, work_run.waits, Ms(tu1 - tu0), waited_ms, making_ms, making_faults, sending_ms,
          sending_faults, upload_faults, fresh.size(), static_cast<double>(fresh_pixels) / 1e6,
          upload_run.cpu_ms, upload_run.waits, upload_run.put_off, kept_free_mb, decoded_mpx, uploaded_mpx,
          Ms(t2 - tu1), drawn_glyphs, drawn_uploaded_mpx, Percentile(steady, 0.5),
          Ms(t2 - t0) / std::max(Percentile(steady, 0.5), 1e-3), copies_new,
          static_cast<double>(copy_pixels) / 1e6, grown, given, static_cast<double>(given_pixels) / 1e6,
          static_cast<double>(held_let_go) / 1e6, next[0], next[1], given_after,
          static_cast<double>(given_pixels_after) / 1e6, static_cast<double>(held_after) / 1e6, largest);
    // BENCH_TIMES=1: when each part of the opening began and ended, in seconds of the monotonic clock, so
    // that a profile taken with that clock (`perf record -k CLOCK_MONOTONIC`) can be cut to one screen's
    // parts.
    if (getenv("BENCH_TIMES")) {
      auto at = [](Clock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
      };
      fmt::print(stderr,
                 "times {} call {:.6f} step {:.6f} list {:.6f} upload {:.6f} drawn {:.6f} end {:.6f}\n", path,
                 at(t0), at(ta), at(tb), at(tu0), at(tu1), at(t2));
    }
    try {
      play.driver().CheckErrors();
    } catch (const std::exception&) {
      opened = false;  // it needs what its own button sets up first; timed all the same
    }
    ++result.screens;
    if (!opened) ++result.failed;
    double ms = Ms(t1 - t0), drawn_ms = Ms(t2 - t0), steady_ms = Percentile(steady, 0.5);
    times.push_back(ms);
    drawn_times.push_back(drawn_ms);
    steady_times.push_back(steady_ms);
    const double ratio = steady_ms > 0 ? drawn_ms / steady_ms : 0;
    ratios.push_back(ratio);
    result.slowest_ms = std::max(result.slowest_ms, ms);
    result.drawn_slowest_ms = std::max(result.drawn_slowest_ms, drawn_ms);
    if (ratio > result.over_steady_worst) {
      result.over_steady_worst = ratio;
      result.worst = path;
    }
    if (ratio > 1.5) result.over_target += fmt::format(" {} {:.2f}", path, ratio);
    if (!held_open) UIMgr::Instance().RemoveUIView(path);
    // The frame that shows the screen gone is drawn, as the game draws it: what the renderer then gives
    // back of the screen's pictures is given back there, not in the next screen's first frame.
    play.Frames(1, true);
    play.Frames(29);
    try {
      play.driver().CheckErrors();
    } catch (const std::exception&) {
    }
    if (const char* after = getenv("BENCH_REOPEN_AFTER"); after && !held_open)
      Reopen(play, path, atof(after), result);
  }
  result.median_ms = Percentile(times, 0.5);
  result.drawn_median_ms = Percentile(drawn_times, 0.5);
  result.steady_median_ms = Percentile(steady_times, 0.5);
  result.over_steady_median = Percentile(ratios, 0.5);
  return result;
}

void BM_FirstScreenOpening(benchmark::State& state) {
  for (auto _ : state) {
    PresentWithoutWaiting no_wait;
    DrivenGame play;
    play.Run(kToRestaurant);
    play.Frames(2, true);  // the restaurant as the player sees it before any screen opens over it
    Openings openings = OpenEveryScreen(play);
    state.counters["screens"] = openings.screens;
    state.counters["with_logged_errors"] = openings.failed;
    state.counters["median_ms"] = openings.median_ms;
    state.counters["slowest_ms"] = openings.slowest_ms;
    state.counters["drawn_median_ms"] = openings.drawn_median_ms;
    state.counters["drawn_slowest_ms"] = openings.drawn_slowest_ms;
    state.counters["steady_median_ms"] = openings.steady_median_ms;
    state.counters["over_steady_median"] = openings.over_steady_median;
    state.counters["over_steady_worst"] = openings.over_steady_worst;
    state.counters["decoded_mpx"] = openings.decoded_mpx;
    state.counters["uploaded_mpx"] = openings.uploaded_mpx;
    state.counters["drawn_frame_glyphs"] = static_cast<double>(openings.drawn_frame_glyphs);
    state.counters["work_glyphs"] = static_cast<double>(openings.work_glyphs);
    state.counters["work_glyphs_ahead"] = static_cast<double>(openings.work_glyphs_ahead);
    state.counters["glyphs_let_go"] = static_cast<double>(openings.glyphs_let_go);
    state.counters["drawn_frame_uploaded_mpx"] = openings.drawn_frame_uploaded_mpx;
    state.counters["copies_made"] = static_cast<double>(openings.copies_made);
    state.counters["copy_mpx_made"] = static_cast<double>(openings.copy_pixels_made) / 1e6;
    state.counters["copies_grown"] = static_cast<double>(openings.copies_grown);
    state.counters["spares_fitting"] = static_cast<double>(openings.spares_fitting);
    state.counters["copies_in_spares"] = static_cast<double>(openings.copies_in_spares);
    state.counters["copy_mpx_in_spares"] = static_cast<double>(openings.copy_pixels_in_spares) / 1e6;
    state.counters["given_back"] = static_cast<double>(openings.given_back);
    state.counters["given_back_mpx"] = static_cast<double>(openings.given_back_pixels) / 1e6;
    state.counters["held_let_go_mpx"] = static_cast<double>(openings.held_let_go) / 1e6;
    state.counters["given_back_after"] = static_cast<double>(openings.given_back_after);
    state.counters["given_back_after_mpx"] = static_cast<double>(openings.given_back_pixels_after) / 1e6;
    state.counters["held_let_go_after_mpx"] = static_cast<double>(openings.held_let_go_after) / 1e6;
    state.counters["next_frames_ms"] = openings.next_frames_ms;
    state.counters["waited_ms"] = openings.waited_ms;
    state.counters["making_ms"] = openings.making_ms;
    state.counters["making_faults"] = static_cast<double>(openings.making_faults);
    state.counters["sending_ms"] = openings.sending_ms;
    state.counters["sending_faults"] = static_cast<double>(openings.sending_faults);
    state.counters["upload_faults"] = static_cast<double>(openings.upload_faults);
    if (getenv("BENCH_REOPEN_AFTER")) {
      state.counters["reopened_made_again"] = openings.reopened_again;
      state.counters["reopened_mpx"] = static_cast<double>(openings.reopened_pixels) / 1e6;
    }
    state.SetLabel("worst " + openings.worst + "; over 1.5 x steady:" +
                   (openings.over_target.empty() ? std::string(" none") : openings.over_target));
  }
}
BENCHMARK(BM_FirstScreenOpening)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// From a tap to the end of the first drawn frame that shows `shown`, every frame between drawn and presented.
// The tap is the finger's lift (the press and the frames it rests belong to the player); from there the
// frames are counted one by one, each at 1/60 s as at 60 frames a second, and each frame that costs more than
// a steady frame of the stage being left adds what it costs beyond it (decoding, uploading, building the new
// stage): on a phone the steady frame is what takes 1/60 s. What the switch itself waits for (a building's
// tap animation) is said as `own_seconds` and reported apart.
struct Switch {
  double seconds = 0;      // at 60 frames a second, as the player waits
  double own_seconds = 0;  // of which the switch's own animation
  int frames = 0;          // frames from the lift to the one that shows the new stage, both counted
  double work_ms = 0;      // the wall time of those frames
  double extra_ms = 0;     // what those frames took beyond a steady frame each
  double steady_ms = 0;    // a steady frame before the tap
  double decoded_mpx = 0, uploaded_mpx = 0;  // pixels decoded and uploaded from the lift on
  double readied_mpx = 0;  // of pictures in strips, made ready for their bands by the main thread itself
  double resident_mb = 0;  // the process's resident size once the new stage is drawn
  double settled_mb =
      0;  // and after a second of frames drawn on it, which give back what they keep no longer
};
Switch TimeSwitch(DrivenGame& play, const std::string& tap, const std::string& shown,
                  double own_seconds = 0) {
  drive::Driver& driver = play.driver();
  Switch result;
  result.own_seconds = own_seconds;
  driver.DrawEveryFrame(true);
  std::vector<double> steady;
  for (int i = 0; i < 9; ++i) {
    auto t0 = Clock::now();
    driver.Frames(1);
    steady.push_back(Ms(Clock::now() - t0));
  }
  result.steady_ms = Percentile(steady, 0.5);
  const std::optional<glm::vec2> point = driver.ScreenPoint(tap);
  if (!point) throw std::runtime_error("cannot tap " + tap);
  Input& input = Input::Get();
  input.TouchDown(Input::kMouseId, *point);
  driver.Frames(2);  // the finger rests, as drive's taps do
  input.TouchUp(Input::kMouseId, *point);
  const int64_t decoded_before = Texture::DecodedPixels();
  const int64_t readied_before = Texture::PixelsReadiedByCaller();
  const int64_t uploaded_before = play.game().renderer().uploaded_pixels();
  for (int i = 0; i < 60 * 30; ++i) {
    auto t0 = Clock::now();
    driver.Frames(1);
    const double ms = Ms(Clock::now() - t0);
    ++result.frames;
    result.work_ms += ms;
    result.extra_ms += std::max(0.0, ms - result.steady_ms);
    if (getenv("BENCH_SWITCH_FRAMES"))
      fmt::print(stderr,
                 "{} frame {} {:.1f} ms (steady {:.1f}) decoded {:.2f} uploaded {:.2f}, heaps keep {:.1f} MB "
                 "free, resident {:.1f} MB\n",
                 shown, result.frames, ms, result.steady_ms,
                 static_cast<double>(Texture::DecodedPixels() - decoded_before) / 1e6,
                 static_cast<double>(play.game().renderer().uploaded_pixels() - uploaded_before) / 1e6,
                 static_cast<double>(freed_memory::KeptFreeBytes()) / (1 << 20),
                 static_cast<double>(ResidentKb()) / 1024);
    if (driver.IsShown(shown)) break;
  }
  result.seconds = result.frames * kStep + result.extra_ms / 1e3;
  result.decoded_mpx = static_cast<double>(Texture::DecodedPixels() - decoded_before) / 1e6;
  result.uploaded_mpx = static_cast<double>(play.game().renderer().uploaded_pixels() - uploaded_before) / 1e6;
  result.readied_mpx = static_cast<double>(Texture::PixelsReadiedByCaller() - readied_before) / 1e6;
  result.resident_mb = static_cast<double>(ResidentKb()) / 1024;
  PrintMemoryParts(shown + ", its first frame", play.game().renderer());
  driver.Frames(60);
  result.settled_mb = static_cast<double>(ResidentKb()) / 1024;
  PrintMemoryParts(shown + ", a second later", play.game().renderer());
  driver.DrawEveryFrame(false);
  driver.CheckErrors();
  play.Run("wait 2");
  return result;
}

// How long a map building's tap animation plays before the stage it leads to is entered.
double TapAnimationSeconds(DrivenGame& play, const std::string& building) {
  Node* node = play.driver().game().scene().Find(building);
  auto* figure = node ? node->Get<PuppetRenderer>() : nullptr;
  const PuppetAnimation* animation =
      figure && figure->puppet().data() ? figure->puppet().data()->FindAnimation("dianji") : nullptr;
  return animation ? animation->duration : 0;
}

void BM_StageSwitch(benchmark::State& state) {
  for (auto _ : state) {
    PresentWithoutWaiting no_wait;
    DrivenGame play;
    play.Run(R"(
run ../tests/journeys/scenes/steps/enter_restaurant.steps
drag 600,400 250,400
wait 0.5
)");
    std::vector<std::pair<std::string, Switch>> times;
    auto time = [&](const std::string& name, const std::string& tap, const std::string& shown,
                    double own = 0) { times.emplace_back(name, TimeSwitch(play, tap, shown, own)); };
    // The resident size once a script has run with every frame drawn, as a player looking around sees them.
    std::vector<std::pair<std::string, double>> looked;
    auto look = [&](const std::string& name, std::string_view script) {
      play.driver().DrawEveryFrame(true);
      play.Run(script);
      play.driver().DrawEveryFrame(false);
      looked.emplace_back(name, static_cast<double>(ResidentKb()) / 1024);
      PrintMemoryParts(name, play.game().renderer());
    };
    const std::string signpost = "GameEntry/GameMap0001/MapPos/House1001(Clone)/backToMenu";
    time("to_menu_map", signpost, "GameEntry/MenuMap", TapAnimationSeconds(play, signpost));
    time("to_restaurant", "GameEntry/MenuMap/mapbg/btnmirror", "Canvas/MainUI");
    time("to_station", "Canvas/MainUI/blcon/btnspacestation", "Canvas/SpaceStationMainUI");
    // The station's first visit announces what it opens, one popup after another.
    for (int frame = 0; frame < 5 * 60 && !play.driver().IsShown("Canvas/UnLockedFuncUI"); ++frame) {
      play.Frames(1);
    }
    for (int i = 0; i < 5 && play.driver().IsShown("Canvas/UnLockedFuncUI"); ++i) {
      play.driver().TryTap("Canvas/UnLockedFuncUI/group/btnensure");
      play.Run("wait 1");
    }
    time("station_to_restaurant", "Canvas/SpaceStationMainUI/btnbacktomap",
         "Canvas/MainUI/blcon/btnspacestation");
    time("to_home", "GameEntry/GameMap0001/MapPos/House1001(Clone)/door01", "Canvas/HoomMainUI");
    time("home_to_restaurant", "Canvas/HoomMainUI/btnclose", "Canvas/MainUI");
    // Back and forth again: what the restaurant keeps while the player is away must not pile up from trip to
    // trip. On the last trip to the station the player looks around its whole ground.
    for (int trip = 2; trip <= 3; ++trip) {
      const std::string n = std::to_string(trip);
      time("to_station_" + n, "Canvas/MainUI/blcon/btnspacestation", "Canvas/SpaceStationMainUI");
      if (trip == 3) {
        look("station_panned", R"(
drag 100,600 700,500
wait 1
drag 700,1000 60,1000
wait 0.5
drag 700,1000 100,1000
wait 1
)");
      }
      time("station_to_restaurant_" + n, "Canvas/SpaceStationMainUI/btnbacktomap",
           "Canvas/MainUI/blcon/btnspacestation");
      time("to_home_" + n, "GameEntry/GameMap0001/MapPos/House1001(Clone)/door01", "Canvas/HoomMainUI");
      time("home_to_restaurant_" + n, "Canvas/HoomMainUI/btnclose", "Canvas/MainUI");
    }
    double slowest = 0, most_resident = 0;
    std::string label;
    for (auto& [name, taken] : times) {
      const double beyond = (taken.seconds - taken.own_seconds) * 1e3;
      state.counters[name + "_ms"] = taken.seconds * 1e3;
      state.counters[name + "_beyond_own_ms"] = beyond;
      state.counters[name + "_frames"] = taken.frames;
      state.counters[name + "_extra_ms"] = taken.extra_ms;
      state.counters[name + "_resident_mb"] = taken.resident_mb;
      state.counters[name + "_settled_mb"] = taken.settled_mb;
      most_resident = std::max({most_resident, taken.resident_mb, taken.settled_mb});
      label += fmt::format(
          "{} {} frames (own {:.0f} ms), work {:.0f} ms against steady {:.0f} ms, {:.2f} Mpx decoded, {:.2f} "
          "Mpx uploaded, {:.2f} Mpx readied by the main thread; ",
          name, taken.frames, taken.own_seconds * 1e3, taken.work_ms, taken.steady_ms, taken.decoded_mpx,
          taken.uploaded_mpx, taken.readied_mpx);
      slowest = std::max(slowest, beyond);
    }
    state.counters["slowest_beyond_own_ms"] = slowest;
    for (const auto& [name, mb] : looked) {
      state.counters[name + "_resident_mb"] = mb;
      most_resident = std::max(most_resident, mb);
    }
    state.counters["most_resident_mb"] = most_resident;
    state.SetLabel(label);
  }
}
BENCHMARK(BM_StageSwitch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Minimised(benchmark::State& state) {
  for (auto _ : state) {
    DrivenGame play;
    play.Run(kToRestaurant);
    Game& game = play.game();
    // Minimised as the window system says it; the host's own loop runs until the measuring thread quits it.
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    minimised.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(game.renderer().sdl()));
    SDL_PushEvent(&minimised);
    double share = 0;
    std::thread watch([&] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      double cpu0 = ProcessCpuSeconds();
      auto t0 = Clock::now();
      std::this_thread::sleep_for(std::chrono::seconds(10));
      share = (ProcessCpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    game.Run();
    watch.join();
    state.counters["core_percent"] = 100 * share;
  }
}
BENCHMARK(BM_Minimised)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_DriveSpeed(benchmark::State& state) {
  for (auto _ : state) {
    DrivenGame play;
    play.Run(kToRestaurant);
    auto t0 = Clock::now();
    play.Run("wait 3600");
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["times_real_time"] = 3600 / seconds;
  }
}
BENCHMARK(BM_DriveSpeed)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same frame drawn as it stands (large pictures from the parts their copies hold) and again from every
// picture whole, read back and compared: what keeping parts changes on this renderer.
void ComparePartsWithWhole(Game& game) {
  Renderer& renderer = game.renderer();
  auto draw = [&] {
    renderer.DrawFrame(game.scene());
    return renderer.ReadPixels();
  };
  const std::vector<uint8_t> parts = draw();
  size_t held_in_parts = 0;
  for (const auto& [texture, last] : renderer.uploaded()) held_in_parts += Renderer::CopyBytes(*texture);
  std::vector<Texture*> copies;
  for (const auto& [texture, last] : renderer.uploaded()) copies.push_back(texture);
  for (Texture* texture : copies) renderer.Release(*texture);
  renderer.set_parts(false);
  const std::vector<uint8_t> whole = draw();
  renderer.set_parts(true);
  size_t held_whole = 0;
  for (const auto& [texture, last] : renderer.uploaded()) held_whole += Renderer::CopyBytes(*texture);
  size_t differ = 0;
  int most = 0;
  for (size_t i = 0; i < std::min(parts.size(), whole.size()); ++i) {
    const int by = std::abs(static_cast<int>(parts[i]) - static_cast<int>(whole[i]));
    differ += by > 0;
    most = std::max(most, by);
  }
  fmt::print(stderr,
             "the frame from parts ({:.1f} MB of copies) against from whole pictures ({:.1f} MB): {} of {} "
             "bytes differ, by {} at most\n",
             static_cast<double>(held_in_parts) / (1 << 20), static_cast<double>(held_whole) / (1 << 20),
             differ, parts.size(), most);
}

void BM_Memory(benchmark::State& state) {
  for (auto _ : state) {
    DrivenGame play;
    play.Run(kToRestaurant);
    // Every screen, then every screen again (BENCH_ROUNDS rounds, two unless set; BENCH_NO_HOURS=1 stops
    // there): what a round leaves must not grow from one round to the next.
    const int rounds = getenv("BENCH_ROUNDS") ? std::max(1, atoi(getenv("BENCH_ROUNDS"))) : 2;
    long after_screens = 0;
    for (int round = 1; round <= rounds; ++round) {
      OpenEveryScreen(play);
      play.Frames(60, true);
      after_screens = ResidentKb();
      fmt::print(stderr, "after every screen, round {}: {:.1f} MB\n", round,
                 static_cast<double>(after_screens) / 1024);
      PrintMemoryParts(fmt::format("after every screen, round {}", round), play.game().renderer());
      if (round == 1) state.counters["after_first_round_mb"] = static_cast<double>(after_screens) / 1024;
      // BENCH_EXIT_AFTER_ROUND=N ends the process there, nothing freed, so that a heap profiler run over it
      // counts whatever is held at that point as never freed.
      if (const char* last = getenv("BENCH_EXIT_AFTER_ROUND"); last && atoi(last) == round) _exit(0);
    }
    state.counters["after_screens_mb"] = static_cast<double>(after_screens) / 1024;
    if (getenv("BENCH_NO_HOURS")) continue;
    // Eight hours on the restaurant map, a frame drawn each simulated minute (drawing in software costs tens
    // of milliseconds a frame; what it holds is the same on every drawn frame).
    for (int minute = 0; minute < 8 * 60; ++minute) {
      play.Frames(60 * 60 - 1);
      play.Frames(1, true);
    }
    long after_hours = ResidentKb();
    PrintMemoryParts("after 8 hours", play.game().renderer());
    if (getenv("BENCH_MEMORY_PARTS")) ComparePartsWithWhole(play.game());
    state.counters["after_8h_mb"] = static_cast<double>(after_hours) / 1024;
    state.counters["growth_percent"] =
        100.0 * static_cast<double>(after_hours - after_screens) / static_cast<double>(after_screens);
  }
}
BENCHMARK(BM_Memory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace ss

int main(int argc, char** argv) {
  ss::SetLogLevel(ss::LogLevel::kWarning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
