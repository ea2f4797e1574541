#include "platform/host/host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/core/clock.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/game_input_feed.h"
#include "platform/host/input_feed.h"
#include "platform/host/instance_lock.h"
#include "platform/host/preferences.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/linear_layout.h"
#include "support/log_watch.h"
#include "support/no_file.h"
#include "support/temp_folder.h"
#include "support/test_disks.h"
#include "support/timing.h"

namespace ss {
namespace {

struct Life : Component::Copyable<Life> {
  static constexpr std::string_view kTypeName = "Life";
  std::vector<std::string>* journal = nullptr;
  std::function<void()> on_update;
  void Update() override {
    journal->push_back(fmt::format("update {:.4f}", FrameTime::Get().delta));
    if (on_update) on_update();
  }
  void OnPause(bool paused) override {
    journal->push_back(paused ? "pause" : "resume");
    SaveStore::Current().Save("timeout", std::string(paused ? "paused" : "back"));
  }
  void OnQuit() override {
    journal->push_back("quit");
    SaveStore::Current().Save("timeout", std::string("quit"));
  }
};

struct Recorder : FrameRenderer {
  std::vector<std::string>* journal;
  explicit Recorder(std::vector<std::string>* j) : journal(j) {}
  void Resize(int w, int h) override { journal->push_back(fmt::format("resize {}x{}", w, h)); }
  void Draw(Scene&) override { journal->push_back("draw"); }
};

struct Feed : InputFeed {
  std::vector<std::string> seen;
  void Pointer(int id, PointerPhase phase, glm::vec2 pixel) override {
    seen.push_back(fmt::format("pointer {} {} {},{}", id, static_cast<int>(phase), pixel.x, pixel.y));
  }
  void Wheel(float steps, glm::vec2) override { seen.push_back(fmt::format("wheel {}", steps)); }
  void Text(std::string_view utf8) override { seen.push_back(fmt::format("text {}", utf8)); }
  void Key(HostKey key) override { seen.push_back(fmt::format("key {}", static_cast<int>(key))); }
  void CancelAll() override { seen.push_back("cancel"); }
};

void PushWindowEvent(Host& host, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  e.window.windowID = SDL_GetWindowID(host.window());
  SDL_PushEvent(&e);
}

std::string ReadSaved(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host = std::make_unique<Host>(HostOptions{.data_folder = folder.path(), .headless = true});
    Scene::SetCurrent(&scene);
    life = scene.CreateNode("life").Add<Life>();
    life->journal = &journal;
    renderer = std::make_unique<Recorder>(&journal);
    host->SetRenderer(renderer.get());
    host->SetInputFeed(&feed);
    journal.clear();
  }
  void TearDown() override {
    Scene::SetCurrent(nullptr);
    host.reset();
  }

  test::TempFolder folder;
  std::unique_ptr<Host> host;
  Scene scene;
  Life* life = nullptr;
  std::vector<std::string> journal;
  std::unique_ptr<Recorder> renderer;
  Feed feed;
};

TEST_F(HostTest, AFrameRunsTheSceneDrawsWhenAskedAndCommitsItsSaves) {
  life->on_update = [] { SaveStore::Current().Save("ShopSaveFile", "gold", 5); };
  EXPECT_TRUE(host->Step(scene, 0.02, true));
  EXPECT_TRUE(host->Step(scene, 0.01, false));
  EXPECT_EQ(journal, (std::vector<std::string>{"update 0.0200", "draw", "update 0.0100"}));
  ASSERT_TRUE(host->saves().Flush(test::kFlushPatience));
  EXPECT_NE(ReadSaved(host->saves().PathOf("ShopSaveFile")).find("\"gold\":5"), std::string::npos);
}

TEST_F(HostTest, ListsAreLaidOutOnFramesThatAreNotDrawnToo) {
  Node& list = scene.CreateNode("list");
  list.MakeRect();
  list.SetSizeDelta({200, 300});
  auto* column = list.Add<VerticalLayout>();
  column->spacing = 10;
  column->expand_height = false;
  Node& a = scene.CreateNode("a", &list);
  a.MakeRect();
  a.SetSizeDelta({200, 50});
  Node& b = scene.CreateNode("b", &list);
  b.MakeRect();
  b.SetSizeDelta({200, 50});
  EXPECT_TRUE(host->Step(scene, 0.02, false));
  EXPECT_FLOAT_EQ(a.LocalPosition().y - b.LocalPosition().y, 60);
}

// A real click in the window, through the whole frame: the button's handler closes its own screen and goes
// on reading its controller; the tween on the screen dies with it, the one elsewhere runs on.
struct Screen : Component::Copyable<Screen> {
  static constexpr std::string_view kTypeName = "Screen";
  int closes = 0;
};

TEST_F(HostTest, AClickInTheWindowReachesAHandlerThatClosesItsOwnScreen) {
  GameInputFeed input;
  host->SetInputFeed(&input);
  Node& canvas = scene.CreateNode("Canvas");
  canvas.MakeRect();
  canvas.Add<Canvas>();
  Node& screen = scene.CreateNode("ShopUI", &canvas);
  screen.MakeRect();
  screen.SetSizeDelta({300, 300});
  auto* controller = screen.Add<Screen>();
  screen.Add<Image>();
  std::vector<std::string> heard;
  screen.Add<Button>()->AddListener(controller, [&, controller] {
    Scene::Destroy(&controller->node());
    ++controller->closes;  // still readable: freed at the frame's end
    heard.push_back(fmt::format("closed {}", controller->closes));
  });
  Node& other = scene.CreateNode("other");
  Tweens::LocalMoveX(screen, 100, 1);
  Tweens::LocalMoveX(other, 100, 1);
  EXPECT_TRUE(host->Step(scene, 0.5, true));
  EXPECT_GT(other.LocalPosition().x, 10);
  EXPECT_LT(other.LocalPosition().x, 90);

  glm::ivec2 pixels = host->pixel_size();
  Viewport::Get().Fit(pixels.x, pixels.y);  // as the game's frame renderer does on every resize
  auto mouse = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = pixels.x / 2;  // the middle of the screen; headless windows have one pixel a point
    e.button.y = pixels.y / 2;
    SDL_PushEvent(&e);
  };
  mouse(SDL_MOUSEBUTTONDOWN);
  EXPECT_TRUE(host->Step(scene, 0.1, true));
  mouse(SDL_MOUSEBUTTONUP);
  EXPECT_TRUE(host->Step(scene, 0.1, true));
  EXPECT_EQ(heard, (std::vector<std::string>{"closed 1"}));
  EXPECT_EQ(canvas.child_count(), 0u);
  EXPECT_TRUE(host->Step(scene, 0.5, true));
  EXPECT_FLOAT_EQ(other.LocalPosition().x, 100);  // ends exactly on its value
}

// Frames that are not drawn do no drawing work: a counter rewritten every frame is laid out only when drawn.
TEST_F(HostTest, FramesThatAreNotDrawnLayOutNoText) {
  // Draws as the game does, without a window: the frame's draw list is built and counted.
  struct CountingRenderer final : FrameRenderer {
    void Resize(int pixel_width, int pixel_height) override {
      Viewport::Get().Fit(pixel_width, pixel_height);
    }
    void Draw(Scene& drawn) override {
      list.Clear();
      RenderSystem::Get().BuildFrame(drawn, list);
      ++lists;
    }
    DrawList list;
    int lists = 0;
  } drawing;
  int& lists = drawing.lists;
  host->SetRenderer(&drawing);
  Node& canvas = scene.CreateNode("Canvas");
  canvas.MakeRect();
  canvas.Add<Canvas>();
  Node& n = scene.CreateNode("gold", &canvas);
  n.MakeRect();
  auto* label = n.Add<Label>();
  int frame = 0;
  life->on_update = [&] { label->SetText(fmt::format("金币 {}", ++frame)); };
  EXPECT_TRUE(host->Step(scene, 0.02, true));
  uint32_t layouts = label->layout_count();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(host->Step(scene, 0.02, false));
  EXPECT_EQ(label->layout_count(), layouts);
  EXPECT_EQ(lists, 1);
  EXPECT_TRUE(host->Step(scene, 0.02, true));
  EXPECT_EQ(label->layout_count(), layouts + 1);
  EXPECT_EQ(lists, 2);
  EXPECT_EQ(label->text(), "金币 12");
}

void PushMouse(Uint32 type, glm::ivec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = at.x;
  e.button.y = at.y;
  SDL_PushEvent(&e);
}

// A press that the window loses in the very frame it came (minimised at once) is cancelled, not left held:
// no click then, and the next tap clicks.
TEST_F(HostTest, APressLostToMinimisingIsCancelledAndTheNextTapClicks) {
  GameInputFeed input;
  host->SetInputFeed(&input);
  glm::ivec2 middle = host->pixel_size() / 2;
  Viewport::Get().Fit(host->pixel_size().x, host->pixel_size().y);
  Node& canvas = scene.CreateNode("Canvas");
  canvas.MakeRect();
  canvas.Add<Canvas>();
  Node& screen = scene.CreateNode("ShopUI", &canvas);
  screen.MakeRect();
  screen.Add<Image>();
  int clicks = 0;
  screen.Add<Button>()->AddListener(nullptr, [&] { ++clicks; });

  PushMouse(SDL_MOUSEBUTTONDOWN, middle);
  PushWindowEvent(*host, SDL_WINDOWEVENT_MINIMIZED);
  host->Step(scene, 0.02, true);
  PushWindowEvent(*host, SDL_WINDOWEVENT_RESTORED);
  PushMouse(SDL_MOUSEBUTTONUP, middle);  // the button was let go while away
  for (int i = 0; i < 3; ++i) host->Step(scene, 0.02, true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Input::Get().touch_count(), 0);
  PushMouse(SDL_MOUSEBUTTONDOWN, middle);
  host->Step(scene, 0.02, true);
  PushMouse(SDL_MOUSEBUTTONUP, middle);
  host->Step(scene, 0.02, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(HostTest, MinimisingPausesAndRestoringResumes) {
  PushWindowEvent(*host, SDL_WINDOWEVENT_MINIMIZED);
  host->Step(scene, 0.02, true);
  host->Step(scene, 0.02, true);
  EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));  // no update, no drawing
  EXPECT_EQ(feed.seen, (std::vector<std::string>{"cancel"}));
  ASSERT_TRUE(host->saves().Flush(test::kFlushPatience));
  EXPECT_EQ(host->saves().Load<std::string>("timeout"), "paused");
  PushWindowEvent(*host, SDL_WINDOWEVENT_RESTORED);
  host->Step(scene, 0.02, true);
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "update 0.0200", "draw"}));
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST_F(HostTest, AMinimisedGameCostsAlmostNothing) {
  PushWindowEvent(*host, SDL_WINDOWEVENT_MINIMIZED);
  host->Step(scene, 0.02, false);
  ASSERT_TRUE(host->paused());
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  });
  double cpu = ThreadSeconds();
  auto wall = std::chrono::steady_clock::now();
  host->Run(scene);
  cpu = ThreadSeconds() - cpu;
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  closer.join();
  EXPECT_LT(cpu / elapsed, 0.01) << cpu << " s of processor in " << elapsed << " s";
}

TEST_F(HostTest, ClosingTheWindowQuitsOnceAndEverySaveIsOnDisk) {
  PushWindowEvent(*host, SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(host->Step(scene, 0.02, true));
  EXPECT_FALSE(host->Step(scene, 0.02, true));
  EXPECT_EQ(journal, (std::vector<std::string>{"quit"}));
  // Quitting waits for the writer: the file is there before the host goes.
  EXPECT_NE(ReadSaved(host->saves().PathOf(SaveStore::kDefaultFile)).find("quit"), std::string::npos);
}

// Quitting on a slow disk waits for the saves, however long past its patience they take, and logs nothing
// wrong: they are on disk before the host goes. On a disk that refuses them it says so, and so does the
// close.
TEST(HostQuit, ASlowDiskIsWaitedForAndOnlyOneThatRefusesIsAnError) {
  for (bool refusing : {false, true}) {
    SCOPED_TRACE(refusing ? "a disk that refuses" : "a slow disk");
    test::TempFolder folder;
    auto disk = std::make_shared<test::FullDisk>();
    disk->full = refusing;
    std::optional<test::ExpectError> refused, lost, quitting;
    if (refusing) {
      refused.emplace("no space left on device");
      lost.emplace("not written before closing");
      quitting.emplace("some saves were not written before quitting");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto host = std::make_unique<Host>(
        HostOptions{.data_folder = folder.path(), .headless = true, .save_patience = 0, .save_disk = disk});
    Scene scene;
    Scene::SetCurrent(&scene);
    std::vector<std::string> journal;
    scene.CreateNode("life").Add<Life>()->journal = &journal;
    disk->Hold();
    std::thread slow([&] {
      if (refusing) return;
      disk->AwaitHeld();
      disk->LetGo();
    });
    PushWindowEvent(*host, SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(host->Step(scene, 0.02, true));
    slow.join();
    EXPECT_EQ(journal, (std::vector<std::string>{"quit"}));
    const bool written =
        ReadSaved(host->saves().PathOf(SaveStore::kDefaultFile)).find("quit") != std::string::npos;
    EXPECT_EQ(written, !refusing);
    Scene::SetCurrent(nullptr);
    host.reset();
  }
}

TEST_F(HostTest, FastLogicRunsSeveralStepsForEachDrawnFrame) {
  host->SetLogicFramesPerDraw(4);
  int updates = 0;
  life->on_update = [&] {
    if (++updates == 8) host->Quit(scene);
  };
  host->Run(scene);
  std::vector<std::string> want;
  for (int frame = 0; frame < 2; ++frame) {
    for (int i = 0; i < 4; ++i) want.push_back("update 0.0167");
    if (frame == 0) want.push_back("draw");
  }
  want.push_back("quit");
  EXPECT_EQ(journal, want);
}

TEST_F(HostTest, TheMouseIsPointerZeroAndFingersFollow) {
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;  // not pressed: no pointer
  e.motion.x = 5;
  e.motion.y = 6;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 30;
  e.motion.y = 40;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 40;
  push(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 1.5f;
  push(e);
  for (auto [type, finger] : {std::pair{SDL_FINGERDOWN, 77}, {SDL_FINGERDOWN, 99}, {SDL_FINGERUP, 77}}) {
    e = {};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
  }
  e = {};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "星");
  push(e);
  host->Step(scene, 0.02, false);
  glm::ivec2 px = host->pixel_size();
  std::string finger_at = fmt::format("{},{}", px.x * 0.5f, px.y * 0.25f);
  EXPECT_EQ(feed.seen,
            (std::vector<std::string>{"pointer 0 0 10,20", "pointer 0 1 30,40", "pointer 0 2 30,40",
                                      "wheel 1.5", "pointer 1 0 " + finger_at, "pointer 2 0 " + finger_at,
                                      "pointer 1 2 " + finger_at, "text 星"}));
}

TEST_F(HostTest, PreferencesKeepTheirKindsAndFallBack) {
  auto& prefs = host->preferences();
  EXPECT_EQ(prefs.GetInt("music_muted", 0), 0);
  EXPECT_EQ(prefs.GetFloat("music_volume", 1), 1.0f);
  prefs.SetInt("music_muted", 1);
  prefs.SetFloat("sound_volume", 0.5f);
  prefs.SetText("name", "小馆");
  EXPECT_EQ(prefs.GetInt("name", -1), -1);  // a text is no int
  host->Step(scene, 0.02, false);
  host.reset();
  Host again(HostOptions{.data_folder = folder.path(), .headless = true});
  EXPECT_EQ(again.preferences().GetInt("music_muted"), 1);
  EXPECT_EQ(again.preferences().GetFloat("sound_volume"), 0.5f);
  EXPECT_EQ(again.preferences().GetText("name"), "小馆");
  EXPECT_FALSE(again.saves().FileExists(SaveStore::kDefaultFile));  // preferences keep to their own file
}

TEST_F(HostTest, ASecondCopyIsRefusedWithAClearMessage) {
  try {
    Host second(HostOptions{.data_folder = folder.path(), .headless = true});
    ADD_FAILURE() << "a second copy started";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("已经在运行"), std::string::npos);
  }
  // Another process is refused too, and the lock goes with the process that held it.
  pid_t child = fork();
  if (child == 0) {
    InstanceLock lock;
    _exit(lock.Acquire(folder.path()) == InstanceLock::Outcome::kBusy ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  host.reset();
  InstanceLock after;
  EXPECT_EQ(after.Acquire(folder.path()), InstanceLock::Outcome::kHeld);
}

// The lock holds on the lock itself, not on a file being there: with the lock file deleted by hand a second
// copy is still refused, and the lock file a killed copy left behind refuses no one.
TEST(InstanceLockTest, HoldsWithItsFileDeletedAndNotAfterItsHolderIsKilled) {
  test::TempFolder folder;
  {
    InstanceLock first;
    ASSERT_EQ(first.Acquire(folder.path()), InstanceLock::Outcome::kHeld);
    ASSERT_TRUE(std::filesystem::remove(folder / ".lock"));
    InstanceLock second;
    EXPECT_EQ(second.Acquire(folder.path()), InstanceLock::Outcome::kBusy);
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held;
    char byte = held.Acquire(folder.path()) == InstanceLock::Outcome::kHeld ? 'y' : 'n';
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  InstanceLock meanwhile;
  EXPECT_EQ(meanwhile.Acquire(folder.path()), InstanceLock::Outcome::kBusy);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(std::filesystem::exists(folder / ".lock"));
  InstanceLock next;
  EXPECT_EQ(next.Acquire(folder.path()), InstanceLock::Outcome::kHeld);
}

// An entry under the lock file's name that is no file (a folder, a link leading nowhere, a pipe) refuses no
// start: it is set aside, and the lock holds as before.
TEST(InstanceLockTest, AnEntryThatIsNoFileUnderTheLocksNameIsSetAside) {
  for (test::NoFile kind : test::kNoFiles) {
    SCOPED_TRACE(test::Describe(kind));
    test::TempFolder folder;
    const std::string path = folder / ".lock";
    ASSERT_TRUE(test::PutNoFile(path, kind));
    InstanceLock first;
    ASSERT_EQ(first.Acquire(folder.path()), InstanceLock::Outcome::kHeld) << first.problem();
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".damaged-1")));
    InstanceLock second;
    EXPECT_EQ(second.Acquire(folder.path()), InstanceLock::Outcome::kBusy);
  }
  // A link to a file is no lock either (a lock on the file it leads to locks nothing here); the file stays.
  test::TempFolder folder;
  const std::string elsewhere = folder / "elsewhere";
  std::ofstream(elsewhere) << "kept";
  std::filesystem::create_symlink(elsewhere, folder / ".lock");
  InstanceLock lock;
  ASSERT_EQ(lock.Acquire(folder.path()), InstanceLock::Outcome::kHeld) << lock.problem();
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / ".lock")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / ".lock.damaged-1"));
  EXPECT_EQ(std::filesystem::file_size(elsewhere), 4u);
}

// A data folder that cannot be written is told as such, naming the folder, not as another running copy. The
// folder is made read-only by a read-only bind mount in a mount space of the test's own (so this needs
// root); without one the test is skipped.
TEST(InstanceLockTest, AReadOnlyFolderIsToldAsSuch) {
  test::TempFolder folder;
  int result[2];
  ASSERT_EQ(pipe(result), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto say = [&](const std::string& text) {
      if (write(result[1], text.data(), text.size()) < 0) _exit(1);
      _exit(0);
    };
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.path().c_str(), folder.path().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.path().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      say("skip");
    }
    try {
      Host host(HostOptions{.data_folder = folder.path(), .headless = true});
      say("started");
    } catch (const HostError& e) {
      say(e.what());
    }
  }
  close(result[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(result[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  close(result[0]);
  waitpid(child, nullptr, 0);
  if (said == "skip") GTEST_SKIP() << "no read-only mount could be made here";
  EXPECT_NE(said.find("存档文件夹无法写入"), std::string::npos) << said;
  EXPECT_NE(said.find(folder.path()), std::string::npos) << said;
  EXPECT_EQ(said.find("已经在运行"), std::string::npos) << said;
}

}  // namespace
}  // namespace ss
