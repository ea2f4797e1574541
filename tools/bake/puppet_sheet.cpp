#include "bake/puppet_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <limits>
#include <sstream>
#include <vector>

#include "bake/sheet.h"
#include "platform/animation/puppet.h"

namespace ss::bake {

namespace {

constexpr float kMargin = 6;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The same placement the figure's drawing uses: scale, then turn, then move.
glm::mat3 Affine(glm::vec2 position, float degrees, glm::vec2 scale) {
  float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                   glm::vec3(position, 1));
}

std::shared_ptr<PuppetData> Parse(std::string_view xml, std::string_view source) {
  try {
    return ParsePuppet(xml, source);
  } catch (const std::exception& error) {
    throw SourceError(source, 0, error.what());
  }
}

}  // namespace

std::vector<std::pair<std::string, float>> PuppetAnimations(std::string_view xml, std::string_view source) {
  std::vector<std::pair<std::string, float>> list;
  std::shared_ptr<PuppetData> data = Parse(xml, source);
  for (const PuppetAnimation& animation : data->animations)
    list.emplace_back(animation.name, animation.duration);
  return list;
}

Picture RenderPuppet(std::string_view xml, std::string_view source, const PuppetPose& pose,
                     const PictureBytes& picture) {
  std::shared_ptr<PuppetData> data = Parse(xml, source);
  Puppet puppet(data);
  try {
    if (!pose.skins.empty()) {
      std::vector<std::string> skins;
      std::istringstream parts(pose.skins);
      for (std::string skin; std::getline(parts, skin, '+');) skins.push_back(skin);
      puppet.SetSkins(skins);
    }
    if (!pose.animation.empty()) {
      puppet.Play(0, pose.animation, true);
      puppet.Update(pose.time, nullptr);
    }
    puppet.Pose();
  } catch (const std::exception& error) {
    throw SourceError(source, 0, error.what());
  }

  std::vector<glm::mat3> world(data->bones.size());
  for (size_t i = 0; i < data->bones.size(); ++i) {
    const Puppet::BonePose& b = puppet.bone(data->bones[i].name);
    glm::mat3 local = Affine(b.position, b.rotation, b.scale);
    int parent = data->bones[i].parent;
    world[i] = parent >= 0 ? world[static_cast<size_t>(parent)] * local : local;
  }

  struct Placed {
    glm::mat3 m;  // picture pixels (x right, y down, from its top left) to figure pixels
    float w, h;
    const std::string* png;
  };
  std::vector<Placed> placed;
  float min_x = std::numeric_limits<float>::max(), min_y = min_x, max_x = -min_x, max_y = -min_x;
  for (const PuppetSlot& slot : data->slots) {
    const PuppetAttachment* a = puppet.ShownAttachment(slot.name);
    if (!a) continue;
    const std::string* png = picture(a->picture);
    if (!png) throw SourceError(source, 0, fmt::format("no picture {} for {}", a->picture, a->name));
    auto [pw, ph] = PngSize(*png);
    float w = a->size.x > 0 ? a->size.x : static_cast<float>(pw);
    float h = a->size.y > 0 ? a->size.y : static_cast<float>(ph);
    if (w <= 0 || h <= 0) continue;
    glm::mat3 centre = world[static_cast<size_t>(slot.bone)] * Affine(a->offset, a->rotation, a->scale);
    glm::mat3 from_picture(glm::vec3(w / static_cast<float>(pw), 0, 0),
                           glm::vec3(0, -h / static_cast<float>(ph), 0), glm::vec3(-w / 2, h / 2, 1));
    placed.push_back({centre * from_picture, static_cast<float>(pw), static_cast<float>(ph), png});
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(pw, 0), glm::vec2(pw, ph), glm::vec2(0, ph)}) {
      glm::vec2 p(placed.back().m * glm::vec3(corner, 1));
      min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
  }
  if (placed.empty()) min_x = min_y = max_x = max_y = 0;
  min_x -= kMargin, min_y -= kMargin, max_x += kMargin, max_y += kMargin;
  // Figure pixels (y up) to the sheet's picture (y down).
  glm::mat3 to_svg(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(-min_x, max_y, 1));
  std::string svg = fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{}" height="{}">)svg",
      static_cast<int>(std::ceil(max_x - min_x)), static_cast<int>(std::ceil(max_y - min_y)));
  for (const Placed& p : placed) {
    glm::mat3 t = to_svg * p.m;
    svg += fmt::format(
        R"svg(<image width="{}" height="{}" preserveAspectRatio="none" transform="matrix({:.4f} {:.4f} {:.4f} {:.4f} {:.2f} {:.2f})" xlink:href="data:image/png;base64,{}"/>)svg",
        p.w, p.h, t[0][0], t[0][1], t[1][0], t[1][1], t[2][0], t[2][1], Base64(*p.png));
  }
  svg += "</svg>";
  return RenderSvg(svg, source);
}

}  // namespace ss::bake
