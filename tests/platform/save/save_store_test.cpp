#include "platform/save/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "support/log_watch.h"
#include "support/no_file.h"
#include "support/temp_folder.h"
#include "support/test_disks.h"
#include "support/timing.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

enum class Mood { kCalm = 1, kHungry = 7 };

struct Slot {
  int Id = 0;
  std::string name;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("name", name);
  }
};

struct Everything {
  int32_t small = 0;
  int64_t big = 0;
  float ratio = 0;
  bool flag = false;
  std::string empty_text = "not empty";
  std::string chinese;
  std::optional<std::string> photowall = "x";
  DateTime when;
  glm::vec2 at2{};
  glm::vec3 at3{};
  Mood mood = Mood::kCalm;
  std::vector<int> list;
  Slot slot;
  std::shared_ptr<Slot> empty_slot = std::make_shared<Slot>();
  std::shared_ptr<Slot> full_slot;
  tsl::ordered_map<int, std::string> by_int;
  tsl::ordered_map<std::string, int> by_text;
  tsl::ordered_map<DateTime, tsl::ordered_map<int, Slot>> by_time;
  template <class V>
  void Fields(V& v) {
    v("small", small), v("big", big), v("ratio", ratio), v("flag", flag), v("empty_text", empty_text);
    v("chinese", chinese), v("photowall", photowall), v("when", when), v("at2", at2), v("at3", at3);
    v("mood", mood), v("list", list), v("slot", slot), v("empty_slot", empty_slot), v("full_slot", full_slot);
    v("by_int", by_int), v("by_text", by_text), v("by_time", by_time);
  }
};

Everything Sample() {
  Everything e;
  e.small = -7;
  e.big = 9'000'000'000'123;
  e.ratio = 0.1f;
  e.flag = true;
  e.empty_text = "";
  e.chinese = "星街小馆 \"引号\"\n第二行";
  e.photowall = std::nullopt;
  e.when = DateTime::FromParts(2026, 1, 5, 10, 0, 0, 250);
  e.at2 = {1.5f, -2};
  e.at3 = {0.25f, 3, -4};
  e.mood = Mood::kHungry;
  e.list = {3, 1, 2};
  e.slot = {5, "灶台"};
  e.empty_slot = nullptr;
  e.full_slot = std::make_shared<Slot>(Slot{9, "tub"});
  // Orders that sorting would change.
  e.by_int = {{30, "c"}, {4, "a"}, {100, "b"}};
  e.by_text = {{"zeta", 1}, {"alpha", 2}, {"mid", 3}};
  DateTime start = DateTime::FromParts(2026, 3, 1, 4);
  e.by_time.insert_or_assign(start.AddMinutes(30), tsl::ordered_map<int, Slot>{{2, {2, "b"}}, {1, {1, "a"}}});
  e.by_time.insert_or_assign(start, tsl::ordered_map<int, Slot>{});
  return e;
}

template <class K, class V>
std::vector<K> KeysOf(const tsl::ordered_map<K, V>& map) {
  std::vector<K> keys;
  for (const auto& [k, v] : map) keys.push_back(k);
  return keys;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST(SaveStore, EveryKindOfValueSurvivesTheDiskWithItsOrder) {
  test::TempFolder folder;
  {
    SaveStore store(folder.path());
    store.Save("GuestSaveFile", "everything", Sample());
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
  }
  SaveStore store(folder.path());
  auto e = store.Load<Everything>("GuestSaveFile", "everything");
  Everything want = Sample();
  EXPECT_EQ(e.small, want.small);
  EXPECT_EQ(e.big, want.big);
  EXPECT_EQ(e.ratio, want.ratio);
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.empty_text, "");
  EXPECT_EQ(e.chinese, want.chinese);
  EXPECT_FALSE(e.photowall.has_value());
  EXPECT_EQ(e.when, want.when);
  EXPECT_EQ(e.at2, want.at2);
  EXPECT_EQ(e.at3, want.at3);
  EXPECT_EQ(e.mood, Mood::kHungry);
  EXPECT_EQ(e.list, want.list);
  EXPECT_EQ(e.slot.name, "灶台");
  EXPECT_EQ(e.empty_slot, nullptr);
  ASSERT_NE(e.full_slot, nullptr);
  EXPECT_EQ(e.full_slot->Id, 9);
  EXPECT_EQ(KeysOf(e.by_int), (std::vector<int>{30, 4, 100}));
  EXPECT_EQ(KeysOf(e.by_text), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(KeysOf(e.by_time), KeysOf(want.by_time));
  EXPECT_EQ(KeysOf(e.by_time.begin()->second), (std::vector<int>{2, 1}));
  // On disk too, in the order written, and the float as written.
  std::string text = ReadFile(store.PathOf("GuestSaveFile"));
  EXPECT_LT(text.find("\"30\""), text.find("\"4\""));
  EXPECT_LT(text.find("\"4\""), text.find("\"100\""));
  EXPECT_NE(text.find("0.1,"), std::string::npos) << text;
}

TEST(SaveStore, SavingSnapshotsAndLoadingGivesFreshCopies) {
  test::TempFolder folder;
  SaveStore store(folder.path());
  auto slot = std::make_shared<Slot>(Slot{1, "before"});
  store.Save("HouseSaveFile", "slot", slot);
  slot->name = "after";  // after the write: not saved
  auto a = store.Load<std::shared_ptr<Slot>>("HouseSaveFile", "slot");
  auto b = store.Load<std::shared_ptr<Slot>>("HouseSaveFile", "slot");
  EXPECT_EQ(a->name, "before");
  EXPECT_NE(a.get(), b.get());
  a->name = "changed by a reader";
  EXPECT_EQ(store.Load<std::shared_ptr<Slot>>("HouseSaveFile", "slot")->name, "before");
}

struct Shelf {
  int Id = 0;
  std::shared_ptr<Slot> top;
  std::vector<std::shared_ptr<Slot>> rows;
  template <class V>
  void Fields(V& v) {
    v("Id", Id), v("top", top), v("rows", rows);
  }
};

// The disk is written later, on another thread, from the snapshot: nothing the game changes after the write,
// however deep inside the value, reaches the file or a load.
TEST(SaveStore, ASnapshotSharesNothingWithTheGame) {
  using Pack = tsl::ordered_map<int, std::vector<std::shared_ptr<Shelf>>>;
  auto shelf = std::make_shared<Shelf>(
      Shelf{1, std::make_shared<Slot>(Slot{2, "top"}), {std::make_shared<Slot>(Slot{3, "row"})}});
  Pack pack{{7, {shelf}}};
  auto check = [](const Pack& saved) {
    ASSERT_EQ(saved.size(), 1u);
    const auto& kept = saved.at(7);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->Id, 1);
    EXPECT_EQ(kept[0]->top->name, "top");
    ASSERT_EQ(kept[0]->rows.size(), 1u);
    EXPECT_EQ(kept[0]->rows[0]->name, "row");
  };
  test::TempFolder folder;
  {
    SaveStore store(folder.path());
    store.Save("FurnitureSaveFile", "pack", pack);
    shelf->Id = 10;
    shelf->top->name = "changed";
    shelf->rows[0]->name = "changed";
    shelf->rows.push_back(std::make_shared<Slot>());
    pack[7].push_back(shelf);
    pack[8] = {};
    check(store.Load<Pack>("FurnitureSaveFile", "pack"));
    // Nor does a reader that changes what it loaded, however deep.
    Pack loaded = store.Load<Pack>("FurnitureSaveFile", "pack");
    loaded.at(7)[0]->top->name = "changed by a reader";
    loaded.at(7)[0]->rows[0]->name = "changed by a reader";
    check(store.Load<Pack>("FurnitureSaveFile", "pack"));
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    // A load reads the same value whether or not the writer has been at it.
    EXPECT_EQ(SaveValueToJson(store.Get("FurnitureSaveFile", "pack")),
              SaveValueToJson(ToSave(store.Load<Pack>("FurnitureSaveFile", "pack"))));
  }
  SaveStore store(folder.path());
  check(store.Load<Pack>("FurnitureSaveFile", "pack"));
}

TEST(SaveStore, KeysArePerFileAndAWriteKeepsTheOthers) {
  test::TempFolder folder;
  SaveStore store(folder.path());
  store.Save("GuestSaveFile", "time", 1);
  store.Save("GuestSaveFile", "guest", 2);
  store.Save("IceSaveFile", "time", 3);
  store.Save("time", 4);  // the default file
  store.Save("GuestSaveFile", "time", 5);
  EXPECT_EQ(store.Keys("GuestSaveFile"), (std::vector<std::string>{"time", "guest"}));
  EXPECT_EQ(store.Load<int>("GuestSaveFile", "time"), 5);
  EXPECT_EQ(store.Load<int>("IceSaveFile", "time"), 3);
  EXPECT_EQ(store.Load<int>("time"), 4);
  store.DeleteKey("GuestSaveFile", "time");
  store.DeleteKey("GuestSaveFile", "never there");
  EXPECT_EQ(store.Keys("GuestSaveFile"), (std::vector<std::string>{"guest"}));
  EXPECT_THROW(store.Load<int>("GuestSaveFile", "time"), MissingError);
}

TEST(SaveStore, ReadingTestingAndDeletingNeverCreateAFile) {
  test::TempFolder folder;
  {
    SaveStore store(folder.path());
    EXPECT_FALSE(store.KeyExists("ClothSaveFile", "cloth"));
    EXPECT_EQ(store.LoadOr("ClothSaveFile", "cloth", 7), 7);
    EXPECT_THROW(store.Load<int>("ClothSaveFile", "cloth"), MissingError);
    store.DeleteKey("ClothSaveFile", "cloth");
    EXPECT_TRUE(store.Keys("ClothSaveFile").empty());
    EXPECT_FALSE(store.FileExists("ClothSaveFile"));
    store.Save("PlaneSaveFile", "plane", 1);
    EXPECT_TRUE(store.FileExists("PlaneSaveFile"));
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
  }
  EXPECT_FALSE(fs::exists(folder / "ClothSaveFile.save"));
  SaveStore store(folder.path());
  EXPECT_FALSE(store.FileExists("ClothSaveFile"));
  EXPECT_TRUE(store.FileExists("PlaneSaveFile"));
}

TEST(SaveStore, ReadsThroughTheTextFormAndBack) {
  test::TempFolder folder;
  SaveStore store(folder.path());
  store.Save("voice", 1);
  store.Save("used_cuisine_num", std::string("12"));
  store.Save("flag", std::string("True"));
  EXPECT_EQ(store.Load<std::string>("voice"), "1");
  EXPECT_EQ(store.Load<int>("used_cuisine_num"), 12);
  EXPECT_TRUE(store.Load<bool>("flag"));
  store.Save("name", std::string("abc"));
  EXPECT_THROW(store.Load<int>("name"), DataError);
  EXPECT_THROW(store.Load<Slot>("voice"), DataError);
}

// A damaged file is set aside, untouched, and the copy before it comes back.
TEST(SaveStore, DamagedFileIsSetAsideAndTheLastGoodCopyRestored) {
  struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> spoil;
  };
  const Damage damages[] = {
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"noise", [](const std::string&) { return std::string("\x01\xff\xfe garbage \x7f", 14); }},
      {"wrong shape", [](const std::string&) { return std::string("[1, 2, 3]"); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"nested deep", [](const std::string&) { return "{\"gold\": " + std::string(60'000, '[') + "}"; }},
      {"a megabyte of [", [](const std::string&) { return std::string(1 << 20, '['); }},
      // Well formed, but larger than any file the game writes: not read at all.
      {"past the most a save file holds",
       [](const std::string&) {
         return "{\"gold\": 99, \"pad\": \"" + std::string(kMostSaveTextBytes, 'x') + "\"}";
       }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    test::TempFolder folder;
    std::string path = folder / "ShopSaveFile.save";
    {
      SaveStore store(folder.path());
      store.Save("ShopSaveFile", "gold", 10);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
      store.Save("ShopSaveFile", "gold", 20);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    std::string spoiled = damage.spoil(ReadFile(path));
    WriteFile(path, spoiled);
    {
      SaveStore store(folder.path());
      EXPECT_EQ(store.Load<int>("ShopSaveFile", "gold"), 10);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    EXPECT_EQ(ReadFile(path + ".damaged-1"), spoiled);
    SaveStore again(folder.path());
    EXPECT_EQ(again.Load<int>("ShopSaveFile", "gold"), 10);  // written back as the live file
  }
}

TEST(SaveStore, DamageWithNoEarlierCopyIsAnError) {
  test::TempFolder folder;
  WriteFile(folder / "FishSaveFile.save", "{\"fish\": [1, 2");
  test::ExpectError expect("no good copy");
  SaveStore store(folder.path());
  EXPECT_FALSE(store.FileExists("FishSaveFile"));
  EXPECT_TRUE(fs::exists(folder / "FishSaveFile.save.damaged-1"));
}

// A value of the wrong type inside a file that parses: the file as it was read is kept beside it once, before
// the game writes its fallback over it; a value the game saved itself is no damage of the disk.
TEST(SaveStore, AValueOfTheWrongTypeKeepsTheFileAsItWasRead) {
  test::TempFolder folder;
  const std::string path = folder / "ShopSaveFile.save";
  const std::string damaged = "{\"gold\": \"many\", \"slot\": 7, \"name\": \"ok\"}";
  WriteFile(path, damaged);
  {
    SaveStore store(folder.path());
    store.Save("ShopSaveFile", "count", std::string("three"));
    EXPECT_THROW(store.Load<int>("ShopSaveFile", "count"), DataError);
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_THROW(store.Load<int>("ShopSaveFile", "gold"), DataError);
    EXPECT_THROW(store.Load<Slot>("ShopSaveFile", "slot"), DataError);
    store.Save("ShopSaveFile", "gold", 5);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
  }
  EXPECT_EQ(ReadFile(path + ".damaged-1"), damaged);
  EXPECT_FALSE(fs::exists(path + ".damaged-2"));
  SaveStore again(folder.path());
  EXPECT_EQ(again.Load<int>("ShopSaveFile", "gold"), 5);
}

// A number the field it is read into cannot hold, or one the game never writes (it saves null for a number
// that is not finite), is of the wrong shape: the key takes its last good value, not the number cut to fit,
// and the rest of the file stays. (1e999 is past what the reader takes at all: the whole file is damaged.)
TEST(SaveStore, ANumberItsFieldCannotHoldTakesTheLastGoodValue) {
  struct Case {
    const char* what;
    std::string good;     // the key's value in the earlier copy
    std::string damaged;  // and in the file
    std::function<void(const SaveStore&)> check;
  };
  auto loads = [](auto good) {
    return [good](const SaveStore& store) {
      EXPECT_EQ(store.Load<decltype(good)>("ShopSaveFile", "value"), good);
      EXPECT_EQ(store.Load<int>("ShopSaveFile", "kept"), 3);
    };
  };
  const Case cases[] = {
      {"past 32 bits", "7", "4294967301", loads(int32_t{7})},
      {"past 32 bits, as a text", "7", "\"4294967301\"", loads(int32_t{7})},
      {"below the least of 32 bits", "7", "-2147483649", loads(int32_t{7})},
      {"negative for an unsigned count", "7", "-1", loads(uint32_t{7})},
      {"past 16 bits", "7", "70000", loads(uint16_t{7})},
      {"not a number, as a text", "7.5", "\"nan\"", loads(double{7.5})},
      {"the infinite, as a text", "7.5", "\"-inf\"", loads(float{7.5f})},
      {"past a float", "7.5", "1e300", loads(float{7.5f})},
      {"an enum past 32 bits", "7", "4294967297", loads(Mood::kHungry)},
      {"a key past 32 bits", R"({"7": 1})", R"({"4294967297": 1})",
       loads(tsl::ordered_map<int, int>{{7, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const std::string path = folder / "ShopSaveFile.save";
    WriteFile(path + ".bak", fmt::format("{{\"value\": {}}}", c.good));
    WriteFile(path, fmt::format("{{\"value\": {}, \"kept\": 3}}", c.damaged));
    SaveStore store(folder.path());
    c.check(store);
  }
}

// Documents of any depth: the reader refuses what nests past the limit, and a tree deeper than the stack
// allows is written out and let go without a call a level.
struct Batch {
  DateTime lead_time;
  int flavour = 0;
  std::string started;  // a moment kept as text
  template <class V>
  void Fields(V& v) {
    v("lead_time", lead_time), v("flavour", flavour), v("started", started);
  }
};

// A moment the game saves lies at most a few hours past the clock that set it. One further ahead than a
// clock set back explains (a clock that once ran years ahead) reads as now wherever it stands, a value, a
// record's field or a dictionary's key, a date and time or a text that holds one (alone, or as a part
// between "+" and "|" beside counts), and is saved as read, so that no wait lasts until that moment and the
// next start finds nothing to mend. Within two days ahead, and any moment behind, reads as it is.
TEST(SaveStore, AMomentFarAheadReadsAsNowWhereverItStands) {
  const auto previous = WallClock::Current();
  const DateTime now = DateTime::FromParts(2026, 1, 5, 10);
  WallClock::Install(std::make_shared<SimulatedClock>(now));
  struct Case {
    const char* saved;
    const char* read;
  } cases[] = {
      {"2026-01-07 09:59:59", "2026-01-07 09:59:59"}, {"2026-01-07 10:00:01", "2026-01-05 10:00:00"},
      {"2096-01-05 10:00:00", "2026-01-05 10:00:00"}, {"9999-12-31 23:59:59", "2026-01-05 10:00:00"},
      {"0001-01-01 00:00:00", "0001-01-01 00:00:00"}, {"2026-01-05 09:00:00", "2026-01-05 09:00:00"},
  };
  using ByTime = tsl::ordered_map<DateTime, int>;
  for (const Case& c : cases) {
    test::TempFolder folder;
    WriteFile(
        folder / "IceSaveFile.save",
        fmt::format(R"({{"when": "{0}", "batch": {{"lead_time": "{0}", "flavour": 3, "started": "{0}"}}, )"
                    R"("by_time": {{"2026-01-05 08:00:00": 1, "{0}": 2}}, "text": "{0}", )"
                    R"("joined": "3+{0}|7", "texts": {{"a": ["{0}"]}}}})",
                    c.saved));
    const DateTime read = *DateTime::Parse(c.read);
    {
      SaveStore store(folder.path());
      EXPECT_EQ(store.Load<DateTime>("IceSaveFile", "when"), read) << c.saved;
      const Batch batch = store.Load<Batch>("IceSaveFile", "batch");
      EXPECT_EQ(batch.lead_time, read) << c.saved;
      EXPECT_EQ(batch.flavour, 3) << c.saved;
      EXPECT_EQ(batch.started, read.ToString()) << c.saved;
      EXPECT_EQ(store.Load<std::string>("IceSaveFile", "text"), read.ToString()) << c.saved;
      EXPECT_EQ(store.Load<std::string>("IceSaveFile", "joined"), "3+" + read.ToString() + "|7") << c.saved;
      using Texts = tsl::ordered_map<std::string, std::vector<std::string>>;
      EXPECT_EQ(store.Load<Texts>("IceSaveFile", "texts").at("a"), std::vector<std::string>{read.ToString()})
          << c.saved;
      const ByTime by_time = store.Load<ByTime>("IceSaveFile", "by_time");
      EXPECT_EQ(KeysOf(by_time), (std::vector<DateTime>{DateTime::FromParts(2026, 1, 5, 8), read}))
          << c.saved;
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    // Saved as read, and nothing kept aside: a moment far ahead is no damaged file.
    SaveStore again(folder.path());
    EXPECT_EQ(again.Get("IceSaveFile", "when").AsText(), read.ToString()) << c.saved;
    EXPECT_EQ(again.Get("IceSaveFile", "batch").Member("lead_time")->AsText(), read.ToString()) << c.saved;
    EXPECT_EQ(again.Get("IceSaveFile", "batch").Member("started")->AsText(), read.ToString()) << c.saved;
    EXPECT_EQ(again.Get("IceSaveFile", "text").AsText(), read.ToString()) << c.saved;
    EXPECT_EQ(again.Get("IceSaveFile", "joined").AsText(), "3+" + read.ToString() + "|7") << c.saved;
    EXPECT_EQ(again.Load<ByTime>("IceSaveFile", "by_time").at(read), 2) << c.saved;
    EXPECT_FALSE(fs::exists(folder / "IceSaveFile.save.damaged-1")) << c.saved;
  }
  WallClock::Install(previous);
}

// A moment kept as whole seconds from 1970 (a room's stamp at home) is a number the store cannot tell from a
// count, so the model reads it as SavedSeconds: by the same rule as every other saved moment, one more than
// two days ahead reads as now's seconds and is saved so, alone or in a dictionary; one within two days, one
// behind the clock and a mark of any size below it (-1 for none) read as they are. Nothing is set aside.
TEST(SaveStore, AMomentInWholeSecondsReadsByTheRuleOfEveryMoment) {
  const auto previous = WallClock::Current();
  const DateTime now = DateTime::FromParts(2026, 1, 5, 10);
  WallClock::Install(std::make_shared<SimulatedClock>(now));
  const int64_t s = SavedSeconds::Of(now);
  EXPECT_EQ(s, 1767607200);
  constexpr int64_t kTwoDays = 2 * 24 * 3600;
  const std::pair<int64_t, int64_t> cases[] = {
      {s, s},
      {s - 3600, s - 3600},
      {s + kTwoDays, s + kTwoDays},
      {s + kTwoDays + 1, s},
      {s + 70LL * 365 * 24 * 3600, s},
      {SavedSeconds::Of(DateTime::FromParts(9999, 12, 31, 23, 59, 59)), s},
      {std::numeric_limits<int64_t>::max(), s},
      {0, 0},
      {-1, -1},
      {SavedSeconds::Of(DateTime::FromParts(1, 1, 1)), SavedSeconds::Of(DateTime::FromParts(1, 1, 1))},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
  };
  using Stamps = tsl::ordered_map<int, SavedSeconds>;
  for (const auto& [saved, read] : cases) {
    test::TempFolder folder;
    WriteFile(folder / "GuestHoomSaveFile.save",
              fmt::format(R"({{"stamp": {0}, "stamps": {{"201": {0}, "202": -1}}}})", saved));
    {
      SaveStore store(folder.path());
      EXPECT_EQ(store.Load<SavedSeconds>("GuestHoomSaveFile", "stamp").seconds, read) << saved;
      const Stamps stamps = store.Load<Stamps>("GuestHoomSaveFile", "stamps");
      EXPECT_EQ(stamps.at(201).seconds, read) << saved;
      EXPECT_EQ(stamps.at(202).seconds, -1) << saved;
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    SaveStore again(folder.path());
    EXPECT_EQ(again.Get("GuestHoomSaveFile", "stamp").AsInt(), read) << saved;
    EXPECT_EQ(again.Get("GuestHoomSaveFile", "stamps").Member("201")->AsInt(), read) << saved;
    EXPECT_FALSE(fs::exists(folder / "GuestHoomSaveFile.save.damaged-1")) << saved;
  }
  WallClock::Install(previous);
}

// Dictionaries keyed by moments (batches, pages, finds) whose keys lie far ahead: each entry keeps a key of
// its own, in the order saved, now and the first free microseconds after it, so that no entry is lost.
// Before, every such key read as now and the entries merged into the last of them.
TEST(SaveStore, DictionaryKeysFarAheadStayApartInTheirOrder) {
  const auto previous = WallClock::Current();
  const DateTime now = DateTime::FromParts(2026, 1, 5, 10);
  WallClock::Install(std::make_shared<SimulatedClock>(now));
  const auto micros = [&](int n) { return now + TimeSpan::FromMicros(n); };
  test::TempFolder folder;
  // The key a microsecond past now is already taken, so the far ones step over it.
  WriteFile(folder / "IceSaveFile.save",
            fmt::format(R"({{"by_time": {{"2026-01-05 08:00:00": 1, "9999-12-31 23:59:57": 2, )"
                        R"("{}": 3, "9999-12-31 23:59:58": 4, "2096-01-05 10:00:00": 5}}}})",
                        micros(1).ToString()));
  using ByTime = tsl::ordered_map<DateTime, int>;
  const std::vector<DateTime> keys = {DateTime::FromParts(2026, 1, 5, 8), now, micros(1), micros(2),
                                      micros(3)};
  {
    SaveStore store(folder.path());
    const ByTime read = store.Load<ByTime>("IceSaveFile", "by_time");
    EXPECT_EQ(KeysOf(read), keys);
    std::vector<int> values;
    for (const auto& [key, value] : read) values.push_back(value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
  }
  SaveStore again(folder.path());
  const int64_t before = MomentsReadAsNow();
  EXPECT_EQ(KeysOf(again.Load<ByTime>("IceSaveFile", "by_time")), keys);
  EXPECT_EQ(MomentsReadAsNow(), before);
  WallClock::Install(previous);
}

TEST(SaveValue, NestingPastTheLimitIsRefusedAndAnyDepthIsWrittenAndFreed) {
  auto nested = [](size_t depth, char open, char close) {
    std::string text(depth, open);
    return text + std::string(depth, close);
  };
  EXPECT_NO_THROW(SaveValueFromJson(nested(SaveValue::kMaxDepth, '[', ']')));
  for (const std::string& deep :
       {nested(SaveValue::kMaxDepth + 1, '[', ']'), nested(60'000, '[', ']'), std::string(1 << 20, '['), [] {
          std::string text;
          for (int i = 0; i < 100'000; ++i) text += "{\"a\":";
          return text;
        }()}) {
    try {
      SaveValueFromJson(deep);
      ADD_FAILURE() << "read a document of " << deep.size() << " bytes";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
  }
  constexpr size_t kDeep = 300'000;
  SaveValue root = SaveValue::MakeList();
  SaveValue* at = &root;
  for (size_t i = 0; i < kDeep; ++i) {
    at->MutableList().push_back(i % 2 ? SaveValue::MakeList() : SaveValue::MakeRecord());
    SaveValue& inner = at->MutableList().back();
    if (i % 2 == 0) {
      inner.Add("k", SaveValue::MakeList());
      at = &inner.MutableRecord().back().second;
    } else {
      at = &inner;
    }
  }
  std::string json = SaveValueToJson(root);
  EXPECT_EQ(json.substr(0, 12), "[{\"k\":[[{\"k\"");
  EXPECT_EQ(std::count(json.begin(), json.end(), '['), static_cast<long>(kDeep + 1));
}

// A value of the wrong type takes its last good value from the earlier copy; the file's other keys stay as
// they are, and the earlier copy is never replaced by the bytes that held the damage, whether the damage
// shows before the file is next written or after.
TEST(SaveStore, AWrongTypeTakesTheLastGoodValueAndTheGoodCopyStays) {
  for (bool written_first : {false, true}) {
    SCOPED_TRACE(written_first ? "written before the damage shows" : "damage found first");
    test::TempFolder folder;
    const std::string path = folder / "GuideDataSaveFile.save";
    {
      SaveStore store(folder.path());
      store.Save("GuideDataSaveFile", "guide", std::vector<int>{1, 2, 3});
      store.Save("GuideDataSaveFile", "step", 13);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
      store.Save("GuideDataSaveFile", "guide", std::vector<int>{1, 2, 3, 4});
      store.Save("GuideDataSaveFile", "step", 14);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    const std::string good_copy = ReadFile(path + ".bak");
    WriteFile(path, "{\"guide\": [1, \"two\"], \"step\": 15, \"name\": \"小馆\"}");
    {
      SaveStore store(folder.path());
      if (written_first) {
        store.Save("GuideDataSaveFile", "name", std::string("星街"));
        ASSERT_TRUE(store.Flush(test::kFlushPatience));
      }
      EXPECT_EQ(store.Load<std::vector<int>>("GuideDataSaveFile", "guide"), (std::vector<int>{1, 2, 3}));
      EXPECT_EQ(store.Load<int>("GuideDataSaveFile", "step"), 15);
      store.Save("GuideDataSaveFile", "step", 16);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
      EXPECT_EQ(ReadFile(path + ".bak"), good_copy);
    }
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    SaveStore again(folder.path());
    EXPECT_EQ(again.Load<std::vector<int>>("GuideDataSaveFile", "guide"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(again.Load<int>("GuideDataSaveFile", "step"), 16);
    EXPECT_EQ(again.Load<std::string>("GuideDataSaveFile", "name"), written_first ? "星街" : "小馆");
    EXPECT_FALSE(fs::exists(path + ".damaged-2"));
  }
}

// What a start found damaged is counted for the player, once: a file of noise restored from its earlier copy
// and a value of the wrong type that took its last good value came back; a file with no earlier copy and a
// value with no good one to take did not. Values read whole, and values saved since the store opened, count
// for nothing.
TEST(SaveStore, WhatAStartFoundDamagedIsCountedOnce) {
  test::TempFolder folder;
  {
    // Each file's two commits its own, so that a recovery brings back no other file with it.
    SaveStore store(folder.path());
    store.Save("GuideDataSaveFile", "guide", std::vector<int>{1, 2});
    store.Save("GuideDataSaveFile", "step", 3);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    store.Save("GuideDataSaveFile", "step", 4);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    for (const char* day : {"2026-01-04", "2026-01-05"}) {
      store.Save("AchieveSaveFile", "time", std::string(day));
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
  }
  WriteFile(folder / "AchieveSaveFile.save", "{\"time\": [[");
  WriteFile(folder / "FishSaveFile.save", "noise");
  WriteFile(folder / "GuideDataSaveFile.save", R"({"guide": [1, "two"], "step": "four", "name": "小馆"})");
  test::ExpectError lost("no good copy to restore");
  SaveStore store(folder.path());
  EXPECT_EQ(store.Load<std::vector<int>>("GuideDataSaveFile", "guide"), (std::vector<int>{1, 2}));
  EXPECT_EQ(store.Load<std::string>("GuideDataSaveFile", "name"), "小馆");
  store.Save("GuideDataSaveFile", "extra", std::string("x"));
  EXPECT_THROW(store.Load<int>("GuideDataSaveFile", "extra"), DataError);
  EXPECT_THROW(store.Load<std::vector<int>>("GuideDataSaveFile", "step"), DataError);
  const SaveStore::DamageFound found = store.TakeDamageFound();
  EXPECT_EQ(found.restored, 2);  // AchieveSaveFile, and guide
  EXPECT_EQ(found.lost, 2);      // FishSaveFile, and step
  EXPECT_FALSE(store.TakeDamageFound().any());
}

// The purchase again: gold in SaveFile, the egg in EggsSaveFile, both in one commit. SaveFile is then found
// damaged, or gone with its earlier copy left, and comes back from that copy, from before the purchase: the
// egg goes back with it, and a file no commit since has written stays as it is. The purchase: 600 gold for an
// egg, the gold in SaveFile and the egg in EggsSaveFile, in one commit.
void BuyTheEgg(SaveStore& store) {
  store.Save("gold", 1300);
  store.Save("EggsSaveFile", "eggs", std::vector<int>{7});
  ASSERT_TRUE(store.Flush(test::kFlushPatience));
}

TEST(SaveStore, ARecoveryBringsBackOneFrameAcrossTheFilesItWrote) {
  struct Case {
    const char* what;
    bool eggs_before;  // EggsSaveFile existed before the purchase
    bool removed;      // SaveFile.save gone from beside its earlier copy (deleted by hand, lost by the disk)
  } cases[] = {{"the eggs' file is new", false, false},
               {"the eggs' file was there", true, false},
               {"the gold's file removed", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    {
      SaveStore store(folder.path());
      store.Save("CropSaveFile", "crop", 5);
      store.Save("gold", 1900);
      if (c.eggs_before) store.Save("EggsSaveFile", "eggs", std::vector<int>{});
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
      BuyTheEgg(store);
    }
    const std::string path = folder / "SaveFile.save";
    const std::string bought = ReadFile(path);
    if (c.removed) {
      fs::remove(path);
    } else {
      WriteFile(path, bought.substr(0, bought.size() / 2));
    }
    SaveStore store(folder.path());
    EXPECT_EQ(store.LoadOr("SaveFile", "gold", 0), 1900);
    if (c.eggs_before) {
      EXPECT_EQ(store.Load<std::vector<int>>("EggsSaveFile", "eggs"), std::vector<int>{});
    } else {
      EXPECT_FALSE(store.FileExists("EggsSaveFile"));
    }
    EXPECT_EQ(store.Load<int>("CropSaveFile", "crop"), 5);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    SaveStore again(folder.path());
    EXPECT_EQ(again.Load<int>("gold"), 1900);
    EXPECT_TRUE(again.LoadOr("EggsSaveFile", "eggs", std::vector<int>{}).empty());
  }
}

// A file written twice since the frame to bring back has no copy of that frame left: then no file goes back
// but the damaged ones (half a frame would be no better), and the log says why and how each damaged file came
// back: one with no earlier copy comes back empty, not from one.
TEST(SaveStore, ARecoveryThatCannotBringBackTheFrameSaysWhyAndHowEachFileCameBack) {
  struct Case {
    const char* what;
    bool crop_damaged;
  };
  for (const Case& c :
       {Case{"only the gold's file damaged", false}, Case{"the new crop file damaged too", true}}) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    {
      SaveStore store(folder.path());
      store.Save("gold", 1900);
      store.Save("EggsSaveFile", "eggs", 0);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
      store.Save("gold", 1300);
      store.Save("EggsSaveFile", "eggs", 1);
      store.Save("CropSaveFile", "crop", 3);  // made in the frame with the purchase: no earlier copy
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
      store.Save("EggsSaveFile", "eggs", 2);
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    WriteFile(folder / "SaveFile.save", "{\"gold\": 13");
    if (c.crop_damaged) WriteFile(folder / "CropSaveFile.save", "{\"crop\": ");
    const std::string log = folder / "log.txt";
    SetLogFile(log);
    {
      std::optional<test::ExpectError> empty;
      if (c.crop_damaged) empty.emplace("no good copy to restore");
      SaveStore store(folder.path());
      EXPECT_EQ(store.Load<int>("gold"), 1900);
      EXPECT_EQ(store.Load<int>("EggsSaveFile", "eggs"), 2);
      if (c.crop_damaged) {
        EXPECT_FALSE(store.KeyExists("CropSaveFile", "crop"));
      } else {
        EXPECT_EQ(store.Load<int>("CropSaveFile", "crop"), 3);
      }
    }
    SetLogFile("");
    const std::string said = ReadFile(log);
    EXPECT_NE(said.find("as EggsSaveFile were written again since"), std::string::npos) << said;
    if (c.crop_damaged) {
      EXPECT_NE(said.find("SaveFile came back from its earlier copy alone"), std::string::npos) << said;
      EXPECT_NE(said.find("CropSaveFile came back empty, with no earlier copy"), std::string::npos) << said;
      EXPECT_EQ(said.find("CropSaveFile came back from"), std::string::npos) << said;
    }
  }
}

// Waits until everything saved is on disk; false as soon as the store says a write failed.
bool Written(SaveStore& store) {
  bool failed = false;
  store.OnDiskState([&](bool reaching) { failed = failed || !reaching; });
  for (int i = 0; i < test::kFlushPatience * 5 && !failed; ++i)
    if (store.Flush(0.2)) return !failed;
  return false;
}

// Entries of the folder that are no file, at the names the store reads and writes: a folder (with something
// in it), a link leading nowhere and a pipe. A save file that is none is damage: set aside, its earlier copy
// taken. At the store's other names they are set aside before anything is read, so no read waits on a pipe
// and every write after goes down; nothing in them is deleted.
TEST(SaveStore, AnEntryThatIsNoFileIsSetAsideAndEveryWriteStillGoesDown) {
  const char* names[] = {
      "ShopSaveFile.save", "ShopSaveFile.save.bak", ".generations",     ".journal",
      ".journal.tmp",      "ShopSaveFile.save.tmp", ".generations.tmp", "ShopSaveFile.save.bak.tmp"};
  for (test::NoFile kind : test::kNoFiles) {
    for (const std::string name : names) {
      SCOPED_TRACE(fmt::format("{} as {}", name, test::Describe(kind)));
      test::TempFolder folder;
      {
        SaveStore store(folder.path());
        store.Save("ShopSaveFile", "gold", 10);
        ASSERT_TRUE(store.Flush(test::kFlushPatience));
        store.Save("ShopSaveFile", "gold", 20);
        ASSERT_TRUE(store.Flush(test::kFlushPatience));
      }
      const std::string path = folder / name;
      ASSERT_TRUE(test::PutNoFile(path, kind));
      const bool lost_the_file = name == "ShopSaveFile.save";
      {
        SaveStore store(folder.path());
        EXPECT_EQ(store.Load<int>("ShopSaveFile", "gold"), lost_the_file ? 10 : 20);
        store.Save("ShopSaveFile", "gold", 30);
        EXPECT_TRUE(Written(store));
      }
      SaveStore again(folder.path());
      EXPECT_EQ(again.Load<int>("ShopSaveFile", "gold"), 30);
      std::error_code ec;
      EXPECT_NE(fs::symlink_status(path + ".damaged-1", ec).type(), fs::file_type::not_found);
      if (kind == test::NoFile::kFolder) {
        EXPECT_EQ(ReadFile(path + ".damaged-1/inside"), "kept");
      }
    }
  }
}

// The newer versions a recovery undoes are kept beside their files, never over what is already there (a
// copy an earlier recovery kept, or a folder under the same name).
TEST(SaveStore, ARecoveryKeepsEveryUndoneVersionBesideTheOnesBefore) {
  test::TempFolder folder;
  {
    SaveStore store(folder.path());
    store.Save("gold", 1900);
    store.Save("EggsSaveFile", "eggs", std::vector<int>{});
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    BuyTheEgg(store);
  }
  const std::string eggs = folder / "EggsSaveFile.save";
  const std::string bought = ReadFile(eggs);
  for (int n = 1; n <= 4; ++n) {
    WriteFile(fmt::format("{}.undone-{}", eggs, n), fmt::format("kept {}", n));
    fs::create_directory(fmt::format("{}.undone-{}-2", eggs, n));
  }
  WriteFile(folder / "SaveFile.save", "{\"gold\": 13");
  {
    SaveStore store(folder.path());
    EXPECT_EQ(store.Load<int>("gold"), 1900);
    EXPECT_EQ(store.Load<std::vector<int>>("EggsSaveFile", "eggs"), std::vector<int>{});
  }
  int holding_the_purchase = 0;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    holding_the_purchase += entry.is_regular_file() && ReadFile(entry.path().string()) == bought;
  EXPECT_EQ(holding_the_purchase, 1);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(ReadFile(fmt::format("{}.undone-{}", eggs, n)), fmt::format("kept {}", n));
    EXPECT_TRUE(fs::is_directory(fmt::format("{}.undone-{}-2", eggs, n)));
  }
}

// A complete journal, sealed as the store seals one, of the given lines ("file NAME", "back NAME.bak", ...)
// each with its text.
std::string SealedJournal(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string journal = "starstreet save journal 1\n";
  for (const auto& [line, text] : entries) journal += fmt::format("{} {}\n{}\n", line, text.size(), text);
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : journal) hash = (hash ^ c) * 1099511628211ull;
  return journal + fmt::format("end {} {:016x}\n", entries.size(), hash);
}

// A journal whole and sealed, but naming what no commit writes (a file outside the folder, the record of
// commits as a save file) is damage: it is set aside and nothing of it is written.
TEST(SaveStore, AJournalNamingWhatNoCommitWritesIsSetAsideUnapplied) {
  const std::vector<std::pair<std::string, std::string>> hostile[] = {
      {{"file ../Outside", "{\"x\": 1}"}},
      {{"back ../Outside.bak", "{\"x\": 1}"}},
      {{"file DTaskSaveFile", "{\"task\": 4}"}, {"file .generations", "starstreet save generations 1\n"}},
  };
  for (const auto& entries : hostile) {
    SCOPED_TRACE(entries.front().first);
    test::TempFolder folder;
    const std::string data = folder / "data";
    fs::create_directory(data);
    WriteFile(data + "/.journal", SealedJournal(entries));
    SaveStore store(data);
    EXPECT_FALSE(store.FileExists("DTaskSaveFile"));
    EXPECT_TRUE(fs::exists(data + "/.journal.damaged-1"));
    for (const char* outside : {"Outside.save", "Outside.save.bak", "Outside.bak.save"})
      EXPECT_FALSE(fs::exists(folder / outside)) << outside;
  }
  // The same seal on a journal of the store's own names: rolled forward.
  test::TempFolder folder;
  WriteFile(folder / ".journal", SealedJournal({{"file DTaskSaveFile", "{\"task\": 4}"}}));
  SaveStore store(folder.path());
  EXPECT_EQ(store.Load<int>("DTaskSaveFile", "task"), 4);
}

// A disk on which one file cannot be set aside to bring back the frame.
class RefuseToSetAside : public SaveDisk {
 public:
  explicit RefuseToSetAside(std::string file) : file_(std::move(file)) {}
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    if (from.ends_with("/" + file_) && to.find(".undone-") != std::string::npos) {
      error = "refused";
      return false;
    }
    return SaveDisk::Rename(from, to, error);
  }

 private:
  std::string file_;
};

// When one of the files to bring back cannot be set aside, none goes back: half a frame is no better.
TEST(SaveStore, ARecoveryThatCannotSetAFileAsideBringsBackNoOther) {
  test::TempFolder folder;
  {
    SaveStore store(folder.path());
    store.Save("gold", 1900);
    store.Save("EggsSaveFile", "eggs", 0);
    store.Save("CropSaveFile", "crop", 0);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    store.Save("gold", 1300);
    store.Save("EggsSaveFile", "eggs", 1);
    store.Save("CropSaveFile", "crop", 1);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
  }
  WriteFile(folder / "SaveFile.save", "{\"gold\": 13");
  for (const char* refused : {"CropSaveFile.save", "EggsSaveFile.save"}) {
    SCOPED_TRACE(refused);
    test::TempFolder copy;
    fs::copy(folder.path(), copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    test::ExpectError cannot("cannot be set aside: refused");
    SaveStore store(copy.path(), std::make_shared<RefuseToSetAside>(refused));
    EXPECT_EQ(store.Load<int>("gold"), 1900);
    EXPECT_EQ(store.Load<int>("EggsSaveFile", "eggs"), 1);
    EXPECT_EQ(store.Load<int>("CropSaveFile", "crop"), 1);
    EXPECT_TRUE(fs::exists(copy / "EggsSaveFile.save"));
    EXPECT_TRUE(fs::exists(copy / "CropSaveFile.save"));
  }
}

// The record of which commit wrote each file, damaged every way: cut, emptied, noise, words for numbers,
// numbers no commit writes (one that would count past the largest, a file written after the last commit),
// and larger than any the store reads. It is said in the log and not trusted; the start goes on, and the
// record the store writes next serves the next recovery.
TEST(SaveStore, ADamagedRecordOfCommitsIsNotTrustedAndANewOneServes) {
  const std::string good = "starstreet save generations 1\nnext 3\n2 1 2 EggsSaveFile\n2 1 2 SaveFile\n";
  const std::pair<const char*, std::string> damages[] = {
      {"cut", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"noise", std::string("\x01\xff\xfe garbage \x7f", 14)},
      {"words for numbers", "starstreet save generations 1\nnext three\n"},
      {"a count past the largest", "starstreet save generations 1\nnext 9223372036854775807\n"},
      {"a file written after the last commit",
       "starstreet save generations 1\nnext 3\n9 1 9 EggsSaveFile\n2 -1 2 SaveFile\n"},
      {"an earlier copy after its file", "starstreet save generations 1\nnext 3\n2 2 1 EggsSaveFile\n"},
      {"an earlier copy that holds past its file's commit",
       "starstreet save generations 1\nnext 6\n2 1 2 EggsSaveFile\n2 1 5 SaveFile\n"},
      {"larger than any", "starstreet save generations 1\nnext 3\n" + std::string(kMostSaveTextBytes, '\n')},
  };
  for (const auto& [what, damaged] : damages) {
    SCOPED_TRACE(what);
    test::TempFolder folder;
    {
      SaveStore store(folder.path());
      store.Save("gold", 1900);
      store.Save("EggsSaveFile", "eggs", std::vector<int>{});
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    WriteFile(folder / ".generations", damaged);
    const std::string log = folder / "log.txt";
    SetLogFile(log);
    {
      SaveStore store(folder.path());
      EXPECT_EQ(store.Load<int>("gold"), 1900);
      BuyTheEgg(store);
    }
    SetLogFile("");
    const std::string said = ReadFile(log);
    EXPECT_NE(said.find("save generations in " + folder.path()), std::string::npos) << said;
    // The purchase's file found damaged: the egg goes back with the gold.
    WriteFile(folder / "SaveFile.save", "{\"gold\": 13");
    SaveStore store(folder.path());
    EXPECT_EQ(store.Load<int>("gold"), 1900);
    EXPECT_EQ(store.Load<std::vector<int>>("EggsSaveFile", "eggs"), std::vector<int>{});
  }
}

// A save file's name that the journal and the record of commits cannot hold on a line (a line break in
// it) is not the game's, and is left alone: the record stays whole.
TEST(SaveStore, AFileNameWithALineBreakIsLeftAloneAndTheRecordStaysWhole) {
  test::TempFolder folder;
  {
    SaveStore store(folder.path());
    store.Save("gold", 1900);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
  }
  const std::string odd = folder / "Odd\nName.save";
  WriteFile(odd + ".bak", "{\"x\": 1}");
  WriteFile(odd, "{\"x\": ");
  {
    SaveStore store(folder.path());
    store.Save("gold", 1300);
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
  }
  EXPECT_EQ(ReadFile(odd), "{\"x\": ");
  const std::string log = folder / "log.txt";
  SetLogFile(log);
  { SaveStore store(folder.path()); }
  SetLogFile("");
  EXPECT_EQ(ReadFile(log).find("generations"), std::string::npos) << ReadFile(log);
}

TEST(SaveStore, AFullDiskLosesNothingAndIsTriedAgain) {
  test::TempFolder folder;
  auto disk = std::make_shared<test::FullDisk>();
  std::vector<bool> told;
  {
    SaveStore store(folder.path(), disk);
    store.OnDiskState([&](bool reaching) { told.push_back(reaching); });
    test::ExpectError expect("no space left on device");
    store.Save("CropSaveFile", "crop", 1);
    store.Commit();
    store.Save("EggsSaveFile", "egg", 2);
    // The writer tries when the machine lets it run, however late that is; every flush fails meanwhile.
    for (int i = 0; told.empty() && i < test::kFlushPatience / 0.3; ++i) EXPECT_FALSE(store.Flush(0.3));
    store.Save("CropSaveFile", "more", 3);  // keeps failing quietly: one error for the spell
    EXPECT_FALSE(store.Flush(0.3));
    EXPECT_EQ(store.Load<int>("CropSaveFile", "crop"), 1);
    EXPECT_EQ(told, std::vector<bool>{false});  // once for the spell, however many writes failed
    disk->full = false;
    EXPECT_TRUE(store.Flush(test::kFlushPatience));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
  }
  SaveStore store(folder.path());
  EXPECT_EQ(store.Load<int>("CropSaveFile", "crop"), 1);
  EXPECT_EQ(store.Load<int>("CropSaveFile", "more"), 3);
  EXPECT_EQ(store.Load<int>("EggsSaveFile", "egg"), 2);
}

// A flush gives up only on a disk that refuses the writes, and only once it has refused one since the flush
// began: a write under way is waited for however long the disk takes (here until the test lets it go, the
// flush's patience long run out), also on a disk that refused before; a disk that refuses is told before the
// flush says it failed.
TEST(SaveStore, AFlushWaitsForASlowDiskAndGivesUpOnlyOnOneThatRefuses) {
  // Saves gold and flushes with no patience, the disk's writes held until one waits and then let go: the
  // flush has a write under way to wait for, and nothing else.
  auto slowly = [](SaveStore& store, test::HeldDisk& disk, int gold) {
    disk.Hold();
    store.Save("ShopSaveFile", "gold", gold);
    std::thread slow([&] {
      disk.AwaitHeld();
      disk.LetGo();
    });
    const bool written = store.Flush(0);
    slow.join();
    return written;
  };
  {
    SCOPED_TRACE("a slow disk");
    test::TempFolder folder;
    auto disk = std::make_shared<test::HeldDisk>();
    SaveStore store(folder.path(), disk);
    EXPECT_TRUE(slowly(store, *disk, 7));
    EXPECT_NE(ReadFile(folder / "ShopSaveFile.save").find("\"gold\":7"), std::string::npos);
  }
  {
    SCOPED_TRACE("a disk that refuses, then has room but is slow");
    test::TempFolder folder;
    auto disk = std::make_shared<test::FullDisk>();
    SaveStore store(folder.path(), disk);
    std::vector<bool> told;
    store.OnDiskState([&](bool reaching) { told.push_back(reaching); });
    {
      test::ExpectError refused("no space left on device");
      store.Save("ShopSaveFile", "gold", 7);
      EXPECT_FALSE(store.Flush(0));
      EXPECT_EQ(told, std::vector<bool>{false});
    }
    disk->Hold();  // the writer's own next attempt waits too
    disk->full = false;
    EXPECT_TRUE(slowly(store, *disk, 8));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_NE(ReadFile(folder / "ShopSaveFile.save").find("\"gold\":8"), std::string::npos);
  }
  {
    SCOPED_TRACE("a disk that refuses to the end");
    test::TempFolder folder;
    test::ExpectError refused("no space left on device");
    test::ExpectError lost("not written before closing");
    SaveStore store(folder.path(), std::make_shared<test::FullDisk>());
    store.Save("ShopSaveFile", "gold", 7);
    EXPECT_FALSE(store.Flush(0));
  }
}

// A disk that fails on the save files themselves, after the journal is down.
class FailAfterJournal : public SaveDisk {
 public:
  bool Write(const std::string& path, std::string_view bytes, std::string& error) override {
    if (path.ends_with(".save.tmp")) {
      error = "input/output error";
      return false;
    }
    return SaveDisk::Write(path, bytes, error);
  }
};

TEST(SaveStore, ACompleteJournalIsRolledForwardAndAnIncompleteOneBack) {
  test::TempFolder folder;
  {
    test::ExpectError failed("input/output error");
    test::ExpectError lost("not written before closing");
    SaveStore store(folder.path(), std::make_shared<FailAfterJournal>());
    store.Save("DTaskSaveFile", "task", 4);
    store.Save("AchieveSaveFile", "line", 5);
    EXPECT_FALSE(store.Flush(0.2));
  }
  ASSERT_TRUE(fs::exists(folder / ".journal"));
  WriteFile(folder / ".journal.tmp", "starstreet save journal 1\nfile DTaskSaveFile 3\n{}");
  SaveStore store(folder.path());
  EXPECT_EQ(store.Load<int>("DTaskSaveFile", "task"), 4);
  EXPECT_EQ(store.Load<int>("AchieveSaveFile", "line"), 5);
  EXPECT_FALSE(fs::exists(folder / ".journal"));
  EXPECT_FALSE(fs::exists(folder / ".journal.tmp"));
}

// The purchase case: gold in one file, goods in another. A process killed at any moment while it saves leaves
// both files from one frame.
TEST(SaveStore, AProcessKilledWhileSavingLeavesAllOfAFrameOrNone) {
  std::mt19937 random(1234);
  int progressed = 0;
  for (int round = 0; round < 24; ++round) {
    test::TempFolder folder;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveStore store(folder.path());
      std::vector<int> goods(4000);
      for (int frame = 1;; ++frame) {
        std::fill(goods.begin(), goods.end(), frame);
        store.Save("ShopSaveFile", "gold", frame);
        store.Save("RecipesSaveFile", "goods", goods);
        store.Save("frame", frame);
        store.Commit();
        if (frame % 3 == 0) usleep(200);
      }
    }
    // Kill it at a random moment once its first frame is down, however slowly a busy machine runs it: only a
    // child that never writes reaches the limit.
    auto landed = [&] {
      for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("ShopSaveFile")) return true;
      }
      return false;
    };
    const int most_ms = static_cast<int>(test::kFlushPatience * 1000);
    for (int waited = 0; !landed() && waited < most_ms; ++waited) usleep(1'000);
    usleep(std::uniform_int_distribution<int>(0, 40'000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    SaveStore store(folder.path());
    int gold = store.LoadOr("ShopSaveFile", "gold", 0);
    auto goods = store.LoadOr("RecipesSaveFile", "goods", std::vector<int>{});
    int frame = store.LoadOr(SaveStore::kDefaultFile, "frame", 0);
    SCOPED_TRACE(fmt::format("round {}: gold {} frame {}", round, gold, frame));
    EXPECT_EQ(gold, frame);
    if (gold == 0) {
      EXPECT_TRUE(goods.empty());
    } else {
      ASSERT_EQ(goods.size(), 4000u);
      EXPECT_EQ(std::count(goods.begin(), goods.end(), gold), 4000);
      ++progressed;
    }
  }
  EXPECT_GT(progressed, 12) << "the child rarely got a frame down; the test proves little";
}

// The same purchase, killed at each step of the commit in turn: before and after every disk operation, and
// halfway through every write (a torn file). Whatever the step, the next start sees all of the frame or none.
class KillAtStep : public SaveDisk {
 public:
  enum class When { kBefore, kHalfway, kAfter };
  KillAtStep(int step, When when) : step_(step), when_(when) {}
  bool armed = false;

  bool Write(const std::string& path, std::string_view bytes, std::string& error) override {
    if (Due(When::kHalfway)) {
      WriteFile(path, bytes.substr(0, bytes.size() / 2));
      raise(SIGKILL);
    }
    return Around([&] { return SaveDisk::Write(path, bytes, error); });
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    return Around([&] { return SaveDisk::Rename(from, to, error); });
  }
  bool Remove(const std::string& path, std::string& error) override {
    return Around([&] { return SaveDisk::Remove(path, error); });
  }
  bool SyncFolder(const std::string& folder, std::string& error) override {
    return Around([&] { return SaveDisk::SyncFolder(folder, error); });
  }

 private:
  // Counts the operation; true when this is the step to die at in that way.
  bool Due(When when) const { return armed && counted_ == step_ && when_ == when; }
  template <typename F>
  bool Around(F&& operation) {
    if (Due(When::kBefore)) raise(SIGKILL);
    bool ok = operation();
    if (Due(When::kAfter)) raise(SIGKILL);
    if (armed) ++counted_;
    return ok;
  }
  int step_;
  When when_;
  int counted_ = 0;
};

TEST(SaveStore, AKillAtEveryStepOfACommitLeavesAllOfTheFrameOrNone) {
  using When = KillAtStep::When;
  int finished_at = -1;
  for (int step = 0; step < 40 && finished_at < 0; ++step) {
    for (When when : {When::kBefore, When::kHalfway, When::kAfter}) {
      SCOPED_TRACE(fmt::format("step {} way {}", step, static_cast<int>(when)));
      test::TempFolder folder;
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        auto disk = std::make_shared<KillAtStep>(step, when);
        SaveStore store(folder.path(), disk);
        store.Save("ShopSaveFile", "gold", 1);
        store.Save("RecipesSaveFile", "goods", std::vector<int>(50, 1));
        store.Save("frame", 1);
        if (!store.Flush(test::kFlushPatience)) _exit(2);
        disk->armed = true;
        store.Save("ShopSaveFile", "gold", 2);
        store.Save("RecipesSaveFile", "goods", std::vector<int>(50, 2));
        store.Save("frame", 2);
        _exit(store.Flush(test::kFlushPatience) ? 0 : 3);
      }
      int status = 0;
      waitpid(child, &status, 0);
      bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
      if (!killed && when == When::kBefore) finished_at = step;

      SaveStore store(folder.path());
      int frame = store.Load<int>("frame");
      EXPECT_EQ(store.Load<int>("ShopSaveFile", "gold"), frame);
      EXPECT_EQ(store.Load<std::vector<int>>("RecipesSaveFile", "goods"), std::vector<int>(50, frame));
      if (!killed) {
        EXPECT_EQ(frame, 2);
      }
      for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
  }
  EXPECT_GT(finished_at, 8) << "a commit of three files takes more steps than that";
}

// A real limit on file size: the kernel refuses the write (EFBIG) as it would on a full disk. The good file
// stays as it was, the failure is logged once and tried again, and the save goes down once there is room.
TEST(SaveStore, ARealWriteLimitKeepsTheGoodFileAndTheSaveGoesDownLater) {
  test::TempFolder folder;
  {
    SaveStore store(folder.path());
    store.Save("PlaneSaveFile", "plane", 7);
  }
  std::string good = ReadFile(folder / "PlaneSaveFile.save");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit low = limit;
    low.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &low);
    int code = 0;
    {
      test::ExpectError expect("File too large");
      SaveStore store(folder.path());
      store.Save("PlaneSaveFile", "route", std::vector<int>(5000, 123456));
      if (store.Flush(0.3)) code |= 1;  // must not claim success
      if (ReadFile(folder / "PlaneSaveFile.save") != good) code |= 2;
      setrlimit(RLIMIT_FSIZE, &limit);
      if (!store.Flush(test::kFlushPatience)) code |= 4;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: claimed written, 2: good file touched, 4: never written";
  SaveStore store(folder.path());
  EXPECT_EQ(store.Load<int>("PlaneSaveFile", "plane"), 7);
  EXPECT_EQ(store.Load<std::vector<int>>("PlaneSaveFile", "route").size(), 5000u);
}

}  // namespace
}  // namespace ss
