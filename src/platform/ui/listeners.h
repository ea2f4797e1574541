// Listeners of a widget's event (a click, a toggle's change). Each listener may have an owner: once the owner
// is destroyed, the listener is dropped, so a controller's listeners die with it. A call goes to a snapshot
// of the listeners, so a listener may add or remove listeners, or destroy the widget, and the others still
// run; each call is guarded. Copying a widget does not copy its run-time listeners.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/ref.h"

namespace ss {

template <typename... Args>
class Listeners {
 public:
  Listeners() = default;
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) { return *this; }

  // `owner` nullptr: the listener lives as long as the widget.
  void Add(const Object* owner, std::function<void(Args...)> call) {
    entries_.push_back({Ref<Object>(const_cast<Object*>(owner)), owner != nullptr, std::move(call)});
  }
  void Add(std::function<void(Args...)> call) { Add(nullptr, std::move(call)); }
  // Every listener of that owner.
  void Remove(const Object* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owned && e.owner.TryGet() == owner; });
  }
  void Clear() { entries_.clear(); }
  // Listeners whose owner still lives.
  size_t size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += (!e.owned || e.owner) ? 1 : 0;
    return n;
  }

  void Invoke(std::string_view where, Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e.owned && !e.owner) continue;  // died during an earlier listener
      Guarded(where, [&] { e.call(args...); });
    }
  }

 private:
  struct Entry {
    Ref<Object> owner;
    bool owned;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> entries_;
};

}  // namespace ss
