#include "platform/core/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"

namespace ss {
namespace {

// Whatever stands under the name, the read gives the bytes whole or says why it gives none: nothing is
// swallowed as an empty file.
TEST(WholeFile, GivesTheBytesWholeOrSaysWhyNot) {
  test::TempFolder folder;
  std::string big(200'000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  std::ofstream(folder / "big", std::ios::binary) << big;
  std::ofstream(folder / "empty", std::ios::binary);
  std::filesystem::create_directory(folder / "folder");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    WholeFileRead how;
    const char* problem;  // empty: read whole
  } cases[] = {
      {"big", {}, ""},
      {"empty", {}, ""},
      {"big", {.most = big.size()}, ""},
      {"big",
       {.most = big.size() - 1, .limit_name = "a save file"},
       "holds 200000 bytes, more than the 199999 a save file may"},
      {"absent", {}, "cannot be read: No such file or directory"},
      {"folder", {}, "cannot be read: Is a directory"},
      {"pipe", {.only_files = true}, "is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    auto bytes = ReadWholeFile<std::string>(folder / c.name, c.how, &problem);
    if (*c.problem) {
      EXPECT_FALSE(bytes);
      EXPECT_EQ(problem, c.problem);
    } else {
      ASSERT_TRUE(bytes) << problem;
      EXPECT_TRUE(*bytes == (std::string(c.name) == "big" ? big : std::string())) << bytes->size();
    }
  }
  // What a pipe carries, read to its end, and one byte past the most is refused there too.
  for (size_t most : {big.size(), big.size() - 1}) {
    std::thread writer([&] { std::ofstream(folder / "pipe", std::ios::binary) << big; });
    std::string problem;
    auto bytes = ReadWholeFile<std::vector<uint8_t>>(folder / "pipe", {.most = most}, &problem);
    writer.join();
    if (most == big.size()) {
      ASSERT_TRUE(bytes) << problem;
      EXPECT_TRUE(std::string(bytes->begin(), bytes->end()) == big) << bytes->size();
    } else {
      EXPECT_FALSE(bytes);
      EXPECT_EQ(problem, "holds more than the 199999 bytes the reader may");
    }
  }
}

}  // namespace
}  // namespace ss
