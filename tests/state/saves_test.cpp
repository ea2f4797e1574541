#include "state/saves.h"

#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace ss
