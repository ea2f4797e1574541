#include "node_path.h"

#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace ss::drive {
namespace {

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    out.push_back(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return out;
}

struct Search {
  PathMatch first, shown;
  bool done() const { return shown.node != nullptr; }
};

// A named step takes the first child of that name, as a plain path does; a `*` tries every child in turn.
void Match(Node& node, const std::vector<std::string_view>& rest, size_t at, Node* star, Search& search) {
  if (at == rest.size()) {
    if (!search.first.node) search.first = {&node, star};
    if (node.ActiveInHierarchy()) search.shown = {&node, star};
    return;
  }
  if (rest[at] != "*") {
    if (Node* child = node.FindChild(rest[at])) Match(*child, rest, at + 1, star, search);
    return;
  }
  for (const auto& child : node.children()) {
    Match(*child, rest, at + 1, child.get(), search);
    if (search.done()) return;
  }
}

PathMatch Result(const Search& search) { return search.shown.node ? search.shown : search.first; }

}  // namespace

PathMatch FindPath(const Scene& scene, std::string_view path) {
  const std::vector<std::string_view> segments = Segments(path);
  if (segments.empty()) return {};
  Search search;
  for (const auto& root : scene.roots()) {
    if (segments[0] != "*" && root->name() != segments[0]) continue;
    Match(*root, segments, 1, segments[0] == "*" ? root.get() : nullptr, search);
    // A named root is the first of that name, as for a plain path.
    if (search.done() || segments[0] != "*") break;
  }
  PathMatch found = Result(search);
  if (found.node && !found.star) found.star = found.node;
  return found;
}

PathMatch FindPathBelow(Node& from, std::string_view path) {
  Search search;
  Match(from, Segments(path), 0, nullptr, search);
  PathMatch found = Result(search);
  if (found.node && !found.star) found.star = found.node;
  return found;
}

}  // namespace ss::drive
