#include "node_path.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"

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
  const NodeFits* fits = nullptr;
  PathMatch first, shown;
  bool done() const { return shown.node != nullptr; }
};

// NAME#K: the K-th child of that name (from 1), for list cells that share one; a child named so is first.
Node* NthChild(const Node& node, std::string_view step) {
  if (Node* child = node.FindChild(step)) return child;
  const size_t hash = step.rfind('#');
  if (hash == std::string_view::npos) return nullptr;
  int k = 0;
  const std::string_view digits = step.substr(hash + 1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (ec != std::errc() || end != digits.data() + digits.size() || k < 1) return nullptr;
  const std::string_view name = step.substr(0, hash);
  for (const auto& child : node.children()) {
    if (child->name() == name && --k == 0) return child.get();
  }
  return nullptr;
}

// NAME[TEXT] (or *[TEXT]): a child of that name (or any) that shows TEXT; the name, and the text or none.
std::pair<std::string_view, std::optional<std::string_view>> Filtered(std::string_view step) {
  const size_t open = step.find('[');
  if (open == std::string_view::npos || !step.ends_with(']')) return {step, std::nullopt};
  return {step.substr(0, open), step.substr(open + 1, step.size() - open - 2)};
}

// Whether a shown label at or below the node holds the text (a store's cell whose name says 种子).
bool ShowsText(const Node& node, std::string_view text) {
  if (!node.ActiveInHierarchy()) return false;
  for (const auto& c : node.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (const auto* label = dynamic_cast<const Label*>(c.get());
        label && label->text().find(text) != std::string::npos)
      return true;
    if (const auto* mesh = dynamic_cast<const TextMesh*>(c.get());
        mesh && mesh->text().find(text) != std::string::npos)
      return true;
  }
  for (const auto& child : node.children())
    if (ShowsText(*child, text)) return true;
  return false;
}

// A named step takes the first child of that name, as a plain path does; a `*` tries every child in turn,
// and a step with a text tries every child of its name (or every child) that shows the text.
void Match(Node& node, const std::vector<std::string_view>& rest, size_t at, Node* star, Search& search) {
  if (at == rest.size()) {
    if (!search.first.node) search.first = {&node, star};
    if (node.ActiveInHierarchy() && (!search.fits || !*search.fits || (*search.fits)(node)))
      search.shown = {&node, star};
    return;
  }
  const auto [name, text] = Filtered(rest[at]);
  if (name != "*" && !text) {
    if (Node* child = NthChild(node, rest[at])) Match(*child, rest, at + 1, star, search);
    return;
  }
  for (const auto& child : node.children()) {
    if (name != "*" && child->name() != name) continue;
    if (text && !ShowsText(*child, *text)) continue;
    Match(*child, rest, at + 1, name == "*" ? child.get() : star, search);
    if (search.done()) return;
  }
}

PathMatch Result(const Search& search) { return search.shown.node ? search.shown : search.first; }

}  // namespace

PathMatch FindPath(const Scene& scene, std::string_view path, const NodeFits& fits) {
  const std::vector<std::string_view> segments = Segments(path);
  if (segments.empty()) return {};
  Search search;
  search.fits = &fits;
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
