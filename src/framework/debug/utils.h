// Small static routines that the debug and update tools use: times, geometry tests, random texts, digests.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/debug/data_utils.h"

namespace ss {

class Node;
class Collider2D;

class Utils {
 public:
  static int64_t ConvertDateTimeToUtc_13(DateTime time) { return DataUtils::ConvertDateTimeToUtc_13(time); }
  static int64_t ConvertDateTimeToUtc_10(DateTime time);
  static DateTime ConvertUtcToDateTime(std::string_view ms) { return DataUtils::ConvertUtcToDateTime(ms); }
  static DateTime ConvertUtcToDateTime_10(std::string_view s) {
    return DataUtils::ConvertUtcToDateTime_10(s);
  }
  static int GetTwoTimeDruation(int64_t a, int64_t b) { return DataUtils::GetTwoTimeDruation(a, b); }
  static TimeSpan GetTwoTimeDuration(DateTime t1, DateTime t2) {
    return DataUtils::GetTwoTimeDuration(t1, t2);
  }

  // Whether `point` lies within sqrt(sqrR) of `center`.
  static bool SphereContant(glm::vec3 center, float sqrR, glm::vec3 point);
  // Whether the collider's bounding box holds the point (z is ignored: colliders are flat).
  static bool BoundContant(const Collider2D& collider, glm::vec3 point);

  // From the system's secure random source, not the game's seeded one: these never shape play.
  static int randInt(int min, int max_exclusive);
  static std::string rand_str(int len);  // digits and Latin letters

  // The MD5 digest of the text's UTF-8 bytes, upper-case hexadecimal.
  static std::string md5(std::string_view str);

  static void DestroyAllChildren(Node& parent);

  // "1,2,3" as a vector; parts that do not read keep `defaultValue`'s, from the first bad one on. Any other
  // number of parts gives `defaultValue`.
  static glm::vec3 stringToVector3(std::string_view vecStr, glm::vec3 defaultValue);
};

}  // namespace ss
