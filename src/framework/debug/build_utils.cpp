/*
 * Compares two dotted version texts by cutting both at the dots and reading the first three parts
 * as integers, from left to right, until two differ.
 */
#include "framework/debug/build_utils.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace ss {
namespace {

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The end check refuses trailing characters, so "3a" fails although from_chars reads the 3. Blanks
// and a leading plus sign fail as well.
bool ReadInt(std::string_view s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool BuildUtils::CheckIsNewVersion(std::string_view sourceVersion, std::string_view targetVersion) {
  auto source = Split(sourceVersion, '.');
  auto target = Split(targetVersion, '.');
  if (source.size() < 3 || target.size() < 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    long long s = 0, t = 0;
    if (!ReadInt(source[i], s) || !ReadInt(target[i], t)) {
      LogWarning("parse version error. clientversion: {} serverversion: {}\n part {} is no number",
                 sourceVersion, targetVersion, i + 1);
      return false;
    }
    // The first difference decides: 1.9.5 against 1.10.0 compares 9 with 10 and gives true, where
    // a text comparison would not. Later parts are then not even parsed.
    if (t != s) return t > s;
  }
  return false;
}

}  // namespace ss
