// Pictures decoded together on worker threads come out as each would alone.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/assets/bundle.h"
#include "platform/core/cores.h"
#include "platform/render/texture.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

// A PNG of one colour, w x h, as the bundles hold it.
std::vector<uint8_t> Png(uint8_t shade, int w, int h) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {shade, static_cast<uint8_t>(255 - shade), 7, 255});
  test::TempFolder folder;  // the tests here run side by side
  const std::string file = folder / "picture.png";
  EXPECT_TRUE(Texture::FromPixels("source", w, h, std::move(rgba))->SavePng(file, true));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes;
}

TEST(DecodeTogether, EveryPictureComesOutAsItWouldAlone) {
  constexpr int kPictures = 40;
  std::vector<std::shared_ptr<Texture>> textures;
  for (int i = 0; i < kPictures; ++i) {
    textures.push_back(
        Texture::FromEncoded("p" + std::to_string(i), Png(static_cast<uint8_t>(i * 6), 8 + i, 5)));
  }
  ASSERT_EQ(textures[3]->width(), 11);  // one already decoded
  std::vector<std::shared_ptr<Texture>> asked = textures;
  asked.push_back(textures[0]);  // named twice
  asked.push_back(nullptr);
  asked.push_back(Texture::FromEncoded("not a picture", {1, 2, 3, 4}));

  DecodeTogether(asked);

  for (int i = 0; i < kPictures; ++i) {
    const Texture& t = *textures[static_cast<size_t>(i)];
    ASSERT_EQ(t.width(), 8 + i) << t.name();
    ASSERT_EQ(t.height(), 5) << t.name();
    const std::vector<uint8_t>& px = t.pixels();
    ASSERT_EQ(px.size(), static_cast<size_t>((8 + i) * 5 * 4));
    EXPECT_EQ(px[0], i * 6) << t.name();
    EXPECT_EQ(px[px.size() - 3], 255 - i * 6) << t.name();
  }
  EXPECT_EQ(asked.back()->width(), 0);
}

// A picture of three bands in strips, each band a PNG of its own shade: 4 x 5 pixels in bands of 2 rows.
std::vector<uint8_t> ThreeBands() {
  std::string text(kStripsMagic);
  text += "4 5 2\n";
  std::vector<uint8_t> bytes(text.begin(), text.end());
  for (const auto& [shade, rows] : {std::pair{10, 2}, {20, 2}, {30, 1}}) {
    const std::vector<uint8_t> png = Png(static_cast<uint8_t>(shade), 4, rows);
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(png.size() >> shift));
    bytes.insert(bytes.end(), png.begin(), png.end());
  }
  return bytes;
}

// Shown again after the renderer gave its copy back, pictures whose pixels were let go are decoded with the
// frame's new ones, not one by one as each is uploaded; one whose copy a renderer still holds is left alone.
TEST(DecodeTogether, PicturesLetGoAreDecodedAgainUnlessARendererHoldsThem) {
  auto banded = Texture::FromEncoded("banded", ThreeBands());
  auto whole = Texture::FromEncoded("whole", Png(40, 6, 3));
  auto held = Texture::FromEncoded("held", Png(50, 2, 2));
  const std::vector<std::shared_ptr<Texture>> shown{banded, whole, held};
  DecodeTogether(shown);
  const std::vector<uint8_t> banded_pixels = banded->pixels(), whole_pixels = whole->pixels();
  ASSERT_EQ(banded_pixels.size(), 4u * 5 * 4);
  EXPECT_EQ(banded_pixels[4 * 4 * 4], 30);  // the last band's first pixel
  for (const auto& texture : shown) texture->DropPixels();
  int copy = 0;
  held->gpu = &copy;  // a renderer's copy

  DecodeTogether(shown);

  EXPECT_FALSE(banded->pixels_dropped());
  EXPECT_FALSE(whole->pixels_dropped());
  EXPECT_TRUE(held->pixels_dropped());
  EXPECT_EQ(banded->pixels(), banded_pixels);
  EXPECT_EQ(whole->pixels(), whole_pixels);
  held->gpu = nullptr;
}

// A decoding whose asking thread uploads meanwhile hands it, after Started, each band of a picture in strips
// and each other picture once, as the workers finish it, with the rows the picture holds once decoded; of a
// part, only the bands under it. Started comes even when nothing is left to decode.
TEST(DecodeTogether, EachBandIsHandedOverOnceAsItIsDecoded) {
  struct Told final : WhileDecoding {
    int started = 0;
    int early = 0;                                                     // told before Started
    std::map<std::pair<std::string, int>, std::vector<uint8_t>> rows;  // by name and first row
    int twice = 0;
    void Started() override { ++started; }
    bool Decoded(const Texture& texture, int first, int count, const uint8_t* from, int pitch) override {
      early += started == 0;
      auto [at, fresh] = rows.try_emplace({texture.name(), first});
      twice += !fresh;
      for (int y = 0; y < count; ++y)
        at->second.insert(at->second.end(), from + y * pitch, from + (y + 1) * pitch);
      return false;
    }
  };
  auto banded = Texture::FromEncoded("banded", ThreeBands());
  auto part = Texture::FromEncoded("part", ThreeBands());
  auto whole = Texture::FromEncoded("whole", Png(40, 6, 3));
  Told told;

  DecodeTogether({{banded.get()}, {part.get(), 2, 2}, {whole.get()}}, told);

  EXPECT_EQ(told.started, 1);
  EXPECT_EQ(told.early, 0);
  EXPECT_EQ(told.twice, 0);
  const std::vector<uint8_t> alone = Texture::FromEncoded("alone", ThreeBands())->pixels();
  auto rows = [&](int first, int count) {
    return std::vector<uint8_t>(alone.begin() + first * 16, alone.begin() + (first + count) * 16);
  };
  using Key = std::pair<std::string, int>;
  const std::map<Key, std::vector<uint8_t>> expected{{{"banded", 0}, rows(0, 2)},
                                                     {{"banded", 2}, rows(2, 2)},
                                                     {{"banded", 4}, rows(4, 1)},
                                                     {{"part", 2}, rows(2, 2)},
                                                     {{"whole", 0}, whole->pixels()}};
  EXPECT_EQ(told.rows, expected);

  Told again;
  DecodeTogether({{banded.get()}, {whole.get()}}, again);  // decoded already
  EXPECT_EQ(again.started, 1);
  EXPECT_TRUE(again.rows.empty());
}

// Rows handed to an uploader that makes a copy of them go only there: the pictures given copies never hold
// rows of their own, during the decoding or after (they count as decoded, their pixels let go, and give the
// same pixels when asked), and no rows are readied for them. A picture given no copy keeps its pixels. The
// rows that went into copies are let go by the workers, not by the asking thread, which lets go only the
// rows it keeps as a picture's pixels.
TEST(DecodeTogether, RowsGoingIntoACopyAreNeverThePicturesOwn) {
  struct Copier final : WhileDecoding {
    std::vector<const Texture*> copied;  // given a renderer's copy as the workers start
    int copy = 0;
    size_t held = 0;  // the most any picture held when told of its rows
    int told = 0;
    void Started() override {
      for (const Texture* texture : copied) texture->gpu = &copy;
    }
    bool Decoded(const Texture& texture, int, int, const uint8_t*, int) override {
      held = std::max(held, texture.held_pixel_bytes());
      ++told;
      return std::find(copied.begin(), copied.end(), &texture) != copied.end();
    }
  };
  auto banded = Texture::FromEncoded("banded", ThreeBands());
  auto part = Texture::FromEncoded("part", ThreeBands());
  auto whole = Texture::FromEncoded("whole", Png(40, 6, 3));
  auto left = Texture::FromEncoded("left", Png(80, 5, 2));
  const std::vector<uint8_t> alone = Texture::FromEncoded("alone", ThreeBands())->pixels();
  const std::vector<uint8_t> whole_alone = Texture::FromEncoded("whole alone", Png(40, 6, 3))->pixels();
  const std::vector<uint8_t> left_alone = Texture::FromEncoded("left alone", Png(80, 5, 2))->pixels();
  Copier copier;
  copier.copied = {banded.get(), part.get(), whole.get()};
  const int64_t readied = Texture::PixelsReadiedByCaller();
  const int64_t let_go = Texture::PixelsLetGoByCaller();

  DecodeTogether({{banded.get()}, {part.get(), 2, 2}, {whole.get()}, {left.get()}}, copier);

  EXPECT_EQ(copier.told, 6);
  EXPECT_EQ(Texture::PixelsReadiedByCaller(), readied);
  EXPECT_EQ(Texture::PixelsLetGoByCaller() - let_go, 5 * 2);  // the PNG given no copy
  EXPECT_EQ(copier.held, 0u);
  for (const Texture* texture : copier.copied) {
    EXPECT_EQ(texture->held_pixel_bytes(), 0u) << texture->name();
    EXPECT_TRUE(texture->decoded()) << texture->name();
    EXPECT_TRUE(texture->pixels_dropped()) << texture->name();
  }
  EXPECT_FALSE(left->pixels_dropped());
  EXPECT_EQ(left->held_pixel_bytes(), left_alone.size());
  EXPECT_EQ(left->pixels(), left_alone);
  for (const Texture* texture : copier.copied) texture->gpu = nullptr;
  EXPECT_EQ(banded->pixels(), alone);
  EXPECT_EQ(part->pixels(), alone);
  EXPECT_EQ(whole->pixels(), whole_alone);
}

// A picture in strips asked for its pixels on its own (a hit filter, a card fitted to what it shows), not
// through a frame: every band is there, again after its pixels were let go while a renderer held a copy,
// and a picture on it reads its own rows. Damaged bands give no pixels, as a damaged picture does.
TEST(TexturePixels, APictureInStripsAskedAloneHasEveryBand) {
  auto banded = Texture::FromEncoded("banded", ThreeBands());
  const std::vector<uint8_t> first = banded->pixels();
  ASSERT_EQ(first.size(), 4u * 5 * 4);
  for (const auto& [row, shade] : {std::pair{0, 10}, {2, 20}, {3, 20}, {4, 30}})
    EXPECT_EQ(first[static_cast<size_t>(row) * 4 * 4], shade) << "row " << row;
  int copy = 0;
  banded->gpu = &copy;  // a renderer's copy
  banded->DropPixels();
  ASSERT_TRUE(banded->pixels_dropped());
  auto on_it = Texture::OnPage("on it", banded, {1, 3, 2, 2});
  EXPECT_FLOAT_EQ(on_it->AlphaAt({0.5f, 0.5f}), 1.0f);
  EXPECT_EQ(banded->pixels(), first);
  EXPECT_FALSE(banded->pixels_dropped());
  banded->gpu = nullptr;

  std::vector<uint8_t> damaged = ThreeBands();
  damaged[damaged.size() - 20] ^= 0xff;  // inside the last band's PNG
  auto broken = Texture::FromEncoded("broken", damaged);
  EXPECT_TRUE(broken->pixels().empty());
  EXPECT_EQ(broken->width(), 0);
}

// A picture from encoded bytes may let its pixels go (the renderer keeps its own copy); asked again, it
// gives the same pixels. Pixels made or written here are the picture itself and stay.
TEST(TexturePixels, DroppedPixelsComeBackTheSameAndOwnPixelsStay) {
  auto picture = Texture::FromEncoded("p", Png(90, 6, 4));
  const std::vector<uint8_t> first = picture->pixels();
  ASSERT_EQ(first.size(), 6u * 4 * 4);
  picture->DropPixels();
  EXPECT_TRUE(picture->pixels_dropped());
  EXPECT_EQ(picture->width(), 6);
  EXPECT_TRUE(picture->decoded());  // drawing it again does not decode it with the new pictures
  EXPECT_FLOAT_EQ(picture->AlphaAt({0.5f, 0.5f}), 1.0f);
  EXPECT_EQ(picture->pixels(), first);
  EXPECT_FALSE(picture->pixels_dropped());

  auto made = Texture::FromPixels("made", 2, 2, std::vector<uint8_t>(16, 200));
  made->DropPixels();
  EXPECT_FALSE(made->pixels_dropped());
  EXPECT_EQ(made->pixels(), std::vector<uint8_t>(16, 200));

  auto written = Texture::FromEncoded("written", Png(10, 2, 2));
  written->MutablePixels()[0] = 123;
  written->DropPixels();
  EXPECT_FALSE(written->pixels_dropped());
  EXPECT_EQ(written->pixels()[0], 123);
}

// Pictures stored whole in a bundle's file, as the bake writes them: a PNG and a picture in strips.
void WriteBundle(const std::string& path,
                 const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_int64_t at =
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// A picture stored whole in its bundle's file holds none of its bytes once read: its size comes from them
// at once and every decoding reads them again from the file, with the pixels they would give kept. A file
// changed or gone since fails the decoding cleanly: logged, and the picture has no pixels and no size.
TEST(TextureFromFile, APictureStoredInItsBundleIsReadAgainFromTheFile) {
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> entries{{"UI/whole.png", Png(70, 6, 4)},
                                                                          {"UI/banded.png", ThreeBands()}};
  for (const auto& [entry, bytes] : entries) {
    SCOPED_TRACE(entry);
    for (const bool vanished : {false, true}) {
      test::TempFolder folder;
      const std::string path = folder / "ui.assetbundle";
      WriteBundle(path, entries);
      std::shared_ptr<Texture> picture;
      {
        Bundle bundle = Bundle::FromFile(path);
        std::optional<FileSpan> stored;
        picture = Texture::FromEncoded(entry, bundle.Read(entry, &stored));
        ASSERT_TRUE(stored);
        picture->ReadAgainFrom(*stored);
      }
      EXPECT_EQ(picture->held_encoded_bytes(), 0u);
      EXPECT_FALSE(picture->decoded());
      const int width = entry == "UI/whole.png" ? 6 : 4;
      EXPECT_EQ(picture->width(), width);
      const std::vector<uint8_t> expected = Texture::FromEncoded("kept", bytes)->pixels();
      EXPECT_EQ(picture->pixels(), expected);
      picture->DropPixels();
      ASSERT_TRUE(picture->pixels_dropped());
      EXPECT_EQ(picture->pixels(), expected);
      EXPECT_EQ(picture->held_encoded_bytes(), 0u);

      picture->DropPixels();
      if (vanished) {
        std::filesystem::remove(path);
      } else {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const auto at = std::search(file.begin(), file.end(), bytes.begin(), bytes.end());
        ASSERT_NE(at, file.end());
        at[static_cast<std::ptrdiff_t>(bytes.size() / 2)] ^= 0x5a;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
      }
      test::ExpectError expect("cannot be read again");
      EXPECT_TRUE(picture->pixels().empty());
      EXPECT_EQ(picture->width(), 0);
      EXPECT_TRUE(picture->pixels().empty());  // tried once, logged once
    }
  }
}

// A picture of `w` x `h` in strips of `rows` rows, every pixel of one shade.
std::vector<uint8_t> InStrips(uint8_t shade, int w, int h, int rows) {
  std::string text(kStripsMagic);
  text += std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(rows) + "\n";
  std::vector<uint8_t> bytes(text.begin(), text.end());
  for (int first = 0; first < h; first += rows) {
    const std::vector<uint8_t> png = Png(shade, w, std::min(rows, h - first));
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(png.size() >> shift));
    bytes.insert(bytes.end(), png.begin(), png.end());
  }
  return bytes;
}

// A frame's pages in strips, read again from their file, are made ready for their bands (their bytes read,
// their rows sized) side by side on the workers, not one after another by the thread that asked while the
// workers wait; and each comes out whole.
TEST(TextureFromFile, PagesDecodedTogetherAreMadeReadySideBySide) {
  if (Cores() < 2) GTEST_SKIP() << "one core: nothing runs side by side";
  constexpr int kWidth = 512, kHeight = 512;
  test::TempFolder folder;
  const std::string path = folder / "pages.assetbundle";
  WriteBundle(
      path, {{"a.png", InStrips(60, kWidth, kHeight, 128)}, {"b.png", InStrips(120, kWidth, kHeight, 128)}});
  std::vector<std::shared_ptr<Texture>> pages;
  {
    Bundle bundle = Bundle::FromFile(path);
    for (const char* entry : {"a.png", "b.png"}) {
      std::optional<FileSpan> stored;
      pages.push_back(Texture::FromEncoded(entry, bundle.Read(entry, &stored)));
      ASSERT_TRUE(stored);
      pages.back()->ReadAgainFrom(*stored);
    }
  }
  const int64_t readied = Texture::PixelsReadiedByCaller();

  DecodeTogether(pages);

  EXPECT_LE(Texture::PixelsReadiedByCaller() - readied, kWidth * kHeight);
  for (const auto& [page, shade] : {std::pair{pages[0], 60}, {pages[1], 120}}) {
    const std::vector<uint8_t>& px = page->pixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight * 4) << page->name();
    EXPECT_EQ(px[0], shade) << page->name();
    EXPECT_EQ(px[px.size() - 4], shade) << page->name();
  }
}

// The threads that decode side by side are started once and kept: decodings one after another (each frame's
// new pictures) start none of their own, and every band still comes out as it would alone.
TEST(DecodeTogether, DecodingsInTurnStartNoThreadsOfTheirOwn) {
  if (Cores() < 2) GTEST_SKIP() << "one core: nothing runs side by side";
  auto first = Texture::FromEncoded("first", InStrips(30, 256, 256, 64));
  auto second = Texture::FromEncoded("second", InStrips(90, 256, 256, 64));
  DecodeTogether(std::vector<const Texture*>{first.get(), second.get()});
  first->DropPixels();
  second->DropPixels();
  const int64_t started = Texture::ThreadsStarted();

  for (int turn = 0; turn < 3; ++turn) {
    DecodeTogether(std::vector<const Texture*>{first.get(), second.get()});
    for (const auto& [page, shade] : {std::pair{first, 30}, {second, 90}}) {
      const std::vector<uint8_t>& px = page->pixels();
      ASSERT_EQ(px.size(), 256u * 256 * 4) << page->name();
      EXPECT_EQ(px[0], shade) << page->name();
      EXPECT_EQ(px[px.size() - 4], shade) << page->name();
      page->DropPixels();
    }
  }

  EXPECT_EQ(Texture::ThreadsStarted(), started);
}

// The work is taken largest first, bands and whole pictures alike, so that the last to finish is a small
// one: a picture larger than a band is not left until every band is taken. One worker here (so few pixels),
// so the order told is the order taken.
TEST(DecodeTogether, TheLargestPiecesAreDecodedFirst) {
  struct Order final : WhileDecoding {
    std::vector<std::pair<std::string, int>> told;  // name and first row
    void Started() override {}
    bool Decoded(const Texture& texture, int first, int, const uint8_t*, int) override {
      told.emplace_back(texture.name(), first);
      return false;
    }
  };
  auto banded = Texture::FromEncoded("banded", ThreeBands());     // bands of 8, 8 and 4 pixels
  auto larger = Texture::FromEncoded("larger", Png(40, 6, 3));    // 18 pixels
  auto smaller = Texture::FromEncoded("smaller", Png(40, 3, 2));  // 6 pixels
  Order order;

  DecodeTogether({{smaller.get()}, {banded.get()}, {larger.get()}}, order);

  const std::vector<std::pair<std::string, int>> expected{
      {"larger", 0}, {"banded", 0}, {"banded", 2}, {"smaller", 0}, {"banded", 4}};
  EXPECT_EQ(order.told, expected);
}

}  // namespace
}  // namespace ss
