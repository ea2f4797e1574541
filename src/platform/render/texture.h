// Pictures. A Texture starts as encoded bytes (PNG or JPEG) and is decoded when its pixels are first needed
// (a PNG's size is read from its header without decoding); the renderer decodes the new pictures of a frame
// together and uploads each when it is first drawn. Sprites are rectangles of a texture with a pivot, pixels
// per unit and nine-slice borders.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/render/color.h"

namespace ss {

class Texture;
struct RowsOf;
class WhileDecoding;

// What holds a texture's copy on the graphics side; told when the texture goes away.
class GpuOwner {
 public:
  virtual void Release(Texture& texture) = 0;

 protected:
  ~GpuOwner() = default;
};

// Decodes PNG or JPEG bytes into RGBA rows, row 0 at the top; false, with a warning, when they are no
// picture.
bool DecodePicture(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height,
                   std::string_view name);

class Texture final : public Asset {
 public:
  // From encoded bytes; decoding waits for the first call that needs the pixels (or the size of a JPEG).
  static std::shared_ptr<Texture> FromEncoded(std::string name, std::vector<uint8_t> bytes);
  // From RGBA pixels, row 0 at the top.
  static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba);
  // An empty picture that the renderer draws into (photos).
  static std::shared_ptr<Texture> RenderTarget(std::string name, int width, int height);
  // A white picture, clear at first, of which only the alpha is kept, a byte a pixel, written in place (the
  // glyph atlas). The renderer is handed RGBA rows as it uploads them; no RGBA copy stays after.
  static std::shared_ptr<Texture> Mask(std::string name, int width, int height);
  // A picture that lies within a shared page packed at bake time, at `rect` (x, y from the top left, width,
  // height in page pixels). It is drawn from the page, so that pictures drawn together make one batch;
  // everything else (its size, its pixels, hit filters) is its own.
  static std::shared_ptr<Texture> OnPage(std::string name, std::shared_ptr<Texture> page, glm::ivec4 rect);
  // The same on a page not read yet, found by its package path at the picture's first use (throws
  // MissingError then when no page of that path has been read, DataError when the rectangle lies outside it).
  static std::shared_ptr<Texture> OnPageLater(std::string name, std::string page_path, glm::ivec4 rect);
  ~Texture() override;
  // A PNG or a picture in strips whose bytes lie whole at `span` (an entry stored in a bundle's file) lets
  // its bytes go and reads them from there whenever it is decoded, checking their checksum; its size is
  // read from them now. A file since gone or changed fails that decoding: logged, and the picture has no
  // pixels (and no size) from then on, as one whose bytes are no picture. Any other picture keeps its bytes.
  void ReadAgainFrom(const FileSpan& span) override;

  const std::string& name() const { return name_; }
  int width() const;
  int height() const;
  glm::vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  bool is_render_target() const { return render_target_; }
  bool decoded() const { return page() ? page()->decoded() : decoded_; }
  // The rows of each band of a picture in strips (decoded a band at a time, each band whole); 0 for any
  // other picture.
  int strip_rows() const { return strip_rows_; }

  // The page it lies on, or nullptr; and where on it. A page that another bundle holds may be read after
  // the pictures on it: such a picture finds its page at its first use.
  const Texture* page() const { return page_ || page_path_.empty() ? page_.get() : FindPage(); }
  glm::ivec4 page_rect() const { return page_rect_; }
  // What the renderer draws for this picture: its page, or itself.
  const Texture* drawn() const { return page() ? page() : this; }
  // A point of the picture's own texture coordinates (0..1, v from the top) on what is drawn.
  glm::vec2 DrawnUv(glm::vec2 uv) const;
  // Two such points at once (u0, v0, u1, v1): a quad's corners. Nearly every quad drawn from a page, every
  // frame, gives the picture's own edges: those are found once for the page's size.
  glm::vec4 DrawnUv(glm::vec4 uv) const {
    if (page_ && uv == glm::vec4(0, 0, 1, 1) && edges_of_.x > 0 && page_->width_ == edges_of_.x &&
        page_->height_ == edges_of_.y)
      return page_edges_;
    return PlaceOnPage(uv);
  }
  // The whole picture's place on its page: DrawnUv of (0, 0, 1, 1).
  glm::vec4 WholeOnPage() const {
    if (page_ && edges_of_.x > 0 && page_->width_ == edges_of_.x && page_->height_ == edges_of_.y)
      return page_edges_;
    return PlaceOnPage(glm::vec4(0, 0, 1, 1));
  }
  // For drawing that reaches past the picture's edges (coordinates outside 0..1, which repeat or clamp at
  // the picture's own edges, never its neighbours on a page): a texture of the picture alone, made once.
  const Texture* Alone() const;

  // RGBA pixels, row 0 at the top (decodes if needed). Empty when the bytes are not a picture; for a render
  // target, what the renderer last read back.
  const std::vector<uint8_t>& pixels() const;
  // For writing in place; call MarkPixelsChanged after.
  uint8_t* MutablePixels();
  // A mask's alpha, a byte a pixel, for writing in place; call MarkPixelsChanged after. nullptr for any other
  // picture.
  uint8_t* MutableAlpha();
  bool is_mask() const { return mask_; }
  // RGBA rows of `rect` (x, y, width, height) for an upload, `pitch` bytes apart: the picture's own pixels
  // (decoded if needed; the bands decoded for a part, when they hold `rect`), or a mask's rows made white in
  // `scratch`. nullptr when there are none.
  const uint8_t* UploadRows(glm::ivec4 rect, std::vector<uint8_t>& scratch, int& pitch) const;
  // Replaces the whole picture.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Replaces the picture with the decoded bytes (a photo read from disk); false when they are no picture.
  bool LoadEncoded(const std::vector<uint8_t>& bytes);
  // Alpha (0..1) of the pixel under a point given in 0..1 texture coordinates, v from the top (hit filters).
  float AlphaAt(glm::vec2 uv) const;
  // The smallest rectangle (x, y from the top left, width, height) that holds every pixel that is not
  // clear, for pictures drawn on a canvas larger than what they show; the whole picture when every pixel
  // is clear or it has none. Found once: from the bake's page note or strips' header when they give it,
  // else by decoding the picture or its page the first time.
  glm::ivec4 OpaqueRect() const;
  // Whether OpaqueRect is known without decoding anything (the bake gave it, or it was found before).
  bool opaque_rect_known() const;
  // The colour of every one of its pixels, when the bake found them all the same (the dim behind a popup)
  // and said so in its page note; nullptr for any other picture, and once its pixels are changed. The draw
  // list draws such a picture as that colour, untextured: SDL's software renderer fills an untextured
  // rectangle within the target, where it takes a scaled, blended picture through a scratch surface of the
  // whole rectangle, and through GL nothing is sampled.
  const Color32* one_colour() const { return one_colour_ ? &*one_colour_ : nullptr; }
  // Of a page, whether most screens draw from it (the common page), as the notes of its pictures say; the
  // renderer makes its copy whole and keeps it so while it is drawn.
  bool shared_page() const { return shared_page_; }
  // Writes the picture as a PNG file, RGB or RGBA; false (and a logged warning) when it cannot.
  bool SavePng(const std::string& path, bool with_alpha = false) const;

  // The renderer's handle and the version of the pixels it last uploaded; the renderer owns both.
  mutable void* gpu = nullptr;
  mutable GpuOwner* gpu_owner = nullptr;
  mutable uint32_t gpu_version = 0;
  // The part of the picture (x, y from the top left, width, height) that the renderer's copy holds: all of
  // it, or for a large picture the part that was drawn from.
  mutable glm::ivec4 gpu_rect{0, 0, 0, 0};
  uint32_t pixel_version() const { return pixel_version_; }
  void MarkPixelsChanged();
  // Only this rectangle (x, y from the top left, width, height) changed: the next upload sends just it.
  void MarkPixelsChanged(int x, int y, int width, int height);
  // What changed since the renderer last took it (the whole picture unless told otherwise); the renderer
  // calls TakeChanged when it uploads.
  glm::ivec4 changed() const { return changed_; }
  void TakeChanged() const { changed_ = {0, 0, 0, 0}; }
  // Lets the decoded pixels go while the renderer holds a copy of them; they are made again if anything
  // asks for them: decoded from the picture's bytes, cut from its page again, or made from a mask's alpha.
  // Only such a picture lets them go.
  void DropPixels() const;
  bool pixels_dropped() const { return dropped_; }
  // Whether its pixels can be made again without any renderer's copy (see DropPixels): decoded, cut from
  // its page or made from a mask's alpha.
  bool restorable() const { return !render_target_ && Restorable(); }
  // Pixels that could be let go but that no renderer has taken (decoded ahead of a drawing that has not
  // come, or decoded again for a hit filter) are let go once they have been held for `after` seconds:
  // the first call that finds a picture so held starts its count. `now` is in the caller's seconds.
  static void ReleaseHeldPixels(double now, double after);
  // Pixels that ReleaseHeldPixels let go since the program started, for benchmarks and tests.
  static int64_t HeldPixelsLetGo();

  // Bytes in memory besides any renderer's copy: pixels (decoded, cut from a page, a mask's alpha, or the
  // bands decoded for a part), and the encoded bytes kept to decode them again (none for a picture read
  // again from its file).
  size_t held_pixel_bytes() const { return rgba_.capacity() + alpha_.capacity() + band_rows_.capacity(); }
  size_t held_encoded_bytes() const { return encoded_.capacity(); }
  // The same summed over every picture alive.
  struct Held {
    size_t pixels = 0, encoded = 0;
  };
  static Held AllHeld();
  // Pixels decoded from encoded bytes since the program started, every picture and band counted once for
  // each time it was decoded: what decoding cost, for benchmarks and tests.
  static int64_t DecodedPixels();
  // Pixels of pictures in strips whose rows the thread asking for them to be decoded together sized itself
  // before their bands were decoded, for tests: readied one after another there, a frame's pages would hold
  // it while the workers wait.
  static int64_t PixelsReadiedByCaller();
  // Pixels of decoded rows that the thread asking for a decoding with a WhileDecoding let go itself, for
  // tests: those that went into a copy are let go by the workers while it makes and uploads the others.
  static int64_t PixelsLetGoByCaller();
  // Time the thread asking for a decoding with a WhileDecoding spent waiting for the workers, since the
  // program started, for benchmarks: what of a frame's decoding and upload its uploads do not hide.
  static int64_t NanosecondsWaited();
  // Whether a decoding that hands its rows to a WhileDecoding leaves making its pictures ready (their bytes
  // read again from their files) to the workers, so that the asking thread makes its copies meanwhile: on
  // unless set off, for benchmarks and tests, when the asking thread takes its share first.
  static void set_readied_by_workers(bool on);
  // Threads started for the decoding since the program started, for tests.
  static int64_t ThreadsStarted();
  // Coordinates of pictures placed on their pages (DrawnUv) since the program started, for tests: the main
  // thread's count.
  static int64_t PlacedOnPage();

 private:
  Texture();
  // Whether pixels let go can be made again without the renderer (see DropPixels).
  bool Restorable() const {
    return !encoded_.empty() || stored_ || mask_ || cut_from_ || page_ || !page_path_.empty();
  }
  // The encoded bytes: those kept, or read again into `read` from where they lie in a file; nullptr (and an
  // error logged) when they cannot be read. Any thread, for its own picture.
  const std::vector<uint8_t>* EncodedBytes(std::vector<uint8_t>& read) const;
  // Whether the picture is stored in strips (and, for bytes kept, whether they read as such).
  bool InStrips() const;
  // Has no pixels and no size from now on: its bytes are gone or no picture.
  void Fail() const;
  // The picture's own rectangle cut from its page's pixels; empty when the page has none.
  std::vector<uint8_t> CutFromPage() const;
  // A picture of `rect` on a page, its page not yet set (OnPage, OnPageLater).
  static std::shared_ptr<Texture> PageSlice(std::string name, glm::ivec4 rect);
  void Decode() const;
  // Decodes these pictures (none on a page, cut from one or a mask) side by side on worker threads, each
  // band of a picture in strips on its own; of a picture in strips given rows, only the bands over them.
  // Those in `keep` keep their rows as their pixels even when they go into a copy.
  static void DecodeOnWorkers(std::vector<RowsOf> waiting, WhileDecoding* meanwhile = nullptr,
                              const std::unordered_set<const Texture*>& keep = {});
  // Counts the pixels as held until something takes them (see ReleaseHeldPixels). Main thread only.
  void NoteHeld() const;
  // The size without decoding, from a PNG's header; decodes what is no PNG.
  void Measure() const;
  friend void DecodeTogether(const std::vector<RowsOf>& wanted, WhileDecoding* meanwhile);
  friend std::shared_ptr<Texture> FromPageNote(std::string name, const std::vector<uint8_t>& note);
  const Texture* FindPage() const;

  std::string name_;
  mutable std::shared_ptr<Texture> page_;
  std::string page_path_;  // of a page found at first use (OnPageLater)
  glm::ivec4 page_rect_{0, 0, 0, 0};
  // The picture's edges on its page (u0, v0, u1, v1: where coordinates 0 and 1 land), found for a page of
  // the size in edges_of_: nearly every quad drawn from a page gives them, every frame.
  mutable glm::vec4 page_edges_{0};
  mutable glm::ivec2 edges_of_{0, 0};
  // Its page's edges, found again when the page's size is not the one they were found for.
  const glm::vec4& PageEdges(const Texture& on) const;
  glm::vec4 PlaceOnPage(glm::vec4 uv) const;
  mutable std::shared_ptr<Texture> alone_;
  mutable std::vector<uint8_t> encoded_;
  // Where the encoded bytes lie in a file, when they are read from there rather than kept (ReadAgainFrom).
  std::optional<FileSpan> stored_;
  bool stored_strips_ = false;
  mutable std::vector<uint8_t> rgba_;
  // Of a picture in strips drawn from a part: the whole rows of the bands under it, from band_first_, decoded
  // for its upload and let go with it. The picture counts as decoded with its pixels let go meanwhile.
  mutable std::vector<uint8_t> band_rows_;
  mutable int band_first_ = 0;
  // The rows of band_rows_ left undecoded, since the copy being made from them holds them already.
  mutable int band_kept_first_ = 0, band_kept_count_ = 0;
  std::vector<uint8_t> alpha_;  // a mask's
  bool mask_ = false;
  const Texture* cut_from_ = nullptr;  // the picture on a page that an Alone texture copies
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable int strip_rows_ = 0;
  mutable bool decoded_ = false;
  mutable bool dropped_ = false;  // decoded once, pixels let go (see DropPixels)
  bool render_target_ = false;
  uint32_t pixel_version_ = 1;
  mutable glm::ivec4 changed_{0, 0, 0, 0};
  mutable std::optional<glm::ivec4> opaque_rect_;  // OpaqueRect, once found (for these pixels)
  std::optional<Color32> one_colour_;              // from the page note
  bool on_shared_page_ = false;                    // from the page note, told to its page once found
  mutable bool shared_page_ = false;
  mutable uint32_t opaque_version_ = 0;
};

// Decodes the pictures not yet decoded (or decoded once and let go, with no renderer's copy left), several at
// a time on worker threads, and returns when all are: for a frame or a screen about to show many new pictures
// at once (a map's grounds, a list of every prize), which would otherwise be decoded one after another. The
// same picture may be named twice; nullptr is skipped.
void DecodeTogether(const std::vector<const Texture*>& textures);
void DecodeTogether(const std::vector<std::shared_ptr<Texture>>& textures);
// A picture and the rows of it that a frame draws from (the first and how many; none: all of it).
struct RowsOf {
  const Texture* texture = nullptr;
  int first = 0, count = 0;
  // Of those, the rows a copy being made larger holds already (the first and how many): the bands wholly
  // within them are not decoded, and their rows serve no upload.
  int kept_first = 0, kept_count = 0;
};
// The same for the part of each picture that is drawn: a picture in strips (a page, a large background)
// whose pixels are not held decodes only the bands over its rows, which serve the upload of that part
// (UploadRows) and go with its pixels; the rest is read when something draws from it or asks for its pixels.
void DecodeTogether(const std::vector<RowsOf>& wanted);
// Told, on the thread that asked for a decoding, of each picture or band as soon as the workers have decoded
// it, while they go on with the rest, so that it can be uploaded meanwhile; that thread decodes nothing
// itself then.
class WhileDecoding {
 public:
  // Once, before anything is told decoded (even when nothing is to be decoded): the asking thread's own work
  // while the workers start. It must not touch the pictures being decoded.
  virtual void Started() = 0;
  // `count` rows of `texture` from row `first` are decoded and final: RGBA, from `rows` (row `first`),
  // `pitch` bytes apart, held until this returns. True when they went into a copy that is all the picture
  // needs of them: the rows it was told of so go when it returns, and the picture counts as decoded with
  // its pixels let go (made again if anything asks for them). Rows of a picture of which none went into a
  // copy are kept as its pixels, as a decoding with nobody told keeps them.
  virtual bool Decoded(const Texture& texture, int first, int count, const uint8_t* rows, int pitch) = 0;

 protected:
  ~WhileDecoding() = default;
};
void DecodeTogether(const std::vector<RowsOf>& wanted, WhileDecoding& meanwhile);

// The smallest rectangle of `area` (x, y, width, height) of RGBA rows `stride` pixels apart that holds every
// pixel that is not clear, from the area's top left; all of the area when every pixel is clear.
glm::ivec4 OpaqueArea(const uint8_t* rgba, glm::ivec4 area, int stride);

// The colour of every pixel of `area` (x, y, width, height) of RGBA rows `stride` pixels apart, when they are
// all the same; nullopt when they are not or the area is empty.
std::optional<Color32> OneColour(const uint8_t* rgba, glm::ivec4 area, int stride);

// Whether the bytes start like a PNG or JPEG file, or a picture in strips.
bool LooksLikePicture(const std::vector<uint8_t>& bytes);

// A picture in strips: a large picture (a texture page, a background) stored as PNGs of its rows, band after
// band, so that its bands are decoded side by side on the workers and it is still one texture. kStripsMagic,
// then "WIDTH HEIGHT ROWS\n" (ROWS a band, the last one shorter) or "WIDTH HEIGHT ROWS X Y W H\n" (X to H its
// OpaqueRect, as the bake found it), then each band's PNG after its byte count (four bytes, most
// significant first). DecodePicture reads it as any picture.
inline constexpr std::string_view kStripsMagic = "SSSTRIP1\n";

// Texture pages. The bake packs the pictures of a bundle that fit onto shared pages: each page is an entry
// of its own below kPageFolder, placed before the pictures on it, and each picture's entry holds, in place of
// its PNG, a short note naming its page and its rectangle there (kPageNoteMagic, then "PAGE X Y W H\n"), or
// its rectangle and then its OpaqueRect within it, as the bake found it ("PAGE X Y W H OX OY OW OH\n"), and
// after that, for a picture whose pixels are all of one colour, that colour ("... OH #rrggbbaa\n").
inline constexpr std::string_view kPageFolder = "_Pages/";
inline constexpr std::string_view kPageNoteMagic = "SSPAGE1\n";
bool IsPageNote(const std::vector<uint8_t>& bytes);
// The picture a page note describes, on its page; throws DataError for a malformed note and MissingError
// for a page that has not been read.
std::shared_ptr<Texture> FromPageNote(std::string name, const std::vector<uint8_t>& note);
// Pages are found by their package path among those read so far (kept while anything holds them).
void RegisterPage(const std::string& path, const std::shared_ptr<Texture>& page);

// The picture at a package path without extension ("UI/UIRes/Common/btn_green"), through the installed asset
// lookup: ".png", then ".jpg". Throws MissingError naming the path when there is none.
std::shared_ptr<Texture> FindTexture(std::string_view path);

struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec4 rect{0, 0, 0, 0};    // x, y (from the top left), width, height in texture pixels
  glm::vec2 pivot{0.5f, 0.5f};   // in 0..1 of the rectangle, y up
  float pixels_per_unit = 100;   // for scene sprites
  glm::vec4 border{0, 0, 0, 0};  // nine-slice insets: left, bottom, right, top in pixels

  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixels_per_unit = 100);
  // The part of `sprite` that is not clear (its texture's OpaqueRect within its rectangle), pivot at the
  // centre, no nine-slice: a picture drawn with room around it, fitted to a card by what it shows.
  static std::shared_ptr<Sprite> OpaquePart(const Sprite& sprite);
  glm::vec2 size() const { return {rect.z, rect.w}; }
  glm::vec4 uv() const;  // u0, v0 (top left), u1, v1
};

}  // namespace ss
