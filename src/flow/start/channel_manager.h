// The store or build channel the game was packaged for, named by the text of "package_name.bytes". The
// start-up relies on it for the choice and for refusing a text that names no channel.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/singleton/singleton.h"

namespace ss::GameChannel {

enum class ChannelType { Test = 0, GameStore = 1 };

// The channels do nothing of their own in this game: the channel's kind is all the start-up asks of it.
class BaseChannel {
 public:
  virtual ~BaseChannel() = default;
  virtual ChannelType type() const = 0;
};

class GameStoreChannel final : public BaseChannel {
 public:
  ChannelType type() const override { return ChannelType::GameStore; }
};

class TestChannel final : public BaseChannel {
 public:
  ChannelType type() const override { return ChannelType::Test; }
};

class ChannelManager final : public Singleton<ChannelManager> {
 public:
  // Keeps the text and makes its channel; throws DataError for a text that names no channel (exactly, case
  // and all: a trailing newline is no channel either).
  void Init(std::string packageName);
  static std::unique_ptr<BaseChannel> CreateChannel(std::string_view packageName);

  const std::string& packageName() const { return package_name_; }
  BaseChannel* channel() const { return channel_.get(); }

 private:
  std::string package_name_;
  std::unique_ptr<BaseChannel> channel_;
};

}  // namespace ss::GameChannel

namespace ss {
using GameChannel::ChannelManager;
}
