/*
 * Turns script text into a flat list of commands and reads the numbers that their arguments hold.
 * ReadScript loads a file and hands it to ParseScript, which splits each line with SplitWords and
 * calls itself for an included script, so that script's commands land where its `run` line stood.
 * Malformed scripts throw, while the number parsers return nullopt and leave the message to their
 * caller.
 */
#include "script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace ss::drive {

std::string Command::Where() const { return fmt::format("{}:{}", file, line); }

// A blank or comment line gives an empty list, which is not an error. `error` may be null.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Reached only where a word would start, so a # within a word stays part of it: cell#2 is
      // one word.
      break;
    } else if (c == '"' || c == '\'') {
      // Single quotes hold a word with double quotes in it, such as a saved JSON text: '"12|3"'. Inside
      // double quotes, \" is a quote of the word itself ("\"2026-01-05 10:00:00\"") and \n a line break of
      // a label of several lines.
      std::string word;
      size_t end = i + 1;
      for (; end < line.size() && line[end] != c; ++end) {
        // Only double quotes know escapes, and only \n and \": any other backslash is kept as it
        // stands.
        const bool escape = c == '"' && line[end] == '\\' && end + 1 < line.size();
        if (escape && line[end + 1] == 'n') {
          word += '\n';
          ++end;
          continue;
        }
        if (escape && line[end + 1] == '"') ++end;
        word += line[end];
      }
      if (end >= line.size()) {
        if (error) *error = "a quote is not closed";
        return std::nullopt;
      }
      // Pushed even when empty, so "" passes an empty argument.
      words.push_back(std::move(word));
      i = end + 1;
    } else {
      // Quotes inside a bare word are plain characters, as only blanks end it.
      size_t end = line.find_first_of(" \t\r", i);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

std::vector<Command> ParseScript(std::string_view text, const std::string& file, const std::string& folder,
                                 int depth, int first_line) {
  // Ends a script that includes itself, directly or through others, with an error instead of
  // endless recursion.
  if (depth > 16) throw std::runtime_error(fmt::format("{}: scripts include each other too deeply", file));
  std::vector<Command> commands;
  std::istringstream in{std::string(text)};
  std::string line;
  // One less, as the loop counts up before it uses the number; blank lines count too.
  int number = first_line - 1;
  while (std::getline(in, line)) {
    ++number;
    std::string error;
    auto words = SplitWords(line, &error);
    if (!words) throw std::runtime_error(fmt::format("{}:{}: {}", file, number, error));
    if (words->empty()) continue;
    // The folder travels with each command, because a `run` that stays in the list is resolved
    // later.
    Command command{words->front(), {words->begin() + 1, words->end()}, file, number, folder};
    if (command.name == "run") {
      if (command.args.size() != 1)
        throw std::runtime_error(fmt::format("{}: run takes one file", command.Where()));
      // A script named by a kept value ($NAME) is known only when the run is reached: drive reads it then.
      if (command.args[0].find('$') != std::string::npos) {
        commands.push_back(std::move(command));
        continue;
      }
      // An absolute argument replaces the folder, as the path's / operator does.
      std::filesystem::path inner = std::filesystem::path(folder) / command.args[0];
      std::ifstream f(inner);
      if (!f) throw std::runtime_error(fmt::format("{}: cannot read {}", command.Where(), inner.string()));
      std::stringstream body;
      body << f.rdbuf();
      // The included commands carry their own file and line, so errors name the inner script, and
      // paths in it start from its own folder.
      auto included = ParseScript(body.str(), inner.string(), inner.parent_path().string(), depth + 1);
      commands.insert(commands.end(), included.begin(), included.end());
    } else {
      commands.push_back(std::move(command));
    }
  }
  return commands;
}

std::vector<Command> ReadScript(const std::string& path) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error(fmt::format("cannot read {}", path));
  std::stringstream body;
  body << f.rdbuf();
  return ParseScript(body.str(), path, std::filesystem::path(path).parent_path().string());
}

std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text: "12s" is refused, and so is a negative one.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Each round takes a sign and a number: "5+3-2-6" runs 5, 8, 6, 0. Only the first number may go
// without a sign.
std::optional<long long> ParseSum(std::string_view text) {
  long long total = 0;
  bool first = true;
  while (!text.empty()) {
    long long sign = 1;
    if (text[0] == '+' || text[0] == '-') {
      sign = text[0] == '-' ? -1 : 1;
      text.remove_prefix(1);
    } else if (!first) {
      return std::nullopt;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus of its own, so the check for a negative value refuses "5--3"; a
    // sign at the end fails for want of digits.
    if (ec != std::errc() || end == text.data() || value < 0) return std::nullopt;
    total += sign * value;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    first = false;
  }
  if (first) return std::nullopt;
  return total;
}

std::optional<long long> WholePart(std::string_view number) {
  double value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars also reads "inf" and "nan", which have no whole part to cast.
  if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return static_cast<long long>(std::trunc(value));
}

std::optional<double> ParseSpan(std::string_view text) {
  // The shortest span has three characters: a sign, a digit and a unit. The sign holds for the
  // whole span: "-1d2h" is -(86400 + 7200) = -93600.
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  double sign = text[0] == '-' ? -1 : 1;
  text.remove_prefix(1);
  double total = 0;
  while (!text.empty()) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number that ends the text has no unit, so "+90" is refused here, before `end` is read as
    // one.
    if (ec != std::errc() || end == text.data() + text.size()) return std::nullopt;
    double unit = 0;
    switch (*end) {
      case 'd':
        unit = 86400;
        break;
      case 'h':
        unit = 3600;
        break;
      case 'm':
        unit = 60;
        break;
      case 's':
        unit = 1;
        break;
      default:
        return std::nullopt;
    }
    total += value * unit;
    // One more than the number, to drop the unit letter as well.
    text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
  }
  return sign * total;
}

}  // namespace ss::drive
