#include "platform/text/glyph_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include "platform/core/clock.h"
#include "platform/core/cores.h"
#include "platform/core/lasting_threads.h"

namespace ss {
namespace {

constexpr int kPadding = 1;  // transparent pixels between glyphs, so that filtering does not bleed

// The bitmap's shape grown by `radius` pixels with a soft edge: the outline drawn behind the glyph. Each
// pixel is the most of the coverage around it within the radius, each weighed by how far inside the circle
// it lies; gathered a neighbour at a time across whole rows, which comes to the same.
Font::Bitmap Grow(const Font::Bitmap& in, int radius) {
  Font::Bitmap out;
  out.width = in.width + 2 * radius;
  out.height = in.height + 2 * radius;
  out.left = in.left - radius;
  out.top = in.top - radius;
  std::vector<float> coverage(static_cast<size_t>(in.width) * in.height);
  for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = in.rgba[i * 4 + 3];
  std::vector<float> best(static_cast<size_t>(out.width) * out.height, 0.0f);
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const float weight =
          std::clamp(static_cast<float>(radius) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
      if (weight <= 0) continue;
      // The neighbour (dx, dy) of output pixel (x, y) is input pixel (x - radius + dx, y - radius + dy).
      for (int sy = 0; sy < in.height; ++sy) {
        const float* from = coverage.data() + static_cast<size_t>(sy) * in.width;
        float* to = best.data() + static_cast<size_t>(sy + radius - dy) * out.width + (radius - dx);
        for (int sx = 0; sx < in.width; ++sx) to[sx] = std::max(to[sx], from[sx] * weight);
      }
    }
  }
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  for (size_t i = 0; i < best.size(); ++i) out.rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(best[i]));
  return out;
}

}  // namespace

// A character for a helper to render, with the outlines to grow from it. Made, queued and let go by the
// thread that builds frames, which never lets one go while a helper has it.
struct GlyphJob {
  enum class State { kQueued, kRunning, kDone };
  static constexpr size_t kAnyHelper = ~size_t{0};
  const Font* font = nullptr;
  std::shared_ptr<Font> kept;  // a font asked ahead for, held while its job lives
  char32_t code = 0;
  int pixel_size = 0, style = 0;
  std::vector<int> outlines;  // widths
  uint64_t frame = 0;         // the frame it is for: the next to begin when it was asked ahead
  // The helper's answer, read once done: false when the font's own face must draw it (a glyph only the text
  // renderer draws, or one the helper could not), its outlines left to grow.
  bool drawn = false;
  Font::Bitmap bitmap;
  std::vector<Font::Bitmap> grown;  // by outlines
  State state = State::kQueued;     // under the helpers' lock
};

namespace {

// The threads that render glyphs beside the one building frames: started with the first glyph queued and
// waiting between frames, for a frame's new glyphs starting (and ending) threads of their own cost more
// than many a glyph. Helper h draws on each font's h-th helper face. Never destroyed; its threads are
// stopped and joined as the program ends, before the fonts they draw on are torn down (see StopAtEnd), and
// none starts again after.
class Helpers {
 public:
  static Helpers& Get() {
    static Helpers* helpers = new Helpers;
    return *helpers;
  }
  // None once stopped: what would be theirs is rendered on the fonts' own faces.
  size_t count() const { return stopped_ ? 0 : count_; }

  // For any helper; or for helper `helper` alone (a face made ready), before any other work. Without
  // `wake`, for the helpers at work to take or for Wake: a text's glyphs wake them once, not once each.
  void Queue(GlyphJob& job, size_t helper = GlyphJob::kAnyHelper, bool wake = true) {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) {
        job.state = GlyphJob::State::kDone;  // not drawn: left to the font's own face
        job.drawn = false;
        return;
      }
      Start();
      job.state = GlyphJob::State::kQueued;
      if (helper == GlyphJob::kAnyHelper) {
        queue_.push_back(&job);
      } else {
        own_[helper].push_back(&job);
      }
    }
    if (!wake) return;
    if (helper == GlyphJob::kAnyHelper) {
      wake_.notify_one();
    } else {
      wake_.notify_all();
    }
  }
  void Wake() { wake_.notify_all(); }
  // Takes back a job no helper has begun, which is then done and not drawn: true when it was queued.
  bool Withdraw(GlyphJob& job) {
    std::lock_guard lock(mutex_);
    if (job.state != GlyphJob::State::kQueued) return false;
    Remove(job);
    job.state = GlyphJob::State::kDone;
    job.drawn = false;
    return true;
  }
  void Wait(const GlyphJob& job) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return job.state == GlyphJob::State::kDone; });
  }
  bool Done(const GlyphJob& job) {
    std::lock_guard lock(mutex_);
    return job.state == GlyphJob::State::kDone;
  }
  // Whatever it was: not queued any more, and no helper on it. Before a job is let go.
  void Settle(GlyphJob& job) {
    if (!Withdraw(job)) Wait(job);
  }
  // Every job taken back, and none running: before helper faces close.
  void SettleAll() {
    std::unique_lock lock(mutex_);
    TakeBackAll(lock);
  }
  // At the program's end: every job taken back, the helpers done with those they are on, and their threads
  // ended and joined.
  void Stop() {
    std::vector<std::thread> threads;
    {
      std::unique_lock lock(mutex_);
      stopped_ = true;
      TakeBackAll(lock);
      threads.swap(threads_);
    }
    wake_.notify_all();
    done_.notify_all();
    for (std::thread& thread : threads) thread.join();
  }

 private:
  Helpers() : count_(std::min(GlyphCache::kHelpers, Cores() - 1)), own_(count_) {}
  // Under the lock.
  void Start() {
    if (threads_.size() == count_) return;
    // Made with the first helper, once the fonts it draws on and the font library are: torn down before them.
    static StopAtEnd end([] { Helpers::Get().Stop(); });
    while (threads_.size() < count_)
      threads_.push_back(StartLastingThread([this, helper = threads_.size()] { Run(helper); }));
  }
  void TakeBackAll(std::unique_lock<std::mutex>& lock) {
    for (GlyphJob* job : queue_) job->state = GlyphJob::State::kDone;
    queue_.clear();
    for (auto& own : own_) {
      for (GlyphJob* job : own) job->state = GlyphJob::State::kDone;
      own.clear();
    }
    done_.wait(lock, [&] { return running_ == 0; });
  }
  void Remove(GlyphJob& job) {
    auto drop = [&](std::deque<GlyphJob*>& from) {
      auto at = std::find(from.begin(), from.end(), &job);
      if (at == from.end()) return false;
      from.erase(at);
      return true;
    };
    if (drop(queue_)) return;
    for (auto& own : own_) {
      if (drop(own)) return;
    }
  }
  void Run(size_t helper) {
#ifdef __linux__
    // Woken, a helper does not take the core from the thread that woke it (the one building frames, which
    // goes on setting texts): it waits for a core of its own.
    sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopped_ || !own_[helper].empty() || !queue_.empty(); });
      if (stopped_) return;
      std::deque<GlyphJob*>& from = own_[helper].empty() ? queue_ : own_[helper];
      GlyphJob& job = *from.front();
      from.pop_front();
      job.state = GlyphJob::State::kRunning;
      ++running_;
      lock.unlock();
      Render(job, helper);
      lock.lock();
      job.state = GlyphJob::State::kDone;
      --running_;
      done_.notify_all();
    }
  }
  static void Render(GlyphJob& job, size_t helper) {
    try {
      std::optional<Font::Bitmap> own = job.font->RenderOnHelper(helper, job.code, job.pixel_size, job.style);
      if (!own) return;
      job.bitmap = std::move(*own);
      for (int outline : job.outlines)
        job.grown.push_back(job.bitmap.width > 0 ? Grow(job.bitmap, outline) : job.bitmap);
      job.drawn = true;
    } catch (...) {
      // Left to the font's own face, which reports what fails there.
      job.grown.clear();
      job.drawn = false;
    }
  }

  const size_t count_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<GlyphJob*> queue_;
  std::vector<std::deque<GlyphJob*>> own_;  // by helper
  std::vector<std::thread> threads_;
  size_t running_ = 0;
  std::atomic<bool> stopped_{false};  // changed under the lock
};

// The helper faces of `font` opened for every helper, at `now`; a face opened here draws a character first,
// on its own helper, so that its first glyph in a frame does not pay for what the font library measures of
// the font's scripts at its first (milliseconds a face). Those jobs are kept in `readying` until done.
void OpenHelperFaces(const std::shared_ptr<Font>& font, double now,
                     std::vector<std::unique_ptr<GlyphJob>>& readying) {
  Helpers& helpers = Helpers::Get();
  const size_t before = font->helper_count();
  font->OpenHelpers(helpers.count(), now);
  for (size_t h = before; h < font->helper_count(); ++h) {
    auto job = std::make_unique<GlyphJob>();
    job->font = font.get();
    job->kept = font;
    job->code = U'的';
    job->pixel_size = 24;
    helpers.Queue(*job, h);
    readying.push_back(std::move(job));
  }
}

}  // namespace

GlyphCache::GlyphCache() = default;

GlyphCache::~GlyphCache() {
  LetGoAhead();
  for (auto& job : leaving_) Helpers::Get().Settle(*job);
}

GlyphCache& GlyphCache::Get() {
  static GlyphCache* cache = [] {
    static GlyphCache made;
    RenderSystem::Get().AddFrameWork(&made);
    return &made;
  }();
  return *cache;
}

void GlyphCache::Clear() {
  LetGoAhead();
  glyphs_.clear();
  pages_.clear();
  noted_.clear();
  noted_at_.clear();
  spare_.clear();
  cursor_x_ = cursor_y_ = shelf_height_ = 0;
  ++generation_;
}

GlyphCache::Key GlyphCache::KeyOf(const Font& font, char32_t code, int& pixel_size, int style, int& outline) {
  pixel_size = std::clamp(pixel_size, 1, 1024);
  outline = std::clamp(outline, 0, 64);
  return {font.serial(), code, static_cast<uint16_t>(pixel_size), static_cast<uint8_t>(style),
          static_cast<uint8_t>(outline)};
}

const Glyph& GlyphCache::Find(const Font& font, char32_t code, int pixel_size, int style, int outline) {
  const Key key = KeyOf(font, code, pixel_size, style, outline);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  const Key plain = Plain(key);
  if (!ahead_.empty() && !spare_.contains(plain)) TakeAhead(plain);
  Font::Bitmap bitmap;
  if (auto grown = outline > 0 ? spare_.find(key) : spare_.end(); grown != spare_.end()) {
    // Grown ahead with its character.
    bitmap = std::move(grown->second);
    spare_.erase(grown);
    return glyphs_.emplace(key, Pack(bitmap)).first->second;
  }
  if (auto spare = spare_.find(plain); spare != spare_.end()) {
    bitmap = outline > 0 ? spare->second : std::move(spare->second);
    if (outline == 0) spare_.erase(spare);
  } else {
    bitmap = font.Render(code, pixel_size, style);
    ++rendered_;
    if (outline > 0 && !glyphs_.contains(plain)) spare_.emplace(plain, bitmap);
  }
  if (outline > 0 && bitmap.width > 0) bitmap = Grow(bitmap, outline);
  return glyphs_.emplace(key, Pack(bitmap)).first->second;
}

const Glyph* GlyphCache::FindOrNote(const Font& font, char32_t code, int pixel_size, int style, int outline) {
  if (withheld_.empty()) return &Find(font, code, pixel_size, style, outline);
  const Key key = KeyOf(font, code, pixel_size, style, outline);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  // One asked ahead is packed now (once its helper is done), as long as nothing before it was put off.
  if (noted_.empty() && (ahead_.contains(Plain(key)) || spare_.contains(key)))
    return &Find(font, code, pixel_size, style, outline);
  // A frame with a few new glyphs renders them as it goes, and is built once; past those, the rest are
  // noted, all of them, so that they are packed after those in the order asked for.
  if (noted_.empty() && rendered_at_once_ < kRenderedAtOnce) {
    ++rendered_at_once_;
    return &Find(font, code, pixel_size, style, outline);
  }
  if (noted_at_.try_emplace(key, noted_.size()).second) noted_.push_back({key, &font, {}});
  withheld_.back() = true;
  return nullptr;
}

void GlyphCache::Begin() {
  if (withheld_.empty()) {
    rendered_at_once_ = 0;
    spare_.clear();
    ++frames_;
    std::erase_if(leaving_, [](const auto& job) { return Helpers::Get().Done(*job); });
    const double now = FrameTime::Get().unscaled_time;
    if (Font::AnyIdleHelpers(now, kHelperIdleSeconds)) {
      // No helper may be drawing on a face that closes.
      Helpers::Get().SettleAll();
      Font::CloseIdleHelpers(now, kHelperIdleSeconds);
    }
  }
  withheld_.push_back(false);
}

bool GlyphCache::Finish() {
  if (withheld_.empty()) return false;
  const bool withheld = withheld_.back();
  withheld_.pop_back();
  if (!noted_.empty()) RenderNoted();
  if (withheld_.empty()) {
    // What was asked ahead of this frame and not found in it is not coming.
    for (auto it = ahead_.begin(); it != ahead_.end();) {
      if (it->second->frame <= frames_) {
        ++let_go_ahead_;
        if (Helpers::Get().Withdraw(*it->second) || Helpers::Get().Done(*it->second)) {
          it = ahead_.erase(it);
        } else {
          leaving_.push_back(std::move(it->second));
          it = ahead_.erase(it);
        }
      } else {
        ++it;
      }
    }
    if (!scales_.empty()) {
      usual_scale_ = std::max_element(scales_.begin(), scales_.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                     })->first;
    }
  }
  return withheld;
}

void GlyphCache::NoteScale(float scale, size_t glyphs) {
  // Over the last few thousand glyphs looked up, not the last frame's: a screen's own scaled part (a
  // game's board, a list drawn smaller) is looked up for a while, and the next screen is at the canvas's
  // scale again. A new scale (the window resized) takes over within a few screens.
  constexpr size_t kWindow = 4096;
  size_t total = glyphs;
  bool found = false;
  for (auto& [at, count] : scales_) {
    if (at == scale) {
      count += glyphs;
      found = true;
    }
    total += count;
  }
  if (!found) scales_.emplace_back(scale, glyphs);
  if (total > kWindow) {
    for (auto& entry : scales_) entry.second /= 2;
    std::erase_if(scales_, [](const auto& entry) { return entry.second == 0; });
  }
}

void GlyphCache::RenderAhead(const std::shared_ptr<Font>& font, char32_t code, int pixel_size, int style,
                             int outline) {
  Helpers& helpers = Helpers::Get();
  if (helpers.count() == 0 || !font) return;
  const Key key = KeyOf(*font, code, pixel_size, style, outline);
  const Key plain = Plain(key);
  if (glyphs_.contains(plain) && (outline == 0 || glyphs_.contains(key))) return;
  auto [at, fresh] = ahead_.try_emplace(plain);
  if (!fresh) return;
  auto job = std::make_unique<GlyphJob>();
  job->font = font.get();
  job->kept = font;
  job->code = code;
  job->pixel_size = pixel_size;
  job->style = style;
  if (outline > 0 && !glyphs_.contains(key)) job->outlines.push_back(outline);
  job->frame = frames_ + 1;  // for the next frame begun
  // The faces are open before a helper may take the job; they are kept from closing as idle by SendAhead.
  if (font->helper_count() < helpers.count()) OpenHelperFaces(font, FrameTime::Get().unscaled_time, leaving_);
  if (std::find(sending_.begin(), sending_.end(), font.get()) == sending_.end())
    sending_.push_back(font.get());
  helpers.Queue(*job, GlyphJob::kAnyHelper, false);
  at->second = std::move(job);
}

void GlyphCache::ReadyHelpers(const std::shared_ptr<Font>& font) {
  if (Helpers::Get().count() == 0 || !font) return;
  if (std::find(readied_.begin(), readied_.end(), font->serial()) != readied_.end()) return;
  readied_.push_back(font->serial());
  std::erase_if(leaving_, [](const auto& job) { return Helpers::Get().Done(*job); });
  if (font->helper_count() < Helpers::Get().count())
    OpenHelperFaces(font, FrameTime::Get().unscaled_time, leaving_);
}

void GlyphCache::SendAhead() {
  if (sending_.empty()) return;
  const double now = FrameTime::Get().unscaled_time;
  for (const Font* font : sending_) font->OpenHelpers(Helpers::Get().count(), now);
  sending_.clear();
  Helpers::Get().Wake();
}

bool GlyphCache::TakeAhead(const Key& plain) {
  auto it = ahead_.find(plain);
  if (it == ahead_.end()) return false;
  std::unique_ptr<GlyphJob> job = std::move(it->second);
  ahead_.erase(it);
  Helpers::Get().Settle(*job);
  if (job->drawn) {
    ++taken_ahead_;
  } else {
    // Not begun, or left to the font's own face: rendered here, its outlines grown here.
    job->bitmap = job->font->Render(job->code, job->pixel_size, job->style);
    job->grown.clear();
    for (int outline : job->outlines)
      job->grown.push_back(job->bitmap.width > 0 ? Grow(job->bitmap, outline) : job->bitmap);
  }
  Key grown = plain;
  for (size_t i = 0; i < job->outlines.size(); ++i) {
    grown.outline = static_cast<uint8_t>(job->outlines[i]);
    if (!glyphs_.contains(grown)) spare_.emplace(grown, std::move(job->grown[i]));
  }
  ++rendered_;
  if (!glyphs_.contains(plain)) spare_.emplace(plain, std::move(job->bitmap));
  return true;
}

void GlyphCache::LetGoAhead() {
  for (auto& [key, job] : ahead_) {
    Helpers::Get().Settle(*job);
    ++let_go_ahead_;
  }
  ahead_.clear();
}

void GlyphCache::RenderNoted() {
  std::vector<Noted> noted;
  noted.swap(noted_);
  noted_at_.clear();
  // Those asked ahead are taken first, with the outlines their helpers grew.
  for (const Noted& n : noted) {
    const Key plain = Plain(n.key);
    if (!spare_.contains(plain) && ahead_.contains(plain)) TakeAhead(plain);
  }
  // Each character once, for itself and for its outlines alike (a spare rendered for an outline as the frame
  // was built serves too); its outlines are grown from it by whoever rendered it.
  struct Character {
    Key plain;
    const Font* font;
    bool rendered;
    Font::Bitmap bitmap;
    std::vector<size_t> outlines;  // in noted
    std::unique_ptr<GlyphJob> job;
    bool needed = false;  // for itself, or for an outline not grown ahead
  };
  std::vector<Character> characters;
  std::vector<size_t> character_of(noted.size());
  {
    std::unordered_map<Key, size_t, KeyHash> index;
    for (size_t i = 0; i < noted.size(); ++i) {
      const Key plain = Plain(noted[i].key);
      auto [at, fresh] = index.try_emplace(plain, characters.size());
      if (fresh) {
        Character c{plain, noted[i].font, false, {}, {}, nullptr, false};
        if (auto spare = spare_.find(plain); spare != spare_.end()) {
          c.bitmap = std::move(spare->second);
          c.rendered = true;
          spare_.erase(spare);
        }
        characters.push_back(std::move(c));
      }
      character_of[i] = at->second;
      Character& c = characters[at->second];
      if (noted[i].key.outline == 0) {
        c.needed = true;
      } else if (auto grown = spare_.find(noted[i].key); grown != spare_.end()) {
        noted[i].bitmap = std::move(grown->second);  // grown ahead: the character is not needed for it
        spare_.erase(grown);
      } else {
        c.outlines.push_back(i);
        c.needed = true;
      }
    }
  }
  auto grow_outlines = [&](const Character& c) {
    for (size_t at : c.outlines)
      noted[at].bitmap = c.bitmap.width > 0 ? Grow(c.bitmap, noted[at].key.outline) : c.bitmap;
  };
  // The rest go to the helpers, each a job, and this thread renders those none has begun on the fonts' own
  // faces, from the last, while they render from the first. Glyphs that only a font's own face draws (through
  // the text renderer) come back undrawn from a helper, which never opens a face of the text renderer's
  // (each pays milliseconds measuring the font's scripts at its first glyph, a fresh cost on every helper),
  // and are drawn here once the helpers are done.
  Helpers& helpers = Helpers::Get();
  std::vector<GlyphJob*> jobs;
  for (Character& c : characters) {
    if (c.rendered || !c.needed) continue;
    c.job = std::make_unique<GlyphJob>();
    c.job->font = c.font;
    c.job->code = c.plain.code;
    c.job->pixel_size = c.plain.pixel_size;
    c.job->style = c.plain.style;
    for (size_t at : c.outlines) c.job->outlines.push_back(noted[at].key.outline);
    jobs.push_back(c.job.get());
  }
  const bool beside = helpers.count() > 0 && jobs.size() > 1;
  // However it ends, no job is let go while a helper has it.
  struct Settling {
    std::vector<GlyphJob*>& jobs;
    ~Settling() {
      for (GlyphJob* job : jobs) Helpers::Get().Settle(*job);
    }
  } settling{jobs};
  if (beside) {
    std::vector<const Font*> fonts;
    for (const GlyphJob* job : jobs) {
      if (std::find(fonts.begin(), fonts.end(), job->font) == fonts.end()) fonts.push_back(job->font);
    }
    for (const Font* font : fonts) font->OpenHelpers(helpers.count(), FrameTime::Get().unscaled_time);
    for (GlyphJob* job : jobs) helpers.Queue(*job);
  }
  auto render_here = [&](GlyphJob& job) {
    job.bitmap = job.font->Render(job.code, job.pixel_size, job.style);
    job.grown.clear();
    for (int outline : job.outlines)
      job.grown.push_back(job.bitmap.width > 0 ? Grow(job.bitmap, outline) : job.bitmap);
    job.drawn = true;
  };
  for (size_t i = jobs.size(); i-- > 0;) {
    if (!beside || helpers.Withdraw(*jobs[i])) render_here(*jobs[i]);
  }
  for (GlyphJob* job : jobs) {
    helpers.Settle(*job);
    if (!job->drawn) render_here(*job);
    ++rendered_;
  }
  for (Character& c : characters) {
    if (!c.job) {
      grow_outlines(c);
      continue;
    }
    c.bitmap = std::move(c.job->bitmap);
    for (size_t k = 0; k < c.outlines.size(); ++k) noted[c.outlines[k]].bitmap = std::move(c.job->grown[k]);
  }
  for (size_t i = 0; i < noted.size(); ++i) {
    if (noted[i].key.outline == 0) noted[i].bitmap = characters[character_of[i]].bitmap;
  }
  // In the order they were first asked for, where Find would have put them one by one.
  for (const Noted& n : noted) {
    if (!glyphs_.contains(n.key)) glyphs_.emplace(n.key, Pack(n.bitmap));
  }
}

Glyph GlyphCache::Pack(const Font::Bitmap& bitmap) {
  Glyph glyph;
  if (bitmap.width <= 0 || bitmap.height <= 0) return glyph;
  int w = std::min(bitmap.width, kPageSize - 2 * kPadding);
  int h = std::min(bitmap.height, kPageSize - 2 * kPadding);
  if (pages_.empty() || cursor_x_ + w + kPadding > kPageSize) {
    cursor_x_ = kPadding;
    cursor_y_ += shelf_height_;
    shelf_height_ = 0;
  }
  if (pages_.empty() || cursor_y_ + h + kPadding > kPageSize) {
    // Glyphs are white: a page keeps their alpha alone.
    pages_.push_back(Texture::Mask(fmt::format("glyphs {}", pages_.size()), kPageSize, kPageSize));
    cursor_x_ = cursor_y_ = kPadding;
    shelf_height_ = 0;
  }
  Texture& page = *pages_.back();
  uint8_t* alpha = page.MutableAlpha();
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = bitmap.rgba.data() + static_cast<size_t>(y) * bitmap.width * 4;
    uint8_t* out = alpha + static_cast<size_t>(cursor_y_ + y) * kPageSize + cursor_x_;
    for (int x = 0; x < w; ++x) out[x] = in[x * 4 + 3];
  }
  page.MarkPixelsChanged(cursor_x_, cursor_y_, w, h);
  constexpr float kPage = kPageSize;
  glyph.atlas = &page;
  glyph.uv = {cursor_x_ / kPage, cursor_y_ / kPage, (cursor_x_ + w) / kPage, (cursor_y_ + h) / kPage};
  glyph.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top)};
  glyph.size = {static_cast<float>(w), static_cast<float>(h)};
  cursor_x_ += w + kPadding;
  shelf_height_ = std::max(shelf_height_, h + kPadding);
  return glyph;
}

}  // namespace ss
