/*
 * Settles who frees the shared anchor: the dying object if no handles remain, otherwise the last
 * handle released.
 */
#include "platform/core/ref.h"

namespace ss {

Object::Object() : anchor_(new detail::Anchor{}) {}

Object::~Object() {
  anchor_->alive = false;
  if (anchor_->handles == 0)
    delete anchor_;
  else
    anchor_->orphaned = true;
}

namespace detail {
void ReleaseAnchor(Anchor* anchor) {
  if (--anchor->handles == 0 && anchor->orphaned) delete anchor;
}
}  // namespace detail

}  // namespace ss
