// Implemented by a component on a collider's node to hear its contacts, found once a frame by
// Physics2D::Step. Trigger callbacks come when either collider is a trigger; collision callbacks when neither
// is.
#pragma once

namespace ss {

class Collider2D;

class ContactHandler2D {
 public:
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

 protected:
  ~ContactHandler2D() = default;
};

}  // namespace ss
