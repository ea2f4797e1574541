// Marks a red-dot badge that was handed out, so that every badge below an object can be found.
#pragma once

#include "platform/scene/node.h"

namespace ss {

class RedPointFlag final : public Component::Copyable<RedPointFlag> {
 public:
  static constexpr std::string_view kTypeName = "RedPointFlag";
};

}  // namespace ss
