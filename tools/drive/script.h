// Reading drive scripts: one command a line, words separated by blanks, "quoted words" kept whole, "#" starts
// a comment. `run FILE` includes another script, relative to the one that names it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss::drive {

struct Command {
  std::string name;
  std::vector<std::string> args;
  std::string file;  // where it was read, for errors
  int line = 0;
  std::string folder;  // of `file`: where a `run` of a kept name looks for its script
  std::string Where() const;
};

// Splits one line into words; nullopt and an error text for an unclosed quote.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error);

// Reads a whole script, with `run` lines expanded in place, but for those that name their script by a kept
// value, which stay as commands for the driver. Throws std::runtime_error naming file and line.
std::vector<Command> ReadScript(const std::string& path);
// `first_line` numbers the text's first line (standard input arrives a line at a time).
std::vector<Command> ParseScript(std::string_view text, const std::string& file, const std::string& folder,
                                 int depth = 0, int first_line = 1);

// "+3h", "+90m", "+10s", "-1d", "+1d2h": a signed span in seconds; nullopt when it is not one.
std::optional<double> ParseSpan(std::string_view text);
// "5+3-2-6": whole numbers joined by + and -, as a journey adds up what the seed drew (the dice's faces);
// nullopt when it is not one.
std::optional<long long> ParseSum(std::string_view text);
// "1.58" or "14": a saved number's whole part, cut toward nought (1 and 14); nullopt when it is not one.
std::optional<long long> WholePart(std::string_view number);
// "12.5" or "12": seconds.
std::optional<double> ParseSeconds(std::string_view text);

}  // namespace ss::drive
