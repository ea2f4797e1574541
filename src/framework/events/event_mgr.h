// The string-keyed event bus through which parts that must not know each other talk: stage changes, the
// furniture edit protocol, money and house updates, handbook page switches, goal progress.
//
// A handler is a method of a scene object; the pair (owner, method) is its identity, so a screen removes
// exactly what it added. Emit calls the handlers registered when it began, in order, at once; handlers added
// or removed meanwhile count from the next Emit. A handler whose owner has died is skipped and forgotten.
// A handler that throws ends that emission, and the error reaches the emitter.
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

class EventMgr final : public SceneSingleton<EventMgr> {
 public:
  static constexpr std::string_view kTypeName = "EventMgr";

  // The payload is a boxed value whose shape each event defines; the bus never looks at it.
  using Payload = std::any;
  template <typename O>
  using Method = void (O::*)(const std::string& event_name, const Payload& udata);

  void init() {}

  template <typename O>
  void AddListener(const std::string& event_name, O* owner, Method<O> method) {
    Add(event_name,
        Handler{Ref<Object>(owner), KeyOf(method),
                [owner, method](const std::string& n, const Payload& d) { (owner->*method)(n, d); }});
  }

  // Removes the most recent registration of (owner, method) under the name; nothing when there is none.
  template <typename O>
  void RemoveListener(const std::string& event_name, O* owner, Method<O> method) {
    Remove(event_name, owner, KeyOf(method));
  }

  void Emit(const std::string& event_name, const Payload& udata = {});

  // Live registrations under a name (tests and the debug tree).
  size_t ListenerCount(const std::string& event_name) const;
  bool HasEvent(const std::string& event_name) const { return dic_.contains(event_name); }

 private:
  struct MethodKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const MethodKey&) const = default;
  };
  struct Handler {
    Ref<Object> owner;
    MethodKey method;
    std::function<void(const std::string&, const Payload&)> call;
    const Object* owner_key = nullptr;
  };

  template <typename O>
  static MethodKey KeyOf(Method<O> method) {
    static_assert(sizeof(method) <= sizeof(MethodKey::bytes));
    MethodKey key{typeid(O)};
    std::memcpy(key.bytes.data(), &method, sizeof(method));
    return key;
  }

  void Add(const std::string& event_name, Handler handler);
  void Remove(const std::string& event_name, const Object* owner, const MethodKey& method);
  void Prune(const std::string& event_name);

  std::unordered_map<std::string, std::vector<Handler>> dic_;
};

}  // namespace ss
