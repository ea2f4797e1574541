// The shop owner's marker: the figure behind the bar carries it, and the one that does is kept in Instance.
// It lives apart from the platform's Host (the window and its devices), whose name it shares.
#pragma once

#include <string_view>

#include "platform/scene/node.h"

namespace ss::shop {

class Host final : public Component::Copyable<Host> {
 public:
  static constexpr std::string_view kTypeName = "Host";
  static inline Host* Instance = nullptr;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace ss::shop
