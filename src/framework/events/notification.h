// The second string bus, of the same shape as EventMgr, which the scene objects' common base (Comm) can
// reach. Emit also answers the handlers it called, and `once` registers a handler that goes after its
// first call. The game's own events all go through EventMgr.
#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/singleton/scene_singleton.h"

namespace ss {

class Notification final : public SceneSingleton<Notification> {
 public:
  static constexpr std::string_view kTypeName = "Notification";
  using Payload = std::any;
  using Callback = std::function<void(const std::string& event_name, const Payload& udata)>;
  template <typename O>
  using Method = void (O::*)(const std::string& event_name, const Payload& udata);

  // One registration: its owner, what identifies it, and the call.
  struct Handler {
    Ref<Object> owner;
    bool owned = false;
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> key{};
    Callback call;
    bool Same(const Handler& other) const {
      return owner.TryGet() == other.owner.TryGet() && type == other.type && key == other.key;
    }
  };

  void init() {}
  void offTarget(const Object* /*target*/) {}

  template <typename O>
  void on(const std::string& event_name, O* owner, Method<O> method) {
    Add(event_name, Of(owner, method));
  }
  template <typename O>
  void off(const std::string& event_name, O* owner, Method<O> method) {
    Remove(event_name, Of(owner, method));
  }
  // Registers `callback` for the next emission of the name only: it unregisters itself, then runs.
  void once(const std::string& event_name, Callback callback);
  // Calls the handlers registered when it began, in order; answers them (empty for an unknown name).
  std::vector<Handler> Emit(const std::string& event_name, const Payload& udata = {});

  size_t ListenerCount(const std::string& event_name) const;

 private:
  template <typename O>
  static Handler Of(O* owner, Method<O> method) {
    static_assert(sizeof(method) <= sizeof(Handler::key));
    Handler h;
    h.owner = Ref<Object>(owner);
    h.owned = true;
    h.type = typeid(O);
    std::memcpy(h.key.data(), &method, sizeof(method));
    h.call = [owner, method](const std::string& n, const Payload& d) { (owner->*method)(n, d); };
    return h;
  }
  void Add(const std::string& event_name, Handler handler);
  void Remove(const std::string& event_name, const Handler& handler);

  std::unordered_map<std::string, std::vector<Handler>> dic_;
  uint64_t next_once_ = 0;
};

// The common base of guests, grid cells and placed furniture: a component that can reach the second bus.
class Comm : public Component {
 public:
  float calTime = 0;

 protected:
  Comm() = default;
  Comm(const Comm& other) = default;

  template <typename O>
  void on(const std::string& event_name, O* owner, Notification::Method<O> method) {
    Notification::Instance().on(event_name, owner, method);
  }
  template <typename O>
  void off(const std::string& event_name, O* owner, Notification::Method<O> method) {
    Notification::Instance().off(event_name, owner, method);
  }
  void emit(const std::string& event_name, const Notification::Payload& udata = {}) {
    Notification::Instance().Emit(event_name, udata);
  }
};

}  // namespace ss
