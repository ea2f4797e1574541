/*
 * Lays pictures out in a grid, as one SVG with the pictures inlined in base64, and has RenderSvg
 * turn it into a PNG. ComposeSheet takes the grid from the number of items and the picture sizes
 * from the PNG headers. Base64 and PngSize also serve the figure drawing in puppet_sheet.cpp.
 */
#include "bake/sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace ss::bake {

namespace {

constexpr int kColumns = 8;
constexpr int kBox = 160;   // each picture fits in a square this big
constexpr int kLabel = 30;  // room for the name under it
constexpr int kGap = 16;
constexpr int kTitle = 56;
constexpr int kTitleChar = 16;  // room a character of the title takes
constexpr size_t kLabelChars = 24;
constexpr const char* kFont = "LXGW WenKai";

std::string Shorten(const std::string& label) {
  // Counted in code points, so that a Chinese name is not cut inside a character.
  size_t points = 0, cut = label.size();
  for (size_t i = 0; i < label.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The cut falls
    // where the 25th character starts, so a label of exactly 24 stays whole.
    if ((static_cast<unsigned char>(label[i]) & 0xc0) != 0x80 && ++points > kLabelChars) {
      cut = i;
      break;
    }
  }
  return cut < label.size() ? label.substr(0, cut) + "…" : label;
}

}  // namespace

std::string Base64(const std::string& bytes) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for every three bytes begun: 4 bytes take 8 digits.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    // Missing bytes count as zero in n and show as "=": the single byte "A" gives "QQ==".
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

std::pair<int, int> PngSize(const std::string& png) {
  // 24 bytes are needed because the height ends at byte 23.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](size_t at) {
    // PNG numbers are big-endian. Without the unsigned casts a byte from 0x80 up would be
    // sign-extended and spoil the others.
    return static_cast<int>(
        (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
        (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]));
  };
  // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width starts
  // at 16.
  return {word(16), word(20)};
}

Picture ComposeSheet(const std::string& title, const std::vector<SheetItem>& items) {
  // At least one column, so that an empty sheet does not divide by zero. 20 items give 8 columns
  // and (20 + 7) / 8 = 3 rows.
  int columns = std::max(1, std::min(kColumns, static_cast<int>(items.size())));
  int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  int cell_w = kBox + kGap, cell_h = kBox + kLabel + kGap;
  // Wide enough for the title too, at about 16 pixels a character (a Chinese one counts twice).
  size_t title_chars = 0;
  for (unsigned char c : title) title_chars += (c & 0xc0) != 0x80 ? (c >= 0x80 ? 2 : 1) : 0;
  // The 6 extra characters leave room for the count in brackets after the title.
  int width = std::max(kGap + columns * cell_w, kGap * 2 + kTitleChar * static_cast<int>(title_chars + 6));
  int height = kTitle + rows * cell_h + kGap;
  std::string svg = fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{}" height="{}">)svg"
      R"svg(<defs><pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">)svg"
      R"svg(<rect width="16" height="16" fill="#f4ead6"/><rect width="8" height="8" fill="#ebdcc0"/>)svg"
      R"svg(<rect x="8" y="8" width="8" height="8" fill="#ebdcc0"/></pattern></defs>)svg"
      R"svg(<rect width="100%" height="100%" fill="#fff6e3"/>)svg"
      R"svg(<text x="{}" y="38" font-family="{}" font-size="26" fill="#5b3a29">{} ({})</text>)svg",
      width, height, kGap, kFont, EscapeXml(title), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    int x = kGap + static_cast<int>(i % static_cast<size_t>(columns)) * cell_w;
    int y = kTitle + static_cast<int>(i / static_cast<size_t>(columns)) * cell_h;
    auto [w, h] = PngSize(items[i].png);
    svg += fmt::format(R"svg(<rect x="{}" y="{}" width="{}" height="{}" rx="8" fill="url(#check)"/>)svg", x,
                       y, kBox, kBox);
    // Bytes that are no PNG have size 0x0: the cell keeps its box and label, and the divisions by
    // w and h are skipped.
    if (w > 0 && h > 0) {
      // Small pictures stay at their own size; large ones shrink to the box.
      double scale = std::min(1.0, std::min(static_cast<double>(kBox) / w, static_cast<double>(kBox) / h));
      // A 320x200 picture gets scale 0.5, so it is drawn at 160x100 and starts 30 pixels down in
      // the box.
      double dw = w * scale, dh = h * scale;
      svg += fmt::format(
          R"svg(<image x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" xlink:href="data:image/png;base64,{}"/>)svg",
          x + (kBox - dw) / 2, y + (kBox - dh) / 2, dw, dh, Base64(items[i].png));
    }
    svg += fmt::format(
        R"svg(<text x="{}" y="{}" font-family="{}" font-size="14" fill="#5b3a29" text-anchor="middle">{}</text>)svg",
        x + kBox / 2, y + kBox + 20, kFont, EscapeXml(Shorten(items[i].label)));
    if (w > 0) {
      svg += fmt::format(
          R"svg(<text x="{}" y="{}" font-family="{}" font-size="10" fill="#9a7b62" text-anchor="end">{}x{}</text>)svg",
          x + kBox - 4, y + kBox - 4, kFont, w, h);
    }
  }
  svg += "</svg>";
  return RenderSvg(svg, "contact sheet " + title);
}

}  // namespace ss::bake
