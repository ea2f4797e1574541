// The network manager of the start-up object. The game has no server: it holds nothing and does nothing.
#pragma once

#include "framework/singleton/scene_singleton.h"

namespace ss {

class NetMgr final : public SceneSingleton<NetMgr> {
 public:
  static constexpr std::string_view kTypeName = "NetMgr";
};

}  // namespace ss
