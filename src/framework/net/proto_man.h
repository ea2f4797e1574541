// Commands of the dormant packet layer: an 8-byte header (service type and command type as 16-bit
// little-endian numbers, then 4 reserved zero bytes) and a body of Protocol Buffers or JSON text.
#pragma once

#include <google/protobuf/message_lite.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/net/cmd_msg.h"
#include "platform/core/error.h"

namespace ss {

class proto_man {
 public:
  static constexpr int HEADER_SIZE = 8;

  static std::vector<uint8_t> protobuf_serializer(const google::protobuf::MessageLite& data);
  // With no message, the header alone.
  static std::vector<uint8_t> pack_protobuf_cmd(int stype, int ctype,
                                                const google::protobuf::MessageLite* msg);
  static std::vector<uint8_t> pack_json_cmd(int stype, int ctype, std::string_view json_msg);
  // Reads the command of `cmd_len` bytes, header included, that begins at `start`. False, leaving `msg`
  // alone, when the command is shorter than its header or does not lie inside `data`.
  static bool unpack_cmd_msg(std::span<const uint8_t> data, size_t start, size_t cmd_len, cmd_msg& msg);
  // Throws DataError when the bytes are not a T.
  template <typename T>
  static T protobuf_deserialize(std::span<const uint8_t> data) {
    T message;
    if (data.size() > static_cast<size_t>(INT32_MAX) ||
        !message.ParseFromArray(data.data(), static_cast<int>(data.size()))) {
      throw DataError("the bytes are not a " + message.GetTypeName());
    }
    return message;
  }
};

}  // namespace ss
