/*
 * Maps the package text to a new channel object by exact match.
 */
#include "flow/start/channel_manager.h"

#include <fmt/format.h>

#include "platform/core/error.h"

namespace ss::GameChannel {

void ChannelManager::Init(std::string packageName) {
  // The channel is made while packageName still holds its text; if CreateChannel throws, both
  // members keep their former values.
  channel_ = CreateChannel(packageName);
  package_name_ = std::move(packageName);
}

std::unique_ptr<BaseChannel> ChannelManager::CreateChannel(std::string_view packageName) {
  if (packageName == "GameStore") return std::make_unique<GameStoreChannel>();
  if (packageName == "Test") return std::make_unique<TestChannel>();
  throw DataError(fmt::format("package_name.bytes names no channel: \"{}\"", packageName));
}

}  // namespace ss::GameChannel
