// The live game never reaches the older variants: no folder of src/ but legacy/ (and the app, which only
// puts the game together and names none of them) includes one of their headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(LegacyBoundary, NoLiveFolderIncludesALegacyHeader) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(STARSTREET_SOURCE_DIR) / "src";
  const std::regex include(R"(^\s*#\s*include\s*[<"]legacy/)");
  std::vector<std::string> offenders;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    fs::path relative = fs::relative(entry.path(), src);
    if (*relative.begin() == "legacy") continue;
    std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (std::regex_search(line, include)) offenders.push_back(relative.string() + ":" + std::to_string(n));
    }
  }
  EXPECT_GT(files, 100u) << "the source tree was not found at " << src;
  EXPECT_TRUE(offenders.empty()) << "live code includes legacy headers: "
                                 << testing::PrintToString(offenders);
}

}  // namespace
