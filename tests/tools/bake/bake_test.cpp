#include "bake/bake.h"

#include <cairo.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <zip.h>
#include "platform/scene/template_depth.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "bake/bundles.h"
#include "bake/sound.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "support/temp_folder.h"
#include "support/timing.h"

namespace ss::bake {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(STARSTREET_SOURCE_DIR) / "tests/tools/bake/fixture";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Spit(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Entries of a bundle as stored: name -> bytes (a picture on a texture page is its note).
std::map<std::string, std::string> StoredEntries(const fs::path& path) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  EXPECT_NE(zip, nullptr) << path << " is no zip";
  std::map<std::string, std::string> entries;
  if (!zip) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
    std::string bytes(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    entries[stat.name] = std::move(bytes);
  }
  zip_close(zip);
  return entries;
}

// Entries of a bundle: name -> bytes. A picture on a texture page reads as its own PNG, cut from the page as
// the game cuts it, so the page must be in the same bundle.
std::map<std::string, std::string> Unzip(const fs::path& path) {
  std::map<std::string, std::string> entries = StoredEntries(path);
  auto as_bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  std::vector<std::shared_ptr<Texture>> pages;
  for (const auto& [name, bytes] : entries) {
    if (!name.starts_with(kPageFolder)) continue;
    pages.push_back(Texture::FromEncoded(name, as_bytes(bytes)));
    RegisterPage(name, pages.back());
  }
  test::TempFolder folder;
  for (auto& [name, bytes] : entries) {
    if (!IsPageNote(as_bytes(bytes))) continue;
    const std::string file = folder / "picture.png";
    EXPECT_TRUE(FromPageNote(name, as_bytes(bytes))->SavePng(file, true)) << name;
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return entries;
}

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba Pixel(const std::string& png, int x, int y) {
  struct Reader {
    const std::string* bytes;
    size_t at = 0;
  } reader{&png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes->data() + r->at, length, data);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  uint32_t argb;
  std::memcpy(&argb, row + 4 * x, 4);
  cairo_surface_destroy(surface);
  return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
          static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24)};
}

// How many pixels of the picture have exactly this colour.
int CountPixels(const std::string& png, Rgba colour) {
  struct Reader {
    const std::string* bytes;
    size_t at = 0;
  } reader{&png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes->data() + r->at, length, data);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(surface);
  int count = 0;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
      uint32_t argb;
      std::memcpy(&argb, row + 4 * x, 4);
      Rgba c{static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
             static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24)};
      count += c == colour;
    }
  }
  cairo_surface_destroy(surface);
  return count;
}

// A copy of the fixture in a fresh folder, baked into it.
class BakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    root_ = fs::temp_directory_path() / ("bake-test-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(kFixture / "content", root_ / "content", fs::copy_options::recursive);
    options_.content = root_ / "content";
    options_.out = root_ / "out" / "StreamingAssets";
    options_.icons = kFixture / "icons.json";
    options_.shipped_fonts = {};  // packing the 30 MB of fonts is shown once, below
    options_.quiet = true;
  }
  void TearDown() override { fs::remove_all(root_); }

  BakeReport BakeOk() {
    BakeReport report = Bake(options_);
    EXPECT_TRUE(report.ok) << (report.errors.empty() ? "" : report.errors.front());
    return report;
  }
  fs::path Bundles() const { return options_.out / "AssetBundles"; }
  fs::path Content(const std::string& rel) const { return root_ / "content" / rel; }
  std::string Baked(const std::string& bundle, const std::string& path) {
    return Unzip(Bundles() / bundle)[path];
  }

  fs::path root_;
  BakeOptions options_;
};

TEST_F(BakeTest, PacksEveryBundleWithItsManifestAndAssetMap) {
  options_.shipped_fonts = {"LXGWWenKai-Regular.ttf"};
  BakeOk();
  EXPECT_EQ(Slurp(Bundles() / "package_name.bytes"), "GameStore");

  auto manifest = nlohmann::json::parse(Unzip(Bundles() / "GameStore").at("AssetBundleManifest"));
  std::set<std::string> bundles;
  for (auto& [name, deps] : manifest.items()) bundles.insert(name);
  EXPECT_EQ(bundles.size(), 8u);
  EXPECT_TRUE(bundles.count("common.assetbundle"));  // no source fills it, and it exists all the same
  EXPECT_TRUE(Unzip(Bundles() / "common.assetbundle").empty());
  // The shop screen shows pictures of two folders, a puppet and a sound.
  EXPECT_EQ(manifest["ui/uiprefab.assetbundle"],
            nlohmann::json({"audio.assetbundle", "puppet/puppetres/_sprites/dudu.assetbundle",
                            "ui/uires/common.assetbundle", "ui/uires/shop.assetbundle"}));
  EXPECT_EQ(manifest["ui/uires/common.assetbundle"], nlohmann::json::array());

  std::istringstream map(Unzip(Bundles() / "assetsmap_bytes.assetbundle").at("AssetsMap.bytes"));
  std::set<std::string> paths;
  std::map<std::string, std::set<std::string>> listed;
  for (std::string line; std::getline(map, line);) {
    size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    std::string bundle = line.substr(0, comma), path = line.substr(comma + 1);
    EXPECT_TRUE(paths.insert(path).second) << path << " is listed twice";
    EXPECT_TRUE(bundles.count(bundle)) << bundle;
    listed[bundle].insert(path);
  }
  for (const std::string& bundle : bundles) {
    std::set<std::string> held;
    for (auto& [name, bytes] : Unzip(Bundles() / bundle)) held.insert(name);
    EXPECT_EQ(held, listed[bundle]) << bundle;
  }
  EXPECT_TRUE(paths.count("Datas/ClothData.csv"));
  EXPECT_TRUE(paths.count("UI/UIRes/Shop/star.png"));
  EXPECT_TRUE(paths.count("UI/UIPrefab/Shop/ShopUI.prefab"));
  EXPECT_TRUE(paths.count("Puppet/PuppetRes/_Sprites/DuDu/dudu.puppet"));
  EXPECT_TRUE(paths.count("Audio/click4.mp3"));
  EXPECT_EQ(Baked("font.assetbundle", "Font/LXGWWenKai-Regular.ttf").size(),
            fs::file_size(options_.font_dir / "LXGWWenKai-Regular.ttf"));
}

TEST_F(BakeTest, TemplatesComeOutFlatWithPartsAndStylesInlined) {
  BakeOk();
  std::string prefab = Baked("ui/uiprefab.assetbundle", "UI/UIPrefab/Shop/ShopUI.prefab");
  EXPECT_EQ(prefab.find("<use"), std::string::npos);
  EXPECT_EQ(prefab.find("style="), std::string::npos);
  EXPECT_EQ(prefab.find("bake-at"), std::string::npos);
  // The part's root takes the name and place written on <use>; <into> children land at the path.
  EXPECT_NE(prefab.find(R"(<node name="btnclose" size="64,64" anchor="topright" pos="-12,-12">)"),
            std::string::npos);
  EXPECT_NE(prefab.find(R"(<node name="icon" size="40,40">)"
                        "\n          "
                        R"(<image sprite="UI/UIRes/Shop/star" />)"),
            std::string::npos);
  // The element's own size wins over the style's; the node style brings its frame image first.
  EXPECT_NE(prefab.find(R"(<label text="商店" size="44" color="#fff6e3" outline="#5b3a29,3" bold="true" />)"),
            std::string::npos);
  EXPECT_NE(prefab.find(R"(<node name="bg" size="640,900">)"
                        "\n      "
                        R"(<image sprite="UI/UIRes/Common/btn_green" slice="48" />)"),
            std::string::npos);
}

TEST_F(BakeTest, PaletteTokensPartsAndIconsGiveTheirColours) {
  BakeOk();
  std::string face = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/face.png");
  EXPECT_EQ(Pixel(face, 10, 10), (Rgba{0xf5, 0x8a, 0x73, 255}));  // {{coral}}
  EXPECT_EQ(Pixel(face, 10, 50), (Rgba{221, 124, 104, 255}));     // {{coral:-10}}
  std::string button = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/btn_green.png");
  EXPECT_EQ(Pixel(button, 120, 60), (Rgba{0x8f, 0xd3, 0xbb, 255}));  // the part, filled with fill="mint"
  EXPECT_EQ(Pixel(button, 120, 12),
            (Rgba{0x5b, 0x3a, 0x29, 255}));  // its {{outline}} stroke, moved by y="10"
  EXPECT_EQ(Pixel(button, 10, 50).a, 0);     // left of x="20": nothing
  std::string dot = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/dot.png");
  EXPECT_EQ(Pixel(dot, 32, 32), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(dot, 51, 32),
            (Rgba{0x5b, 0x3a, 0x29, 255}));  // 4 px of outline round the icon's edge at 49.5
  EXPECT_EQ(Pixel(dot, 56, 32).a, 0);
  Rgba tinted = Pixel(Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/dot_mint.png"), 32, 32);
  EXPECT_GT(tinted.g, tinted.r);  // recoloured towards mint
}

TEST_F(BakeTest, APartsIconAndTintMayBeLeftEmpty) {
  Spit(Content("art/parts/item.svg"),
       "<!-- part w=64 h=64 main=dot tint= side= -->\n"
       "<icon name=\"{{main}}\" size=\"64\" outline=\"0\" tint=\"{{tint}}\"/>\n"
       "<icon name=\"{{side}}\" x=\"40\" y=\"40\" size=\"24\" outline=\"0\"/>\n");
  Spit(Content("art/UI/UIRes/Common/recipes.txt"), "plain: item\nmint: item tint=mint side=star\n");
  BakeOk();
  std::string plain = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/plain.png");
  EXPECT_EQ(Pixel(plain, 32, 32), (Rgba{255, 0, 0, 255}));  // untinted, and no star drawn
  EXPECT_EQ(Pixel(plain, 52, 52).a, 0);
  std::string mint = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/mint.png");
  EXPECT_GT(Pixel(mint, 20, 20).g, Pixel(mint, 20, 20).r);
  EXPECT_EQ(Pixel(mint, 52, 52), (Rgba{0xff, 0xcb, 0x5c, 255}));  // the star in the corner
}

// The game's tag plate has a punched hole at its left end; a store's name board, which hangs from nothing,
// leaves it out (hole=0) and shows only its fill there.
TEST_F(BakeTest, ATagPlateLeavesItsHoleOutWhenAsked) {
  Spit(Content("art/parts/tag.svg"), Slurp(fs::path(STARSTREET_SOURCE_DIR) / "content/art/parts/tag.svg"));
  Spit(Content("art/UI/UIRes/Common/recipes.txt"),
       "tagged: tag w=420 h=116 fill=coral\nboard: tag w=420 h=116 hole=0 fill=coral\n");
  BakeOk();
  constexpr int kHole = 58;  // the hole's centre, half the plate's height in from its left end
  const Rgba coral{0xf5, 0x8a, 0x73, 255};
  EXPECT_NE(Pixel(Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/tagged.png"), kHole, kHole), coral);
  EXPECT_EQ(Pixel(Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/board.png"), kHole, kHole), coral);
}

TEST_F(BakeTest, AnUnchangedBakeRebuildsNothingAndAChangedPictureOnlyItsBundle) {
  BakeOk();
  BakeReport again = BakeOk();
  EXPECT_TRUE(again.baked.empty());
  EXPECT_TRUE(again.bundles_written.empty());

  Spit(Content("art/UI/UIRes/Common/face.svg"),
       R"(<svg width="64" height="64"><rect width="64" height="64" fill="{{mint}}"/></svg>)");
  const double before = test::ProcessCpuMs();
  BakeReport changed = BakeOk();
  EXPECT_LT(test::ProcessCpuMs() - before, 2000.0) << "processor milliseconds of the bake";
  EXPECT_EQ(changed.baked, std::vector<std::string>{"UI/UIRes/Common/face.png"});
  EXPECT_EQ(changed.bundles_written, std::vector<std::string>{"ui/uires/common.assetbundle"});
  EXPECT_EQ(Pixel(Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/face.png"), 10, 10),
            (Rgba{0x8f, 0xd3, 0xbb, 255}));

  // A part is a dependency of every picture that uses it, directly or through another part.
  std::string part = Slurp(Content("art/parts/button.svg"));
  Spit(Content("art/parts/button.svg"), part + "<circle r=\"1\" fill=\"{{cream}}\"/>\n");
  BakeReport part_changed = BakeOk();
  EXPECT_EQ(part_changed.baked,
            (std::vector<std::string>{"UI/UIRes/Common/btn_green.png", "UI/UIRes/Shop/badge.png",
                                      "UI/UIRes/Shop/btn_buy.png"}));
}

// Two output folders beside each other share one cache: what one of them was last given says nothing of
// the other, so baking back into the first after a change brings it up to date.
TEST_F(BakeTest, TwoOutputFoldersBesideEachOtherEachComeUpToDate) {
  const fs::path first = options_.out, second = root_ / "out" / "Other";
  BakeOk();
  Spit(Content("art/UI/UIRes/Common/face.svg"),
       R"(<svg width="64" height="64"><rect width="64" height="64" fill="{{mint}}"/></svg>)");
  options_.out = second;
  BakeOk();
  options_.out = first;
  BakeReport back = BakeOk();
  EXPECT_EQ(back.bundles_written, std::vector<std::string>{"ui/uires/common.assetbundle"});
  EXPECT_EQ(Pixel(Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/face.png"), 10, 10),
            (Rgba{0x8f, 0xd3, 0xbb, 255}));
}

// A bundle of nothing but a figure's clothes puts them on the pages of the figure's bundle, so that the
// figure draws from one page; its pictures keep their own entries, and read as they were drawn.
TEST_F(BakeTest, ClothesOfAFigureShareItsBundlesPages) {
  std::ofstream(Content("bundles.txt"), std::ios::app)
      << "puppet/puppetres/_cloth/c1.assetbundle       Puppet/PuppetRes/_Cloth/C1\n";
  Spit(Content("art/Puppet/PuppetRes/_Cloth/C1/hat.svg"),
       R"(<svg width="20" height="10"><rect width="20" height="10" fill="{{mint}}"/></svg>)");
  Spit(Content("art/Puppet/PuppetRes/_Cloth/C1/scarf.svg"),
       R"(<svg width="30" height="8"><rect width="30" height="8" fill="{{coral}}"/></svg>)");
  const fs::path puppet = Content("puppets/Puppet/PuppetRes/_Sprites/DuDu/dudu.puppet.xml");
  std::string text = Slurp(puppet);
  const std::string skins = R"(  <skin name="hat/1">
    <attachment slot="dudu_body" name="hat" picture="Puppet/PuppetRes/_Cloth/C1/hat" size="20,10"/>
    <attachment slot="dudu_body" name="scarf" picture="Puppet/PuppetRes/_Cloth/C1/scarf" size="30,8"/>
  </skin>
)";
  text.insert(text.find("  <animation"), skins);
  Spit(puppet, text);
  BakeOk();

  const std::string figure = "puppet/puppetres/_sprites/dudu.assetbundle";
  const std::string page = "_Pages/puppet/puppetres/_sprites/dudu/0.png";
  // As stored: the clothes' pictures are notes on the figure's page, which their own bundle does not hold.
  const std::map<std::string, std::string> clothes =
      StoredEntries(Bundles() / "puppet/puppetres/_cloth/c1.assetbundle");
  ASSERT_EQ(clothes.size(), 2u);  // no page of its own
  auto as_bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  // The clothes' bundle may be read before the page: its pictures find it when first used.
  auto hat = FromPageNote("hat", as_bytes(clothes.at("Puppet/PuppetRes/_Cloth/C1/hat.png")));
  auto scarf = FromPageNote("scarf", as_bytes(clothes.at("Puppet/PuppetRes/_Cloth/C1/scarf.png")));
  auto held = Texture::FromEncoded(page, as_bytes(Baked(figure, page)));
  RegisterPage(page, held);
  EXPECT_EQ(hat->page(), held.get());
  EXPECT_EQ(scarf->page(), held.get());
  EXPECT_EQ(hat->width(), 20);
  EXPECT_EQ(
      Pixel(Baked("puppet/puppetres/_cloth/c1.assetbundle", "Puppet/PuppetRes/_Cloth/C1/hat.png"), 19, 9),
      (Rgba{0x8f, 0xd3, 0xbb, 255}));
  std::istringstream map(Unzip(Bundles() / "assetsmap_bytes.assetbundle").at("AssetsMap.bytes"));
  std::set<std::string> lines;
  for (std::string line; std::getline(map, line);) lines.insert(line);
  EXPECT_TRUE(lines.count(figure + "," + page));
  // Its page lies in the figure's bundle, so the manifest makes that bundle come with it.
  auto manifest = nlohmann::json::parse(Unzip(Bundles() / "GameStore").at("AssetBundleManifest"));
  EXPECT_EQ(manifest["puppet/puppetres/_cloth/c1.assetbundle"], nlohmann::json::array({figure}));

  // A changed piece of clothing writes its own bundle and the page's again.
  Spit(Content("art/Puppet/PuppetRes/_Cloth/C1/hat.svg"),
       R"(<svg width="20" height="10"><rect width="20" height="10" fill="{{cream}}"/></svg>)");
  BakeReport changed = BakeOk();
  std::set<std::string> written(changed.bundles_written.begin(), changed.bundles_written.end());
  EXPECT_EQ(written, (std::set<std::string>{figure, "puppet/puppetres/_cloth/c1.assetbundle"}));
}

// A "pages" line puts a bundle's pictures on the pages of another drawn with it, and the bundle then needs
// the one that holds them; its pictures read as they did on pages of their own.
TEST_F(BakeTest, APagesLinePutsABundlesPicturesOnAnothersPages) {
  BakeOk();
  const std::string shop = "ui/uires/shop.assetbundle", common = "ui/uires/common.assetbundle";
  const std::string star = "UI/UIRes/Shop/star.png";
  const Rgba alone = Pixel(Baked(shop, star), 48, 48);
  std::ofstream(Content("bundles.txt"), std::ios::app) << "pages " << shop << " " << common << "\n";
  BakeOk();
  const std::string page = "_Pages/ui/uires/common/0.png";
  const std::string page_bytes = Baked(common, page);
  auto held = Texture::FromEncoded(page, std::vector<uint8_t>(page_bytes.begin(), page_bytes.end()));
  RegisterPage(page, held);
  const std::map<std::string, std::string> pictures = Unzip(Bundles() / shop);
  for (const auto& [name, bytes] : pictures) EXPECT_FALSE(name.starts_with(kPageFolder)) << name;
  EXPECT_EQ(Pixel(pictures.at(star), 48, 48), alone);
  auto manifest = nlohmann::json::parse(Unzip(Bundles() / "GameStore").at("AssetBundleManifest"));
  const auto& needs = manifest[shop];
  EXPECT_NE(std::find(needs.begin(), needs.end(), common), needs.end()) << needs.dump();
}

// Faults of a "pages" line, each refused at its line.
TEST(BundleRules, RefuseAPagesLineThatCannotHold) {
  const std::string rules =
      "ui/uires/common.assetbundle UI/UIRes/Common\nui/uires/shop.assetbundle UI/UIRes/Shop\n"
      "ui/uires/main.assetbundle UI/UIRes/Main\n";
  const std::pair<const char*, const char*> cases[] = {
      {"pages ui/uires/shop.assetbundle\n", "4: a pages line names a bundle and the bundle"},
      {"pages ui/uires/shop.assetbundle ui/uires/x.assetbundle\n",
       "4: \"ui/uires/x.assetbundle\": no rule makes that bundle"},
      {"pages ui/uires/shop.assetbundle ui/uires/shop.assetbundle\n", "4: a bundle holds its own pages"},
      {"pages ui/uires/shop.assetbundle ui/uires/common.assetbundle\n"
       "pages ui/uires/shop.assetbundle ui/uires/main.assetbundle\n",
       "5: the pages of ui/uires/shop.assetbundle are given twice"},
      {"pages ui/uires/shop.assetbundle ui/uires/common.assetbundle\n"
       "pages ui/uires/common.assetbundle ui/uires/main.assetbundle\n",
       "4: ui/uires/common.assetbundle uses the pages of another bundle"},
  };
  for (const auto& [lines, message] : cases) {
    try {
      BundleRules::Parse(SourceText{rules + lines, "bundles.txt"});
      ADD_FAILURE() << "accepted " << lines;
    } catch (const SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
  const BundleRules shared = BundleRules::Parse(
      SourceText{rules + "pages ui/uires/main.assetbundle ui/uires/common.assetbundle\n", "bundles.txt"});
  EXPECT_EQ(
      shared.shared_pages(),
      (std::map<std::string, std::string>{{"ui/uires/main.assetbundle", "ui/uires/common.assetbundle"}}));
  EXPECT_EQ(shared.bundles().size(), 3u);  // "pages" names no bundle of its own
}

// A large picture that keeps its own texture is stored in strips of rows, which the game decodes side by
// side, and reads as the same pixels; one no taller than a strip stays a PNG.
TEST_F(BakeTest, ALargePictureIsStoredInStripsOfItsOwnPixels) {
  Spit(Content("art/UI/UIRes/Common/backdrop.svg"),
       R"(<svg width="600" height="300"><rect width="600" height="300" fill="{{mint}}"/>)"
       R"(<rect y="255" width="600" height="2" fill="{{coral}}"/></svg>)");
  Spit(Content("art/UI/UIRes/Common/banner.svg"),
       R"(<svg width="600" height="60"><rect width="600" height="60" fill="{{mint}}"/></svg>)");
  BakeOk();
  const std::string bytes = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/backdrop.png");
  ASSERT_TRUE(bytes.starts_with(kStripsMagic));
  auto backdrop = Texture::FromEncoded("backdrop", std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_EQ(backdrop->size(), glm::vec2(600, 300));
  // The coral rows lie on both sides of the first band's end.
  auto at = [&](int x, int y) {
    const uint8_t* p = backdrop->pixels().data() + (static_cast<size_t>(y) * 600 + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  const Rgba mint{0x8f, 0xd3, 0xbb, 255}, coral{0xf5, 0x8a, 0x73, 255};
  EXPECT_EQ(at(0, 0), mint);
  EXPECT_EQ(at(599, 254), mint);
  EXPECT_EQ(at(300, 255), coral);
  EXPECT_EQ(at(300, 256), coral);
  EXPECT_EQ(at(599, 299), mint);
  const std::string banner = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/banner.png");
  EXPECT_FALSE(banner.starts_with(kStripsMagic));
  EXPECT_EQ(Pixel(banner, 599, 59), mint);

  // A bake after it takes the strips from its cache and writes nothing again.
  EXPECT_TRUE(BakeOk().bundles_written.empty());
  EXPECT_EQ(Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/backdrop.png"), bytes);
}

// The rows a picture's strips are cut in, from their header; 0 for no picture in strips.
int StripRowsOf(const std::string& bytes) {
  if (!bytes.starts_with(kStripsMagic)) return 0;
  int width = 0, height = 0, rows = 0;
  std::istringstream(bytes.substr(kStripsMagic.size())) >> width >> height >> rows;
  return rows;
}

// The rows of a strip are part of what the bake keeps: a bake after they change cuts the large picture and
// the tall page in strips of the new rows, rather than taking the strips an earlier bake cached or the bundle
// it wrote; both read back as the same pixels.
TEST_F(BakeTest, ABakeAfterTheStripRowsChangeCutsItsStripsAnew) {
  Spit(Content("art/UI/UIRes/Common/backdrop.svg"),
       R"(<svg width="600" height="300"><rect width="600" height="300" fill="{{mint}}"/>)"
       R"(<rect y="100" width="600" height="90" fill="{{coral}}"/></svg>)");
  for (const char* name : {"left", "right"}) {
    Spit(Content(fmt::format("art/UI/UIRes/Common/{}.svg", name)),
         R"(<svg width="300" height="150"><rect width="300" height="150" fill="{{coral}}"/>)"
         R"(<rect y="60" width="300" height="30" fill="{{mint}}"/></svg>)");
  }
  const std::string bundle = "ui/uires/common.assetbundle", backdrop = "UI/UIRes/Common/backdrop.png",
                    page = "_Pages/ui/uires/common/0.png";
  auto pixels = [](const std::string& bytes) {
    return Texture::FromEncoded("picture", std::vector<uint8_t>(bytes.begin(), bytes.end()))->pixels();
  };
  struct Case {
    int rows;
    int backdrop_rows, page_rows;  // the page, 154 rows tall with its border, is one PNG at 256
  };
  const Case cases[] = {{256, 256, 0}, {64, 64, 64}, {100, 100, 100}, {256, 256, 0}};
  std::vector<uint8_t> backdrop_pixels, page_pixels;
  for (const Case& c : cases) {
    options_.strip_rows = c.rows;
    BakeOk();
    const std::map<std::string, std::string> stored = StoredEntries(Bundles() / bundle);
    EXPECT_EQ(StripRowsOf(stored.at(backdrop)), c.backdrop_rows) << c.rows;
    EXPECT_EQ(StripRowsOf(stored.at(page)), c.page_rows) << c.rows;
    if (backdrop_pixels.empty()) {
      backdrop_pixels = pixels(stored.at(backdrop));
      page_pixels = pixels(stored.at(page));
      ASSERT_FALSE(backdrop_pixels.empty());
      ASSERT_FALSE(page_pixels.empty());
    }
    EXPECT_EQ(pixels(stored.at(backdrop)), backdrop_pixels) << c.rows;
    EXPECT_EQ(pixels(stored.at(page)), page_pixels) << c.rows;
  }
}

// What of each picture is not clear is baked beside it, in its page note or the header of its strips, so that
// a card fitted to what the picture shows finds it without decoding the page or the picture: the same
// rectangle that decoding finds.
TEST_F(BakeTest, WhatAPictureShowsIsBakedBesideIt) {
  Spit(Content("art/UI/UIRes/Common/chair.svg"),
       R"(<svg width="60" height="40"><rect x="10" y="5" width="30" height="20" fill="{{mint}}"/></svg>)");
  Spit(Content("art/UI/UIRes/Common/desk.svg"),
       R"(<svg width="50" height="50"><rect width="50" height="50" fill="{{coral}}"/></svg>)");
  Spit(
      Content("art/UI/UIRes/Common/sofa.svg"),
      R"(<svg width="600" height="300"><rect x="100" y="40" width="200" height="250" fill="{{mint}}"/></svg>)");
  BakeOk();
  auto as_bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  // As stored: the notes and the strips themselves.
  const std::map<std::string, std::string> stored = StoredEntries(Bundles() / "ui/uires/common.assetbundle");
  const std::string page_path = "_Pages/ui/uires/common/0.png";
  auto page = Texture::FromEncoded(page_path, as_bytes(stored.at(page_path)));
  ASSERT_GT(page->width(), 0);
  RegisterPage(page_path, page);
  auto chair = FromPageNote("chair", as_bytes(stored.at("UI/UIRes/Common/chair.png")));
  auto desk = FromPageNote("desk", as_bytes(stored.at("UI/UIRes/Common/desk.png")));
  auto sofa = Texture::FromEncoded("sofa", as_bytes(stored.at("UI/UIRes/Common/sofa.png")));
  EXPECT_EQ(chair->OpaqueRect(), glm::ivec4(10, 5, 30, 20));
  EXPECT_EQ(desk->OpaqueRect(), glm::ivec4(0, 0, 50, 50));
  EXPECT_EQ(sofa->OpaqueRect(), glm::ivec4(100, 40, 200, 250));
  EXPECT_FALSE(page->decoded());
  EXPECT_FALSE(sofa->decoded());
  // Decoding finds the same.
  auto decoded_sofa = Texture::FromPixels("sofa", 600, 300, sofa->pixels());
  EXPECT_EQ(decoded_sofa->OpaqueRect(), sofa->OpaqueRect());
  auto decoded_page = Texture::FromPixels(page_path, page->width(), page->height(), page->pixels());
  EXPECT_EQ(Texture::OnPage("chair", decoded_page, chair->page_rect())->OpaqueRect(), chair->OpaqueRect());
}

// A picture whose pixels are all of one colour (the dim behind a popup, at 62 % opacity) goes to the game
// with its colour, which draws it untextured in that colour without decoding its page; a picture of two
// colours on the same page still draws from the page.
TEST_F(BakeTest, APictureOfOneColourIsDrawnAsItsColourWithoutItsPage) {
  Spit(Content("art/UI/UIRes/Common/dim.svg"),
       R"(<svg width="8" height="8"><rect width="8" height="8" fill="#2e2018" fill-opacity="0.62"/></svg>)");
  Spit(Content("art/UI/UIRes/Common/halves.svg"),
       R"(<svg width="8" height="8"><rect width="8" height="8" fill="#2e2018" fill-opacity="0.62"/>)"
       R"(<rect width="8" height="4" fill="#ffffff"/></svg>)");
  BakeOk();
  auto as_bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  const std::map<std::string, std::string> stored = StoredEntries(Bundles() / "ui/uires/common.assetbundle");
  const std::string page_path = "_Pages/ui/uires/common/0.png";
  auto page = Texture::FromEncoded(page_path, as_bytes(stored.at(page_path)));
  RegisterPage(page_path, page);
  auto dim = FromPageNote("dim", as_bytes(stored.at("UI/UIRes/Common/dim.png")));
  auto halves = FromPageNote("halves", as_bytes(stored.at("UI/UIRes/Common/halves.png")));
  DrawList list;
  const glm::vec2 corners[4] = {{0, 0}, {1900, 0}, {1900, 3400}, {0, 3400}};
  list.AddQuad(dim.get(), corners, {0, 0, 1, 1}, {});
  list.AddQuad(halves.get(), corners, {0, 0, 1, 1}, {});
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].texture, nullptr);
  EXPECT_EQ(list.batches()[1].texture, page.get());
  EXPECT_FALSE(page->decoded());
  // The colour is the dim's pixels', as a page of its own decodes them.
  auto decoded = Texture::FromEncoded(page_path, as_bytes(stored.at(page_path)));
  const std::vector<uint8_t> pixels = Texture::OnPage("dim", decoded, dim->page_rect())->pixels();
  const Color32 drawn = list.vertices()[0].color;
  EXPECT_EQ((std::vector<uint8_t>{drawn.r, drawn.g, drawn.b, drawn.a}),
            std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4));
  EXPECT_EQ(pixels[3], 158);
}

struct BadSource {
  const char* name;
  const char* file;     // below content/
  const char* text;     // written over it
  const char* message;  // the report must hold "file:line: ..." with this
};

void PrintTo(const BadSource& bad, std::ostream* out) { *out << bad.name; }

class BakeRefuses : public BakeTest, public ::testing::WithParamInterface<BadSource> {};

const BadSource kBadSources[] = {
    {"MissingPicture", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <image sprite=\"UI/UIRes/Common/nothing\"/>\n  "
     "</node>\n</template>\n",
     "ShopUI.xml:3: no picture makes \"UI/UIRes/Common/nothing\""},
    {"MissingStyle", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n\n    <label style=\"subtitle\" text=\"商店\"/>\n  "
     "</node>\n</template>\n",
     "ShopUI.xml:4: no style \"subtitle\""},
    {"StyleOfAnotherElement", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\" style=\"title\"/>\n</template>\n",
     "ShopUI.xml:2: the style \"title\" is for <label>, not <node>"},
    {"CharacterTheFontLacks", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <label text=\"草莓🍓\"/>\n  "
     "</node>\n</template>\n",
     "ShopUI.xml:3: the font LXGWWenKai-Regular.ttf has no '🍓' (U+1F353)"},
    {"MissingPart", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <use part=\"Common/btn_help\" name=\"help\"/>\n  "
     "</node>\n</template>\n",
     "ShopUI.xml:3: no part \"Common/btn_help\""},
    {"MissingIntoPath", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <use part=\"Common/btn_close\" name=\"x\">\n     "
     " <into path=\"icon/glow\"/>\n    </use>\n  </node>\n</template>\n",
     "ShopUI.xml:4: the part \"Common/btn_close\" has no node \"icon/glow\""},
    {"MissingAnimation", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <puppet "
     "data=\"Puppet/PuppetRes/_Sprites/DuDu/dudu\" anim=\"run\"/>\n  </node>\n</template>\n",
     "ShopUI.xml:3: the puppet \"Puppet/PuppetRes/_Sprites/DuDu/dudu\" has no animation \"run\" (it has: "
     "daiji, BQ1)"},
    {"MissingPuppet", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <puppet "
     "data=\"Puppet/PuppetRes/_Sprites/DuDu/lan\"/>\n  </node>\n</template>\n",
     "ShopUI.xml:3: no puppet \"Puppet/PuppetRes/_Sprites/DuDu/lan\""},
    {"MissingAnimatorState", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <animator state=\"Open\">\n      <state "
     "name=\"Close\" length=\"1\"/>\n    </animator>\n  </node>\n</template>\n",
     "ShopUI.xml:3: the animator has no state \"Open\""},
    {"UnknownComponent", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <lable text=\"商店\"/>\n  </node>\n</template>\n",
     "ShopUI.xml:3: <lable> is no component element"},
    {"MalformedTemplate", "templates/UI/UIPrefab/Shop/ShopUI.xml",
     "<template kind=\"ui\">\n  <node name=\"ShopUI\">\n    <image sprite=\"x\">\n  </node>\n</template>\n",
     "ShopUI.xml:4: not well-formed XML"},
    {"UnknownColour", "art/UI/UIRes/Common/face.svg",
     "<svg width=\"8\" height=\"8\">\n  <rect width=\"8\" height=\"8\" fill=\"{{teal}}\"/>\n</svg>\n",
     "face.svg:2: \"{{teal}}\" is neither a parameter nor a palette colour"},
    {"MissingPicturePart", "art/UI/UIRes/Common/face.svg",
     "<svg width=\"8\" height=\"8\">\n\n  <part name=\"tab\"/>\n</svg>\n", "face.svg:3: no part \"tab\""},
    {"UnknownPartParameter", "art/UI/UIRes/Common/face.svg",
     "<svg width=\"8\" height=\"8\">\n  <part name=\"button\" colour=\"mint\"/>\n</svg>\n",
     "face.svg:2: the part \"button\" has no parameter \"colour\" (it has: fill, h, w)"},
    {"MissingIcon", "art/UI/UIRes/Shop/recipes.txt", "star: icon star\nmoon: icon crescent-moon size=64\n",
     "recipes.txt:2: the icon set has no icon \"crescent-moon\""},
    {"BadRecipe", "art/UI/UIRes/Shop/recipes.txt", "# pictures\nstar icon star\n",
     "recipes.txt:2: a recipe is"},
    {"TableRowTooLong", "tables/ClothData.csv", "Id,name\nint,string\n编号,名字\n1,围裙,30\n",
     "ClothData.csv:4: 3 cells where the header has 2"},
    {"TableBlankLine", "tables/ClothData.csv", "Id,name\nint,string\n编号,名字\n1,围裙\n\n2,帽子\n",
     "ClothData.csv:5: a blank line"},
    {"TableRepeatedKey", "tables/ClothData.csv", "Id,name\nint,string\n编号,名字\n1,围裙\n1,帽子\n",
     "ClothData.csv:5: the Id \"1\" is used by an earlier row"},
    {"NoBundleRule", "art/UI/UIRes/Login/logo.svg", "<svg width=\"8\" height=\"8\"/>\n",
     "logo.svg: no rule in bundles.txt takes UI/UIRes/Login/logo.png"},
    {"MissingPuppetPicture", "puppets/Puppet/PuppetRes/_Sprites/DuDu/dudu.puppet.xml",
     "<puppet>\n  <bone name=\"root\"/>\n  <slot name=\"dudu_nose\" bone=\"root\" attachment=\"nose\"/>\n  "
     "<skin "
     "name=\"default\"><attachment slot=\"dudu_nose\" name=\"nose\" "
     "picture=\"UI/UIRes/Common/nose\"/></skin>\n"
     "  <animation name=\"daiji\" duration=\"1\"/>\n  <animation name=\"BQ1\" duration=\"1\"/>\n</puppet>\n",
     "dudu.puppet.xml:4: no picture makes \"UI/UIRes/Common/nose\""},
    {"PuppetSlotOnNoBone", "puppets/Puppet/PuppetRes/_Sprites/DuDu/dudu.puppet.xml",
     "<puppet>\n  <bone name=\"root\"/>\n  <slot name=\"dudu_body\" bone=\"hip\"/>\n</puppet>\n",
     "dudu.puppet.xml:3:"},
    {"FigureWithAMissingSkin", "templates/UI/UIPrefab/Guide/figures.txt",
     "# The guide's figures.\nDuDu: Puppet/PuppetRes/_Sprites/DuDu/dudu skin=default+glad anim=daiji\n",
     "figures.txt:2: the puppet \"Puppet/PuppetRes/_Sprites/DuDu/dudu\" has no skin \"glad\""},
    {"FigurePictureOfNoPuppet", "art/UI/UIRes/Shop/recipes.txt",
     "star: icon star\nportrait: figure Puppet/PuppetRes/_Sprites/DuDu/lan\n",
     "recipes.txt:2: no puppet \"Puppet/PuppetRes/_Sprites/DuDu/lan\""},
    {"FigurePictureOfNoSlot", "art/UI/UIRes/Shop/recipes.txt",
     "# portraits\nportrait: figure Puppet/PuppetRes/_Sprites/DuDu/dudu slots=dudu_hat\n",
     "dudu.puppet.xml: the figure has no slot \"dudu_hat\""},
    {"FigurePictureWithAKeyOfNoPart", "art/UI/UIRes/Shop/recipes.txt",
     "portrait: figure Puppet/PuppetRes/_Sprites/DuDu/dudu fill=mint\n",
     "recipes.txt:1: a figure recipe takes"},
    {"FigureSilhouetteOfNoColour", "art/UI/UIRes/Shop/recipes.txt",
     "portrait: figure Puppet/PuppetRes/_Sprites/DuDu/dudu silhouette=brown\n",
     "recipes.txt:1: silhouette=brown is not a colour #rrggbb"},
    {"BadEffect", "audio/Audio/click4.sfx", "# a click\nsynth 0.1 sine 880\nnoiseprof out.prof\n",
     "click4.sfx:3: a voice is a sox line that starts with \"synth\""},
};

TEST_P(BakeRefuses, NamingTheFileAndLine) {
  const BadSource& bad = GetParam();
  Spit(Content(bad.file), bad.text);
  BakeReport report = Bake(options_);
  EXPECT_FALSE(report.ok);
  ASSERT_FALSE(report.errors.empty());
  bool found = false;
  for (const std::string& error : report.errors) found |= error.find(bad.message) != std::string::npos;
  EXPECT_TRUE(found) << "got: " << report.errors.front();
  EXPECT_FALSE(
      fs::exists(Bundles() / "assetsmap_bytes.assetbundle"));  // nothing is packed from a broken source
}

INSTANTIATE_TEST_SUITE_P(Sources, BakeRefuses, ::testing::ValuesIn(kBadSources),
                         [](const auto& info) { return std::string(info.param.name); });

// A template nested far deeper than ours go is refused with the line of its first element too deep.
TEST_F(BakeTest, ATemplateNestedTooDeepIsRefusedAtItsLine) {
  std::string xml = "<template kind=\"ui\">\n";
  for (int i = 0; i < 5000; ++i) xml += fmt::format("<node name=\"n{}\">\n", i);
  for (int i = 0; i < 5000; ++i) xml += "</node>";
  Spit(Content("templates/UI/UIPrefab/Shop/ShopUI.xml"), xml + "</template>\n");
  BakeReport report = Bake(options_);
  EXPECT_FALSE(report.ok);
  ASSERT_FALSE(report.errors.empty());
  EXPECT_NE(report.errors.front().find(fmt::format("ShopUI.xml:{}: elements nested deeper than {} levels",
                                                   kMaxTemplateDepth + 2, kMaxTemplateDepth)),
            std::string::npos)
      << report.errors.front();
}

TEST_F(BakeTest, FigureRecipesMakeOneTemplateALine) {
  Spit(Content("templates/UI/UIPrefab/Guide/figures.txt"),
       "# In the scene and on the canvas.\n"
       "DuDuS: Puppet/PuppetRes/_Sprites/DuDu/dudu anim=daiji mix=0.2\n"
       "DuDuU: Puppet/PuppetRes/_Sprites/DuDu/dudu kind=ui skin=default anim=BQ1 size=80,80 raycast=false\n");
  BakeOk();
  EXPECT_EQ(Baked("ui/uiprefab.assetbundle", "UI/UIPrefab/Guide/DuDuS.prefab"),
            "<template kind=\"scene\">\n  <node name=\"DuDuS\">\n"
            "    <puppet data=\"Puppet/PuppetRes/_Sprites/DuDu/dudu\" anim=\"daiji\" mix=\"0.2\" />\n"
            "  </node>\n</template>\n");
  std::string ui = Baked("ui/uiprefab.assetbundle", "UI/UIPrefab/Guide/DuDuU.prefab");
  EXPECT_NE(ui.find("<template kind=\"ui\">\n  <node name=\"DuDuU\" size=\"80,80\">"), std::string::npos)
      << ui;
  EXPECT_NE(ui.find("anim=\"BQ1\" raycast=\"false\" skin=\"default\" ui=\"true\""), std::string::npos) << ui;
  // The manifest knows that the guide's templates need the figure's bundle.
  EXPECT_NE(Baked("GameStore", "AssetBundleManifest").find("puppet/puppetres/_sprites/dudu.assetbundle"),
            std::string::npos);
}

TEST_F(BakeTest, ASheetOfOneFigureShowsEachOfItsAnimationsInSixMoments) {
  options_.sheets = {"Puppet/PuppetRes/_Sprites/DuDu"};
  BakeReport report = BakeOk();
  ASSERT_EQ(report.sheets.size(), 1u);
  std::string sheet = Slurp(report.sheets.front());
  std::string face = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/face.png");
  Rgba top = Pixel(face, 10, 10);
  // Twelve frames (daiji and BQ1), each showing the 64 x 64 face: its upper half at least once a frame.
  EXPECT_GT(CountPixels(sheet, top), 12 * 64 * 20);
}

// dudu shows the 64 x 64 face (coral above, 10% darker below) centred on its origin.
TEST_F(BakeTest, FigurePicturesPoseTheFigureIntoTheirBox) {
  std::string recipes = Slurp(Content("art/UI/UIRes/Shop/recipes.txt"));
  Spit(Content("art/UI/UIRes/Shop/recipes.txt"),
       recipes +
           "fitted: figure Puppet/PuppetRes/_Sprites/DuDu/dudu size=100 box=20,10,60,80\n"
           "top: figure Puppet/PuppetRes/_Sprites/DuDu/dudu anim=daiji size=64 box=0,0,64,64 zoom=2 "
           "focus=0,16\n"
           "badged: figure Puppet/PuppetRes/_Sprites/DuDu/dudu size=40 back=badge\n");
  BakeOk();
  std::string face = Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/face.png");
  Rgba coral = Pixel(face, 10, 10), darker = Pixel(face, 10, 50);
  // Fitted: as large as the box's width allows, in its middle: x 20..80, y 20..80.
  std::string fitted = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/fitted.png");
  EXPECT_EQ(Pixel(fitted, 50, 25), coral);
  EXPECT_EQ(Pixel(fitted, 50, 75), darker);
  EXPECT_EQ(Pixel(fitted, 50, 15).a, 0);
  EXPECT_EQ(Pixel(fitted, 15, 50).a, 0);
  // Zoomed in on the face's upper half: nothing but coral.
  std::string top = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/top.png");
  for (auto [x, y] : {std::pair{2, 2}, {32, 32}, {61, 61}})
    EXPECT_EQ(Pixel(top, x, y), coral) << x << "," << y;
  // The background part fills the canvas round the figure.
  std::string badged = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/badged.png");
  std::string badge = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/badge.png");
  EXPECT_EQ(Pixel(badged, 20, 1), Pixel(badge, 20, 1));
  EXPECT_EQ(Pixel(badged, 20, 14), coral);

  // A figure picture is drawn again when a picture of its figure changes.
  Spit(Content("art/UI/UIRes/Common/face.svg"),
       R"(<svg width="64" height="64"><rect width="64" height="64" fill="{{mint}}"/></svg>)");
  BakeReport changed = BakeOk();
  EXPECT_EQ(changed.baked, (std::vector<std::string>{"UI/UIRes/Common/face.png", "UI/UIRes/Shop/badged.png",
                                                     "UI/UIRes/Shop/fitted.png", "UI/UIRes/Shop/top.png"}));
  EXPECT_EQ(Pixel(Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/top.png"), 32, 32),
            (Rgba{0x8f, 0xd3, 0xbb, 255}));
}

// A figure's silhouette is its shape alone in the one colour asked, where the figure is drawn and nowhere
// else.
TEST_F(BakeTest, AFiguresSilhouetteIsItsShapeInOneColour) {
  std::string recipes = Slurp(Content("art/UI/UIRes/Shop/recipes.txt"));
  Spit(Content("art/UI/UIRes/Shop/recipes.txt"),
       recipes +
           "ghost: figure Puppet/PuppetRes/_Sprites/DuDu/dudu size=100 box=20,10,60,80 silhouette=#a48c78\n");
  BakeOk();
  std::string ghost = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/ghost.png");
  const Rgba brown{0xa4, 0x8c, 0x78, 255};
  // The face's coral top and its darker bottom alike.
  EXPECT_EQ(Pixel(ghost, 50, 25), brown);
  EXPECT_EQ(Pixel(ghost, 50, 75), brown);
  EXPECT_EQ(Pixel(ghost, 50, 15).a, 0);
  EXPECT_EQ(Pixel(ghost, 15, 50).a, 0);
}

TEST_F(BakeTest, FigurePicturesDrawOnlyTheSlotsAsked) {
  // A face with a hat in a skin of its own: the hat's icon alone, or the face without the hat.
  Spit(Content("puppets/Puppet/PuppetRes/_Sprites/DuDu/hatted.puppet.xml"),
       "<puppet>\n  <bone name=\"root\"/>\n"
       "  <slot name=\"dudu_body\" bone=\"root\" attachment=\"body\"/>\n"
       "  <slot name=\"dudu_hat\" bone=\"root\" attachment=\"hat\"/>\n"
       "  <skin name=\"default\"><attachment slot=\"dudu_body\" name=\"body\" "
       "picture=\"UI/UIRes/Common/face\" "
       "size=\"64,64\"/></skin>\n"
       "  <skin name=\"star\"><attachment slot=\"dudu_hat\" name=\"hat\" picture=\"UI/UIRes/Shop/star\" "
       "pos=\"0,40\" size=\"32,32\"/></skin>\n</puppet>\n");
  std::string recipes = Slurp(Content("art/UI/UIRes/Shop/recipes.txt"));
  Spit(Content("art/UI/UIRes/Shop/recipes.txt"),
       recipes +
           "hat: figure Puppet/PuppetRes/_Sprites/DuDu/hatted alone=star size=64\n"
           "face: figure Puppet/PuppetRes/_Sprites/DuDu/hatted skin=star slots=dudu_body size=64\n"
           "both: figure Puppet/PuppetRes/_Sprites/DuDu/hatted skin=star size=64\n");
  BakeOk();
  Rgba coral = Pixel(Baked("ui/uires/common.assetbundle", "UI/UIRes/Common/face.png"), 10, 10);
  std::string star = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/star.png");
  Rgba gold = Pixel(star, 48, 48);  // the middle of the star
  std::string hat = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/hat.png");
  std::string face = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/face.png");
  std::string both = Baked("ui/uires/shop.assetbundle", "UI/UIRes/Shop/both.png");
  EXPECT_EQ(CountPixels(hat, coral), 0);
  EXPECT_EQ(Pixel(hat, 32, 32), gold);  // fitted on its own, the star fills the picture
  EXPECT_GT(CountPixels(face, coral), 20 * 20);
  EXPECT_EQ(CountPixels(face, gold), 0);
  EXPECT_GT(CountPixels(both, coral), 0);
  EXPECT_GT(CountPixels(both, gold), 0);
}

TEST_F(BakeTest, AScoreLoopsAtItsOwnLength) {
  // Two bars of 4/4 at 120 beats a minute: four seconds, however long the last note rings.
  Spit(Content("audio/Audio/tune.abc"), "X:1\nT:Tune\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC E G c | G E C2 |\n");
  BakeOk();
  std::string mp3 = Baked("audio.assetbundle", "Audio/tune.mp3");
  ASSERT_FALSE(mp3.empty());
  Spit(root_ / "tune.mp3", mp3);
  ASSERT_EQ(RunTool({"soxi", "-D", (root_ / "tune.mp3").string()}, root_ / "soxi.txt"), 0);
  // The MP3 frames add up to two frames of encoder delay and padding, which the LAME header lets a player
  // skip.
  double seconds = std::stod(Slurp(root_ / "soxi.txt"));
  EXPECT_GE(seconds, 4.0);
  EXPECT_LE(seconds, 4.1);
}

TEST_F(BakeTest, SoundsBakeTheSameEachTime) {
  // Noise and the dither of a level made again are drawn from random numbers: a bake into a fresh cache
  // makes the same bytes as the bake before it, so a cache or a machine never changes what the game plays.
  Spit(Content("audio/Audio/hiss.sfx"), "synth 0.2 whitenoise fade 0 0.2 0.1\nat 0.05 synth 0.1 sine 660\n");
  Spit(Content("audio/Audio/tune.abc"), "X:1\nT:Tune\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC E G c | G E C2 |\n");
  BakeOk();
  const std::string hiss = Baked("audio.assetbundle", "Audio/hiss.mp3");
  const std::string tune = Baked("audio.assetbundle", "Audio/tune.mp3");
  ASSERT_FALSE(hiss.empty());
  ASSERT_FALSE(tune.empty());
  options_.out = root_ / "again" / "StreamingAssets";
  BakeOk();
  EXPECT_TRUE(Baked("audio.assetbundle", "Audio/hiss.mp3") == hiss);
  EXPECT_TRUE(Baked("audio.assetbundle", "Audio/tune.mp3") == tune);
}

TEST_F(BakeTest, AScoreWithAFaultNamesItsLine) {
  Spit(Content("audio/Audio/tune.abc"), "X:1\nT:Tune\nM:4/4\nL:1/4\nK:C\nC E G c | G E C2 |\nC D ] E F |\n");
  BakeReport report = Bake(options_);
  ASSERT_FALSE(report.ok);
  EXPECT_NE(report.errors.front().find("tune.abc:7: Chord already finished"), std::string::npos)
      << report.errors.front();
}

// Table references: a small table whose columns name pictures and figures of the fixture. The fixture has
// the pictures UI/UIRes/Shop/{btn_buy,badge,star,dot,dot_mint} and UI/UIRes/Common/{btn_green,face}, and the
// template UI/UIPrefab/Shop/ShopUI, which shows the puppet dudu (skin "default"; animations daiji, BQ1).
struct ReferenceCase {
  const char* name;
  const char* references;
  const char* rows;        // after the three header rows of "Id,type,img_path,figure,more"
  const char* extra_file;  // another source the case needs, or nullptr
  const char* extra_text;
  const char* message;  // nullptr: the bake passes
};

class TableReferences : public BakeTest, public ::testing::WithParamInterface<ReferenceCase> {};

constexpr const char* kPictures = "ClothData img_path picture UI/UIRes/Shop/{} unique\n";

const ReferenceCase kReferenceCases[] = {
    {"EveryNameFoundAndEmptyCellsNameNothing",
     "# cloth\nClothData img_path picture UI/UIRes/Shop/{} unique\n"
     "ClothData figure skin UI/UIPrefab/Shop/{} anims=daiji,BQ1\nClothData more art UI/UIRes/Shop/{} "
     "split=|\n",
     "1,0,star,ShopUI|default,badge|dot\n2,0,badge,,\n3,0,,,\n", nullptr, nullptr, nullptr},
    {"MissingPicture", kPictures, "1,0,star,,\n2,0,moon,,\n", nullptr, nullptr,
     "ClothData.csv:5: img_path: \"moon\" names the picture UI/UIRes/Shop/moon, which no source makes"},
    {"MissingPictureInAList", "ClothData more picture UI/UIRes/Shop/{} split=|\n", "1,0,,,star|moon|dot\n",
     nullptr, nullptr, "ClothData.csv:4: more: \"moon\" names the picture UI/UIRes/Shop/moon"},
    {"TwoRowsShareAPicture", kPictures, "1,0,star,,\n2,0,badge,,\n3,0,star,,\n", nullptr, nullptr,
     "ClothData.csv:6: img_path: UI/UIRes/Shop/star.png is already the picture of line 4"},
    {"TwoTablesShareAPicture",
     "ClothData img_path picture UI/UIRes/Shop/{} unique\nFruitData img_path picture UI/UIRes/Shop/{} "
     "unique\n",
     "1,0,star,,\n", "tables/FruitData.csv", "Id,img_path\nint,string\n编号,图片\n7,star\n",
     "FruitData.csv:4: img_path: UI/UIRes/Shop/star.png is already the picture of "},
    {"TwoPathsWithTheSameBytes", "ClothData img_path picture UI/UIRes/{} unique\n",
     "1,0,Common/face,,\n2,0,Shop/twin,,\n", "art/UI/UIRes/Shop/twin.svg",
     "<svg width=\"64\" height=\"64\">\n  <rect width=\"64\" height=\"32\" fill=\"{{coral}}\"/>\n"
     "  <rect y=\"32\" width=\"64\" height=\"32\" fill=\"{{coral:-10}}\"/>\n</svg>\n",
     "ClothData.csv:5: img_path: UI/UIRes/Shop/twin.png looks exactly like UI/UIRes/Common/face.png"},
    {"OneRowMayShowItsPictureTwice",
     "ClothData img_path picture UI/UIRes/Shop/{} unique\nClothData more picture UI/UIRes/Shop/{} unique\n",
     "1,0,star,,star\n", nullptr, nullptr, nullptr},
    {"MissingSkin", "ClothData figure skin UI/UIPrefab/Shop/{}\n", "1,0,,ShopUI|red,\n", nullptr, nullptr,
     "ClothData.csv:4: figure: the figure UI/UIPrefab/Shop/ShopUI.prefab has no skin \"red\" (it has: "
     "default)"},
    {"MissingAnimation", "ClothData figure template UI/UIPrefab/Shop/{} anims=daiji,zoulu\n",
     "1,0,,ShopUI,\n", nullptr, nullptr,
     "ClothData.csv:4: figure: the figure UI/UIPrefab/Shop/ShopUI.prefab has no animation \"zoulu\" (it has: "
     "daiji, BQ1)"},
    {"MissingTemplate", "ClothData figure template UI/UIPrefab/Shop/{}\n", "1,0,,BagUI,\n", nullptr, nullptr,
     "ClothData.csv:4: figure: \"BagUI\" names the template UI/UIPrefab/Shop/BagUI, which no source makes"},
    {"OnlyRowsThatMeetTheCondition", "ClothData img_path picture UI/UIRes/Shop/{}_0 if=type:1,3\n",
     "1,2,star,,\n2,1,moon,,\n", nullptr, nullptr,
     "ClothData.csv:5: img_path: \"moon\" names the picture UI/UIRes/Shop/moon_0"},
    {"NoSuchColumn", "# first line\nClothData icon picture UI/UIRes/Shop/{}\n", "1,0,star,,\n", nullptr,
     nullptr, "references.txt:2: the table ClothData has no column \"icon\""},
    {"NoSuchTable", "ShopData icon picture UI/UIRes/Shop/{}\n", "1,0,star,,\n", nullptr, nullptr,
     "references.txt:1: no table ShopData"},
    {"NoSuchKind", "ClothData img_path sprite UI/UIRes/Shop/{}\n", "1,0,star,,\n", nullptr, nullptr,
     "references.txt:1: \"sprite\" is no kind"},
    {"AnimationsOfAPicture", "ClothData img_path picture UI/UIRes/Shop/{} anims=daiji\n", "1,0,star,,\n",
     nullptr, nullptr, "references.txt:1: only figures have animations"},
};

TEST_P(TableReferences, AreCheckedRowByRow) {
  const ReferenceCase& c = GetParam();
  Spit(Content("tables/references.txt"), c.references);
  Spit(Content("tables/ClothData.csv"),
       std::string("Id,type,img_path,figure,more\nint,int,string,string,string\n"
                   "编号,类型,图片,形象,更多\n") +
           c.rows);
  if (c.extra_file) Spit(Content(c.extra_file), c.extra_text);
  BakeReport report = Bake(options_);
  if (!c.message) {
    EXPECT_TRUE(report.ok) << (report.errors.empty() ? "" : report.errors.front());
    return;
  }
  ASSERT_FALSE(report.ok);
  bool found = false;
  for (const std::string& error : report.errors) found |= error.find(c.message) != std::string::npos;
  EXPECT_TRUE(found) << "got: " << report.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Tables, TableReferences, ::testing::ValuesIn(kReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A page of nothing but one table's rows, each with a list picture and a layer, lies in the table's order
// whatever the pictures' names, the rows' list pictures side by side, as a list of the rows shows them: here
// the rows alternate between items named "a.." and "z..". By folder and name the table's first two rows
// lay shelves apart, each list picture beside its own layer.
TEST_F(BakeTest, ATablesOwnPageLiesInTheTablesOrder) {
  constexpr int kSide = 400, kEach = 6;
  std::ofstream(Content("bundles.txt"), std::ios::app) << "ui/uires/list.assetbundle UI/UIRes/List\n";
  int mark = 0;
  auto picture = [&](const std::string& name) {
    // Each one differs from the others, as a unique column asks.
    Spit(Content("art/UI/UIRes/List/" + name + ".svg"),
         fmt::format(
             R"(<svg width="{0}" height="{0}"><rect width="{1}" height="{0}" fill="{{{{coral}}}}"/></svg>)",
             kSide, ++mark));
  };
  std::string rows;
  for (int i = 0; i < kEach; ++i) {
    for (const std::string& item : {fmt::format("a{:02}", i), fmt::format("z{:02}", i)}) {
      picture(item);
      picture(item + "_0");
      rows += fmt::format("{},{}\n", mark, item);
    }
  }
  Spit(Content("tables/references.txt"),
       "ClothData img_path picture UI/UIRes/List/{} unique\nClothData img_path picture UI/UIRes/List/{}_0 "
       "unique\n");
  Spit(Content("tables/ClothData.csv"), "Id,img_path\nint,string\n编号,图片\n" + rows);
  BakeOk();

  const std::map<std::string, std::string> stored = StoredEntries(Bundles() / "ui/uires/list.assetbundle");
  auto top_of = [&](const std::string& name) {
    const std::string& note = stored.at("UI/UIRes/List/" + name + ".png");
    EXPECT_TRUE(note.starts_with(kPageNoteMagic)) << name << " is not on a page";
    std::istringstream fields(note.substr(kPageNoteMagic.size()));
    std::string page;
    int x = 0, y = -1;
    fields >> page >> x >> y;
    return y;
  };
  // The table's first four rows' list pictures, on one shelf.
  std::vector<int> tops;
  for (const char* name : {"a00", "z00", "a01", "z01"}) tops.push_back(top_of(name));
  EXPECT_LT(*std::max_element(tops.begin(), tops.end()) - *std::min_element(tops.begin(), tops.end()), kSide)
      << "a00, z00, a01, z01 at rows " << fmt::format("{}", fmt::join(tops, ", "));
}

TEST_F(BakeTest, EveryMissingReferenceIsReportedNotOnlyTheFirst) {
  Spit(Content("tables/references.txt"), kPictures);
  Spit(Content("tables/ClothData.csv"), "Id,img_path\nint,string\n编号,图片\n1,moon\n2,sun\n3,star\n");
  BakeReport report = Bake(options_);
  ASSERT_FALSE(report.ok);
  EXPECT_EQ(report.errors.size(), 2u);
}

TEST_F(BakeTest, SheetsAreDrawnWhileATableStillNamesMissingArt) {
  Spit(Content("tables/references.txt"), kPictures);
  Spit(Content("tables/ClothData.csv"), "Id,img_path\nint,string\n编号,图片\n1,moon\n");
  options_.sheets = {"UI/UIRes/Shop"};
  BakeReport report = Bake(options_);
  EXPECT_FALSE(report.ok);
  ASSERT_EQ(report.sheets.size(), 1u);
  EXPECT_TRUE(fs::exists(root_ / "out" / "sheets" / "UI_UIRes_Shop.png"));
  EXPECT_FALSE(fs::exists(Bundles() / "assetsmap_bytes.assetbundle"));  // the bundles wait for a clean bake
}

}  // namespace
}  // namespace ss::bake
