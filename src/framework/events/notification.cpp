/*
 * Keeps an ordered list of handlers for each event name and calls them synchronously on Emit.
 * Handlers with an owner lapse when it dies, while those without one stay until removed; one-shots
 * remove themselves when called.
 */
#include "framework/events/notification.h"

#include <algorithm>

namespace ss {

void Notification::Add(const std::string& event_name, Handler handler) {
  auto& list = dic_[event_name];
  // Only owned handlers can be dead; without the flag, ownerless ones would be dropped too.
  std::erase_if(list, [](const Handler& h) { return h.owned && !h.owner; });
  list.push_back(std::move(handler));
}

void Notification::Remove(const std::string& event_name, const Handler& handler) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  auto& list = it->second;
  auto found = std::find_if(list.rbegin(), list.rend(), [&](const Handler& h) { return h.Same(handler); });
  // The search runs backwards to remove the latest match; stepping once before base() gives the
  // forward iterator of that same element.
  if (found != list.rend()) list.erase(std::next(found).base());
  if (list.empty()) dic_.erase(it);
}

void Notification::once(const std::string& event_name, Callback callback) {
  // Each one-shot is its own handler: a key of its own, and no owner.
  Handler h;
  uint64_t id = ++next_once_;
  std::memcpy(h.key.data(), &id, sizeof(id));
  h.type = typeid(Notification);
  // Copied before `call` is set, so the closure carries just the identity that Remove compares.
  Handler self = h;
  h.call = [this, event_name, self, callback = std::move(callback)](const std::string& n, const Payload& d) {
    // Removed before the callback runs, so a callback that emits the same event does not start
    // itself again.
    Remove(event_name, self);
    callback(n, d);
  };
  Add(event_name, std::move(h));
}

std::vector<Notification::Handler> Notification::Emit(const std::string& event_name, const Payload& udata) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return {};
  // Iterating a copy lets callbacks add or remove handlers, and keeps a one-shot's closure alive
  // while it removes itself. Handlers removed meanwhile are still called this time.
  std::vector<Handler> snapshot = it->second;
  for (const Handler& h : snapshot) {
    // Checked just before each call, since an earlier handler may have ended this owner.
    if (h.owned && !h.owner) continue;
    h.call(event_name, udata);
  }
  return snapshot;
}

size_t Notification::ListenerCount(const std::string& event_name) const {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                           [](const Handler& h) { return !h.owned || h.owner; }));
}

}  // namespace ss
