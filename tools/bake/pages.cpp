#include "bake/pages.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "platform/render/texture.h"

namespace ss::bake {
namespace {

std::string PagePath(const std::string& bundle, int index) {
  std::string stem = bundle;
  constexpr std::string_view kSuffix = ".assetbundle";
  if (stem.ends_with(kSuffix)) stem.resize(stem.size() - kSuffix.size());
  return fmt::format("{}{}/{}.png", kPageFolder, stem, index);
}

// RGBA rows of a PNG, as the game decodes it.
std::vector<uint8_t> Decode(const std::string& png, int width, int height, const std::string& name) {
  std::vector<uint8_t> rgba;
  int decoded_width = 0;
  int decoded_height = 0;
  if (!DecodePicture(std::vector<uint8_t>(png.begin(), png.end()), rgba, decoded_width, decoded_height,
                     name)) {
    throw std::runtime_error(fmt::format("{}: cannot be decoded", name));
  }
  if (decoded_width != width || decoded_height != height) {
    throw std::runtime_error(fmt::format("{}: is not the size planned for its page", name));
  }
  return rgba;
}

// How each PNG of a page or strip is written. Every row unfiltered and deflated at zlib's fastest kind of
// matching (levels 1 to 3): on the game's pages SDL2_image reads these in 6 ns a pixel against 17 for rows
// each filtered as suits it and deflated at the usual level, for 2 % more bytes (docs/measurements.md).
constexpr int kPngFilters = PNG_FILTER_NONE;
constexpr int kPngLevel = 3;

void AppendToString(png_structp png, png_bytep data, size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// libpng's steps of writing a PNG; false when libpng reports an error, by a jump back here. No object of
// this function's own lives across the jump: what is written goes to the caller's string.
bool WritePngRows(png_structp png, png_infop info, png_bytepp rows, int width, int height, std::string* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendToString, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngFilters);
  png_set_compression_level(png, kPngLevel);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// `height` RGBA rows, one after another from `rgba`, as a PNG.
std::string EncodePng(const uint8_t* rgba, int width, int height) {
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba) + static_cast<size_t>(y) * width * 4;
  }
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && WritePngRows(png, info, rows.data(), width, height, &out);
  png_destroy_write_struct(&png, &info);
  if (!written || out.empty()) throw std::runtime_error("cannot write a page");
  return out;
}

// A page no taller than a strip as one PNG; a taller one as its strips, each band of rows a PNG, the header
// giving what of it is not clear when `opaque` is (a picture of its own, not a page of many).
std::string EncodePage(const std::vector<uint8_t>& rgba, int width, int height, int strip_rows,
                       const glm::ivec4* opaque = nullptr) {
  if (height <= strip_rows) return EncodePng(rgba.data(), width, height);
  std::string out(kStripsMagic);
  out += fmt::format("{} {} {}", width, height, strip_rows);
  if (opaque) out += fmt::format(" {} {} {} {}", opaque->x, opaque->y, opaque->z, opaque->w);
  out += '\n';
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  for (int first = 0; first < height; first += strip_rows) {
    const int rows = std::min(strip_rows, height - first);
    const std::string png = EncodePng(rgba.data() + first * row_bytes, width, rows);
    const auto size = static_cast<uint32_t>(png.size());
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>((size >> shift) & 0xff);
    out += png;
  }
  return out;
}

// Rows of pictures side by side, each row as tall as its tallest: with pictures tallest first, they waste
// little.
class Shelves {
 public:
  std::optional<std::pair<int, int>> Find(int w, int h) const {
    const bool next = x_ + w > kPageSize;
    const int x = next ? 0 : x_, y = next ? y_ + shelf_ : y_;
    if (y + h > kPageSize) return std::nullopt;
    return std::pair{x, y};
  }

  void Place(int x, int y, int w, int h) {
    if (y != y_) shelf_ = 0;
    x_ = x + w;
    y_ = y;
    shelf_ = std::max(shelf_, h);
  }

 private:
  int x_ = 0, y_ = 0, shelf_ = 0;
};

// The lowest edge of what a page holds so far, across its width, as runs of columns: each picture goes
// where it lies lowest (then furthest left), so that pictures of many heights placed in the order given
// leave few holes, and what is placed one after another lies in rows near each other.
class Skyline {
 public:
  // Where a picture of w x h lies lowest on the page, its top left corner; nothing when it does not fit.
  std::optional<std::pair<int, int>> Find(int w, int h) const {
    std::optional<std::pair<int, int>> best;
    for (size_t i = 0; i < runs_.size() && runs_[i].x + w <= kPageSize; ++i) {
      int top = 0;
      for (size_t j = i; j < runs_.size() && runs_[j].x < runs_[i].x + w; ++j)
        top = std::max(top, runs_[j].y);
      if (top + h <= kPageSize && (!best || top < best->second)) best = {runs_[i].x, top};
    }
    return best;
  }

  void Place(int x, int y, int w, int h) {
    std::vector<Run> runs;
    for (const Run& run : runs_) {
      // What of each run lies left and right of the picture stays.
      if (run.x < x) runs.push_back({run.x, std::min(run.x + run.width, x) - run.x, run.y});
      if (run.x + run.width > x + w) {
        const int from = std::max(run.x, x + w);
        runs.push_back({from, run.x + run.width - from, run.y});
      }
    }
    runs.push_back({x, w, y + h});
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
    runs_.clear();
    for (const Run& run : runs) {
      if (!runs_.empty() && runs_.back().y == run.y) {
        runs_.back().width += run.width;
      } else {
        runs_.push_back(run);
      }
    }
  }

 private:
  struct Run {
    int x, width, y;
  };
  std::vector<Run> runs_{{0, kPageSize, 0}};
};

}  // namespace

// "strips3": each PNG written as kPngFilters and kPngLevel say (2 was SDL2_image's writer).
std::string StripsFormat(int rows) { return fmt::format("strips3-{}", rows); }

std::string PagePlan::Describe() const {
  std::string text;
  for (const auto& [width, height] : sizes) text += fmt::format("page {} {}\n", width, height);
  for (const auto& [path, at] : placed) {
    text += fmt::format("{} {} {} {} {} {}\n", path, at.page, at.x, at.y, at.width, at.height);
  }
  if (shared) text += "shared\n";
  return text;
}

PagePlan PlanPages(const std::string& bundle, std::vector<std::pair<std::string, std::pair<int, int>>> sizes,
                   const std::map<std::string, std::string>* drawn_with) {
  std::erase_if(sizes, [](const auto& item) {
    auto [w, h] = item.second;
    return w <= 0 || h <= 0 || w > kLargestPaged || h > kLargestPaged;
  });
  // What is drawn together is placed together, so that a screen's or a figure's pieces lie in a few rows
  // of one page, not scattered over all of it: a copy of the page then holds a few bands of rows, where
  // scattered pieces made it nearly the whole page, decoded and uploaded. A picture that nothing names as
  // drawn with others goes with the pictures of its own folder, item by item in the order of their names: a
  // picture and its numbered variants (NAME, NAME_0, NAME_1: an item's icon and its pictures in the scene)
  // together, and items named in a run (a suit's pieces, numbered one after another) near each other.
  struct Group {
    bool by_folder;
    std::string name;  // what draws it, or its folder
    std::string item;  // in its folder, its name without a numbered variant's "_N"

    bool operator<(const Group& other) const {
      return std::tie(by_folder, name, item) < std::tie(other.by_folder, other.name, other.item);
    }
    bool operator!=(const Group& other) const {
      return std::tie(by_folder, name, item) != std::tie(other.by_folder, other.name, other.item);
    }
  };
  auto group = [&](const std::string& path) -> Group {
    if (!drawn_with) return {};
    auto it = drawn_with->find(path);
    if (it != drawn_with->end()) return {false, it->second, ""};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string item = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = item.rfind('.'); dot != std::string::npos) item.resize(dot);
    if (const size_t mark = item.rfind('_');
        mark != std::string::npos && mark + 1 < item.size() &&
        std::all_of(item.begin() + static_cast<std::ptrdiff_t>(mark) + 1, item.end(),
                    [](unsigned char c) { return std::isdigit(c); })) {
      item.resize(mark);
    }
    return {true, folder, item};
  };
  std::vector<std::pair<Group, size_t>> order;  // group, index into sizes
  for (size_t i = 0; i < sizes.size(); ++i) order.emplace_back(group(sizes[i].first), i);
  // Group by group; within one, tallest first, then widest, then by name: shelves waste little, and the plan
  // is the same every time.
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    const auto& [a_path, a_size] = sizes[a.second];
    const auto& [b_path, b_size] = sizes[b.second];
    if (a_size.second != b_size.second) return a_size.second > b_size.second;
    if (a_size.first != b_size.first) return a_size.first > b_size.first;
    return a_path < b_path;
  });
  std::vector<std::pair<std::string, std::pair<int, int>>> sorted;
  for (const auto& [key, i] : order) sorted.push_back(std::move(sizes[i]));
  sizes = std::move(sorted);
  std::vector<std::vector<std::pair<std::string, PagePlace>>> pages;
  // By size alone, on shelves; in groups, where each picture lies lowest, since a group's pictures come in
  // many heights one after another.
  Shelves shelves;
  Skyline skyline;
  for (const auto& [path, size] : sizes) {
    const int w = size.first + 2 * kPageBorder, h = size.second + 2 * kPageBorder;
    std::optional<std::pair<int, int>> at;
    if (!pages.empty()) at = drawn_with ? skyline.Find(w, h) : shelves.Find(w, h);
    if (!at) {
      pages.emplace_back();
      shelves = Shelves();
      skyline = Skyline();
      at = {0, 0};
    }
    const auto [x, y] = *at;
    shelves.Place(x, y, w, h);
    skyline.Place(x, y, w, h);
    pages.back().push_back(
        {path,
         {static_cast<int>(pages.size()) - 1, x + kPageBorder, y + kPageBorder, size.first, size.second}});
  }
  PagePlan plan;
  for (auto& page : pages) {
    if (page.size() < 2) continue;
    const int index = static_cast<int>(plan.pages.size());
    plan.pages.push_back(PagePath(bundle, index));
    int width = 0, height = 0;
    for (auto& [path, place] : page) {
      place.page = index;
      plan.placed[path] = place;
      width = std::max(width, place.x + place.width + kPageBorder);
      height = std::max(height, place.y + place.height + kPageBorder);
    }
    plan.sizes.emplace_back(width, height);
  }
  return plan;
}

std::string ComposePage(const PagePlan& plan, int page,
                        const std::function<std::string(const std::string&)>& png_of, int rows) {
  const auto [width, height] = plan.sizes.at(static_cast<size_t>(page));
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  auto put = [&](int x, int y, const uint8_t* pixel) {
    std::memcpy(rgba.data() + (static_cast<size_t>(y) * width + x) * 4, pixel, 4);
  };
  for (const auto& [path, at] : plan.placed) {
    if (at.page != page) continue;
    std::vector<uint8_t> own = Decode(png_of(path), at.width, at.height, path);
    // The picture and around it its own edge pixels, repeated outwards.
    for (int y = -kPageBorder; y < at.height + kPageBorder; ++y) {
      const int sy = std::clamp(y, 0, at.height - 1);
      for (int x = -kPageBorder; x < at.width + kPageBorder; ++x) {
        const int sx = std::clamp(x, 0, at.width - 1);
        put(at.x + x, at.y + y, own.data() + (static_cast<size_t>(sy) * at.width + sx) * 4);
      }
    }
  }
  return EncodePage(rgba, width, height, rows);
}

Look LookOf(const std::string& png, const std::string& name) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!DecodePicture(std::vector<uint8_t>(png.begin(), png.end()), rgba, width, height, name))
    throw std::runtime_error(fmt::format("{}: cannot be decoded", name));
  const glm::ivec4 whole{0, 0, width, height};
  return {OpaqueArea(rgba.data(), whole, width), OneColour(rgba.data(), whole, width)};
}

std::string PageNote(const PagePlan& plan, const std::string& picture, const Look& look) {
  const PagePlace& at = plan.placed.at(picture);
  const glm::ivec4 opaque = look.opaque;
  std::string note =
      fmt::format("{}{} {} {} {} {} {} {} {} {}", kPageNoteMagic, plan.pages[static_cast<size_t>(at.page)],
                  at.x, at.y, at.width, at.height, opaque.x, opaque.y, opaque.z, opaque.w);
  if (const std::optional<Color32>& c = look.one_colour)
    note += fmt::format(" #{:02x}{:02x}{:02x}{:02x}", c->r, c->g, c->b, c->a);
  if (plan.shared) note += " shared";
  return note + "\n";
}

bool KeptInStrips(int width, int height, int rows) {
  return (width > kLargestPaged || height > kLargestPaged) && height > rows;
}

std::string InStrips(const std::string& png, const std::string& name, int rows) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!DecodePicture(std::vector<uint8_t>(png.begin(), png.end()), rgba, width, height, name))
    throw std::runtime_error(fmt::format("{}: cannot be decoded", name));
  const glm::ivec4 opaque = OpaqueArea(rgba.data(), {0, 0, width, height}, width);
  return EncodePage(rgba, width, height, rows, &opaque);
}

}  // namespace ss::bake
