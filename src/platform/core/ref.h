// Liveness for scene objects, and the handle that everyone but the tree holds.
//
// The tree owns every node and component. Anyone else keeps a Ref<T>: it tests false once its object is
// destroyed, compares equal to nullptr then, and throws DeadObjectError when followed. Destroyed objects are
// freed only at the end of the frame, so a handler may destroy its own screen and go on.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/error.h"

namespace ss {

class Object;

namespace detail {
// Shared between an object and the handles to it; outlives the object while handles remain. One thread only.
struct Anchor {
  bool alive = true;
  bool orphaned = false;  // the object is freed; the last handle frees the anchor
  int handles = 0;
};
}  // namespace detail

// Base of everything a Ref can point at.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsAlive() const { return anchor_->alive; }
  detail::Anchor* anchor() const { return anchor_; }

 protected:
  // Called when the object is destroyed, before it is freed: handles read as none from here on.
  void MarkDead() { anchor_->alive = false; }

 private:
  detail::Anchor* anchor_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}             // NOLINT(google-explicit-constructor)
  Ref(T* object) { Reset(object); }  // NOLINT(google-explicit-constructor)
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.TryGet()) {}  // NOLINT(google-explicit-constructor)
  Ref(const Ref& other) { Copy(other); }
  Ref(Ref&& other) noexcept : anchor_(other.anchor_), object_(other.object_) {
    other.anchor_ = nullptr;
    other.object_ = nullptr;
  }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Release();
      Copy(other);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Release();
      anchor_ = std::exchange(other.anchor_, nullptr);
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~Ref() { Release(); }

  explicit operator bool() const { return anchor_ && anchor_->alive; }
  bool alive() const { return static_cast<bool>(*this); }

  // The object, or nullptr when there is none or it is dead.
  T* TryGet() const { return alive() ? object_ : nullptr; }
  // The object; throws when there is none or it is dead.
  T* Get() const {
    if (!alive()) throw DeadObjectError(object_ ? "object" : "empty handle");
    return object_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  // Dead handles are all equal, and equal to nullptr.
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return TryGet() == other.TryGet();
  }
  bool operator==(std::nullptr_t) const { return !alive(); }
  bool operator==(const T* other) const { return TryGet() == other; }

  void Reset(T* object = nullptr) {
    Release();
    if (object) {
      anchor_ = static_cast<const Object*>(object)->anchor();
      ++anchor_->handles;
      object_ = object;
    }
  }

 private:
  void Copy(const Ref& other) {
    anchor_ = other.anchor_;
    object_ = other.object_;
    if (anchor_) ++anchor_->handles;
  }
  void Release();

  detail::Anchor* anchor_ = nullptr;
  T* object_ = nullptr;
};

namespace detail {
void ReleaseAnchor(Anchor* anchor);
}

template <typename T>
void Ref<T>::Release() {
  if (anchor_) detail::ReleaseAnchor(anchor_);
  anchor_ = nullptr;
  object_ = nullptr;
}

}  // namespace ss

template <typename T>
struct std::hash<ss::Ref<T>> {
  size_t operator()(const ss::Ref<T>& ref) const { return std::hash<const void*>()(ref.TryGet()); }
};
