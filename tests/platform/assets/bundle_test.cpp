#include "platform/assets/bundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <optional>

#include "platform/assets/asset.h"
#include "platform/core/error.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

// A real zip with these entries, as the bake would write it.
std::vector<uint8_t> MakeZip(const test::TempFolder& folder,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string path = folder / "made.zip";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  EXPECT_EQ(zip_close(zip), 0);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Bundle, ListsAndReadsEntries) {
  test::TempFolder folder;
  std::string table(5000, 'x');  // compressible: stored deflated
  auto bytes = MakeZip(folder, {{"Datas/ClothData.csv", table}, {"UI/UIRes/Common/btn_green.png", "PNG"}});
  Bundle bundle = Bundle::FromMemory("common", bytes);
  EXPECT_EQ(bundle.entries(),
            (std::vector<std::string>{"Datas/ClothData.csv", "UI/UIRes/Common/btn_green.png"}));
  EXPECT_TRUE(bundle.Contains("Datas/ClothData.csv"));
  EXPECT_FALSE(bundle.Contains("Datas/Nothing.csv"));
  auto read = bundle.Read("Datas/ClothData.csv");
  EXPECT_EQ(std::string(read.begin(), read.end()), table);
  EXPECT_THROW(bundle.Read("Datas/Nothing.csv"), MissingError);
}

// A damaged header that claims a huge entry is refused before any room is made for it.
TEST(Bundle, AnEntryClaimingMoreThanItCanHoldIsRefused) {
  test::TempFolder folder;
  auto bytes = MakeZip(folder, {{"Datas/ClothData.csv", std::string(5000, 'x')}});
  auto claim = [&](uint32_t signature, size_t size_at) {
    for (size_t i = 0; i + size_at + 4 <= bytes.size(); ++i) {
      uint32_t word =
          bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
      if (word != signature) continue;
      for (int b = 0; b < 4; ++b) bytes[i + size_at + b] = b == 3 ? 0xf0 : 0;  // 0xf0000000 bytes
    }
  };
  claim(0x04034b50, 22);  // the local header's size
  claim(0x02014b50, 24);  // the central directory's
  Bundle bundle = Bundle::FromMemory("common", bytes);
  try {
    bundle.Read("Datas/ClothData.csv");
    FAIL() << "read";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("more than it can hold"), std::string::npos) << e.what();
  }
}

// An entry stored whole can be read from its place in the bundle's file, once its checksum holds; a
// compressed one, or a bundle that is no file, has no such place.
TEST(Bundle, AStoredEntryLiesWholeInTheFile) {
  test::TempFolder folder;
  const std::string path = folder / "font.assetbundle";
  std::string face(70000, '\0');
  for (size_t i = 0; i < face.size(); ++i) face[i] = static_cast<char>(i * 131 % 251);
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  std::string table(5000, 'x');
  zip_file_add(zip, "Datas/Table.csv", zip_source_buffer(zip, table.data(), table.size(), 0), 0);
  zip_int64_t at = zip_file_add(zip, "Font/Face.ttf", zip_source_buffer(zip, face.data(), face.size(), 0), 0);
  zip_set_file_compression(zip, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
  ASSERT_EQ(zip_close(zip), 0);

  Bundle bundle = Bundle::FromFile(path);
  std::optional<FileSpan> span = bundle.StoredSpan("Font/Face.ttf");
  ASSERT_TRUE(span);
  EXPECT_EQ(span->path, path);
  ASSERT_EQ(span->size, face.size());
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(span->offset));
  std::string there(face.size(), '\0');
  in.read(there.data(), static_cast<std::streamsize>(there.size()));
  EXPECT_EQ(there, face);
  EXPECT_FALSE(bundle.StoredSpan("Datas/Table.csv"));  // deflated
  EXPECT_FALSE(bundle.StoredSpan("Font/None.ttf"));
  // A read gives the same place with the bytes, and their checksum; a deflated entry none.
  std::optional<FileSpan> stored;
  const std::vector<uint8_t> read = bundle.Read("Font/Face.ttf", &stored);
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::string(read.begin(), read.end()), face);
  EXPECT_EQ(stored->offset, span->offset);
  EXPECT_EQ(stored->size, span->size);
  EXPECT_EQ(ReadFileSpan(*stored), read);
  bundle.Read("Datas/Table.csv", &stored);
  EXPECT_FALSE(stored);
  std::ifstream again(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(again), {}};
  EXPECT_FALSE(Bundle::FromMemory("font", bytes).StoredSpan("Font/Face.ttf"));

  bytes[span->offset + 1000] ^= 0x5a;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_THROW(Bundle::FromFile(path).StoredSpan("Font/Face.ttf"), DataError);
}

TEST(Bundle, AMissingOrCorruptBundleGivesAClearError) {
  test::TempFolder folder;
  auto good = MakeZip(folder, {{"a.txt", std::string(3000, 'a')}});

  EXPECT_THROW(Bundle::FromFile(folder / "AssetBundles/none"), MissingError);
  std::vector<std::vector<uint8_t>> corrupt = {
      {},                                                     // empty
      std::vector<uint8_t>(good.begin(), good.begin() + 40),  // truncated
      std::vector<uint8_t>(200, 0x5a),                        // noise
  };
  for (const auto& bytes : corrupt) {
    try {
      Bundle::FromMemory("AssetBundles/ui", bytes);
      ADD_FAILURE() << "a corrupt bundle opened";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("AssetBundles/ui"), std::string::npos) << e.what();
    }
  }
  // Damage inside an entry's data: the archive opens, the entry fails its checksum.
  auto damaged = good;
  damaged[40] ^= 0xff;
  damaged[41] ^= 0xff;
  try {
    Bundle bundle = Bundle::FromMemory("ui", damaged);
    bundle.Read("a.txt");
    ADD_FAILURE() << "a damaged entry read";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("ui"), std::string::npos) << e.what();
  }
}

// Any one byte of a bundle flipped, or the bundle cut short anywhere: it fails to open, or each entry still
// reads as it was, or reading it says the bundle is damaged. No entry ever reads as other bytes, nor goes
// missing in silence; that holds for an entry read whole and for one read from its place in the file.
TEST(Bundle, NoDamageReadsAsContent) {
  test::TempFolder folder;
  const std::string path = folder / "ui.assetbundle";
  std::string table;
  for (int i = 0; i < 300; ++i) table += std::to_string(i * 7919 % 1000) + ",";
  std::string face(900, '\0');
  for (size_t i = 0; i < face.size(); ++i) face[i] = static_cast<char>(i * 131 % 251);
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  zip_file_add(zip, "Datas/Table.csv", zip_source_buffer(zip, table.data(), table.size(), 0), 0);
  zip_int64_t at = zip_file_add(zip, "Font/Face.ttf", zip_source_buffer(zip, face.data(), face.size(), 0), 0);
  zip_set_file_compression(zip, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
  ASSERT_EQ(zip_close(zip), 0);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> good{std::istreambuf_iterator<char>(in), {}};

  auto write = [&](const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // "" when all is as it was or the damage was reported; otherwise what went wrong.
  auto judge = [&](const std::vector<uint8_t>& bytes) -> std::string {
    write(bytes);
    std::optional<Bundle> bundle;
    try {
      bundle.emplace(Bundle::FromFile(path));
    } catch (const DataError&) {
      return "";
    }
    const std::pair<std::string, std::string> entries[] = {{"Datas/Table.csv", table},
                                                           {"Font/Face.ttf", face}};
    for (const auto& [entry, original] : entries) {
      if (!bundle->Contains(entry)) return entry + " went missing";
      try {
        auto read = bundle->Read(entry);
        if (std::string(read.begin(), read.end()) != original) return entry + " read as other bytes";
        if (entry == "Font/Face.ttf") {
          std::optional<FileSpan> span = bundle->StoredSpan(entry);
          if (!span) return "the font has no place in the file";
          if (span->size != original.size() ||
              std::string(bytes.begin() + static_cast<std::ptrdiff_t>(span->offset),
                          bytes.begin() + static_cast<std::ptrdiff_t>(span->offset + span->size)) != original)
            return "the font's place holds other bytes";
        }
      } catch (const DataError&) {
      }
    }
    return "";
  };
  ASSERT_EQ(judge(good), "");
  for (size_t i = 0; i < good.size(); ++i) {
    auto flipped = good;
    flipped[i] ^= 0x20;
    EXPECT_EQ(judge(flipped), "") << "byte " << i << " of " << good.size() << " flipped";
  }
  for (size_t keep : {good.size() / 2, good.size() - 1, good.size() - 23}) {
    EXPECT_EQ(judge(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep))), "")
        << "cut to " << keep;
  }
}

// A sealed bundle opens only as it was sealed: any one bit of it flipped, in the entries or in the zip's
// directory (whose makers and attributes no entry's checksum covers), or the bundle cut short, and it does
// not open. A comment that is no seal does not open either.
TEST(Bundle, ASealedBundleOpensOnlyAsItWasSealed) {
  test::TempFolder folder;
  std::vector<uint8_t> sealed = MakeZip(folder, {{"a.txt", std::string(300, 'a')}, {"b.txt", "bee"}});
  Bundle::Seal(sealed);
  {
    Bundle bundle = Bundle::FromMemory("ui", sealed);
    auto read = bundle.Read("b.txt");
    EXPECT_EQ(std::string(read.begin(), read.end()), "bee");
  }
  for (size_t i = 0; i < sealed.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      auto flipped = sealed;
      flipped[i] ^= static_cast<uint8_t>(1 << bit);
      EXPECT_THROW(Bundle::FromMemory("ui", flipped), DataError) << "bit " << bit << " of byte " << i;
    }
  }
  for (size_t keep : {sealed.size() / 2, sealed.size() - 1, sealed.size() - 8}) {
    EXPECT_THROW(
        Bundle::FromMemory("ui", {sealed.begin(), sealed.begin() + static_cast<std::ptrdiff_t>(keep)}),
        DataError)
        << "cut to " << keep;
  }
  // The same zip with another comment than a seal.
  std::string path = folder / "made.zip";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), 0, &error);
  ASSERT_NE(zip, nullptr);
  zip_set_archive_comment(zip, "hello", 5);
  ASSERT_EQ(zip_close(zip), 0);
  std::ifstream in(path, std::ios::binary);
  EXPECT_THROW(Bundle::FromMemory("ui", {std::istreambuf_iterator<char>(in), {}}), DataError);
  // An empty bundle is sealed as well: its end record alone.
  std::vector<uint8_t> empty(22, 0);
  empty[0] = 'P', empty[1] = 'K', empty[2] = 5, empty[3] = 6;
  Bundle::Seal(empty);
  EXPECT_TRUE(Bundle::FromMemory("empty", empty).entries().empty());
  empty[30] ^= 1;
  EXPECT_THROW(Bundle::FromMemory("empty", empty), DataError);
}

}  // namespace
}  // namespace ss
