#include "platform/core/set_aside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/no_file.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

// What is in the way, for a reader that takes a link to a file as the file and for one that opens its file
// without following links (the lock).
TEST(SetAside, ALinkToAFileIsInTheWayOnlyWhereLinksAreNotFollowed) {
  test::TempFolder folder;
  std::ofstream(folder / "file") << "kept";
  fs::create_symlink(folder / "file", folder / "link_to_file");
  fs::create_symlink(folder / "file_gone", folder / "link_to_nothing");
  fs::create_directory(folder / "folder");
  fs::create_symlink(folder / "folder", folder / "link_to_folder");
  ASSERT_TRUE(test::PutNoFile(folder / "pipe", test::NoFile::kPipe));
  struct Case {
    const char* name;
    bool in_the_way_followed;
    bool in_the_way_not_followed;
  } cases[] = {
      {"absent", false, false},      {"file", false, false},
      {"link_to_file", false, true}, {"link_to_nothing", true, true},
      {"folder", true, true},        {"link_to_folder", true, true},
      {"pipe", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InTheWay(folder / c.name, LinkToAFile::kIsTheFile), c.in_the_way_followed);
    EXPECT_EQ(InTheWay(folder / c.name, LinkToAFile::kIsInTheWay), c.in_the_way_not_followed);
  }
}

// An entry in the way goes to the first free name beside it, whatever takes the names before (a link leading
// nowhere too); one that cannot be moved says why, and stays.
TEST(SetAside, AnEntryInTheWayGoesToTheFirstFreeNameOrSaysWhyNot) {
  test::TempFolder folder;
  const std::string path = folder / "entry";
  fs::create_directory(path);
  std::ofstream(path + ".damaged-1") << "an earlier one";
  fs::create_symlink(folder / "nowhere", path + ".damaged-2");
  auto outcome = SetAsideIfInTheWay(path, LinkToAFile::kIsTheFile);
  EXPECT_EQ(outcome.kind, SetAsideOutcome::Kind::kSetAside);
  EXPECT_EQ(outcome.aside, path + ".damaged-3");
  EXPECT_TRUE(fs::is_directory(path + ".damaged-3"));
  EXPECT_FALSE(Taken(path));

  fs::create_directory(path);
  auto refused = [](const std::string&, const std::string&, std::string& error) {
    error = "refused";
    return false;
  };
  outcome = SetAsideIfInTheWay(path, LinkToAFile::kIsTheFile, refused);
  EXPECT_EQ(outcome.kind, SetAsideOutcome::Kind::kStuck);
  EXPECT_EQ(outcome.error, "refused");
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace ss
