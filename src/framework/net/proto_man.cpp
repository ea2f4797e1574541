/*
 * Builds a command as one byte vector, header and body, and takes one apart again. Both pack
 * functions only produce the body bytes and leave the layout to Command, which unpack_cmd_msg
 * mirrors.
 */
#include "framework/net/proto_man.h"

#include "framework/net/data_viewer.h"

namespace ss {
namespace {

std::vector<uint8_t> Command(int stype, int ctype, std::span<const uint8_t> body) {
  std::vector<uint8_t> out(proto_man::HEADER_SIZE + body.size(), 0);
  // Only the low 16 bits of a type survive: 65537 is packed as 1, and -1 comes back from
  // unpack_cmd_msg as 65535.
  data_viewer::write_ushort_le(out, 0, static_cast<uint16_t>(stype & 0xffff));
  data_viewer::write_ushort_le(out, 2, static_cast<uint16_t>(ctype & 0xffff));
  data_viewer::write_bytes(out, proto_man::HEADER_SIZE, body);
  return out;
}

}  // namespace

std::vector<uint8_t> proto_man::protobuf_serializer(const google::protobuf::MessageLite& data) {
  std::string bytes;
  if (!data.SerializeToString(&bytes)) throw DataError("could not encode a " + data.GetTypeName());
  return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> proto_man::pack_protobuf_cmd(int stype, int ctype,
                                                  const google::protobuf::MessageLite* msg) {
  std::vector<uint8_t> body = msg ? protobuf_serializer(*msg) : std::vector<uint8_t>();
  return Command(stype, ctype, body);
}

std::vector<uint8_t> proto_man::pack_json_cmd(int stype, int ctype, std::string_view json_msg) {
  return Command(
      stype, ctype,
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json_msg.data()), json_msg.size()));
}

bool proto_man::unpack_cmd_msg(std::span<const uint8_t> data, size_t start, size_t cmd_len, cmd_msg& msg) {
  // Passing this test puts both header reads and the body inside `data`, so nothing below throws
  // for its range. A cmd_len of exactly 8 is valid and gives an empty body.
  if (cmd_len < HEADER_SIZE || start > data.size() || cmd_len > data.size() - start) return false;
  msg.stype = data_viewer::read_ushort_le(data, start);
  msg.ctype = data_viewer::read_ushort_le(data, start + 2);
  auto body = data.subspan(start + HEADER_SIZE, cmd_len - HEADER_SIZE);
  msg.body.assign(body.begin(), body.end());
  return true;
}

}  // namespace ss
