/*
 * Gathers independent static helpers for times, hit tests, random texts, digests, node clean-up
 * and vector parsing. The random routines share one lazily seeded generator, and rand_str draws
 * its characters through randInt. The digest is computed by a local class and turned into text by
 * md5.
 */
#include "framework/debug/utils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// Seeded once, on the first call; later calls continue the same sequence.
std::mt19937& SecureSeeded() {
  static std::mt19937 generator = [] {
    std::random_device device;
    return std::mt19937(device());
  }();
  return generator;
}

// MD5 (RFC 1321), kept here because only this dormant routine wants it.
class Md5 {
 public:
  std::array<uint8_t, 16> Digest(std::string_view text) {
    std::vector<uint8_t> data(text.begin(), text.end());
    // Taken before the padding, since the digest must cover the length of the text alone.
    uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
    // A 0x80 byte and zeros fill up to 56 modulo 64, leaving 8 bytes for the length. A 3-byte text
    // fills one 64-byte chunk, but a 56-byte text needs two.
    data.push_back(0x80);
    while (data.size() % 64 != 56) data.push_back(0);
    for (int i = 0; i < 8; ++i) data.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t chunk = 0; chunk < data.size(); chunk += 64) {
      uint32_t m[16];
      for (int i = 0; i < 16; ++i) {
        const uint8_t* p = &data[chunk + 4 * static_cast<size_t>(i)];
        // Assembled byte by byte, low byte first, so the result does not depend on the machine's
        // byte order.
        m[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
      }
      uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
      for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // Four rounds of 16 steps, each with its own mixing function and its own order of message
        // words: steps 16 and 17 take words 1 and 6.
        if (i < 16) {
          f = (b & c) | (~b & d);
          g = i;
        } else if (i < 32) {
          f = (d & b) | (~d & c);
          g = (5 * i + 1) % 16;
        } else if (i < 48) {
          f = b ^ c ^ d;
          g = (3 * i + 5) % 16;
        } else {
          f = c ^ (b | ~d);
          g = (7 * i) % 16;
        }
        uint32_t next = d;
        d = c;
        c = b;
        uint32_t sum = a + f + K(i) + m[g];
        // A left rotation. The shifts run from 4 to 23, so neither shift reaches 32, which would
        // be undefined.
        b = b + ((sum << kShift[i]) | (sum >> (32 - kShift[i])));
        a = next;
      }
      h[0] += a;
      h[1] += b;
      h[2] += c;
      h[3] += d;
    }
    std::array<uint8_t, 16> out{};
    for (int i = 0; i < 16; ++i)
      out[static_cast<size_t>(i)] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return out;
  }

 private:
  static uint32_t K(int i) {
    // The step constants are computed instead of listed: the absolute sine of i + 1 radians,
    // scaled by 2^32 and cut to an integer.
    return static_cast<uint32_t>(std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
  }
  static constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                     5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                     4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                     6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
};

}  // namespace

int64_t Utils::ConvertDateTimeToUtc_10(DateTime time) {
  int64_t ms = DataUtils::ConvertDateTimeToUtc_13(time);
  // Rounds down like the millisecond form: -1500 gives -1 by division, and the negative remainder
  // takes it to -2.
  return ms / 1000 - (ms % 1000 < 0);
}

// The box is used as low corner in x and y, high corner in z and w; points on the edge count as
// inside.
bool Utils::BoundContant(const Collider2D& collider, glm::vec3 point) {
  glm::vec4 box = collider.WorldBounds();
  return point.x >= box.x && point.x <= box.z && point.y >= box.y && point.y <= box.w;
}

// Comparing squares spares the root: an offset of (3, 4, 0) gives 25 and is still inside when
// `sqrR` is 25.
bool Utils::SphereContant(glm::vec3 center, float sqrR, glm::vec3 point) {
  glm::vec3 d = point - center;
  return d.x * d.x + d.y * d.y + d.z * d.z <= sqrR;
}

int Utils::randInt(int min, int max_exclusive) {
  // An empty or reversed range gives `min`; the distribution below requires ordered bounds. Its
  // upper bound is inclusive, hence the minus one.
  if (max_exclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, max_exclusive - 1)(SecureSeeded());
}

// A length of zero or less gives the empty text.
std::string Utils::rand_str(int len) {
  static constexpr std::string_view kChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out;
  for (int i = 0; i < len; ++i)
    out.push_back(kChars[static_cast<size_t>(randInt(0, static_cast<int>(kChars.size())))]);
  return out;
}

std::string Utils::md5(std::string_view str) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t byte : Md5().Digest(str)) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 15]);
  }
  return out;
}

// Takes the last child each time, and ends only if Destroy lowers the child count at once.
void Utils::DestroyAllChildren(Node& parent) {
  while (parent.child_count() > 0) Scene::Destroy(parent.child(parent.child_count() - 1));
}

glm::vec3 Utils::stringToVector3(std::string_view vecStr, glm::vec3 defaultValue) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t comma = vecStr.find(',', start);
    parts.push_back(
        vecStr.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) return defaultValue;
  glm::vec3 out = defaultValue;
  for (int i = 0; i < 3; ++i) {
    std::string_view p = parts[static_cast<size_t>(i)];
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
    // Stops at the first bad part, keeping those already read: "1,x,3" with a default of (0, 0, 0)
    // gives (1, 0, 0).
    if (p.empty() || ec != std::errc() || end != p.data() + p.size()) break;
    out[i] = value;
  }
  return out;
}

}  // namespace ss
