// The base of every manager: one component of type T, found or made on first use.
//
//   class TimerMgr final : public SceneSingleton<TimerMgr> {
//    public:
//     static constexpr std::string_view kTypeName = "TimerMgr";
//   };
//   TimerMgr::Instance().ScheduleOnce(...);
//
// Most managers live on the start-up object, which adds them in a fixed order; a manager that nobody added
// gets a node of its own, named after its class, the first time it is asked for. A second T destroys the
// node it was added to, with everything on it: ask for a manager only after its owner has added it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace ss {

template <typename T>
class SceneSingleton : public Component {
 public:
  // The one T: the live one if there is one, else the first active T in the scene, else a new one.
  static T& Instance() {
    if (T* live = instance_.TryGet()) return *live;
    Scene& scene = Scene::Current();
    for (const auto& root : scene.roots()) {
      if (T* found = root->template GetInChildren<T>()) {
        instance_ = found;
        return *found;
      }
    }
    Node& host = scene.CreateNode(std::string(T::kTypeName));
    T* made = host.template Add<T>();
    // The creation step has set the instance, unless it failed; the new component is the one either way.
    if (!instance_) instance_ = made;
    return *made;
  }

  // Whether a live T is known, without making one.
  static bool HasInstance() { return static_cast<bool>(instance_); }

  std::string_view TypeName() const override { return T::kTypeName; }

  // A copied manager is a new, empty one; its creation step then removes it if the first still lives.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(); }

  // The creation step. Subclasses that add their own run this first.
  void OnCreate() override {
    if (T* live = instance_.TryGet(); live && live != static_cast<T*>(this)) {
      Scene::Destroy(&node());
      return;
    }
    instance_ = static_cast<T*>(this);
  }

 protected:
  SceneSingleton() = default;

 private:
  static inline Ref<T> instance_;
};

}  // namespace ss
