/*
 * Covers the two layers of the wire format and their limits. A command is an 8-byte header
 * followed by a body, and a frame puts a 2-byte length in front of it that counts itself. Reading
 * goes the other way: the frame header yields the total and header sizes, and their difference is
 * the command to unpack. Lengths come from the data, so short, oversized and random input has to
 * be refused without a crash.
 */
#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>

#include <random>

#include "framework/net/proto_man.h"
#include "framework/net/tcp_packer.h"

namespace ss {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PacketTest, CommandHeaderIsLittleEndianWithReservedZeros) {
  EXPECT_EQ(proto_man::pack_json_cmd(1, 2, ""), (Bytes{1, 0, 2, 0, 0, 0, 0, 0}));
  // 513 is 0x0201, so its low byte 1 comes first. The body starts after the eight header bytes.
  EXPECT_EQ(proto_man::pack_json_cmd(513, 3, "ab"), (Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0x61, 0x62}));
  // Only 16 bits are kept: 70000 is 0x11170, which leaves 0x1170. A null message gives a header
  // with no body.
  EXPECT_EQ(proto_man::pack_protobuf_cmd(70000, 1, nullptr), (Bytes{0x70, 0x11, 1, 0, 0, 0, 0, 0}));
}

TEST(PacketTest, AProtobufCommandRoundTrips) {
  google::protobuf::StringValue hello;
  hello.set_value("星街");
  Bytes cmd = proto_man::pack_protobuf_cmd(7, 9, &hello);
  auto frame = tcp_packer::pack(cmd);
  ASSERT_TRUE(frame.has_value());

  int pkg = 0, head = 0;
  ASSERT_TRUE(tcp_packer::read_header(*frame, frame->size(), pkg, head));
  EXPECT_EQ(pkg, static_cast<int>(frame->size()));
  cmd_msg msg;
  ASSERT_TRUE(
      proto_man::unpack_cmd_msg(*frame, static_cast<size_t>(head), static_cast<size_t>(pkg - head), msg));
  EXPECT_EQ(msg.stype, 7);
  EXPECT_EQ(msg.ctype, 9);
  EXPECT_EQ(proto_man::protobuf_deserialize<google::protobuf::StringValue>(msg.body).value(), "星街");
}

TEST(PacketTest, FrameLengthLimits) {
  EXPECT_EQ(tcp_packer::pack(Bytes(10))->size(), 12u);
  EXPECT_EQ((*tcp_packer::pack(Bytes(10)))[0], 0x0c);
  // 65533 + 2 = 65535 is the largest total that two bytes can hold; one byte more gives no frame.
  EXPECT_EQ(tcp_packer::pack(Bytes(65533))->size(), 65535u);
  EXPECT_FALSE(tcp_packer::pack(Bytes(65534)).has_value());
  // Both start at 5, so the zeros below show that a failed read resets them.
  int pkg = 5, head = 5;
  EXPECT_FALSE(tcp_packer::read_header(Bytes{9}, 1, pkg, head));
  EXPECT_EQ(pkg, 0);
  EXPECT_EQ(head, 0);
  EXPECT_FALSE(tcp_packer::read_header(Bytes{9}, 100, pkg, head));  // a length beyond the data
}

TEST(PacketTest, UnpackRefusesCommandsOutsideTheData) {
  // 8 header bytes and 3 of body make 11, the one length from offset 0 that takes in everything.
  Bytes cmd = proto_man::pack_json_cmd(1, 2, "abc");
  cmd_msg msg;
  EXPECT_FALSE(proto_man::unpack_cmd_msg(cmd, 0, 7, msg));   // shorter than the header
  EXPECT_FALSE(proto_man::unpack_cmd_msg(cmd, 0, 12, msg));  // past the end
  EXPECT_FALSE(proto_man::unpack_cmd_msg(cmd, 20, 8, msg));
  // 1 + SIZE_MAX wraps to 0, so a check that simply added offset and length would let this
  // through.
  EXPECT_FALSE(proto_man::unpack_cmd_msg(cmd, 1, SIZE_MAX, msg));
  EXPECT_TRUE(proto_man::unpack_cmd_msg(cmd, 0, 11, msg));
  EXPECT_EQ(msg.body, (Bytes{'a', 'b', 'c'}));
}

// A stream of random bytes, read the way a receiver would: frame by frame, as far as the lengths say.
TEST(PacketTest, ArbitraryBytesNeverCrashTheReader) {
  // The fixed seed makes every run read the same bytes, so a failure can be repeated.
  std::mt19937 random(3);
  for (int round = 0; round < 20000; ++round) {
    Bytes data(random() % 64);
    for (auto& b : data) b = static_cast<uint8_t>(random());
    size_t at = 0;
    while (at < data.size()) {
      std::span<const uint8_t> rest(data.data() + at, data.size() - at);
      int pkg = 0, head = 0;
      // A total below the header size would turn negative in the subtraction below and become a
      // huge size_t.
      if (!tcp_packer::read_header(rest, rest.size(), pkg, head) || pkg < head) break;
      cmd_msg msg;
      if (!proto_man::unpack_cmd_msg(rest, static_cast<size_t>(head), static_cast<size_t>(pkg - head), msg))
        break;
      // Random bodies are often not valid messages; DataError is an accepted result, any other
      // exception fails the test.
      try {
        proto_man::protobuf_deserialize<google::protobuf::StringValue>(msg.body);
      } catch (const DataError&) {
      }
      // The unpack above refused anything past the end, so this cannot step beyond the data.
      at += static_cast<size_t>(pkg);
    }
  }
}

}  // namespace
}  // namespace ss
