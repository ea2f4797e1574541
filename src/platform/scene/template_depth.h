// How deep a template may nest. Elements of a template nest at most kMaxTemplateDepth deep (ours reach about
// a dozen): every step over a built tree is a call a level, and a deeper template is refused, by the bake
// with its file and line, rather than run the stack out.
#pragma once

#include <pugixml.hpp>

namespace ss {

inline constexpr int kMaxTemplateDepth = 64;

// The first element under `root` that lies deeper than kMaxTemplateDepth below it, or an empty node. Walks
// the tree with no call a level.
inline pugi::xml_node FirstTooDeep(const pugi::xml_node& root) {
  int depth = 0;
  pugi::xml_node at = root.first_child();
  if (at) depth = 1;
  while (at && at != root) {
    if (at.type() == pugi::node_element && depth > kMaxTemplateDepth) return at;
    if (pugi::xml_node child = at.first_child()) {
      at = child;
      ++depth;
      continue;
    }
    while (at && at != root && !at.next_sibling()) {
      at = at.parent();
      --depth;
    }
    if (at && at != root) at = at.next_sibling();
  }
  return {};
}

}  // namespace ss
