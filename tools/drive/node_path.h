// Paths in drive's scripts: node names from a scene root (or from a node in hand) down, where a `*` stands
// for any child, NAME#K for the K-th child of that name (list cells share one) and NAME[TEXT] (or *[TEXT])
// for a child of that name (or any) with a shown label that holds TEXT (the store's cell that sells a seed).
// Of the nodes such a path reaches, the first shown one is meant, in the order of the children (the first
// that the path reaches at all when none is shown).
#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/scene.h"

namespace ss::drive {

struct PathMatch {
  Node* node = nullptr;  // what the path reaches
  Node* star = nullptr;  // the child that its last `*` stood for (the node itself without a `*`)
};

// With `fits`, only a shown node that fits it is meant (a figure where the street is on the screen).
using NodeFits = std::function<bool(Node&)>;
PathMatch FindPath(const Scene& scene, std::string_view path, const NodeFits& fits = {});
PathMatch FindPathBelow(Node& from, std::string_view path);

}  // namespace ss::drive
