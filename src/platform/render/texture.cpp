#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/cores.h"
#include "platform/core/error.h"
#include "platform/core/log.h"

namespace ss {
namespace {

// Pictures holding pixels that they could let go, with the time their count began (kUnstamped until the
// first sweep that finds them).
constexpr double kUnstamped = -1;
std::unordered_map<const Texture*, double>& HeldPixels() {
  static std::unordered_map<const Texture*, double> held;
  return held;
}

// Pixels ReleaseHeldPixels let go (main thread only).
int64_t& HeldLetGoCount() {
  static int64_t pixels = 0;
  return pixels;
}

// Every picture alive, for counting what they hold. Pictures are made on loading threads too. Never
// destroyed, since pictures held by other statics may go after it.
struct Alive {
  std::mutex mutex;
  std::unordered_set<const Texture*> textures;
};
Alive& AliveTextures() {
  static Alive* alive = new Alive;
  return *alive;
}

// The bands of a picture in strips, each a span of its bytes.
struct Strips {
  int width = 0, height = 0, rows = 0;
  std::optional<glm::ivec4> opaque;              // the picture's OpaqueRect, when the header gives it
  std::vector<std::pair<size_t, size_t>> bands;  // offset and size of each band's PNG
};

// Whole numbers, each after a space but the first, and a newline after the last; nothing when they do not
// read so. `at` moves past what was read.
template <size_t N>
std::optional<std::array<int, N>> ReadNumbers(const char*& at, const char* end, bool after_space) {
  std::array<int, N> values{};
  for (size_t i = 0; i < N; ++i) {
    if (after_space || i > 0) {
      if (at == end || *at != ' ') return std::nullopt;
      ++at;
    }
    auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  return values;
}

// Whether an opaque rectangle lies within a picture of this size.
bool Within(glm::ivec4 rect, int width, int height) {
  return rect.x >= 0 && rect.y >= 0 && rect.z > 0 && rect.w > 0 && rect.x + rect.z <= width &&
         rect.y + rect.w <= height;
}

bool StartsWithStrips(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= kStripsMagic.size() &&
         std::equal(kStripsMagic.begin(), kStripsMagic.end(), bytes.begin());
}

bool StartsWithPng(const std::vector<uint8_t>& bytes) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  return bytes.size() >= 4 && std::equal(kPng, kPng + 4, bytes.begin());
}

// Nothing when the bytes are no picture in strips or do not hold what their header says.
std::optional<Strips> ReadStrips(const std::vector<uint8_t>& bytes) {
  if (!StartsWithStrips(bytes)) return std::nullopt;
  const char* at = reinterpret_cast<const char*>(bytes.data()) + kStripsMagic.size();
  const char* end = reinterpret_cast<const char*>(bytes.data()) + bytes.size();
  Strips strips;
  const std::optional<std::array<int, 3>> size = ReadNumbers<3>(at, end, false);
  if (!size) return std::nullopt;
  strips.width = (*size)[0];
  strips.height = (*size)[1];
  strips.rows = (*size)[2];
  if (at != end && *at == ' ') {
    const std::optional<std::array<int, 4>> opaque = ReadNumbers<4>(at, end, true);
    if (!opaque) return std::nullopt;
    strips.opaque = glm::ivec4((*opaque)[0], (*opaque)[1], (*opaque)[2], (*opaque)[3]);
  }
  if (at == end || *at != '\n' || strips.width <= 0 || strips.height <= 0 || strips.rows <= 0 ||
      (strips.opaque && !Within(*strips.opaque, strips.width, strips.height)))
    return std::nullopt;
  ++at;
  size_t offset = static_cast<size_t>(at - reinterpret_cast<const char*>(bytes.data()));
  const int count = (strips.height + strips.rows - 1) / strips.rows;
  for (int i = 0; i < count; ++i) {
    if (bytes.size() - offset < 4) return std::nullopt;
    const size_t size = static_cast<size_t>(bytes[offset]) << 24 |
                        static_cast<size_t>(bytes[offset + 1]) << 16 |
                        static_cast<size_t>(bytes[offset + 2]) << 8 | bytes[offset + 3];
    offset += 4;
    if (bytes.size() - offset < size) return std::nullopt;
    strips.bands.emplace_back(offset, size);
    offset += size;
  }
  if (offset != bytes.size()) return std::nullopt;
  return strips;
}

std::atomic<int64_t>& DecodedCount() {
  static std::atomic<int64_t> pixels{0};
  return pixels;
}

// A PNG's or JPEG's pixels as RGBA rows (converted when they load otherwise), counted as decoded; nullptr,
// with a warning, when the bytes are no picture.
SDL_Surface* LoadRgba(const uint8_t* bytes, size_t size, std::string_view name) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) {
    LogWarning("picture {} cannot be decoded: {}", name, IMG_GetError());
    return nullptr;
  }
  // A PNG with an alpha channel loads as RGBA rows already; anything else is converted first.
  SDL_Surface* surface = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return nullptr;
  }
  DecodedCount() += static_cast<int64_t>(surface->w) * surface->h;
  return surface;
}

// The surface's rows, one after another with no gap, to `rgba`.
void CopyRows(SDL_Surface* surface, uint8_t* rgba) {
  SDL_LockSurface(surface);
  const size_t row = static_cast<size_t>(surface->w) * 4;
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(rgba + static_cast<size_t>(y) * row,
                static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch, row);
  }
  SDL_UnlockSurface(surface);
}

// The same, and frees the surface.
void TakeRows(SDL_Surface* surface, uint8_t* rgba) {
  CopyRows(surface, rgba);
  SDL_FreeSurface(surface);
}

// Band `band` decoded into a surface of its own; nullptr when it is no picture of the width and rows its
// place says.
SDL_Surface* LoadBand(const std::vector<uint8_t>& bytes, const Strips& strips, size_t band,
                      std::string_view name) {
  const auto [offset, size] = strips.bands[band];
  const int first = static_cast<int>(band) * strips.rows;
  const int rows = std::min(strips.rows, strips.height - first);
  SDL_Surface* surface = size > 0 ? LoadRgba(bytes.data() + offset, size, name) : nullptr;
  if (surface && (surface->w != strips.width || surface->h != rows)) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

// Decodes band `band` into its rows of `rgba`, which holds the picture's rows from `base_row` on (all of them
// from 0); false when the band is no picture of the width and rows its place says.
bool DecodeBand(const std::vector<uint8_t>& bytes, const Strips& strips, size_t band, uint8_t* rgba,
                int base_row, std::string_view name) {
  SDL_Surface* surface = LoadBand(bytes, strips, band, name);
  if (!surface) return false;
  const int first = static_cast<int>(band) * strips.rows;
  TakeRows(surface, rgba + static_cast<size_t>(first - base_row) * strips.width * 4);
  return true;
}

std::atomic<int64_t>& ReadiedByCallerCount() {
  static std::atomic<int64_t> pixels{0};
  return pixels;
}

std::atomic<int64_t>& LetGoByCallerCount() {
  static std::atomic<int64_t> pixels{0};
  return pixels;
}

std::atomic<int64_t>& WaitedCount() {
  static std::atomic<int64_t> nanoseconds{0};
  return nanoseconds;
}

// Whether a decoding that hands its rows over as it goes leaves the readying to the workers.
std::atomic<bool>& ReadiedByWorkers() {
  static std::atomic<bool> on{true};
  return on;
}

std::atomic<int64_t>& ThreadsStartedCount() {
  static std::atomic<int64_t> threads{0};
  return threads;
}

// Threads kept for decoding side by side, started as they are first needed and waiting between decodings:
// a frame's decoding starting (and ending) a thread for each of its workers costs more than many a band.
// One decoding at a time has them; any other (from another thread, or asked from within one) starts
// threads of its own. Never destroyed: its threads wait for work until the program ends.
class Crew {
 public:
  static Crew& Get() {
    static Crew* crew = new Crew;
    return *crew;
  }

  // Runs `work(thread)` for threads 1 to `count` - 1 on the crew, `work(0)` on the calling thread, and
  // returns when all have, rethrowing what any of them threw; false (nothing run) when the crew is busy.
  bool Run(size_t count, const std::function<void(size_t)>& work) {
    if (in_use_.exchange(true)) return false;
    {
      std::lock_guard lock(mutex_);
      while (threads_.size() + 1 < count) {
        threads_.emplace_back(&Crew::Wait, this, threads_.size() + 1);
        ThreadsStartedCount() += 1;
      }
      work_ = &work;
      taking_part_ = count;
      running_ = count - 1;
      error_ = nullptr;
      ++round_;
    }
    wake_.notify_all();
    std::exception_ptr error;
    try {
      work(0);
    } catch (...) {
      error = std::current_exception();
    }
    {
      std::unique_lock lock(mutex_);
      finished_.wait(lock, [&] { return running_ == 0; });
      if (!error) error = error_;
      work_ = nullptr;
    }
    in_use_ = false;
    if (error) std::rethrow_exception(error);
    return true;
  }

 private:
  void Wait(size_t thread) {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return round_ != seen; });
      seen = round_;
      if (thread >= taking_part_) continue;
      const std::function<void(size_t)>* work = work_;
      lock.unlock();
      std::exception_ptr error;
      try {
        (*work)(thread);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error && !error_) error_ = error;
      if (--running_ == 0) finished_.notify_one();
    }
  }

  std::atomic<bool> in_use_{false};
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> threads_;
  const std::function<void(size_t)>* work_ = nullptr;
  uint64_t round_ = 0;      // counts the decodings, so that each thread takes part in each once
  size_t taking_part_ = 0;  // threads below this number take part in this one
  size_t running_ = 0;      // of those, how many have not finished
  std::exception_ptr error_;
};

// Runs `work(thread)` for every thread from 0 to `count` - 1: 0 on the calling thread, each other on a
// thread of the crew (or of its own, when the crew is busy), and returns when all have.
void OnThreads(size_t count, const std::function<void(size_t)>& work) {
  if (count <= 1) return work(0);
  if (Crew::Get().Run(count, work)) return;
  std::vector<std::thread> threads;
  for (size_t thread = 1; thread < count; ++thread) threads.emplace_back(work, thread);
  ThreadsStartedCount() += static_cast<int64_t>(threads.size());
  try {
    work(0);
  } catch (...) {
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  for (std::thread& thread : threads) thread.join();
}

// What the workers have decoded, handed to the asking thread as they go (see WhileDecoding).
struct DoneRows {
  struct Rows {
    const Texture* texture;
    int first, count;
    const uint8_t* rows;
    int pitch;
    // What they were decoded into, when they are not the picture's own pixels: let go once they went into a
    // copy, else kept for the picture's pixels.
    SDL_Surface* surface = nullptr;
    bool keep = false;  // made the picture's pixels whether or not they went into a copy
  };
  bool waited = false;  // whether the asking thread waits for them, set before the workers start
  size_t workers = 0;   // still decoding
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Rows> done;
  // Surfaces whose rows went into a copy, for the workers to let go once they are done decoding: giving a
  // band's megabytes back to the system is work of its own, and the asking thread has copies to make and
  // rows to upload meanwhile. `handed` once it has been told of everything.
  std::vector<SDL_Surface*> to_let_go;
  bool handed = false;
  std::condition_variable letting_go;
  const std::thread::id asking = std::this_thread::get_id();
  // The asking thread's: rows decoded into surfaces that are to be the picture's pixels, and the pictures
  // any of whose rows went into a copy.
  std::vector<Rows> kept;
  std::unordered_set<const Texture*> copied;
  std::vector<Rows> taken;  // being handed over

  DoneRows() = default;
  DoneRows(const DoneRows&) = delete;
  DoneRows& operator=(const DoneRows&) = delete;
  ~DoneRows() {
    for (const std::vector<Rows>* rows : {&done, &kept, &taken}) {
      for (const Rows& r : *rows) SDL_FreeSurface(r.surface);
    }
    for (SDL_Surface* surface : to_let_go) Free(surface);
  }
  // Lets a surface of decoded rows go, counting the pixels the asking thread lets go itself.
  void Free(SDL_Surface* surface) const {
    if (surface && std::this_thread::get_id() == asking)
      LetGoByCallerCount() += static_cast<int64_t>(surface->w) * surface->h;
    SDL_FreeSurface(surface);
  }

  void Tell(const Rows& rows) {
    if (!waited) return;
    {
      std::lock_guard lock(mutex);
      done.push_back(rows);
    }
    changed.notify_one();
  }
  void Finish() {
    {
      std::lock_guard lock(mutex);
      --workers;
    }
    changed.notify_one();
  }
  // The asking thread: a surface whose rows it has uploaded, for a worker to let go. Waking a worker is a
  // call into the system that costs the asking thread more than uploading a small band, so they are handed
  // over kLetGoTogether at a time, and what is left once it has been told of everything.
  static constexpr size_t kLetGoTogether = 8;
  void LetGoLater(SDL_Surface* surface) {
    bool wake = false;
    {
      std::lock_guard lock(mutex);
      to_let_go.push_back(surface);
      wake = to_let_go.size() == kLetGoTogether;
    }
    if (wake) letting_go.notify_one();
  }
  // A worker, its decoding done: lets go what the asking thread has uploaded, until it has been told of
  // everything. The asking thread wakes one worker at the end, and each wakes the next as it leaves.
  void LetGo() {
    std::vector<SDL_Surface*> surfaces;
    for (;;) {
      {
        std::unique_lock lock(mutex);
        letting_go.wait(lock, [&] { return handed || to_let_go.size() >= kLetGoTogether; });
        if (to_let_go.empty()) {
          lock.unlock();
          letting_go.notify_one();
          return;
        }
        surfaces.swap(to_let_go);
      }
      for (SDL_Surface* surface : surfaces) Free(surface);
      surfaces.clear();
    }
  }
  // Started, then what is decoded as it comes, until every worker has finished.
  void Hand(WhileDecoding& meanwhile) {
    // However it ends, the workers letting go stop once they have let go of what is left.
    struct Done {
      DoneRows& rows;
      ~Done() {
        {
          std::lock_guard lock(rows.mutex);
          rows.handed = true;
        }
        rows.letting_go.notify_one();
      }
    } told_all{*this};
    meanwhile.Started();
    for (bool last = false; !last;) {
      {
        std::unique_lock lock(mutex);
        if (workers != 0 && done.empty()) {
          const auto from = std::chrono::steady_clock::now();
          changed.wait(lock, [&] { return workers == 0 || !done.empty(); });
          WaitedCount() +=
              std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - from)
                  .count();
        }
        taken.swap(done);
        last = workers == 0;
      }
      for (Rows& rows : taken) {
        const bool copy = meanwhile.Decoded(*rows.texture, rows.first, rows.count, rows.rows, rows.pitch);
        if (copy) copied.insert(rows.texture);
        if (!rows.surface) continue;
        if (copy && !rows.keep) {
          LetGoLater(rows.surface);
        } else {
          kept.push_back(rows);
        }
        rows.surface = nullptr;
      }
      taken.clear();
    }
  }
};

}  // namespace

int64_t Texture::DecodedPixels() { return DecodedCount().load(); }

int64_t Texture::PixelsReadiedByCaller() { return ReadiedByCallerCount().load(); }

int64_t Texture::NanosecondsWaited() { return WaitedCount().load(); }

void Texture::set_readied_by_workers(bool on) { ReadiedByWorkers() = on; }

int64_t Texture::ThreadsStarted() { return ThreadsStartedCount().load(); }

int64_t Texture::PixelsLetGoByCaller() { return LetGoByCallerCount().load(); }

bool DecodePicture(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height,
                   std::string_view name) {
  if (bytes.empty()) return false;
  if (StartsWithStrips(bytes)) {
    const std::optional<Strips> strips = ReadStrips(bytes);
    bool ok = strips.has_value();
    if (ok) rgba.resize(static_cast<size_t>(strips->width) * strips->height * 4);
    for (size_t band = 0; ok && band < strips->bands.size(); ++band) {
      ok = DecodeBand(bytes, *strips, band, rgba.data(), 0, name);
    }
    if (!ok) {
      LogWarning("picture {} cannot be decoded: its strips are damaged", name);
      return false;
    }
    width = strips->width;
    height = strips->height;
    return true;
  }
  SDL_Surface* surface = LoadRgba(bytes.data(), bytes.size(), name);
  if (!surface) return false;
  width = surface->w;
  height = surface->h;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  TakeRows(surface, rgba.data());
  return true;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string name, std::vector<uint8_t> bytes) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->name_ = std::move(name);
  texture->encoded_ = std::move(bytes);
  return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->name_ = std::move(name);
  texture->SetPixels(width, height, std::move(rgba));
  return texture;
}

std::shared_ptr<Texture> Texture::Mask(std::string name, int width, int height) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->name_ = std::move(name);
  texture->width_ = std::max(width, 0);
  texture->height_ = std::max(height, 0);
  texture->alpha_.assign(static_cast<size_t>(texture->width_) * texture->height_, 0);
  texture->mask_ = true;
  texture->decoded_ = true;
  texture->dropped_ = true;  // no RGBA copy until something asks for one
  texture->MarkPixelsChanged();
  return texture;
}

std::shared_ptr<Texture> Texture::PageSlice(std::string name, glm::ivec4 rect) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->name_ = std::move(name);
  texture->page_rect_ = rect;
  texture->width_ = rect.z;
  texture->height_ = rect.w;
  texture->decoded_ = true;  // its pixels are the page's
  return texture;
}

std::shared_ptr<Texture> Texture::OnPage(std::string name, std::shared_ptr<Texture> page, glm::ivec4 rect) {
  if (!page || rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > page->width() ||
      rect.y + rect.w > page->height()) {
    throw DataError(fmt::format("picture {}: its rectangle lies outside its page {}", name,
                                page ? page->name() : std::string("(none)")));
  }
  auto texture = PageSlice(std::move(name), rect);
  texture->page_ = std::move(page);
  return texture;
}

std::shared_ptr<Texture> Texture::OnPageLater(std::string name, std::string page_path, glm::ivec4 rect) {
  if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0)
    throw DataError(fmt::format("picture {}: its rectangle lies outside its page {}", name, page_path));
  auto texture = PageSlice(std::move(name), rect);
  texture->page_path_ = std::move(page_path);
  return texture;
}

namespace {

int64_t placed_on_page = 0;

// Where on the page a coordinate of the picture lands, in page pixels. The renderer reads the texel under the
// integer part of coordinate x size; on the page that sum is rounded at the page's scale, which can carry a
// coordinate just short of a texel's edge over it. It is kept on the texel the picture alone would read.
float OnPagePixels(int origin, int size, float u) {
  ++placed_on_page;
  // The picture's own edges, which nearly every quad gives, land on the page's texel edges exactly.
  if (u == 0.0f) return static_cast<float>(origin);
  if (u == 1.0f) return static_cast<float>(origin + size);
  const float alone = u * static_cast<float>(size);
  const float whole = static_cast<float>(origin) + std::floor(alone);
  const float at = static_cast<float>(origin) + alone;
  if (std::floor(at) > whole) return std::nextafter(whole + 1, whole);
  if (std::floor(at) < whole) return whole;
  return at;
}

}  // namespace

int64_t Texture::PlacedOnPage() { return placed_on_page; }

const glm::vec4& Texture::PageEdges(const Texture& on) const {
  // A page's size, once known, is its width_ and height_ (width() measures only while they are 0).
  if (on.width_ <= 0 || on.width_ != edges_of_.x || on.height_ != edges_of_.y) {
    const int width = on.width(), height = on.height();
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    page_edges_ = {OnPagePixels(page_rect_.x, page_rect_.z, 0.0f) / w,
                   OnPagePixels(page_rect_.y, page_rect_.w, 0.0f) / h,
                   OnPagePixels(page_rect_.x, page_rect_.z, 1.0f) / w,
                   OnPagePixels(page_rect_.y, page_rect_.w, 1.0f) / h};
    edges_of_ = {width, height};
  }
  return page_edges_;
}

glm::vec2 Texture::DrawnUv(glm::vec2 uv) const {
  // The second point on the edges costs nothing more.
  const glm::vec4 both = DrawnUv(glm::vec4(uv, 0, 0));
  return {both.x, both.y};
}

glm::vec4 Texture::PlaceOnPage(glm::vec4 uv) const {
  const Texture* on = page();
  if (!on) return uv;
  // The edges as they were found: the same floats OnPagePixels gives for 0 and 1.
  const glm::vec4& edges = PageEdges(*on);
  const auto w = static_cast<float>(edges_of_.x), h = static_cast<float>(edges_of_.y);
  auto across = [&](float u) {
    return u == 0.0f ? edges.x : u == 1.0f ? edges.z : OnPagePixels(page_rect_.x, page_rect_.z, u) / w;
  };
  auto down = [&](float v) {
    return v == 0.0f ? edges.y : v == 1.0f ? edges.w : OnPagePixels(page_rect_.y, page_rect_.w, v) / h;
  };
  return {across(uv.x), down(uv.y), across(uv.z), down(uv.w)};
}

const Texture* Texture::Alone() const {
  if (!page()) return this;
  if (!alone_) {
    // Cut from the page when first uploaded, and again whenever its pixels were let go and are needed.
    alone_ = std::shared_ptr<Texture>(new Texture());
    alone_->name_ = name_;
    alone_->width_ = width_;
    alone_->height_ = height_;
    alone_->cut_from_ = this;
  }
  return alone_.get();
}

std::vector<uint8_t> Texture::CutFromPage() const {
  std::vector<uint8_t> rgba;
  const auto& page = page_->pixels();
  if (page.empty()) return rgba;
  const auto page_w = static_cast<size_t>(page_->width());
  rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    std::memcpy(rgba.data() + static_cast<size_t>(y) * width_ * 4,
                page.data() + ((static_cast<size_t>(page_rect_.y) + y) * page_w + page_rect_.x) * 4,
                static_cast<size_t>(width_) * 4);
  }
  return rgba;
}

std::shared_ptr<Texture> Texture::RenderTarget(std::string name, int width, int height) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->name_ = std::move(name);
  texture->width_ = width;
  texture->height_ = height;
  texture->decoded_ = true;
  texture->render_target_ = true;
  return texture;
}

void Texture::ReadAgainFrom(const FileSpan& span) {
  // A JPEG is measured by decoding it: it keeps its bytes.
  if (stored_ || decoded_ || encoded_.empty() || span.size != encoded_.size() || !span.crc) return;
  const bool strips = StartsWithStrips(encoded_);
  if (!strips && !StartsWithPng(encoded_)) return;
  Measure();
  if (decoded_ || width_ <= 0) return;  // its header did not read, so it was decoded now
  stored_ = span;
  stored_strips_ = strips;
  std::vector<uint8_t>().swap(encoded_);
}

const std::vector<uint8_t>* Texture::EncodedBytes(std::vector<uint8_t>& read) const {
  if (!stored_) return &encoded_;
  try {
    read = ReadFileSpan(*stored_);
    return &read;
  } catch (const std::exception& e) {
    LogError("picture {} cannot be read again: {}", name_, e.what());
    return nullptr;
  }
}

bool Texture::InStrips() const { return stored_ ? stored_strips_ : ReadStrips(encoded_).has_value(); }

void Texture::Fail() const {
  decoded_ = true;
  dropped_ = false;
  rgba_.clear();
  std::vector<uint8_t>().swap(band_rows_);
  band_kept_first_ = band_kept_count_ = 0;
  width_ = height_ = 0;
}

Texture::Texture() {
  Alive& alive = AliveTextures();
  std::lock_guard lock(alive.mutex);
  alive.textures.insert(this);
}

Texture::~Texture() {
  if (gpu_owner) gpu_owner->Release(*this);
  HeldPixels().erase(this);
  Alive& alive = AliveTextures();
  std::lock_guard lock(alive.mutex);
  alive.textures.erase(this);
}

Texture::Held Texture::AllHeld() {
  Held held;
  Alive& alive = AliveTextures();
  std::lock_guard lock(alive.mutex);
  for (const Texture* texture : alive.textures) {
    held.pixels += texture->held_pixel_bytes();
    held.encoded += texture->held_encoded_bytes();
  }
  return held;
}

void Texture::MarkPixelsChanged() {
  ++pixel_version_;
  one_colour_.reset();
  changed_ = {0, 0, width_, height_};
}

void Texture::MarkPixelsChanged(int x, int y, int width, int height) {
  ++pixel_version_;
  one_colour_.reset();
  if (changed_.z <= 0 || changed_.w <= 0) {
    changed_ = {x, y, width, height};
    return;
  }
  int x0 = std::min(changed_.x, x), y0 = std::min(changed_.y, y);
  int x1 = std::max(changed_.x + changed_.z, x + width), y1 = std::max(changed_.y + changed_.w, y + height);
  changed_ = {x0, y0, x1 - x0, y1 - y0};
}

void Texture::Decode() const {
  if (page() || cut_from_) {
    // Its own pixels, cut from the page when something asks for them (a picture saved, drawing alone).
    if (rgba_.empty()) rgba_ = page() ? CutFromPage() : cut_from_->CutFromPage();
    decoded_ = true;
    dropped_ = false;
    return;
  }
  if (mask_) {
    if (rgba_.empty()) {
      rgba_.resize(alpha_.size() * 4);
      for (size_t i = 0; i < alpha_.size(); ++i) {
        rgba_[i * 4] = rgba_[i * 4 + 1] = rgba_[i * 4 + 2] = 255;
        rgba_[i * 4 + 3] = alpha_[i];
      }
    }
    dropped_ = false;
    return;
  }
  // A picture in strips (a page, a large background) asked for its pixels alone, by a hit filter or a card
  // fitted to what it shows: its bands are decoded side by side, as a frame's new pictures are.
  if ((!decoded_ || dropped_) && InStrips()) {
    DecodeOnWorkers({RowsOf{this, 0, 0}});
    return;
  }
  if (decoded_ && !dropped_) return;
  // First, or again when the renderer holds its own copy and something asks for the pixels (a hit filter, a
  // picture saved): decoded from the bytes kept or read again from the file (a tenth of the pixels or less),
  // so that the pixels may be let go once drawn.
  const bool again = decoded_;
  decoded_ = true;
  dropped_ = false;
  std::vector<uint8_t> read;
  const std::vector<uint8_t>* bytes = EncodedBytes(read);
  int w = 0, h = 0;
  if (!bytes || !DecodePicture(*bytes, rgba_, again ? w : width_, again ? h : height_, name_)) Fail();
}

void Texture::DropPixels() const {
  HeldPixels().erase(this);
  std::vector<uint8_t>().swap(band_rows_);
  band_kept_first_ = band_kept_count_ = 0;
  if (!decoded_ || dropped_ || render_target_ || !Restorable() || rgba_.empty()) return;
  std::vector<uint8_t>().swap(rgba_);
  dropped_ = true;
}

void Texture::NoteHeld() const {
  if (!render_target_ && Restorable() && (!rgba_.empty() || !band_rows_.empty()))
    HeldPixels().try_emplace(this, kUnstamped);
}

void Texture::ReleaseHeldPixels(double now, double after) {
  std::vector<const Texture*> due;
  for (auto& [texture, since] : HeldPixels()) {
    if (since == kUnstamped) {
      since = now;
    } else if (now - since >= after) {
      due.push_back(texture);
    }
  }
  for (const Texture* texture : due) {
    HeldLetGoCount() +=
        static_cast<int64_t>((texture->rgba_.capacity() + texture->band_rows_.capacity()) / 4);
    texture->DropPixels();
  }
}

int64_t Texture::HeldPixelsLetGo() { return HeldLetGoCount(); }

void Texture::DecodeOnWorkers(std::vector<RowsOf> waiting, WhileDecoding* meanwhile,
                              const std::unordered_set<const Texture*>& keep) {
  // A worker is worth starting for this many pixels (a quarter of a millisecond's decoding or more): two
  // large pictures, such as a screen's pages, are decoded side by side, a few small ones here.
  constexpr size_t kMaxWorkers = 8;
  constexpr int64_t kPixelsPerWorker = 128 * 128;
  // Told of each band as it is decoded, the asking thread uploads it from the surface it was decoded into:
  // for a frame's uploads the picture's own rows would only be a pass through tens of megabytes of fresh
  // memory, let go once the copy is made. They are made only for rows that no copy took.
  const bool handed = meanwhile != nullptr;
  // The largest first, so that the largest are made ready first and spread over the threads.
  std::stable_sort(waiting.begin(), waiting.end(), [](const RowsOf& a, const RowsOf& b) {
    return static_cast<int64_t>(a.texture->width_) * a.texture->height_ >
           static_cast<int64_t>(b.texture->width_) * b.texture->height_;
  });
  // The work: whole pictures, and each band of a picture in strips on its own (its rows of the picture's
  // pixels, or of the rows kept for a part).
  struct Banded {
    const Texture* texture;
    Strips strips;
    size_t first_band = 0, end_band = 0;
    size_t kept_band = 0, kept_end_band = 0;  // of those, the bands not decoded
    bool part = false;                        // only the bands over the rows asked for, into band_rows_
    std::atomic<bool> failed{false};
    bool unread = false;        // its file could not be read (logged as it was)
    std::vector<uint8_t> read;  // the bytes, when read again from the picture's file
    const std::vector<uint8_t>* bytes = nullptr;
    RowsOf wanted;
    int64_t pixels = 0;  // of the bands to decode
    bool sized = false;  // whether the rows they go to are made (see `size_rows`)
    bool keep = false;   // its rows made its pixels, whether or not they go into a copy
  };
  std::vector<std::unique_ptr<Banded>> banded;
  std::vector<const Texture*> whole;
  int64_t pixels = 0, banded_pixels = 0;
  for (const RowsOf& wanted : waiting) {
    const Texture* texture = wanted.texture;
    // A picture read again from its file reads it on its worker, unless it is in strips: those bytes are
    // read as it is made ready, to be shared by its bands.
    const bool stored_strips = texture->stored_ && texture->stored_strips_;
    std::optional<Strips> strips = texture->stored_ ? std::nullopt : ReadStrips(texture->encoded_);
    if (!strips && !stored_strips) {
      whole.push_back(texture);
      pixels += static_cast<int64_t>(texture->width_) * texture->height_;
      continue;
    }
    // Braces, not make_unique: clang before 16 makes no aggregate from parentheses.
    auto picture = std::unique_ptr<Banded>(new Banded{texture, strips.value_or(Strips{}), 0, 0});
    picture->bytes = &texture->encoded_;
    picture->wanted = wanted;
    picture->keep = keep.contains(texture);
    banded_pixels += strips ? static_cast<int64_t>(strips->width) * strips->height
                            : static_cast<int64_t>(texture->width_) * texture->height_;
    banded.push_back(std::move(picture));
  }
  // The rows a picture's bands go to: the picture's own pixels, or of a part the rows of the bands under it,
  // sized, which fills them (a page's tens of megabytes).
  auto size_rows = [](Banded& picture) {
    const Texture* texture = picture.texture;
    const Strips& strips = picture.strips;
    if (picture.part) {
      const int band_end = std::min(static_cast<int>(picture.end_band) * strips.rows, strips.height);
      texture->band_first_ = static_cast<int>(picture.first_band) * strips.rows;
      texture->band_rows_.resize(static_cast<size_t>(strips.width) * (band_end - texture->band_first_) * 4);
      texture->band_kept_first_ = static_cast<int>(picture.kept_band) * strips.rows;
      texture->band_kept_count_ =
          std::min(static_cast<int>(picture.kept_end_band) * strips.rows, strips.height) -
          texture->band_kept_first_;
      if (texture->band_kept_count_ <= 0) texture->band_kept_first_ = texture->band_kept_count_ = 0;
    } else {
      texture->band_kept_first_ = texture->band_kept_count_ = 0;
      std::vector<uint8_t>().swap(texture->band_rows_);
      texture->rgba_.resize(static_cast<size_t>(strips.width) * strips.height * 4);
    }
    picture.sized = true;
  };
  // A picture in strips is made ready for its bands: its bytes read again from its file, its bands found and,
  // unless they are handed over, the rows they go to sized. One after another that held the frame while the
  // workers waited, so the pictures are made ready side by side too, each by its own thread.
  auto ready = [&](Banded& picture) {
    const Texture* texture = picture.texture;
    if (texture->stored_) {
      const std::vector<uint8_t>* bytes = texture->EncodedBytes(picture.read);
      std::optional<Strips> strips = bytes ? ReadStrips(*bytes) : std::nullopt;
      picture.bytes = &picture.read;
      if (!strips) {
        // Its file is gone, changed or damaged: it fails with no band decoded.
        picture.failed = true;
        picture.unread = !bytes;
        return;
      }
      picture.strips = std::move(*strips);
    }
    const int rows = picture.strips.rows;
    picture.end_band = picture.strips.bands.size();
    picture.pixels = static_cast<int64_t>(picture.strips.width) * picture.strips.height;
    const RowsOf& wanted = picture.wanted;
    const int first = std::max(wanted.first, 0),
              end = std::min(wanted.first + wanted.count, picture.strips.height);
    if (wanted.count > 0 && end > first &&
        (first > 0 || end < picture.strips.height || wanted.kept_count > 0)) {
      picture.part = true;
      picture.first_band = static_cast<size_t>(first / rows);
      picture.end_band = static_cast<size_t>((end + rows - 1) / rows);
      // The bands wholly within the rows the copy keeps are passed over.
      const int kept_end = wanted.kept_first + std::max(wanted.kept_count, 0);
      const size_t kept_band = static_cast<size_t>(std::max((wanted.kept_first + rows - 1) / rows, 0));
      size_t kept_end_band = kept_band;
      while (kept_end_band < picture.end_band &&
             std::min(static_cast<int>(kept_end_band + 1) * rows, picture.strips.height) <= kept_end)
        ++kept_end_band;
      picture.kept_band = std::max(kept_band, picture.first_band);
      picture.kept_end_band = std::max(kept_end_band, picture.kept_band);
      auto band_rows = [&](size_t from, size_t to) {
        return std::max(
            std::min(static_cast<int>(to) * rows, picture.strips.height) - static_cast<int>(from) * rows, 0);
      };
      picture.pixels =
          static_cast<int64_t>(picture.strips.width) * (band_rows(picture.first_band, picture.end_band) -
                                                        band_rows(picture.kept_band, picture.kept_end_band));
    }
    if (!handed) size_rows(picture);
  };
  // Making ready a quarter of a million pixels (a megabyte of rows) is worth a thread.
  constexpr int64_t kPixelsPerReadier = 512 * 512;
  const size_t cores = Cores();
  // Each band and each whole picture, the largest first, so that the last to finish is a small one.
  struct Item {
    Banded* picture;  // of a band, or nullptr
    size_t band;
    const Texture* whole;  // of a whole picture
    int64_t pixels;
  };
  std::vector<Item> order;
  size_t items = 0;
  auto put_in_order = [&] {
    for (const auto& picture : banded) {
      pixels += picture->pixels;
      for (size_t band = picture->first_band; band < picture->end_band; ++band) {
        if (band >= picture->kept_band && band < picture->kept_end_band) continue;
        const int first = static_cast<int>(band) * picture->strips.rows;
        const int rows = std::min(picture->strips.rows, picture->strips.height - first);
        order.push_back({picture.get(), band, nullptr, static_cast<int64_t>(picture->strips.width) * rows});
      }
    }
    for (const Texture* texture : whole)
      order.push_back({nullptr, 0, texture, static_cast<int64_t>(texture->width_) * texture->height_});
    std::stable_sort(order.begin(), order.end(),
                     [](const Item& a, const Item& b) { return a.pixels > b.pixels; });
    items = order.size();
  };
  const bool readied_by_workers = handed && ReadiedByWorkers();
  size_t workers = 1;
  if (!readied_by_workers) {
    const size_t readiers =
        std::max<size_t>(1, std::min({kMaxWorkers, cores, banded.size(),
                                      static_cast<size_t>(banded_pixels / kPixelsPerReadier)}));
    // Each thread takes every readiers-th picture from its own first: the largest are spread over them all.
    OnThreads(readiers, [&](size_t thread) {
      for (size_t i = thread; i < banded.size(); i += readiers) {
        ready(*banded[i]);
        if (thread == 0 && banded[i]->sized) ReadiedByCallerCount() += banded[i]->pixels;
      }
    });
    put_in_order();
    workers = std::max<size_t>(
        1, std::min({kMaxWorkers, cores, items, static_cast<size_t>(pixels / kPixelsPerWorker)}));
  } else {
    // The workers make the pictures ready themselves, before they decode: the asking thread makes the
    // copies meanwhile, which it would otherwise start only once every picture's bytes were read again from
    // its file (a frame's pages, a megabyte or more each) and its own share of them with it. So they are
    // counted before their bands are known, by the rows asked for, and no more of them than there can be
    // bands and whole pictures.
    int64_t asked = pixels;
    size_t most_items = whole.size();
    for (const auto& picture : banded) {
      const Texture& texture = *picture->texture;
      const RowsOf& wanted = picture->wanted;
      const int height = picture->strips.height > 0 ? picture->strips.height : texture.height_;
      const int width = picture->strips.width > 0 ? picture->strips.width : texture.width_;
      const int first = std::max(wanted.first, 0);
      const int end = wanted.count > 0 ? std::min(wanted.first + wanted.count, height) : height;
      asked += static_cast<int64_t>(width) * std::max(end - first - std::max(wanted.kept_count, 0), 0);
      most_items += picture->strips.bands.empty() ? static_cast<size_t>(std::max(end - first, 1))
                                                  : picture->strips.bands.size();
    }
    workers = std::max<size_t>(
        1, std::min({kMaxWorkers, cores, most_items, static_cast<size_t>(asked / kPixelsPerWorker)}));
  }
  DoneRows done;
  // Each item is taken by exactly one thread; a picture's decoding touches only its own fields, a band only
  // its own rows.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < items; i = next++) {
      if (Banded* picture = order[i].picture) {
        const size_t band = order[i].band;
        const Texture& texture = *picture->texture;
        const int first = static_cast<int>(band) * picture->strips.rows;
        const int count = std::min(picture->strips.rows, picture->strips.height - first);
        if (handed) {
          SDL_Surface* surface = LoadBand(*picture->bytes, picture->strips, band, texture.name_);
          if (!surface) {
            picture->failed = true;
            continue;
          }
          done.Tell({&texture, first, count, static_cast<const uint8_t*>(surface->pixels), surface->pitch,
                     surface, picture->keep});
          continue;
        }
        uint8_t* rows = picture->part ? texture.band_rows_.data() : texture.rgba_.data();
        const int base = picture->part ? texture.band_first_ : 0;
        if (!DecodeBand(*picture->bytes, picture->strips, band, rows, base, texture.name_)) {
          picture->failed = true;
          continue;
        }
        const int pitch = picture->strips.width * 4;
        done.Tell({&texture, first, count, rows + static_cast<size_t>(first - base) * pitch, pitch});
      } else {
        const Texture* texture = order[i].whole;
        if (!handed) {
          texture->Decode();
          if (!texture->rgba_.empty())
            done.Tell({texture, 0, texture->height_, texture->rgba_.data(), texture->width_ * 4});
          continue;
        }
        // As Decode does, into a surface handed over.
        std::vector<uint8_t> read;
        const std::vector<uint8_t>* bytes = texture->EncodedBytes(read);
        SDL_Surface* surface =
            bytes && !bytes->empty() ? LoadRgba(bytes->data(), bytes->size(), texture->name_) : nullptr;
        if (surface && texture->decoded_ &&
            (surface->w != texture->width_ || surface->h != texture->height_)) {
          LogWarning("picture {} cannot be decoded again: its bytes hold another size", texture->name_);
          SDL_FreeSurface(surface);
          surface = nullptr;
        }
        if (!surface) {
          texture->Fail();
          continue;
        }
        texture->decoded_ = true;
        texture->dropped_ = true;  // until its rows are kept
        texture->width_ = surface->w;
        texture->height_ = surface->h;
        done.Tell({texture, 0, surface->h, static_cast<const uint8_t*>(surface->pixels), surface->pitch,
                   surface, keep.contains(texture)});
      }
    }
  };
  if (handed) {
    // Every worker on a thread of its own: the asking thread makes the copies and uploads what they have
    // decoded meanwhile. Left to them, the workers first make the pictures ready, taking them in turn, and
    // the last to finish puts the bands in order for all of them.
    done.waited = true;
    done.workers = workers;
    std::atomic<size_t> next_ready{0};
    std::mutex readying;
    std::condition_variable all_ready;
    size_t still_readying = workers;
    OnThreads(workers + 1, [&](size_t thread) {
      if (thread == 0) return done.Hand(*meanwhile);
      // However a worker's part ends, the others are not left waiting for it, nor the asking thread.
      std::exception_ptr error;
      if (readied_by_workers) {
        try {
          for (size_t i = next_ready++; i < banded.size(); i = next_ready++) ready(*banded[i]);
        } catch (...) {
          error = std::current_exception();
        }
        std::unique_lock lock(readying);
        if (--still_readying == 0) {
          try {
            put_in_order();
          } catch (...) {
            if (!error) error = std::current_exception();
            items = 0;
          }
          all_ready.notify_all();
        } else {
          all_ready.wait(lock, [&] { return still_readying == 0; });
        }
      }
      if (!error) {
        try {
          work();
        } catch (...) {
          error = std::current_exception();
        }
      }
      done.Finish();
      done.LetGo();
      if (error) std::rethrow_exception(error);
    });
  } else {
    OnThreads(workers, [&](size_t) { work(); });
  }
  // Rows that no copy took are the picture's pixels, as they would be with nobody told; a picture whose rows
  // went into a copy, some or all, lets them all go (made again if anything asks for them).
  for (DoneRows::Rows& rows : done.kept) {
    const Texture& texture = *rows.texture;
    auto in =
        std::find_if(banded.begin(), banded.end(), [&](const auto& b) { return b->texture == &texture; });
    if (!done.copied.contains(&texture) || rows.keep) {
      if (in == banded.end()) {
        texture.rgba_.resize(static_cast<size_t>(texture.width_) * texture.height_ * 4);
        CopyRows(rows.surface, texture.rgba_.data());
        texture.dropped_ = false;
      } else if (!(*in)->failed) {
        Banded& picture = **in;
        if (!picture.sized) size_rows(picture);
        uint8_t* to = picture.part ? texture.band_rows_.data() : texture.rgba_.data();
        const int base = picture.part ? texture.band_first_ : 0;
        CopyRows(rows.surface, to + static_cast<size_t>(rows.first - base) * picture.strips.width * 4);
      }
    }
    done.Free(rows.surface);
    rows.surface = nullptr;
  }
  for (const auto& picture : banded) {
    const Texture& texture = *picture->texture;
    texture.decoded_ = true;
    // A part's rows are not the picture's pixels: it counts as decoded and let go, and is decoded whole
    // when its pixels are asked for. So does a picture whose rows all went into a copy.
    texture.dropped_ = picture->part || !picture->sized;
    if (picture->part) std::vector<uint8_t>().swap(texture.rgba_);
    if (!picture->sized) {
      std::vector<uint8_t>().swap(texture.band_rows_);
      texture.band_first_ = texture.band_kept_first_ = texture.band_kept_count_ = 0;
    }
    if (picture->failed) {
      if (!picture->unread) LogWarning("picture {} cannot be decoded: its strips are damaged", texture.name_);
      texture.Fail();
    } else {
      texture.width_ = picture->strips.width;
      texture.height_ = picture->strips.height;
      texture.strip_rows_ = picture->strips.rows;
    }
  }
}

void DecodeTogether(const std::vector<RowsOf>& wanted_rows, WhileDecoding* meanwhile) {
  // Pictures never decoded, and those whose pixels were let go once no renderer holds a copy of them any
  // more (idle, or a spare given back): shown again, they are decoded anew.
  // A mask is made white as it is uploaded, and a picture cut from a page (on it, or alone) is cut when
  // asked, once the page is decoded: none is work for the workers.
  auto wanted = [](const Texture* texture) {
    if (texture->mask_ || texture->cut_from_ || texture->page_ || !texture->page_path_.empty()) return false;
    return !texture->decoded_ || (texture->dropped_ && !texture->gpu);
  };
  std::vector<RowsOf> waiting;
  std::unordered_map<const Texture*, size_t> seen;  // where in `waiting`
  // A picture drawn alone that has to be cut (first shown, or shown again with no renderer's copy left)
  // needs its page's pixels, whether or not the renderer holds the page itself: the page is decoded here,
  // whole.
  std::unordered_set<const Texture*> for_cut;
  auto needed = [&](const Texture* texture) {
    return wanted(texture) || (for_cut.contains(texture) && texture->rgba_.empty());
  };
  for (RowsOf asked : wanted_rows) {
    const Texture* texture = asked.texture;
    if (texture && texture->cut_from_) {
      if (!texture->rgba_.empty() || (texture->decoded_ && texture->gpu)) continue;
      texture = texture->cut_from_->page();
      if (!texture) continue;
      for_cut.insert(texture);
      asked = {texture, 0, 0};
    }
    if (!texture || !needed(texture)) continue;
    auto [at, added] = seen.try_emplace(texture, waiting.size());
    if (added) {
      waiting.push_back(asked);
      continue;
    }
    // Asked twice: rows enough for both, all of it when either wants all, and kept only what both keep.
    RowsOf& both = waiting[at->second];
    const int kept_first = std::max(both.kept_first, asked.kept_first);
    const int kept_end = std::min(both.kept_first + both.kept_count, asked.kept_first + asked.kept_count);
    both.kept_first = kept_end > kept_first ? kept_first : 0;
    both.kept_count = kept_end > kept_first ? kept_end - kept_first : 0;
    if (both.count <= 0 || asked.count <= 0) {
      both.count = 0;
    } else {
      const int end = std::max(both.first + both.count, asked.first + asked.count);
      both.first = std::min(both.first, asked.first);
      both.count = end - both.first;
    }
  }
  for (RowsOf& asked : waiting) {
    asked.texture->width();  // a JPEG's size decodes it
    if (for_cut.contains(asked.texture)) asked.count = 0;
  }
  // A JPEG's size decoded it; rows decoded for a part not uploaded yet serve again.
  auto rows_held = [](const RowsOf& asked) {
    const Texture& t = *asked.texture;
    const size_t row_bytes = static_cast<size_t>(t.width_) * 4;
    const int rows = row_bytes > 0 ? static_cast<int>(t.band_rows_.size() / row_bytes) : 0;
    // Rows left undecoded serve only one that keeps them too.
    const bool kept = t.band_kept_count_ <= 0 ||
                      (asked.kept_first <= t.band_kept_first_ &&
                       asked.kept_first + asked.kept_count >= t.band_kept_first_ + t.band_kept_count_);
    return asked.count > 0 && rows > 0 && asked.first >= t.band_first_ &&
           asked.first + asked.count <= t.band_first_ + rows && kept;
  };
  std::erase_if(waiting, [&](const RowsOf& asked) { return !needed(asked.texture) || rows_held(asked); });
  Texture::DecodeOnWorkers(waiting, meanwhile, for_cut);
  for (const RowsOf& asked : waiting) asked.texture->NoteHeld();
}

void DecodeTogether(const std::vector<RowsOf>& wanted) { DecodeTogether(wanted, nullptr); }

void DecodeTogether(const std::vector<RowsOf>& wanted, WhileDecoding& meanwhile) {
  DecodeTogether(wanted, &meanwhile);
}

void DecodeTogether(const std::vector<const Texture*>& textures) {
  std::vector<RowsOf> whole;
  whole.reserve(textures.size());
  for (const Texture* texture : textures) whole.push_back({texture, 0, 0});
  DecodeTogether(whole);
}

void DecodeTogether(const std::vector<std::shared_ptr<Texture>>& textures) {
  std::vector<RowsOf> whole;
  whole.reserve(textures.size());
  for (const auto& texture : textures) whole.push_back({texture.get(), 0, 0});
  DecodeTogether(whole);
}

void Texture::Measure() const {
  if (decoded_ || width_ > 0 || page()) return;
  // A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width, height.
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto be32 = [&](size_t at) {
    return static_cast<int64_t>(encoded_[at]) << 24 | encoded_[at + 1] << 16 | encoded_[at + 2] << 8 |
           encoded_[at + 3];
  };
  constexpr int64_t kLargest = 1 << 15;
  if (std::optional<Strips> strips = ReadStrips(encoded_);
      strips && strips->width <= kLargest && strips->height <= kLargest) {
    width_ = strips->width;
    height_ = strips->height;
    strip_rows_ = strips->rows;
    if (strips->opaque) {
      opaque_rect_ = strips->opaque;
      opaque_version_ = pixel_version_;
    }
    return;
  }
  if (encoded_.size() >= 24 && std::equal(std::begin(kSignature), std::end(kSignature), encoded_.begin()) &&
      std::memcmp(encoded_.data() + 12, "IHDR", 4) == 0) {
    int64_t w = be32(16), h = be32(20);
    if (w > 0 && h > 0 && w <= kLargest && h <= kLargest) {
      width_ = static_cast<int>(w);
      height_ = static_cast<int>(h);
      return;
    }
  }
  Decode();
  NoteHeld();
}

int Texture::width() const {
  Measure();
  return width_;
}

int Texture::height() const {
  Measure();
  return height_;
}

const std::vector<uint8_t>& Texture::pixels() const {
  Decode();
  NoteHeld();
  return rgba_;
}

uint8_t* Texture::MutableAlpha() {
  if (!mask_) return nullptr;
  // An RGBA copy made for someone would be stale now.
  HeldPixels().erase(this);
  std::vector<uint8_t>().swap(rgba_);
  dropped_ = true;
  return alpha_.data();
}

const uint8_t* Texture::UploadRows(glm::ivec4 rect, std::vector<uint8_t>& scratch, int& pitch) const {
  if (!mask_) {
    const int band_rows =
        width_ > 0 ? static_cast<int>(band_rows_.size() / (static_cast<size_t>(width_) * 4)) : 0;
    const bool kept = rect.y < band_kept_first_ + band_kept_count_ && rect.y + rect.w > band_kept_first_;
    if (rgba_.empty() && rect.x >= 0 && rect.x + rect.z <= width_ && rect.y >= band_first_ &&
        rect.y + rect.w <= band_first_ + band_rows && rect.w > 0 && !kept) {
      pitch = width_ * 4;
      return band_rows_.data() + (static_cast<size_t>(rect.y - band_first_) * width_ + rect.x) * 4;
    }
    const auto& p = pixels();
    if (p.empty()) return nullptr;
    pitch = width() * 4;
    return p.data() + (static_cast<size_t>(rect.y) * width() + rect.x) * 4;
  }
  if (rect.z <= 0 || rect.w <= 0 || alpha_.empty()) return nullptr;
  scratch.resize(static_cast<size_t>(rect.z) * rect.w * 4);
  for (int y = 0; y < rect.w; ++y) {
    const uint8_t* in = alpha_.data() + static_cast<size_t>(rect.y + y) * width_ + rect.x;
    uint8_t* out = scratch.data() + static_cast<size_t>(y) * rect.z * 4;
    for (int x = 0; x < rect.z; ++x, out += 4) {
      out[0] = out[1] = out[2] = 255;
      out[3] = in[x];
    }
  }
  pitch = rect.z * 4;
  return scratch.data();
}

uint8_t* Texture::MutablePixels() {
  Decode();
  // Written in place: these pixels are the picture now, and nothing can make them again.
  HeldPixels().erase(this);
  std::vector<uint8_t>().swap(encoded_);
  stored_.reset();
  std::vector<uint8_t>().swap(alpha_);
  mask_ = false;
  cut_from_ = nullptr;
  return rgba_.data();
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (rgba.size() != static_cast<size_t>(width) * height * 4)
    throw DataError(
        fmt::format("picture {}: {} bytes for {} x {} pixels", name_, rgba.size(), width, height));
  std::vector<uint8_t>().swap(encoded_);
  stored_.reset();
  std::vector<uint8_t>().swap(alpha_);
  mask_ = false;
  decoded_ = true;
  dropped_ = false;
  width_ = width;
  height_ = height;
  rgba_ = std::move(rgba);
  MarkPixelsChanged();
}

bool Texture::LoadEncoded(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!DecodePicture(bytes, rgba, w, h, name_)) return false;
  SetPixels(w, h, std::move(rgba));
  return true;
}

float Texture::AlphaAt(glm::vec2 uv) const {
  if (page()) {
    // Read on the page, within the picture's own rectangle.
    const auto& p = page_->pixels();
    if (p.empty()) return 0;
    int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(width_)), 0, width_ - 1) + page_rect_.x;
    int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(height_)), 0, height_ - 1) + page_rect_.y;
    return static_cast<float>(p[(static_cast<size_t>(y) * page_->width() + x) * 4 + 3]) / 255.0f;
  }
  const auto& p = pixels();
  if (p.empty() || width_ <= 0 || height_ <= 0) return 0;
  int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(width_)), 0, width_ - 1);
  int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(height_)), 0, height_ - 1);
  return static_cast<float>(p[(static_cast<size_t>(y) * width_ + x) * 4 + 3]) / 255.0f;
}

glm::ivec4 OpaqueArea(const uint8_t* rgba, glm::ivec4 area, int stride) {
  glm::ivec2 low(area.z, area.w), high(-1, -1);
  for (int y = 0; rgba && y < area.w; ++y) {
    const uint8_t* row = rgba + (static_cast<size_t>(y + area.y) * stride + area.x) * 4;
    for (int x = 0; x < area.z; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      low = glm::min(low, glm::ivec2(x, y));
      high = glm::max(high, glm::ivec2(x, y));
    }
  }
  return high.x < 0 ? glm::ivec4(0, 0, area.z, area.w)
                    : glm::ivec4(low.x, low.y, high.x - low.x + 1, high.y - low.y + 1);
}

std::optional<Color32> OneColour(const uint8_t* rgba, glm::ivec4 area, int stride) {
  if (!rgba || area.z <= 0 || area.w <= 0) return std::nullopt;
  const uint8_t* first = rgba + (static_cast<size_t>(area.y) * stride + area.x) * 4;
  for (int y = 0; y < area.w; ++y) {
    const uint8_t* row = rgba + (static_cast<size_t>(y + area.y) * stride + area.x) * 4;
    for (int x = 0; x < area.z; ++x) {
      if (std::memcmp(row + static_cast<size_t>(x) * 4, first, 4) != 0) return std::nullopt;
    }
  }
  return Color32{first[0], first[1], first[2], first[3]};
}

bool Texture::opaque_rect_known() const {
  Measure();
  return opaque_rect_ && opaque_version_ == pixel_version_;
}

glm::ivec4 Texture::OpaqueRect() const {
  Measure();  // a picture in strips may give it in its header
  if (opaque_rect_ && opaque_version_ == pixel_version_) return *opaque_rect_;
  // Read where the pixels are: on the page within the picture's rectangle, or the picture's own.
  const Texture* source = page() ? page() : this;
  const glm::ivec4 area = page() ? page_rect_ : glm::ivec4(0, 0, width(), height());
  const auto& p = source->pixels();
  opaque_rect_ =
      p.empty() ? glm::ivec4(0, 0, width(), height()) : OpaqueArea(p.data(), area, source->width());
  opaque_version_ = pixel_version_;
  return *opaque_rect_;
}

bool Texture::SavePng(const std::string& path, bool with_alpha) const {
  const auto& p = pixels();
  if (p.empty()) {
    LogWarning("picture {} has no pixels to save", name_);
    return false;
  }
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.data()), width_, height_, 32,
                                                         width_ * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* out = with_alpha ? rgba : SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
  bool ok = out && IMG_SavePNG(out, path.c_str()) == 0;
  if (!ok) LogWarning("cannot write {}: {}", path, SDL_GetError());
  if (out != rgba) SDL_FreeSurface(out);
  SDL_FreeSurface(rgba);
  return ok;
}

bool LooksLikePicture(const std::vector<uint8_t>& bytes) {
  if (StartsWithStrips(bytes) || StartsWithPng(bytes)) return true;
  return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

namespace {

std::mutex& PagesMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unordered_map<std::string, std::weak_ptr<Texture>>& Pages() {
  static std::unordered_map<std::string, std::weak_ptr<Texture>> pages;
  return pages;
}

}  // namespace

bool IsPageNote(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= kPageNoteMagic.size() &&
         std::equal(kPageNoteMagic.begin(), kPageNoteMagic.end(), bytes.begin());
}

void RegisterPage(const std::string& path, const std::shared_ptr<Texture>& page) {
  std::lock_guard lock(PagesMutex());
  auto& pages = Pages();
  std::erase_if(pages, [](const auto& entry) { return entry.second.expired(); });
  pages[path] = page;
}

std::shared_ptr<Texture> FromPageNote(std::string name, const std::vector<uint8_t>& note) {
  // "SSPAGE1\n" then the page's package path and four whole numbers, separated by spaces, and a newline.
  std::string_view text(reinterpret_cast<const char*>(note.data()), note.size());
  text.remove_prefix(std::min(text.size(), kPageNoteMagic.size()));
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  auto bad = [&] { return DataError(fmt::format("picture {}: its page note is malformed", name)); };
  const size_t space = text.find(' ');
  if (space == std::string_view::npos || space == 0) throw bad();
  const std::string page_path(text.substr(0, space));
  const char* at = text.data() + space;
  const char* end = text.data() + text.size();
  const std::optional<std::array<int, 4>> values = ReadNumbers<4>(at, end, true);
  if (!values) throw bad();
  std::optional<std::array<int, 4>> opaque;
  if (at != end && !(opaque = ReadNumbers<4>(at, end, true))) throw bad();
  // After what is not clear, the colour of a picture all of one colour: " #rrggbbaa"; then " shared" for a
  // picture on a page that most screens draw from.
  std::optional<Color32> one_colour;
  if (constexpr size_t kColour = 10; end - at >= 2 && at[0] == ' ' && at[1] == '#') {
    const std::optional<Color> colour = static_cast<size_t>(end - at) >= kColour
                                            ? Color::Parse(std::string_view(at + 1, kColour - 1))
                                            : std::nullopt;
    if (!colour) throw bad();
    one_colour = colour->To32();
    at += kColour;
  }
  constexpr std::string_view kShared = " shared";
  const bool shared = std::string_view(at, static_cast<size_t>(end - at)) == kShared;
  if (shared) at = end;
  if (at != end) throw bad();
  const glm::ivec4 rect{(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
  const std::optional<glm::ivec4> shown =
      opaque ? std::optional(glm::ivec4((*opaque)[0], (*opaque)[1], (*opaque)[2], (*opaque)[3]))
             : std::nullopt;
  if (shown && !Within(*shown, rect.z, rect.w)) throw bad();
  std::shared_ptr<Texture> page;
  {
    std::lock_guard lock(PagesMutex());
    auto it = Pages().find(page_path);
    if (it != Pages().end()) page = it->second.lock();
  }
  // Read lazily (a lookup that makes each asset on first use): the page is asked for as any picture.
  if (!page) page = AssetLookup::Get<Texture>(page_path);
  // Pictures of several bundles may share a page that one of them holds, which may be read after this one.
  std::shared_ptr<Texture> picture = page ? Texture::OnPage(std::move(name), std::move(page), rect)
                                          : Texture::OnPageLater(std::move(name), page_path, rect);
  if (shown) {
    picture->opaque_rect_ = shown;
    picture->opaque_version_ = picture->pixel_version_;
  }
  picture->one_colour_ = one_colour;
  picture->on_shared_page_ = shared;
  if (shared && picture->page_) picture->page_->shared_page_ = true;
  return picture;
}

const Texture* Texture::FindPage() const {
  std::shared_ptr<Texture> page;
  {
    std::lock_guard lock(PagesMutex());
    auto it = Pages().find(page_path_);
    if (it != Pages().end()) page = it->second.lock();
  }
  if (!page) page = AssetLookup::Get<Texture>(page_path_);
  if (!page) throw MissingError("texture page", page_path_);
  if (page_rect_.x + page_rect_.z > page->width() || page_rect_.y + page_rect_.w > page->height())
    throw DataError(fmt::format("picture {}: its rectangle lies outside its page {}", name_, page_path_));
  page_ = std::move(page);
  if (on_shared_page_) page_->shared_page_ = true;
  return page_.get();
}

std::shared_ptr<Texture> FindTexture(std::string_view path) {
  std::string base(path);
  if (auto png = AssetLookup::Get<Texture>(base + ".png")) return png;
  if (auto jpg = AssetLookup::Get<Texture>(base + ".jpg")) return jpg;
  throw MissingError("picture", path);
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixels_per_unit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, texture->size()};
  sprite->texture = std::move(texture);
  sprite->pixels_per_unit = pixels_per_unit;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::OpaquePart(const Sprite& sprite) {
  auto part = std::make_shared<Sprite>(sprite);
  part->pivot = {0.5f, 0.5f};
  part->border = {0, 0, 0, 0};
  if (!sprite.texture) return part;
  const glm::vec4 shown = sprite.texture->OpaqueRect();
  const glm::vec2 low = glm::max(glm::vec2(sprite.rect), glm::vec2(shown));
  const glm::vec2 high = glm::min(glm::vec2(sprite.rect) + glm::vec2(sprite.rect.z, sprite.rect.w),
                                  glm::vec2(shown) + glm::vec2(shown.z, shown.w));
  // Nothing of the picture shows within the sprite's rectangle: keep it as it was.
  if (high.x > low.x && high.y > low.y) part->rect = {low, high - low};
  return part;
}

glm::vec4 Sprite::uv() const {
  glm::vec2 size = texture ? texture->size() : glm::vec2(0);
  if (size.x <= 0 || size.y <= 0) return {0, 0, 1, 1};
  return {rect.x / size.x, rect.y / size.y, (rect.x + rect.z) / size.x, (rect.y + rect.w) / size.y};
}

}  // namespace ss
