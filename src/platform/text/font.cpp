#include "platform/text/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/core/error.h"
#include "platform/core/lasting_threads.h"
#include "platform/text/rich_text.h"

namespace ss {
namespace {

// Metrics come from one large face and are scaled, so that they are the same at every window scale.
constexpr int kReferenceSize = 128;

void EnsureTtf() {
  static bool ready = [] {
    if (TTF_Init() != 0) throw DataError(fmt::format("cannot start the font renderer: {}", TTF_GetError()));
    return true;
  }();
  (void)ready;
}

// FreeType opens and closes faces through the one library that every font shares: one at a time, while other
// faces draw on other threads.
std::mutex& FaceMutex() {
  static std::mutex mutex;
  return mutex;
}

TTF_Font* OpenFace(SDL_RWops* rw, int size) {
  if (!rw) return nullptr;
  std::lock_guard lock(FaceMutex());
  return TTF_OpenFontRW(rw, 1, size);
}

void CloseFace(TTF_Font* face) {
  if (!face) return;
  std::lock_guard lock(FaceMutex());
  TTF_CloseFont(face);
}

// Glyphs are drawn by FreeType itself: drawing a character as a line of text loads its outline three times
// over (for its metrics, for shaping the line and for its bitmap) and shapes it, where the glyph needs one
// load and its bitmap, which come out the same. The text renderer keeps a library of its own, so the faces
// here share this one, opened and closed under the same lock.
FT_Library Outlines() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw DataError("cannot start the glyph renderer");
    return made;
  }();
  return library;
}

unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  auto* rw = static_cast<SDL_RWops*>(stream->descriptor.pointer);
  if (SDL_RWseek(rw, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return count == 0 ? 1 : 0;
  if (count == 0) return 0;  // a seek alone
  return SDL_RWread(rw, buffer, 1, count);
}

void CloseStream(FT_Stream stream) { SDL_RWclose(static_cast<SDL_RWops*>(stream->descriptor.pointer)); }

uint32_t NextSerial() {
  static uint32_t serial = 0;
  return ++serial;
}

std::shared_ptr<Font> GameFont(std::string_view file) {
  std::string package = fmt::format("Font/{}", file);
  if (auto bundled = AssetLookup::Get<Font>(package)) return bundled;
  static std::unordered_map<std::string, std::shared_ptr<Font>> system;
  auto& cached = system[std::string(file)];
  if (cached) return cached;
  for (const char* folder : {"/usr/share/fonts/truetype/lxgw-wenkai/", "/usr/share/fonts/truetype/lxgw/"}) {
    std::filesystem::path path = std::filesystem::path(folder) / file;
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) continue;
    cached = std::make_shared<Font>(path.string(), FileSpan{path.string(), 0, size});
    return cached;
  }
  throw MissingError("font", package);
}

// A stretch of a file read as the whole of a stream; the file is open while the reader lives.
struct SpanReader {
  FILE* file = nullptr;
  uint64_t offset = 0, size = 0, at = 0;
  uint64_t file_at = UINT64_MAX;  // where the file stands within the span (unknown at first)
};

SpanReader& ReaderOf(SDL_RWops* rw) { return *static_cast<SpanReader*>(rw->hidden.unknown.data1); }

Sint64 SpanSize(SDL_RWops* rw) { return static_cast<Sint64>(ReaderOf(rw).size); }

Sint64 SpanSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  SpanReader& reader = ReaderOf(rw);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(reader.at)
                                        : static_cast<Sint64>(reader.size);
  Sint64 to = base + offset;
  if (to < 0 || to > static_cast<Sint64>(reader.size)) return SDL_SetError("seek outside the font");
  reader.at = static_cast<uint64_t>(to);
  return to;
}

size_t SpanRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  SpanReader& reader = ReaderOf(rw);
  if (size == 0) return 0;
  size_t whole = std::min<uint64_t>(count, (reader.size - reader.at) / size);
  if (whole == 0) return 0;
  // A face reads a glyph's parts one after another: the file's own buffer serves them unless it is moved.
  if (reader.file_at != reader.at) {
    if (fseeko(reader.file, static_cast<off_t>(reader.offset + reader.at), SEEK_SET) != 0) {
      reader.file_at = UINT64_MAX;
      return 0;
    }
    reader.file_at = reader.at;
  }
  size_t got = fread(out, size, whole, reader.file);
  reader.at += got * size;
  reader.file_at = got == whole ? reader.at : UINT64_MAX;
  return got;
}

size_t SpanWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int SpanClose(SDL_RWops* rw) {
  auto* reader = static_cast<SpanReader*>(rw->hidden.unknown.data1);
  fclose(reader->file);
  delete reader;
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* OpenSpan(const FileSpan& span) {
  FILE* file = fopen(span.path.c_str(), "rb");
  if (!file) return nullptr;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    fclose(file);
    return nullptr;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = SpanSize;
  rw->seek = SpanSeek;
  rw->read = SpanRead;
  rw->write = SpanWrite;
  rw->close = SpanClose;
  rw->hidden.unknown.data1 = new SpanReader{file, span.offset, span.size, 0};
  setvbuf(file, nullptr, _IOFBF, 1 << 16);
  return rw;
}

// The fonts' readying threads, kept apart from the fonts so that the program's end stops and joins them
// whatever holds the fonts (a font kept to the end is torn down after it). Never torn down itself: a font
// let go after the end still asks for its thread here.
class Readyings {
 public:
  static Readyings& Get() {
    static Readyings* readyings = new Readyings;
    return *readyings;
  }

  // Starts the readying of a font's faces, unless the program is ending (its face then opens at its first
  // glyph, as any face does that was not made ready).
  void Start(const void* faces, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    threads_.emplace(faces, StartLastingThread(std::move(work)));
  }
  // The readying thread of a font's faces, for its font to join; none once taken or when it never started.
  // While the end joins them, waits until it has.
  std::thread Take(const void* faces) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !joining_; });
    auto it = threads_.find(faces);
    if (it == threads_.end()) return {};
    std::thread thread = std::move(it->second);
    threads_.erase(it);
    return thread;
  }
  // On a readying thread, as it begins: waits while held; false when the program is ending, as the readying
  // would be for no glyph.
  bool Begin() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !held_ || stopping_; });
    return !stopping_;
  }
  void Hold(bool held) {
    {
      std::lock_guard lock(mutex_);
      held_ = held;
    }
    changed_.notify_all();
  }
  // At the program's end: no readying begins any more, and those running are joined.
  void StopAll() {
    std::vector<std::thread> stopping;
    {
      std::lock_guard lock(mutex_);
      stopping_ = joining_ = true;
      for (auto& [faces, thread] : threads_) stopping.push_back(std::move(thread));
      threads_.clear();
    }
    changed_.notify_all();
    for (std::thread& thread : stopping) thread.join();
    {
      std::lock_guard lock(mutex_);
      joining_ = false;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<const void*, std::thread> threads_;  // by the faces they ready
  bool held_ = false;                                     // for tests
  bool stopping_ = false, joining_ = false;
};

}  // namespace

// A face that draws glyphs at whatever size is asked, set anew when the size changes. (A face for each size
// would keep its own glyph cache and tables: tens of megabytes over the sizes a game's texts use, for glyphs
// that the glyph atlas holds once drawn.)
// Synthetic styles, and characters that the text renderer shapes into something else, are drawn through it
// (`face`, opened when first needed); every other glyph on FreeType's own face (`outlines`).
struct Font::DrawingFace {
  FT_Face outlines = nullptr;
  FT_StreamRec stream{};  // the font's bytes, for a face read from its file
  int outlines_size = 0;
  int line_top = 0, line_bottom = 0;  // the line's reach above and below the baseline, whole pixels
  TTF_Font* face = nullptr;
  int size = 0;
  DrawingFace() = default;
  DrawingFace(const DrawingFace&) = delete;
  DrawingFace& operator=(const DrawingFace&) = delete;
  ~DrawingFace() {
    CloseFace(face);
    if (!outlines) return;
    std::lock_guard lock(FaceMutex());
    FT_Done_Face(outlines);  // closes the stream's reader
  }
};

// The faces of the one font: the reference for metrics, one that draws glyphs, and those that draw them on
// helper threads when a frame has many new ones.
struct Font::Faces {
  std::unordered_map<uint64_t, float> advances;  // reference advances by code * 4 + style
  TTF_Font* reference = nullptr;
  DrawingFace drawing;
  // Whether the readying of the text renderer's face of `drawing` (from the font's making, off the caller's
  // thread, see Readyings) has been joined, as it is before that face is first used.
  std::atomic<bool> readied{false};
  std::vector<std::unique_ptr<DrawingFace>> helpers;
  double helpers_used = 0;  // when OpenHelpers last asked for them
  std::atomic<size_t> text_faces_opened{0};
  size_t opened_on_demand = 0;
  ~Faces() {
    if (std::thread readying = Readyings::Get().Take(this); readying.joinable()) readying.join();
    CloseFace(reference);
  }
};

namespace {

// The fonts with helper faces open, for closing those idle. Main thread only, as OpenHelpers is. Never torn
// down: a font kept to the program's end (made before it) leaves it after the end.
std::unordered_set<const Font*>& Helped() {
  static auto* helped = new std::unordered_set<const Font*>;
  return *helped;
}

thread_local bool readying_faces = false;  // on a font's readying thread

}  // namespace

Font::Font(std::string name, std::vector<uint8_t> bytes)
    : name_(std::move(name)),
      bytes_(std::move(bytes)),
      serial_(NextSerial()),
      faces_(std::make_unique<Faces>()) {
  OpenReference();
  StartReadying();
}

Font::Font(std::string name, FileSpan span)
    : name_(std::move(name)),
      span_(std::move(span)),
      serial_(NextSerial()),
      faces_(std::make_unique<Faces>()) {
  OpenReference();
  StartReadying();
}

void Font::StartReadying() {
  // The text renderer's shaping makes a table of the characters' properties at its first use, and its
  // library frees it as the program ends. Made here, on the thread that makes the fonts, before any readying
  // shapes: two threads making it at once can tear it (two fonts made together, their readying threads
  // shaping their first glyphs at the same moment, aborted so), and the StopAtEnd made after it is torn
  // down before it. An empty text makes it and loads no glyph.
  static const bool shaped = [this] {
    int width = 0, height = 0;
    TTF_SizeUTF8(faces_->reference, "", &width, &height);
    return true;
  }();
  (void)shaped;
  static StopAtEnd end([] { Readyings::Get().StopAll(); });
  Readyings::Get().Start(faces_.get(), [this] { MakeReady(); });
}

void Font::MakeReady() const {
  // The text renderer's face reads the font's tables when opened, and its first glyph has the hinter measure
  // the font's scripts over its whole character map (some 8 million instructions in all): paid here, beside
  // whatever the game does meanwhile, rather than by the first screen to show a glyph that only the text
  // renderer draws. (FreeType's own face pays its measures at the game's first text, at the start.) A face
  // that fails to open is left closed, for its first use to open and report.
  if (!Readyings::Get().Begin()) return;
  readying_faces = true;
  try {
    RenderStyled(faces_->drawing, U'的', kReadySize, kFontItalic);
  } catch (...) {
  }
}

void Font::WaitUntilReady() const {
  if (faces_->readied) return;
  if (std::thread readying = Readyings::Get().Take(faces_.get()); readying.joinable()) readying.join();
  faces_->readied = true;
}

void Font::HoldReadying(bool held) { Readyings::Get().Hold(held); }

size_t Font::text_faces_opened_on_demand() const { return faces_->opened_on_demand; }

void Font::OpenReference() {
  EnsureTtf();
  SDL_RWops* rw = OpenBytes();
  if (!rw) throw DataError(fmt::format("{} cannot be read: {}", name_, std::strerror(errno)));
  faces_->reference = OpenFace(rw, kReferenceSize);
  if (!faces_->reference) throw DataError(fmt::format("{} is not a font: {}", name_, TTF_GetError()));
}

SDL_RWops* Font::OpenBytes() const {
  if (!span_.path.empty()) return OpenSpan(span_);
  return SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
}

Font::~Font() { Helped().erase(this); }

std::shared_ptr<Font> Font::Regular() { return GameFont("LXGWWenKai-Regular.ttf"); }
std::shared_ptr<Font> Font::Bold() { return GameFont("LXGWWenKai-Bold.ttf"); }

bool Font::HasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(faces_->reference, c) != 0; }

float Font::Ascent(float size) const {
  return static_cast<float>(TTF_FontAscent(faces_->reference)) * size / kReferenceSize;
}

float Font::LineHeight(float size) const {
  return static_cast<float>(TTF_FontLineSkip(faces_->reference)) * size / kReferenceSize;
}

namespace {

// Characters whose advance the hinting leaves alone when it is one em: the Chinese and Japanese scripts,
// their radicals, punctuation, and full-width forms. (Some full-width dashes, ellipses, number forms and
// vertical forms come out a pixel narrower or wider hinted, so those are measured hinted.)
bool KeepsAWholeEmHinted(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x2e80, 0x2fdf}, {0x3000, 0x33ff}, {0x3400, 0x4dbf}, {0x4e00, 0x9fff},
      {0xf900, 0xfaff}, {0xff01, 0xff60}, {0xffe0, 0xffee},
  };
  for (const Range& r : kRanges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

}  // namespace

float Font::Advance(char32_t c, float size, int style) const {
  uint64_t key = static_cast<uint64_t>(c) * 4 + static_cast<uint64_t>(style & 3);
  auto it = faces_->advances.find(key);
  if (it == faces_->advances.end()) it = faces_->advances.emplace(key, ReferenceAdvance(c, style)).first;
  return it->second * size / kReferenceSize;
}

float Font::ReferenceAdvance(char32_t c, int style) const {
  // The text renderer's advance is the hinted one, and hinting a glyph's outline is most of what measuring
  // it costs (some 0.13 million instructions a Chinese character). In the game's fonts a Chinese character
  // one em wide keeps its em hinted (every one of them in both fonts, checked against the text renderer),
  // so its width is read from the font's table of advances, with no outline loaded.
  if (style == kFontPlain && KeepsAWholeEmHinted(c)) {
    OpenOutlines(faces_->drawing);
    FT_Face face = faces_->drawing.outlines;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    FT_Fixed units = 0;
    if (index != 0 && FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) == 0 &&
        units == face->units_per_EM)
      return static_cast<float>(kReferenceSize);
  }
  TTF_Font* face = faces_->reference;
  int ttf_style = (style & kFontBold ? TTF_STYLE_BOLD : 0) | (style & kFontItalic ? TTF_STYLE_ITALIC : 0);
  TTF_SetFontStyle(face, ttf_style);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, c, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
  TTF_SetFontStyle(face, TTF_STYLE_NORMAL);
  return static_cast<float>(advance);
}

void Font::OpenOutlines(DrawingFace& drawing) const {
  if (drawing.outlines) return;
  std::lock_guard lock(FaceMutex());
  FT_Face face = nullptr;
  FT_Error error = 0;
  if (span_.path.empty()) {
    error = FT_New_Memory_Face(Outlines(), bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face);
  } else {
    SDL_RWops* rw = OpenSpan(span_);
    if (!rw) throw DataError(fmt::format("{} cannot be read again: {}", name_, std::strerror(errno)));
    drawing.stream = FT_StreamRec{};
    drawing.stream.size = static_cast<unsigned long>(span_.size);
    drawing.stream.descriptor.pointer = rw;
    drawing.stream.read = ReadStream;
    drawing.stream.close = CloseStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &drawing.stream;
    error = FT_Open_Face(Outlines(), &args, 0, &face);  // closes the reader when it fails
  }
  if (error != 0 || !face)
    throw DataError(fmt::format("{} cannot be opened to draw (error {})", name_, error));
  drawing.outlines = face;
  drawing.outlines_size = 0;
}

Font::Bitmap Font::Render(char32_t c, int pixel_size, int style) const {
  return RenderOn(faces_->drawing, c, std::clamp(pixel_size, 1, 1024), style);
}

void Font::OpenHelpers(size_t count, double now) const {
  auto& helpers = faces_->helpers;
  faces_->helpers_used = now;
  if (count > 0) Helped().insert(this);
  while (helpers.size() < count) {
    auto helper = std::make_unique<DrawingFace>();
    OpenOutlines(*helper);
    helpers.push_back(std::move(helper));
  }
}

size_t Font::helper_count() const { return faces_->helpers.size(); }

void Font::CloseIdleHelpers(double now, double idle) {
  auto& helped = Helped();
  for (auto it = helped.begin(); it != helped.end();) {
    Faces& faces = *(*it)->faces_;
    if (now - faces.helpers_used < idle) {
      ++it;
      continue;
    }
    faces.helpers.clear();
    it = helped.erase(it);
  }
}

bool Font::AnyIdleHelpers(double now, double idle) {
  for (const Font* font : Helped()) {
    if (now - font->faces_->helpers_used >= idle) return true;
  }
  return false;
}

std::optional<Font::Bitmap> Font::RenderOnHelper(size_t helper, char32_t c, int pixel_size, int style) const {
  return RenderOwn(*faces_->helpers.at(helper), c, std::clamp(pixel_size, 1, 1024), style);
}

size_t Font::text_faces_opened() const { return faces_->text_faces_opened; }

namespace {

// Characters that the text renderer, shaping a character alone, draws as the font's own glyph for it: the
// Chinese and Japanese scripts, their punctuation and full-width forms, printable ASCII with the middle dot
// and the times sign, general punctuation and symbols. (It hides the invisible format characters and takes
// some accented letters apart, so those, and anything else, are drawn through it.)
bool DrawnAsTheFontsGlyph(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x21, 0x7e},     {0xb7, 0xb7},     {0xd7, 0xd7},     {0x2010, 0x2027}, {0x2030, 0x205e},
      {0x2100, 0x2bff}, {0x2e80, 0x2fdf}, {0x3000, 0x33ff}, {0x3400, 0x4dbf}, {0x4e00, 0x9fff},
      {0xf900, 0xfaff}, {0xfe30, 0xfe4f}, {0xff01, 0xff9f}, {0xffe0, 0xffee},
  };
  for (const Range& r : kRanges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

}  // namespace

Font::Bitmap Font::RenderOn(DrawingFace& drawing, char32_t c, int pixel_size, int style) const {
  std::optional<Bitmap> own = RenderOwn(drawing, c, pixel_size, style);
  return own ? std::move(*own) : RenderStyled(drawing, c, pixel_size, style);
}

std::optional<Font::Bitmap> Font::RenderOwn(DrawingFace& drawing, char32_t c, int pixel_size,
                                            int style) const {
  if (style != kFontPlain || !DrawnAsTheFontsGlyph(c)) return std::nullopt;
  OpenOutlines(drawing);
  FT_Face face = drawing.outlines;
  if (drawing.outlines_size != pixel_size) {
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixel_size) * 64, 0, 0) != 0)
      throw DataError(fmt::format("{} cannot draw at {} pixels", name_, pixel_size));
    drawing.outlines_size = pixel_size;
    const FT_Fixed scale = face->size->metrics.y_scale;
    drawing.line_top = static_cast<int>((FT_MulFix(face->ascender, scale) + 63) >> 6);
    drawing.line_bottom =
        static_cast<int>((FT_MulFix(face->ascender - face->descender, scale) + 63) >> 6) - drawing.line_top;
  }
  Bitmap out;
  // As the text renderer draws it: hinted, in shades of grey, a character the font lacks as its empty box.
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return out;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) return out;
  auto alpha = [&](int x, int y) { return bitmap.buffer[static_cast<ptrdiff_t>(y) * bitmap.pitch + x]; };
  // Only the inked part is kept.
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (alpha(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return out;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  out.left = face->glyph->bitmap_left + x0;
  out.top = y0 - face->glyph->bitmap_top;
  // The text renderer draws a glyph within its line, cut where it reaches past: one within a pixel of the
  // line's edges is drawn through it.
  if (out.top <= -drawing.line_top || out.top + out.height >= drawing.line_bottom) return std::nullopt;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4, 255);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x)
      out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3] = alpha(x0 + x, y0 + y);
  }
  return out;
}

Font::Bitmap Font::RenderStyled(DrawingFace& drawing, char32_t c, int pixel_size, int style) const {
  const bool own_face = &drawing == &faces_->drawing && !readying_faces;
  if (own_face) WaitUntilReady();
  if (!drawing.face) {
    drawing.face = OpenFace(OpenBytes(), pixel_size);
    if (!drawing.face)
      throw DataError(fmt::format("{} cannot open at {} pixels: {}", name_, pixel_size, TTF_GetError()));
    ++faces_->text_faces_opened;
    if (own_face) ++faces_->opened_on_demand;
    drawing.size = pixel_size;
  }
  TTF_Font* face = drawing.face;
  if (drawing.size != pixel_size) {
    if (TTF_SetFontSize(face, pixel_size) != 0)
      throw DataError(fmt::format("{} cannot draw at {} pixels: {}", name_, pixel_size, TTF_GetError()));
    drawing.size = pixel_size;
  }
  int ttf_style = (style & kFontBold ? TTF_STYLE_BOLD : 0) | (style & kFontItalic ? TTF_STYLE_ITALIC : 0);
  if (TTF_GetFontStyle(face) != ttf_style) TTF_SetFontStyle(face, ttf_style);
  Bitmap out;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return out;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, c, SDL_Color{255, 255, 255, 255});
  if (!surface) return out;
  // The surface is one line tall with the baseline at the ascent; its left edge is the pen position, moved
  // left when the glyph reaches behind the pen. Only the inked part is kept.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return out;
  SDL_LockSurface(argb);
  auto alpha = [&](int x, int y) {
    return static_cast<uint8_t>(
        static_cast<const uint32_t*>(static_cast<const void*>(static_cast<const uint8_t*>(argb->pixels) +
                                                              static_cast<size_t>(y) * argb->pitch))[x] >>
        24);
  };
  int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (alpha(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 >= 0) {
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.left = x0 - std::max(0, -minx);
    out.top = y0 - TTF_FontAscent(face);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x)
        out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3] = alpha(x0 + x, y0 + y);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

bool DrawsNothing(char32_t c) {
  return c == U' ' || c == 0xa0 || (c >= 0x2000 && c <= 0x200a) || c == 0x202f || c == 0x205f || c == 0x3000;
}

std::u32string MissingCharacters(const Font& font, std::string_view utf8) {
  std::u32string missing;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c < 0x20 || c == 0x7f) continue;
    if (missing.find(c) == std::u32string::npos && !font.HasGlyph(c)) missing.push_back(c);
  }
  return missing;
}

}  // namespace ss
