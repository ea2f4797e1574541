// The common base of the scene pieces that carry no behaviour of their own in the framework: guests, grid
// cells and placed furniture derive from it so that they can be found as one kind.
#pragma once

#include "platform/scene/node.h"

namespace ss {

class Comm : public Component {
 protected:
  Comm() = default;
  Comm(const Comm& other) = default;
};

}  // namespace ss
