#include "bake/pages.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "platform/render/texture.h"
#include "support/temp_folder.h"

namespace ss::bake {
namespace {

TEST(Pages, PlannedPicturesNeitherOverlapNorLeaveTheirPage) {
  std::vector<std::pair<std::string, std::pair<int, int>>> sizes;
  std::mt19937 random(5);
  for (int i = 0; i < 300; ++i) {
    sizes.push_back({"UI/p" + std::to_string(i) + ".png",
                     {static_cast<int>(random() % 400) + 1, static_cast<int>(random() % 400) + 1}});
  }
  sizes.push_back({"UI/big.png", {kLargestPaged + 1, 10}});  // keeps its own texture
  PagePlan plan = PlanPages("ui/uires/shop.assetbundle", sizes);
  ASSERT_GE(plan.pages.size(), 2u);
  EXPECT_EQ(plan.pages[0], "_Pages/ui/uires/shop/0.png");
  EXPECT_EQ(plan.placed.size(), 300u);
  EXPECT_FALSE(plan.placed.contains("UI/big.png"));
  std::vector<const PagePlace*> places;
  for (const auto& [path, at] : plan.placed) places.push_back(&at);
  for (size_t i = 0; i < places.size(); ++i) {
    const PagePlace& p = *places[i];
    EXPECT_GE(p.x - kPageBorder, 0);
    EXPECT_GE(p.y - kPageBorder, 0);
    EXPECT_LE(p.x + p.width + kPageBorder, kPageSize);
    EXPECT_LE(p.y + p.height + kPageBorder, kPageSize);
    for (size_t j = i + 1; j < places.size(); ++j) {
      const PagePlace& q = *places[j];
      if (p.page != q.page) continue;
      const bool apart = p.x + p.width + kPageBorder <= q.x - kPageBorder ||
                         q.x + q.width + kPageBorder <= p.x - kPageBorder ||
                         p.y + p.height + kPageBorder <= q.y - kPageBorder ||
                         q.y + q.height + kPageBorder <= p.y - kPageBorder;
      ASSERT_TRUE(apart) << i << " and " << j;
    }
  }
  // The order the pictures come in does not change the plan (the bake's stamp relies on it).
  std::shuffle(sizes.begin(), sizes.end(), random);
  EXPECT_EQ(PlanPages("ui/uires/shop.assetbundle", sizes).Describe(), plan.Describe());
  // A page would hold a single picture: none is made.
  EXPECT_TRUE(PlanPages("x.assetbundle", {{"a.png", {10, 10}}}).pages.empty());
}

// What one figure or one screen draws lies in a few rows of its page, since a copy of the page holds the
// bands of rows its pieces lie in: eight groups of 30 pictures of many sizes, four named as drawn together
// (a figure's skin, a template), four known only by their folders, all on one page. Placed by size alone,
// each group's pictures were spread over nearly all the page's rows.
TEST(Pages, PicturesDrawnTogetherLieInAFewRowsOfTheirPage) {
  std::vector<std::pair<std::string, std::pair<int, int>>> sizes;
  std::map<std::string, std::string> drawn_with;
  std::map<std::string, int> group_of;
  std::mt19937 random(11);
  constexpr int kGroups = 8, kEach = 30;
  for (int group = 0; group < kGroups; ++group) {
    for (int i = 0; i < kEach; ++i) {
      const bool named = group < kGroups / 2;
      // The named ones share a folder and are numbered across the groups (p3_0 to p3_3 are one item by
      // their names), so only what names them keeps them together.
      const std::string path = named ? fmt::format("Puppet/Mixed/p{}_{}.png", i, group)
                                     : fmt::format("UI/Folder{}/p{}.png", group, i);
      sizes.push_back({path, {static_cast<int>(random() % 140) + 60, static_cast<int>(random() % 120) + 30}});
      if (named) drawn_with[path] = fmt::format("figure {}", group);
      group_of[path] = group;
    }
  }
  const PagePlan plan = PlanPages("b.assetbundle", sizes, &drawn_with);
  ASSERT_EQ(plan.pages.size(), 1u);
  ASSERT_EQ(plan.placed.size(), sizes.size());
  std::vector<int> top(kGroups, kPageSize), bottom(kGroups, 0), area(kGroups, 0), tallest(kGroups, 0);
  for (const auto& [path, at] : plan.placed) {
    // Placed in turn where each lies lowest, the pictures stay on the page and apart.
    EXPECT_GE(at.x - kPageBorder, 0) << path;
    EXPECT_LE(at.x + at.width + kPageBorder, kPageSize) << path;
    for (const auto& [other, there] : plan.placed) {
      if (other == path) continue;
      const bool apart = at.x + at.width + kPageBorder <= there.x - kPageBorder ||
                         there.x + there.width + kPageBorder <= at.x - kPageBorder ||
                         at.y + at.height + kPageBorder <= there.y - kPageBorder ||
                         there.y + there.height + kPageBorder <= at.y - kPageBorder;
      ASSERT_TRUE(apart) << path << " and " << other;
    }
    const int group = group_of.at(path);
    top[group] = std::min(top[group], at.y - kPageBorder);
    bottom[group] = std::max(bottom[group], at.y + at.height + kPageBorder);
    area[group] += (at.width + 2 * kPageBorder) * (at.height + 2 * kPageBorder);
    tallest[group] = std::max(tallest[group], at.height + 2 * kPageBorder);
  }
  for (int group = 0; group < kGroups; ++group) {
    // As many rows as the group's pictures fill across the page, twice over, and its tallest picture.
    EXPECT_LE(bottom[group] - top[group], 2 * area[group] / kPageSize + tallest[group])
        << "group " << group << " spans rows " << top[group] << " to " << bottom[group] << " of "
        << plan.sizes[0].second;
  }
}

std::string Png(int w, int h, int seed) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) {
    rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 31 + seed), static_cast<uint8_t>(i * 7),
                             static_cast<uint8_t>(seed), static_cast<uint8_t>(i * 13 % 256)});
  }
  test::TempFolder folder;
  const std::string file = folder / "p.png";
  EXPECT_TRUE(Texture::FromPixels("p", w, h, std::move(rgba))->SavePng(file, true));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The page holds each picture's own pixels, with its edges repeated around it, and the notes find them.
TEST(Pages, AComposedPageHoldsEachPictureAsItWas) {
  const std::map<std::string, std::string> pngs = {{"a.png", Png(7, 5, 1)}, {"b.png", Png(3, 9, 2)}};
  PagePlan plan = PlanPages("b.assetbundle", {{"a.png", {7, 5}}, {"b.png", {3, 9}}});
  ASSERT_EQ(plan.pages.size(), 1u);
  std::string page_png = ComposePage(plan, 0, [&](const std::string& path) { return pngs.at(path); });
  auto page = Texture::FromEncoded(plan.pages[0], std::vector<uint8_t>(page_png.begin(), page_png.end()));
  RegisterPage(plan.pages[0], page);
  // Only as large as its pictures reach with their borders (a page is decoded and uploaded whole): b (3 x 9,
  // the taller) then a (7 x 5) side by side on one shelf.
  EXPECT_EQ(page->width(), (3 + 2 * kPageBorder) + (7 + 2 * kPageBorder));
  EXPECT_EQ(page->height(), 9 + 2 * kPageBorder);
  for (const auto& [path, png] : pngs) {
    auto alone = Texture::FromEncoded(path, std::vector<uint8_t>(png.begin(), png.end()));
    std::string note = PageNote(plan, path, LookOf(png, path));
    auto paged = FromPageNote(path, std::vector<uint8_t>(note.begin(), note.end()));
    EXPECT_EQ(paged->pixels(), alone->pixels()) << path;
    EXPECT_EQ(paged->OpaqueRect(), alone->OpaqueRect()) << path;
    // The border: the picture's corner pixel, two pixels out.
    const PagePlace& at = plan.placed.at(path);
    const auto& all = page->pixels();
    const size_t outside = (static_cast<size_t>(at.y - kPageBorder) * page->width() + at.x - kPageBorder) * 4;
    EXPECT_TRUE(std::equal(all.begin() + outside, all.begin() + outside + 4, alone->pixels().begin()))
        << path;
  }
  // A plan of pages that most screens draw from says so in every note, and the game's page hears it.
  EXPECT_FALSE(page->shared_page());
  const std::string plain = plan.Describe();
  plan.shared = true;
  EXPECT_NE(plan.Describe(), plain);  // in the bundle's stamp
  const std::string note = PageNote(plan, "a.png", LookOf(pngs.at("a.png"), "a.png"));
  auto shared = FromPageNote("a.png", std::vector<uint8_t>(note.begin(), note.end()));
  EXPECT_TRUE(page->shared_page());
  EXPECT_EQ(shared->OpaqueRect(),
            Texture::FromEncoded("a", std::vector<uint8_t>(pngs.at("a.png").begin(), pngs.at("a.png").end()))
                ->OpaqueRect());
  EXPECT_THROW(ComposePage(plan, 0, [&](const std::string&) { return Png(4, 4, 0); }), std::runtime_error);
}

// A page taller than a strip is stored in bands of rows; decoded alone or with its bands side by side, it is
// the same page, and damaged strips decode to nothing.
TEST(Pages, ATallPageComesBackWholeFromItsStrips) {
  constexpr int kTall = kPageStripRows + 44;
  // Large enough for its two bands to go to two workers.
  const std::map<std::string, std::string> pngs = {{"a.png", Png(300, kTall, 3)},
                                                   {"b.png", Png(200, kTall, 4)}};
  PagePlan plan = PlanPages("t.assetbundle", {{"a.png", {300, kTall}}, {"b.png", {200, kTall}}});
  ASSERT_EQ(plan.pages.size(), 1u);
  const std::string composed = ComposePage(plan, 0, [&](const std::string& path) { return pngs.at(path); });
  const std::vector<uint8_t> bytes(composed.begin(), composed.end());
  ASSERT_TRUE(bytes.size() > kStripsMagic.size() &&
              std::equal(kStripsMagic.begin(), kStripsMagic.end(), bytes.begin()));
  ASSERT_TRUE(LooksLikePicture(bytes));

  auto alone = Texture::FromEncoded(plan.pages[0], bytes);
  EXPECT_EQ(alone->width(), 300 + 200 + 4 * kPageBorder);  // from the header, before decoding
  EXPECT_EQ(alone->height(), kTall + 2 * kPageBorder);
  EXPECT_FALSE(alone->decoded());
  auto together = Texture::FromEncoded(plan.pages[0], bytes);
  DecodeTogether(std::vector<std::shared_ptr<Texture>>{together});
  ASSERT_TRUE(together->decoded());
  EXPECT_EQ(together->pixels(), alone->pixels());

  RegisterPage(plan.pages[0], together);
  for (const auto& [path, png] : pngs) {
    const std::string note = PageNote(plan, path, LookOf(png, path));
    auto paged = FromPageNote(path, std::vector<uint8_t>(note.begin(), note.end()));
    EXPECT_EQ(paged->pixels(), Texture::FromEncoded(path, {png.begin(), png.end()})->pixels()) << path;
  }

  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
  auto damaged = Texture::FromEncoded("cut", cut);
  DecodeTogether(std::vector<std::shared_ptr<Texture>>{damaged, Texture::FromEncoded("cut too", cut)});
  EXPECT_TRUE(damaged->pixels().empty());
  EXPECT_EQ(damaged->width(), 0);
}

// The filter type of each row of an RGBA PNG: the first byte of each row of its image data, inflated.
std::vector<int> RowFiltersOf(std::string_view png) {
  auto number = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8 | static_cast<uint8_t>(png[at + 3]);
  };
  const uint32_t width = number(16), height = number(20);
  std::string deflated;
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t size = number(at);
    if (png.substr(at + 4, 4) == "IDAT") deflated += png.substr(at + 8, size);
    at += 12 + size;
  }
  const size_t row_bytes = static_cast<size_t>(width) * 4 + 1;
  std::vector<uint8_t> rows(row_bytes * height);
  uLongf size = rows.size();
  EXPECT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()),
            Z_OK);
  EXPECT_EQ(size, rows.size());
  std::vector<int> filters;
  for (size_t row = 0; row < height; ++row) filters.push_back(rows[row * row_bytes]);
  return filters;
}

// Every row of a page's PNGs, and of a large picture's strips, is stored unfiltered: SDL2_image reads such a
// page in well under half the time it takes for rows each filtered as suits it best (docs/measurements.md),
// and the pixels are the same. Pictures whose rows each filter would otherwise shrink: a smooth gradient.
TEST(Pages, PagesAndStripsAreWrittenWithEveryRowUnfiltered) {
  auto gradient = [](int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                 static_cast<uint8_t>(x + y), static_cast<uint8_t>(200 + x % 50)});
      }
    }
    test::TempFolder folder;
    const std::string file = folder / "g.png";
    EXPECT_TRUE(Texture::FromPixels("g", w, h, std::move(rgba))->SavePng(file, true));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    int height;   // of each of the two pictures on the page
    size_t pngs;  // written for the page and a large picture as tall: one each, or a strip's bands
  };
  for (const Case& c : {Case{60, 2}, Case{kPageStripRows + 44, 4}}) {
    const std::map<std::string, std::string> pngs = {{"a.png", gradient(200, c.height)},
                                                     {"b.png", gradient(150, c.height)}};
    PagePlan plan = PlanPages("t.assetbundle", {{"a.png", {200, c.height}}, {"b.png", {150, c.height}}});
    ASSERT_EQ(plan.pages.size(), 1u);
    std::vector<std::string> written;
    const std::string page = ComposePage(plan, 0, [&](const std::string& path) { return pngs.at(path); });
    const std::string large = InStrips(gradient(600, c.height), "large");
    for (const std::string& bytes : {page, large}) {
      if (!bytes.starts_with(kStripsMagic)) {
        written.push_back(bytes);
        continue;
      }
      // Each band: its size in four bytes, then its PNG.
      for (size_t at = bytes.find('\n', kStripsMagic.size()) + 1; at + 4 <= bytes.size();) {
        const size_t size = static_cast<size_t>(static_cast<uint8_t>(bytes[at])) << 24 |
                            static_cast<size_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
                            static_cast<size_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
                            static_cast<uint8_t>(bytes[at + 3]);
        written.push_back(bytes.substr(at + 4, size));
        at += 4 + size;
      }
    }
    EXPECT_EQ(written.size(), c.pngs) << c.height;
    for (const std::string& png : written) {
      const std::vector<int> filters = RowFiltersOf(png);
      EXPECT_EQ(std::count(filters.begin(), filters.end(), 0), std::ssize(filters)) << c.height;
    }
  }
}

}  // namespace
}  // namespace ss::bake
