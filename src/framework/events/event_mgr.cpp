#include "framework/events/event_mgr.h"

#include <algorithm>

namespace ss {

void EventMgr::Add(const std::string& event_name, Handler handler) {
  handler.owner_key = handler.owner.TryGet();
  auto& list = dic_[event_name];
  // Dead owners never leave by themselves: drop them here so that a list does not grow with every screen.
  std::erase_if(list, [](const Handler& h) { return !h.owner; });
  list.push_back(std::move(handler));
}

void EventMgr::Remove(const std::string& event_name, const Object* owner, const MethodKey& method) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  auto& list = it->second;
  auto found = std::find_if(list.rbegin(), list.rend(), [&](const Handler& h) {
    return h.owner && h.owner_key == owner && h.method == method;
  });
  if (found != list.rend()) list.erase(std::next(found).base());
  Prune(event_name);
}

void EventMgr::Prune(const std::string& event_name) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  std::erase_if(it->second, [](const Handler& h) { return !h.owner; });
  if (it->second.empty()) dic_.erase(it);
}

void EventMgr::Emit(const std::string& event_name, const Payload& udata) {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return;
  // The list as it stands: handlers may add and remove, and may destroy each other's owners.
  std::vector<Handler> snapshot = it->second;
  for (const Handler& h : snapshot) {
    if (!h.owner) continue;
    h.call(event_name, udata);
  }
  Prune(event_name);
}

size_t EventMgr::ListenerCount(const std::string& event_name) const {
  auto it = dic_.find(event_name);
  if (it == dic_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                           [](const Handler& h) { return static_cast<bool>(h.owner); }));
}

}  // namespace ss
