// Reading drive scripts: words, spans and included scripts, with the lines that errors name.
#include "script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "support/temp_folder.h"

namespace ss::drive {
namespace {

TEST(DriveScript, WordsSplitAtBlanksKeepQuotesWholeAndStopAtComments) {
  struct Case {
    std::string_view line;
    std::vector<std::string> words;
  };
  // Quotes make one word even when empty, so "" still yields a fourth word. Double quotes turn \"
  // and \n into the characters they stand for, while single quotes keep a backslash as it is, and
  // a # after a blank ends the line.
  const Case cases[] = {
      {"tap Canvas/LoginUI/bg/btn_login", {"tap", "Canvas/LoginUI/bg/btn_login"}},
      {"  expect\tCanvas/a  \"进入 游戏\"  # the label", {"expect", "Canvas/a", "进入 游戏"}},
      {"save SaveFile name \"\"", {"save", "SaveFile", "name", ""}},
      {"# only a comment", {}},
      {"save GuestSaveFile time \"\\\"2026-01-05 10:00:00\\\"\"",
       {"save", "GuestSaveFile", "time", "\"2026-01-05 10:00:00\""}},
      {"saved SaveFile mark '\"12|3\"' # kept whole", {"saved", "SaveFile", "mark", "\"12|3\""}},
      {"expect a 'it\\s'", {"expect", "a", "it\\s"}},
      {"expect a \"两行\\n的字\"", {"expect", "a", "两行\n的字"}},
      {"expect a '两行\\n的字'", {"expect", "a", "两行\\n的字"}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto words = SplitWords(c.line, &error);
    // A line holding only a comment succeeds with no words; a false result is kept for errors. The
    // check must stop the test here, since the words are dereferenced next.
    ASSERT_TRUE(words) << c.line;
    EXPECT_EQ(*words, c.words) << c.line;
  }
  std::string error;
  EXPECT_FALSE(SplitWords("expect a \"open", &error));
  EXPECT_EQ(error, "a quote is not closed");
}

TEST(DriveScript, SpansAndSeconds) {
  struct Case {
    std::string_view text;
    std::optional<double> seconds;
  };
  // Parts add up under one leading sign: +1d2h is 86400 + 7200 = 93600. Both the sign and a known
  // unit are required, so 3h and +3 are refused.
  const Case spans[] = {{"+3h", 10800},       {"+90m", 5400},        {"-1d", -86400},
                        {"+1d2h", 93600},     {"+1.5m", 90},         {"3h", std::nullopt},
                        {"+3", std::nullopt}, {"+3x", std::nullopt}, {"+", std::nullopt}};
  for (const Case& c : spans) EXPECT_EQ(ParseSpan(c.text), c.seconds) << c.text;
  EXPECT_EQ(ParseSeconds("2.5"), 2.5);
  // Unlike a span, this takes a bare number of seconds, with neither a minus nor a unit.
  EXPECT_EQ(ParseSeconds("-1"), std::nullopt);
  EXPECT_EQ(ParseSeconds("2s"), std::nullopt);
}

TEST(DriveScript, SumsAddWholeNumbersAndRefuseAnythingElse) {
  struct Case {
    const char* text;
    std::optional<long long> sum;
  };
  // Terms are taken left to right: 5+3-2-6 goes 8, 6, 0. A sign may lead the first number, but one
  // that is doubled or has no number after it refuses the whole text. No result stays distinct
  // from a sum of 0.
  const Case sums[] = {{"5+3-2-6", 0},         {"4", 4},
                       {"-3+1", -2},           {"12-20", -8},
                       {"", std::nullopt},     {"5+", std::nullopt},
                       {"5++3", std::nullopt}, {"5+x", std::nullopt},
                       {"2.5", std::nullopt},  {"+", std::nullopt},
                       {"Save", std::nullopt}};
  for (const Case& c : sums) EXPECT_EQ(ParseSum(c.text), c.sum) << c.text;
}

TEST(DriveScript, AWholePartCutsANumberTowardNought) {
  struct Case {
    const char* text;
    std::optional<long long> whole;
  };
  // The text is read as a number before it is cut, so 2e1 gives 20 and not 2. A number inside
  // quotes is refused.
  const Case numbers[] = {{"1.5831958", 1},
                          {"14", 14},
                          {"0.99", 0},
                          {"3.9999", 3},
                          {"2e1", 20},
                          {"abc", std::nullopt},
                          {"\"1.5\"", std::nullopt},
                          {"", std::nullopt}};
  for (const Case& c : numbers) EXPECT_EQ(WholePart(c.text), c.whole) << c.text;
}

TEST(DriveScript, IncludedScriptsKeepTheirOwnFileAndLine) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder / "parts");
  std::ofstream(folder / "parts/login.play") << "# log in\n\ntap Canvas/LoginUI/bg/btn_login\n";
  std::ofstream(folder / "main.play") << "wait 1\nrun parts/login.play\nshot a.png\n";
  auto commands = ReadScript(folder / "main.play");
  // The run line is replaced by the included script's one command: wait, tap, shot.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].Where(), folder / "main.play:1");
  EXPECT_EQ(commands[1].name, "tap");
  EXPECT_EQ(commands[1].Where(), folder / "parts/login.play:3");
  EXPECT_EQ(commands[2].Where(), folder / "main.play:3");

  std::ofstream(folder / "loop.play") << "run loop.play\n";
  // A script that runs itself must end in an error, or reading it would never finish.
  EXPECT_THROW(ReadScript(folder / "loop.play"), std::runtime_error);
  EXPECT_THROW(ParseScript("run missing.play", "x.play", folder.path()), std::runtime_error);
  // A script named by a kept value is read when the run is reached, from the folder of the script naming it.
  auto later = ParseScript("wait 1\nrun parts/visit_${who}.inc\n", "main.play", folder / "sub");
  // Neither the sub folder nor the named script exists here, so parsing succeeds only because the
  // run is kept as a command, its ${who} still unfilled.
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[1].name, "run");
  EXPECT_EQ(later[1].args, std::vector<std::string>{"parts/visit_${who}.inc"});
  EXPECT_EQ(later[1].folder, folder / "sub");
  // Standard input arrives a line at a time; its commands keep the line they came on.
  EXPECT_EQ(ParseScript("pause", "stdin", folder.path(), 0, 7).front().line, 7);
}

}  // namespace
}  // namespace ss::drive
