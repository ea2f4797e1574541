/*
 * Resolves a pointer against a JSON value by recursion: Reach checks the leading slash, then Walk
 * takes one step per call and collects the places where the pointer ends. The results point into
 * the caller's value, so they hold only while it lives unchanged. HasAnyStep looks at the
 * pointer's text alone.
 */
#include "saved_path.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace ss::drive {
namespace {

// A pointer's step as its key: "~1" is a slash, "~0" a tilde.
std::string Unescaped(std::string_view step) {
  std::string key;
  for (size_t i = 0; i < step.size(); ++i) {
    // One pass from the left, so a tilde just made is not read again: "~01" gives the key "~1",
    // not a slash.
    if (step[i] == '~' && i + 1 < step.size() && (step[i + 1] == '0' || step[i + 1] == '1')) {
      key += step[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      key += step[i];
    }
  }
  return key;
}

// `rest` is empty or starts with a slash, and `after` keeps its own: "/a/0" takes the step "a" and
// passes on "/0".
void Walk(const nlohmann::ordered_json& at, std::string_view rest,
          std::vector<const nlohmann::ordered_json*>& out) {
  if (rest.empty()) {
    out.push_back(&at);
    return;
  }
  rest.remove_prefix(1);  // the slash
  const size_t slash = rest.find('/');
  const std::string_view step = rest.substr(0, slash);
  const std::string_view after = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  if (step == "*") {
    if (at.is_object() || at.is_array()) {
      for (const auto& entry : at) Walk(entry, after, out);
    }
    return;
  }
  if (at.is_object()) {
    auto found = at.find(Unescaped(step));
    if (found != at.end()) Walk(*found, after, out);
  } else if (at.is_array()) {
    size_t index = 0;
    auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
    // The whole step must be a number: "2x" and "-1" throw, while an index past the end reaches
    // nothing.
    if (step.empty() || ec != std::errc() || end != step.data() + step.size())
      throw std::invalid_argument("\"" + std::string(step) + "\" is no index into a list");
    if (index < at.size()) Walk(at[index], after, out);
  }
}

}  // namespace

bool HasAnyStep(std::string_view pointer) {
  for (size_t from = 0; from < pointer.size();) {
    const size_t slash = pointer.find('/', from + 1);
    // The slash is compared too, so "/a*" does not count.
    if (pointer.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from) == "/*")
      return true;
    if (slash == std::string_view::npos) break;
    from = slash;
  }
  return false;
}

std::vector<const nlohmann::ordered_json*> Reach(const nlohmann::ordered_json& value,
                                                 std::string_view pointer) {
  if (!pointer.empty() && pointer[0] != '/')
    throw std::invalid_argument("a path into a saved value starts with /: " + std::string(pointer));
  std::vector<const nlohmann::ordered_json*> out;
  Walk(value, pointer, out);
  return out;
}

}  // namespace ss::drive
