/*
 * Turns a puppet and a pose into a picture. Pose parses the figure, applies skins and animation,
 * works out the bones' matrices and leaves a back-to-front list of placed pictures with the bounds
 * of what they show; Images writes that list as SVG through one more matrix. RenderPuppet crops to
 * those bounds, PuppetInFrame fits or zooms them into a box, and FigureRecipeSvg reads a recipe's
 * keys, expands the background and lays the framed figure over it. Figures have y up and SVG has y
 * down, so both callers of Images pass a matrix that flips y.
 */
#include "bake/puppet_sheet.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <limits>
#include <set>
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
  // glm takes columns, so each vec3 is where one axis goes. With 90 degrees, scale (2, 1) and
  // position (10, 0), the point (1, 0) becomes (0, 2) after scale and turn, then (10, 2).
  return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                   glm::vec3(position, 1));
}

// Turns what ParsePuppet throws into a SourceError, the one type that FigureRecipeSvg catches to
// add the recipe's line.
std::shared_ptr<PuppetData> Parse(std::string_view xml, std::string_view source) {
  try {
    return ParsePuppet(xml, source);
  } catch (const std::exception& error) {
    throw SourceError(source, 0, error.what());
  }
}

// Empty pieces are dropped: "a++b" gives a and b, and "" gives an empty list, which Pose reads as
// no skins named.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// The part of a picture that shows something (alpha above a trace), in its pixels: x0, y0, x1, y1. Pictures
// keep a margin round what they draw, and a fitted figure is fitted by what it shows.
std::array<float, 4> Opaque(const std::string& png) {
  struct Reader {
    const std::string* bytes;
    size_t at = 0;
  } reader{&png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // Refusing to read past the end makes cairo return a surface in an error state, and the
        // whole picture is then used as the box.
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes->data() + r->at, length, data);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  auto [pw, ph] = PngSize(png);
  // The answer when the PNG cannot be decoded or when no pixel is above the trace: the full
  // picture.
  std::array<float, 4> box{0, 0, static_cast<float>(pw), static_cast<float>(ph)};
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
      // The stride is in bytes and may include padding, so the row is found on the byte pointer
      // before the cast to pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        // Cairo keeps alpha in the top byte of its 32-bit pixel; 8 of 255 or less counts as empty.
        if ((row[x] >> 24) > 8)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    // x1 and y1 are the last pixels that show, and the box ends after them: columns 3 to 9 give 3
    // and 10, a width of 7.
    if (x1 >= 0)
      box = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 + 1),
             static_cast<float>(y1 + 1)};
  }
  cairo_surface_destroy(surface);
  return box;
}

// One picture of the posed figure.
struct Placed {
  glm::mat3 m;  // picture pixels (x right, y down, from its top left) to figure pixels (y up)
  // The PNG's own size in pixels, not the size the attachment is drawn at; that scaling is already
  // in m.
  float w, h;
  // Not owned: these are the bytes that the PictureBytes callback returned, and they have to stay
  // valid until Images has encoded them.
  const std::string* png;
};

struct Posed {
  std::vector<Placed> placed;  // back to front
  // Bounds of the visible parts in figure pixels, y up; all 0 when nothing was placed.
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// Poses the figure and places the pictures of its slots (all of them, or those `drawn` accepts).
Posed Pose(std::string_view xml, std::string_view source, const PuppetPose& pose, const PictureBytes& picture,
           const std::vector<std::string>& slots = {}, const std::vector<std::string>& alone = {}) {
  std::shared_ptr<PuppetData> data = Parse(xml, source);
  Puppet puppet(data);
  std::vector<std::string> skins = Split(pose.skins, '+');
  // Indices of the slots to draw. `alone` and `slots` both add to it, so naming both draws the
  // union; an empty set means no filter.
  std::set<int> only;
  for (const std::string& name : alone) {
    const PuppetSkin* skin = data->FindSkin(name);
    if (!skin) throw SourceError(source, 0, fmt::format("the figure has no skin \"{}\"", name));
    for (const PuppetSkinEntry& entry : skin->entries) only.insert(entry.slot);
    // The skin has to be worn for its attachments to show. It goes after the pose's own skins, and
    // not a second time if it is there already.
    if (std::find(skins.begin(), skins.end(), name) == skins.end()) skins.push_back(name);
  }
  for (const std::string& name : slots) {
    auto it = std::find_if(data->slots.begin(), data->slots.end(),
                           [&](const PuppetSlot& slot) { return slot.name == name; });
    if (it == data->slots.end())
      throw SourceError(source, 0, fmt::format("the figure has no slot \"{}\"", name));
    only.insert(static_cast<int>(it - data->slots.begin()));
  }
  try {
    if (!skins.empty()) puppet.SetSkins(skins);
    if (!pose.animation.empty()) {
      // The animation is started and moved on by the wanted time in one step. Pose comes last,
      // before any bone or slot is read below.
      puppet.Play(0, pose.animation, true);
      puppet.Update(pose.time, nullptr);
    }
    puppet.Pose();
  } catch (const std::exception& error) {
    throw SourceError(source, 0, error.what());
  }

  // Bone matrices in figure space. A parent has to stand before its children in the list, because
  // world[parent] is read while the list is being filled; a negative parent marks a root. An
  // unturned bone at (0, 10) under a root at (5, 0) ends at (5, 10).
  std::vector<glm::mat3> world(data->bones.size());
  for (size_t i = 0; i < data->bones.size(); ++i) {
    const Puppet::BonePose& b = puppet.bone(data->bones[i].name);
    glm::mat3 local = Affine(b.position, b.rotation, b.scale);
    int parent = data->bones[i].parent;
    world[i] = parent >= 0 ? world[static_cast<size_t>(parent)] * local : local;
  }

  Posed posed;
  // Starts inside out, so that the first corner sets all four bounds.
  float min_x = std::numeric_limits<float>::max(), min_y = min_x, max_x = -min_x, max_y = -min_x;
  for (size_t i = 0; i < data->slots.size(); ++i) {
    const PuppetSlot& slot = data->slots[i];
    if (!only.empty() && !only.count(static_cast<int>(i))) continue;
    const PuppetAttachment* a = puppet.ShownAttachment(slot.name);
    // A slot that shows nothing in this pose is normal and skipped, while an attachment whose
    // picture is missing is an error.
    if (!a) continue;
    const std::string* png = picture(a->picture);
    if (!png) throw SourceError(source, 0, fmt::format("no picture {} for {}", a->picture, a->name));
    auto [pw, ph] = PngSize(*png);
    // An attachment without a size on an axis takes the picture's pixels for that axis.
    float w = a->size.x > 0 ? a->size.x : static_cast<float>(pw);
    float h = a->size.y > 0 ? a->size.y : static_cast<float>(ph);
    if (w <= 0 || h <= 0) continue;
    glm::mat3 centre = world[static_cast<size_t>(slot.bone)] * Affine(a->offset, a->rotation, a->scale);
    // Moves the origin from the picture's top left to its centre, flips y and scales to the drawn
    // size. For a 200x100 picture drawn at 100x50, pixel (0, 0) goes to (-50, 25) and pixel (200,
    // 100) to (50, -25).
    glm::mat3 from_picture(glm::vec3(w / static_cast<float>(pw), 0, 0),
                           glm::vec3(0, -h / static_cast<float>(ph), 0), glm::vec3(-w / 2, h / 2, 1));
    posed.placed.push_back({centre * from_picture, static_cast<float>(pw), static_cast<float>(ph), png});
    auto [x0, y0, x1, y1] = Opaque(*png);
    // All four corners are needed: once turned, any of them can be the outermost.
    for (glm::vec2 corner : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)}) {
      glm::vec2 p(posed.placed.back().m * glm::vec3(corner, 1));
      min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
  }
  // With nothing placed the running bounds are still the huge starting values, so the zeros are
  // kept instead.
  if (!posed.placed.empty())
    posed.min_x = min_x, posed.min_y = min_y, posed.max_x = max_x, posed.max_y = max_y;
  return posed;
}

// The pictures as SVG images, each through `to_svg` (figure pixels to the picture's pixels).
std::string Images(const Posed& posed, const glm::mat3& to_svg) {
  std::string svg;
  for (const Placed& p : posed.placed) {
    // p.m applies first, then to_svg. glm indexes by column and then row, which is the order of
    // SVG's matrix(a b c d e f). The pictures are inlined, so the SVG refers to no other file.
    glm::mat3 t = to_svg * p.m;
    svg += fmt::format(
        R"svg(<image width="{}" height="{}" preserveAspectRatio="none" transform="matrix({:.4f} {:.4f} {:.4f} {:.4f} {:.2f} {:.2f})" xlink:href="data:image/png;base64,{}"/>)svg",
        p.w, p.h, t[0][0], t[0][1], t[1][0], t[1][1], t[2][0], t[2][1], Base64(*p.png));
  }
  return svg;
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
  Posed posed = Pose(xml, source, pose, picture);
  // A figure that shows nothing has zero bounds and still gives a valid, blank picture of 12 by
  // 12: the margin on both sides.
  float min_x = posed.min_x - kMargin, min_y = posed.min_y - kMargin;
  float max_x = posed.max_x + kMargin, max_y = posed.max_y + kMargin;
  // Figure pixels (y up) to the sheet's picture (y down).
  glm::mat3 to_svg(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(-min_x, max_y, 1));
  std::string svg = fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{}" height="{}">)svg",
      static_cast<int>(std::ceil(max_x - min_x)), static_cast<int>(std::ceil(max_y - min_y)));
  svg += Images(posed, to_svg);
  svg += "</svg>";
  return RenderSvg(svg, source);
}

std::string PuppetInFrame(std::string_view xml, std::string_view source, const PuppetPose& pose,
                          const FigureFrame& frame, const PictureBytes& picture) {
  Posed posed = Pose(xml, source, pose, picture, frame.slots, frame.alone);
  // Has to come before the fit, which divides by the size shown.
  if (posed.placed.empty()) throw SourceError(source, 0, "the figure shows nothing there");
  double shown_w = posed.max_x - posed.min_x, shown_h = posed.max_y - posed.min_y;
  // The tighter side decides: a figure showing 240x300 in a 120x120 box gets min(0.5, 0.4) = 0.4.
  // `most` then caps a zoom given by hand as well as a fitted one.
  double zoom = frame.zoom ? *frame.zoom : std::min(frame.w / shown_w, frame.h / shown_h);
  if (frame.most) zoom = std::min(zoom, *frame.most);
  double focus_x = frame.focus_x ? *frame.focus_x : (posed.min_x + posed.max_x) / 2;
  double focus_y = frame.focus_y ? *frame.focus_y : (posed.min_y + posed.max_y) / 2;
  auto z = static_cast<float>(zoom);
  // Puts the focus point at the box's centre. With a 100x100 box at (0, 0), zoom 2 and focus (10,
  // 30), the move is (50 - 20, 50 + 60) = (30, 110), and the focus lands on (20 + 30, -60 + 110) =
  // (50, 50).
  glm::mat3 to_svg(glm::vec3(z, 0, 0), glm::vec3(0, -z, 0),
                   glm::vec3(static_cast<float>(frame.x + frame.w / 2 - zoom * focus_x),
                             static_cast<float>(frame.y + frame.h / 2 + zoom * focus_y), 1));
  std::string images = Images(posed, to_svg);
  // Whether `clip` is set decides, not its value: a radius of 0 still clips, with square corners.
  if (!frame.clip) return fmt::format("<g>{}</g>", images);
  return fmt::format(
      R"svg(<clipPath id="figure_clip"><rect x="{}" y="{}" width="{}" height="{}" rx="{}"/></clipPath><g clip-path="url(#figure_clip)">{}</g>)svg",
      frame.x, frame.y, frame.w, frame.h, *frame.clip, images);
}

std::string FigureRecipeSvg(const Recipe& recipe, ArtLibrary& art, std::string_view xml,
                            std::string_view puppet_source, const PictureBytes& picture) {
  // Throws every time, so the code after a failed check can rely on the value, as `number` does
  // when it reads `parsed`.
  auto fail = [&](std::string_view message) { throw SourceError(recipe.file, recipe.line, message); };
  auto number = [&](const std::string& key, const std::string& value) {
    auto parsed = ParseNumber(value);
    if (!parsed) fail(fmt::format("{}={} is not a number", key, value));
    return *parsed;
  };
  auto numbers = [&](const std::string& key, const std::string& value, size_t count) {
    std::vector<double> list;
    for (const std::string& part : Split(value, ',')) list.push_back(number(key, part));
    if (list.size() != count) fail(fmt::format("{}={} is not {} numbers joined by \",\"", key, value, count));
    return list;
  };
  double width = 160, height = 160;
  PuppetPose pose;
  FigureFrame frame;
  std::optional<std::vector<double>> box;
  std::string back, silhouette;
  Params rest;
  for (const auto& [key, value] : recipe.keys) {
    if (key == "size") {
      // "120x80" gives both sides; without an "x" the substr takes the whole value, so "96" is a
      // 96x96 square.
      size_t x = value.find('x');
      width = number(key, value.substr(0, x));
      height = x == std::string::npos ? width : number(key, value.substr(x + 1));
      if (width <= 0 || height <= 0) fail(fmt::format("size={} is not WxH", value));
    } else if (key == "skin") {
      pose.skins = value;
    } else if (key == "anim") {
      pose.animation = value;
    } else if (key == "time") {
      pose.time = static_cast<float>(number(key, value));
    } else if (key == "slots") {
      frame.slots = Split(value, '+');
    } else if (key == "alone") {
      frame.alone = Split(value, '+');
    } else if (key == "box") {
      box = numbers(key, value, 4);
    } else if (key == "zoom") {
      frame.zoom = number(key, value);
      if (*frame.zoom <= 0) fail("zoom is above 0");
    } else if (key == "most") {
      frame.most = number(key, value);
      if (*frame.most <= 0) fail("most is above 0");
    } else if (key == "focus") {
      std::vector<double> at = numbers(key, value, 2);
      frame.focus_x = at[0], frame.focus_y = at[1];
    } else if (key == "clip") {
      frame.clip = number(key, value);
    } else if (key == "back") {
      back = value;
    } else if (key == "silhouette") {
      // The colour is written into the filter's SVG unescaped, so nothing but # and six hex digits
      // gets through.
      if (value.size() != 7 || value[0] != '#' ||
          value.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        fail(fmt::format("silhouette={} is not a colour #rrggbb", value));
      silhouette = value;
    } else {
      // Keys not known here are kept for the background part; without `back` they become an error
      // below.
      rest[key] = value;
    }
  }
  if (frame.focus_x && !frame.zoom) fail("focus needs a zoom: a fitted figure is centred");
  if (box) {
    frame.x = (*box)[0], frame.y = (*box)[1], frame.w = (*box)[2], frame.h = (*box)[3];
  } else {
    // A little room all round, as the item pictures keep.
    double margin = std::min(width, height) * 0.08;
    // For size=160x100 the margin is 8, from the shorter side, and the box is 144x84 at (8, 8).
    frame.x = frame.y = margin, frame.w = width - 2 * margin, frame.h = height - 2 * margin;
  }

  // The background is expanded as a source of its own that carries the recipe's file and line, so
  // errors in it can point at the recipe.
  SourceText base;
  base.file = recipe.file;
  base.first_line = recipe.line;
  base.single_line = true;
  std::string part;
  if (!back.empty()) {
    const PartDef* def = art.Part(back);
    if (!def) fail(fmt::format("no part \"{}\" (content/art/parts/{}.svg)", back, back));
    part = fmt::format(R"(<part name="{}")", EscapeXml(back));
    // The canvas size is handed on only to a part that declares w or h, and a value written in the
    // recipe wins over it.
    if (def->defaults.count("w") && !rest.count("w")) part += fmt::format(R"( w="{}")", Number(width));
    if (def->defaults.count("h") && !rest.count("h")) part += fmt::format(R"( h="{}")", Number(height));
    for (const auto& [key, value] : rest) part += fmt::format(R"( {}="{}")", key, EscapeXml(value));
    part += "/>";
  } else if (!rest.empty()) {
    fail(fmt::format(
        "a figure recipe takes size, skin, anim, time, slots, alone, box, zoom, most, focus, clip, "
        "silhouette and back (with the back part's keys), not \"{}\"",
        rest.begin()->first));
  }
  base.text = fmt::format(R"(<svg width="{}" height="{}">{}</svg>)", Number(width), Number(height), part);
  // Only the background goes through the expansion. The figure is added afterwards, so its long
  // inlined pictures are not parsed again.
  std::string svg = ExpandPicture(base, art);
  std::string figure;
  try {
    figure = PuppetInFrame(xml, puppet_source, pose, frame, picture);
  } catch (const SourceError& error) {
    // The puppet's error becomes the message of one that names the recipe's line, so both places
    // are shown.
    fail(error.what());
  }
  // A silhouette is the figure's shape filled with one colour: what has not been met yet shows only that.
  if (!silhouette.empty())
    figure = fmt::format(
        R"svg(<defs><filter id="silhouette" filterUnits="userSpaceOnUse" x="0" y="0" )svg"
        R"svg(width="{}" height="{}"><feFlood flood-color="{}"/><feComposite in2="SourceAlpha" operator="in"/></filter></defs>)svg"
        R"svg(<g filter="url(#silhouette)">{}</g>)svg",
        Number(width), Number(height), silhouette, figure);
  // The last closing tag is the root's. Inserting just before it draws the figure after the
  // background, and so on top of it.
  size_t end = svg.rfind("</svg>");
  if (end == std::string::npos) {  // an empty root was written as <svg .../>
    end = svg.rfind("/>");
    svg = svg.substr(0, end) + ">";
    // Taken before the closing tag is added, so the figure goes between the two tags.
    end = svg.size();
    svg += "</svg>";
  }
  svg.insert(end, figure);
  return svg;
}

}  // namespace ss::bake
