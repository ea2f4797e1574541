#include "state/saves.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/clock.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"
#include "support/timing.h"

namespace ss {
namespace {

// A list or dictionary with a damaged part, read entry by entry, takes the key's last good value whole when
// the earlier copy holds one that loads; only without one does it keep the entries that load.
TEST(LoadSavedEach, ADamagedPartTakesTheKeysLastGoodValueWhole) {
  struct Case {
    const char* what;
    const char* spoiled;  // the file's text
    bool backup;
    std::vector<int> list;
    size_t entries;  // in the dictionary
  } cases[] = {
      {"with the earlier copy", R"({"list": [1, "two", 3], "map": [5]})", true, {1, 2, 3}, 2},
      {"without it", R"({"list": [1, "two", 3], "map": [5]})", false, {1, 3}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    {
      SaveStore store(folder.path());
      store.Save("ListSaveFile", "list", std::vector<int>{1, 2, 3});
      store.Save("ListSaveFile", "map", tsl::ordered_map<int, int>{{1, 10}, {2, 20}});
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
      store.Save("ListSaveFile", "list", std::vector<int>{1, 2, 3, 4});
      ASSERT_TRUE(store.Flush(test::kFlushPatience));
    }
    const std::string path = folder / "ListSaveFile.save";
    if (!c.backup) std::filesystem::remove(path + ".bak");
    std::ofstream(path, std::ios::trunc) << c.spoiled;
    SaveStore store(folder.path());
    SaveStore::Install(&store);
    {
      test::ExpectError expect("存档数据损坏", 2);
      std::vector<int> list;
      EXPECT_TRUE(LoadSavedEach("ListSaveFile", "list", list));
      EXPECT_EQ(list, c.list);
      tsl::ordered_map<int, int> map;
      LoadSavedEach("ListSaveFile", "map", map);
      EXPECT_EQ(map.size(), c.entries);
    }
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    EXPECT_EQ(store.Load<std::vector<int>>("ListSaveFile", "list"), c.list);
    SaveStore::Install(nullptr);
  }
}

// The last good value of a damaged key may itself hold a moment far ahead (the earlier copy written under a
// clock that once ran years on): it reads as now like any other, and is saved so, whole or entry by entry,
// so that the next start does not find it far ahead again. Before, the earlier copy's tree was put back as
// it stood.
TEST(LoadSavedEach, ALastGoodValueFarAheadIsSavedAsRead) {
  const auto previous = WallClock::Current();
  const DateTime now = DateTime::FromParts(2026, 1, 5, 10);
  WallClock::Install(std::make_shared<SimulatedClock>(now));
  test::TempFolder folder;
  const std::string path = folder / "TimeSaveFile.save";
  std::ofstream(path + ".bak") << R"({"when": "9999-12-31 23:59:59", "list": ["9999-12-31 23:59:59"]})";
  std::ofstream(path) << R"({"when": [1], "list": [{"x": 1}]})";
  {
    SaveStore store(folder.path());
    SaveStore::Install(&store);
    test::ExpectError skipped("存档数据损坏, 跳过一项");
    std::string when;
    EXPECT_TRUE(LoadSaved("TimeSaveFile", "when", when));
    EXPECT_EQ(when, now.ToString());
    std::vector<std::string> list;
    EXPECT_TRUE(LoadSavedEach("TimeSaveFile", "list", list));
    EXPECT_EQ(list, std::vector<std::string>{now.ToString()});
    ASSERT_TRUE(store.Flush(test::kFlushPatience));
    SaveStore::Install(nullptr);
  }
  SaveStore again(folder.path());
  EXPECT_EQ(again.Get("TimeSaveFile", "when").AsText(), now.ToString());
  EXPECT_EQ(again.Get("TimeSaveFile", "list").AsList().at(0).AsText(), now.ToString());
  WallClock::Install(previous);
}

}  // namespace
}  // namespace ss
