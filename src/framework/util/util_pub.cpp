/*
 * Thin helpers over the log, the asset cache and vectors; their one shared state is the isOnline
 * switch.
 */
#include "framework/util/util_pub.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/template.h"

namespace ss {

void UtilPub::log(std::string_view text) {
  if (!isOnline) LogDebug("{}", text);
}

void UtilPub::getPrefab(std::string_view path, const CallBack& callback) {
  auto prefab = AssetLookup::Get<TemplateAsset>(path);
  callback(prefab ? &prefab->prototype() : nullptr);
}

// Floors the thousandfold value: 1.23456 becomes 1234.56, then 1234, then 1.234.
float UtilPub::decimal2(float num) { return std::floor(num * 1000.0f) / 1000.0f; }

float UtilPub::getDis2D(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace ss
