#include "platform/render/renderer.h"

#include "platform/core/clock.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>

#include "platform/core/error.h"
#include "platform/core/freed_memory.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/render/scratch_blocks.h"
#include "platform/render/screen.h"

namespace ss {
namespace {

// A draw list's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(uint32_t) == sizeof(int));

Renderer*& ActiveRenderer() {
  static Renderer* active = nullptr;
  return active;
}

SDL_Rect ToSdl(const ClipRect& r) { return {r.x, r.y, r.w, r.h}; }

glm::ivec4 Whole(const Texture& texture) { return {0, 0, texture.width(), texture.height()}; }

bool Covers(glm::ivec4 outer, glm::ivec4 inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
         inner.y + inner.w <= outer.y + outer.w;
}

glm::ivec4 Union(glm::ivec4 a, glm::ivec4 b) {
  const glm::ivec2 low = glm::min(glm::ivec2(a), glm::ivec2(b));
  const glm::ivec2 high = glm::max(glm::ivec2(a.x + a.z, a.y + a.w), glm::ivec2(b.x + b.z, b.y + b.w));
  return {low, high - low};
}

int64_t Area(glm::ivec4 rect) { return static_cast<int64_t>(rect.z) * rect.w; }

// What `outer` holds around `inner`, which lies within it: the rows above and below it across the whole
// width, and beside it, left and right. Only those that are not empty.
std::vector<glm::ivec4> Around(glm::ivec4 outer, glm::ivec4 inner) {
  const std::array<glm::ivec4, 4> sides{
      glm::ivec4{outer.x, outer.y, outer.z, inner.y - outer.y},
      glm::ivec4{outer.x, inner.y + inner.w, outer.z, outer.y + outer.w - inner.y - inner.w},
      glm::ivec4{outer.x, inner.y, inner.x - outer.x, inner.w},
      glm::ivec4{inner.x + inner.z, inner.y, outer.x + outer.z - inner.x - inner.z, inner.w}};
  std::vector<glm::ivec4> around;
  for (const glm::ivec4& side : sides) {
    if (side.z > 0 && side.w > 0) around.push_back(side);
  }
  return around;
}

glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b) {
  const glm::ivec2 low = glm::max(glm::ivec2(a), glm::ivec2(b));
  const glm::ivec2 high = glm::min(glm::ivec2(a.x + a.z, a.y + a.w), glm::ivec2(b.x + b.z, b.y + b.w));
  return {low, glm::max(high - low, glm::ivec2(0))};
}

// Two rectangles become one where the one around both holds nothing that neither holds (one within the
// other, or two of the same rows or columns meeting or overlapping): fewer uploads, and fewer rectangles to
// look pieces up in. Never more: what a copy is filled with must be exactly what it holds.
void Coalesce(std::vector<glm::ivec4>& rects) {
  std::sort(rects.begin(), rects.end(), [](glm::ivec4 a, glm::ivec4 b) {
    return std::tie(a.y, a.x, a.w, a.z) < std::tie(b.y, b.x, b.w, b.z);
  });
  rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size();) {
        const glm::ivec4 both = Union(rects[i], rects[j]);
        if (Area(both) != Area(rects[i]) + Area(rects[j]) - Area(Intersect(rects[i], rects[j]))) {
          ++j;
          continue;
        }
        rects[i] = both;
        rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
        merged = true;
      }
    }
  }
}

bool WithinAny(const std::vector<glm::ivec4>& rects, glm::ivec4 rect) {
  return std::any_of(rects.begin(), rects.end(), [&](glm::ivec4 r) { return Covers(r, rect); });
}

// The pieces a frame lacks of a page, gathered into at most `most` boxes: the two whose box around both
// holds the fewest pixels that neither holds become one, while there are more than `most` or while those
// pixels are fewer than `apart` (a copy of its own then costs more in its making and its draw call than the
// pixels it spares). Too many pieces to weigh pair by pair: one box around them all.
std::vector<glm::ivec4> Clusters(std::vector<glm::ivec4> boxes, size_t most, int64_t apart) {
  constexpr size_t kMostWeighed = 256;
  std::sort(boxes.begin(), boxes.end(), [](glm::ivec4 a, glm::ivec4 b) {
    return std::tie(a.y, a.x, a.w, a.z) < std::tie(b.y, b.x, b.w, b.z);
  });
  boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
  if (boxes.size() > kMostWeighed || most == 0) {
    glm::ivec4 all = boxes.front();
    for (const glm::ivec4& box : boxes) all = Union(all, box);
    return {all};
  }
  while (boxes.size() > 1) {
    size_t first = 0, second = 1;
    int64_t least = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const int64_t unheld = Area(Union(boxes[i], boxes[j])) - Area(boxes[i]) - Area(boxes[j]) +
                               Area(Intersect(boxes[i], boxes[j]));
        if (unheld < least) {
          least = unheld;
          first = i;
          second = j;
        }
      }
    }
    if (boxes.size() <= most && least >= apart) break;
    boxes[first] = Union(boxes[first], boxes[second]);
    boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(second));
  }
  return boxes;
}

// A texture coordinate of the whole picture (`size` texels) on its part starting at texel `origin`, `part`
// texels long. Drawing reads the texel under the integer part of coordinate x size: the point is kept on
// the texel the whole picture would give, and off it by no more than the rounding of the division.
float OnPart(float u, int size, int origin, int part) {
  const float at = u * static_cast<float>(size);
  const float texel = std::floor(at) - static_cast<float>(origin);
  float moved = std::clamp((at - static_cast<float>(origin)) / static_cast<float>(part), 0.0f, 1.0f);
  for (int i = 0; i < 4 && std::floor(moved * static_cast<float>(part)) > texel; ++i)
    moved = std::nextafter(moved, 0.0f);
  for (int i = 0; i < 4 && std::floor(moved * static_cast<float>(part)) < texel; ++i)
    moved = std::nextafter(moved, 1.0f);
  return moved;
}

}  // namespace

size_t Renderer::CopyBytes(const Texture& texture) {
  const glm::ivec4 rect = texture.gpu ? texture.gpu_rect : Whole(texture);
  return static_cast<size_t>(rect.z) * static_cast<size_t>(rect.w) * 4;
}

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
  ActiveRenderer() = this;
  // Through GL, a picture drawn into stays held by the frame buffer SDL keeps for its size after it is
  // destroyed, until another of that size is drawn into: copies grown one after another would pile up. So
  // there a copy is taken across by GL's own copy between textures, where the driver has one.
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(sdl_, &info) == 0;
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  copy_across_ = software_;
  keeps_scratch_ = software_;
  if (software_) scratch_blocks::Install();
  if (known && !copy_across_ && std::string_view(info.name) == "opengl" &&
      SDL_GL_ExtensionSupported("GL_ARB_copy_image")) {
    gl_copy_ = reinterpret_cast<CopyImage>(SDL_GL_GetProcAddress("glCopyImageSubData"));
    copy_across_ = gl_copy_ != nullptr;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  MakeStatesReady();
}

bool Renderer::NoteState(const SDL_Texture* texture, bool clipped) {
  uint32_t state = clipped ? 1 : 0;
  if (texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(const_cast<SDL_Texture*>(texture), nullptr, nullptr, &w, &h);
    const auto power_of_two = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    state |= 2u | (power_of_two(w) ? 4u : 0u) | (power_of_two(h) ? 8u : 0u);
  }
  const uint32_t bit = 1u << state;
  if (states_drawn_ & bit) return false;
  states_drawn_ |= bit;
  return true;
}

void Renderer::MakeStatesReady() {
  // Software GL compiles its drawing for a state the first time it draws with it (over a whole tile of its
  // rasteriser, a part of its own): some milliseconds, in the first frame of whatever screen first draws
  // untextured, or from a picture of other sides, were it not done here, before the first frame. Each state
  // draws a square of fully transparent quads, blended, which leaves its pixels as they were; every frame is
  // cleared first anyway.
  const int w = std::max(OutputSize().x, 1), h = std::max(OutputSize().y, 1);
  // Two quads of indexed vertices, as the frames draw theirs, over whole tiles.
  const float side = static_cast<float>(std::min({w, h, 128}));
  const SDL_Vertex corner[4] = {{{0, 0}, {255, 255, 255, 0}, {0, 0}},
                                {{side, 0}, {255, 255, 255, 0}, {1, 0}},
                                {{side, side}, {255, 255, 255, 0}, {1, 1}},
                                {{0, side}, {255, 255, 255, 0}, {0, 1}}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  const SDL_Rect clip{0, 0, std::min(w, 128), std::min(h, 128)};
  const auto draw = [&](SDL_Texture* texture) {
    for (const bool clipped : {false, true}) {
      SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
      SDL_RenderGeometry(sdl_, texture, corner, 4, quad, 6);
      NoteState(texture, clipped);
    }
  };
  draw(nullptr);
  for (const glm::ivec2 sides : {glm::ivec2{1, 1}, glm::ivec2{3, 1}, glm::ivec2{1, 3}, glm::ivec2{3, 3}}) {
    SDL_Texture* texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sides.x, sides.y);
    if (!texture) continue;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const std::vector<uint8_t> clear(static_cast<size_t>(sides.x) * sides.y * 4, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), sides.x * 4);
    draw(texture);
    SDL_DestroyTexture(texture);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

Renderer::~Renderer() {
  for (SDL_Texture* copy : let_go_) SDL_DestroyTexture(copy);
  for (const auto& [texture, held] : growing_) SDL_DestroyTexture(held.copy);
  for (const auto& [texture, besides] : beside_) {
    for (const Beside& beside : besides.copies) SDL_DestroyTexture(beside.copy);
  }
  for (const auto& [texture, last] : uploaded_) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->gpu));
    texture->gpu = nullptr;
    texture->gpu_owner = nullptr;
    texture->gpu_version = 0;
  }
  if (ActiveRenderer() == this) ActiveRenderer() = nullptr;
}

Renderer* Renderer::Active() { return ActiveRenderer(); }

glm::ivec2 Renderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return {w, h};
}

void Renderer::Release(Texture& texture) {
  filled_.erase(&texture);
  filling_.erase(&texture);
  apart_.erase(&texture);
  sending_apart_.erase(&texture);
  LetGo(static_cast<SDL_Texture*>(texture.gpu));
  texture.gpu = nullptr;
  texture.gpu_owner = nullptr;
  uploaded_.erase(&texture);
  kept_.erase(&texture);
  readied_.erase(&texture);
  drawn_lately_.erase(&texture);
  drawn_now_.erase(&texture);
  needed_whole_.erase(&texture);
  grown_.erase(&texture);
  if (auto held = growing_.find(&texture); held != growing_.end()) {
    LetGo(held->second.copy);
    growing_.erase(held);
  }
  LetBesideGo(texture);
}

void Renderer::LetBesideGo(const Texture& texture) {
  held_beside_.erase(&texture);
  auto besides = beside_.find(&texture);
  if (besides == beside_.end()) return;
  for (const Beside& beside : besides->second.copies) LetGo(beside.copy);
  beside_.erase(besides);
}

void Renderer::LetCopyGo(Texture& texture, SDL_Texture* copy) {
  auto besides = beside_.find(&texture);
  if (besides == beside_.end()) return;
  std::vector<Beside>& copies = besides->second.copies;
  if (copies.empty()) return;
  if (copy == texture.gpu) {
    // Its own copy goes: the one beside drawn from last takes its place.
    auto last = std::max_element(copies.begin(), copies.end(),
                                 [](const Beside& a, const Beside& b) { return a.drawn < b.drawn; });
    LetGo(static_cast<SDL_Texture*>(texture.gpu));
    texture.gpu = last->copy;
    texture.gpu_rect = last->part;
    if (last->filled.empty()) {
      filled_.erase(&texture);
    } else {
      filled_[&texture] = std::move(last->filled);
    }
    besides->second.own_drawn = last->drawn;
    needed_whole_[&texture] = FrameTime::Get().unscaled_time;
    copies.erase(last);
  } else {
    auto it = std::find_if(copies.begin(), copies.end(), [&](const Beside& b) { return b.copy == copy; });
    if (it == copies.end()) return;
    LetGo(it->copy);
    copies.erase(it);
  }
  if (copies.empty()) beside_.erase(besides);
}

size_t Renderer::HeldBytes(const Texture& texture) const {
  size_t bytes = CopyBytes(texture);
  if (auto besides = beside_.find(&texture); besides != beside_.end()) {
    for (const Beside& beside : besides->second.copies) bytes += static_cast<size_t>(Area(beside.part)) * 4;
  }
  return bytes;
}

void Renderer::LetGo(SDL_Texture* copy) {
  if (copy) let_go_.push_back(copy);
}

void* Renderer::Prepare(const Texture& texture) {
  // Drawn whole from its own coordinates: a copy filled in pieces is made again, filled whole.
  if (texture.gpu && texture.gpu_owner == this && (filled_.contains(&texture) || beside_.contains(&texture)))
    Release(const_cast<Texture&>(texture));
  return Prepare(texture, Whole(texture));
}

void* Renderer::Prepare(const Texture& texture, glm::ivec4 want) {
  std::vector<glm::ivec4> pending;
  switch (MakeCopy(texture, want, Whole(texture), pending)) {
    case Copy::kNone:
      return nullptr;
    case Copy::kUpToDate:
      return texture.gpu;
    case Copy::kToUpload:
      break;
  }
  return FinishCopy(texture, pending);
}

namespace {
struct ThreadCost {
  int64_t ns, faults;
  static ThreadCost Now() {
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return {std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count(),
            use.ru_minflt};
  }
  void AddSince(int64_t& ns_sum, int64_t& faults_sum) const {
    const ThreadCost now = Now();
    ns_sum += now.ns - ns;
    faults_sum += now.faults - faults;
  }
};
}  // namespace

Renderer::Copy Renderer::MakeCopy(const Texture& texture, glm::ivec4 want, glm::ivec4 whole,
                                  std::vector<glm::ivec4>& pending) {
  if (texture.gpu && texture.gpu_owner != this) texture.gpu_owner->Release(const_cast<Texture&>(texture));
  if (texture.gpu && texture.gpu_rect != whole && !Covers(texture.gpu_rect, want)) {
    // Drawn from outside its part (or resized): made again, whole.
    LetGo(static_cast<SDL_Texture*>(texture.gpu));
    LetBesideGo(texture);
    texture.gpu = nullptr;
    filling_.erase(&texture);
    want = whole;
  }
  if (texture.gpu && texture.gpu_version == texture.pixel_version()) {
    uploaded_[const_cast<Texture*>(&texture)] = FrameTime::Get().unscaled_time;
    return Copy::kUpToDate;
  }
  if (whole.z <= 0 || whole.w <= 0) return Copy::kNone;
  const bool fresh = !texture.gpu;
  // Of a copy made again larger, what the one before held, copied across rather than uploaded again.
  glm::ivec4 held{0, 0, 0, 0};
  std::vector<glm::ivec4> held_filled;  // of a copy it grows from filled in pieces, the pieces
  bool grew = false;                    // whether it was to take a copy across
  if (fresh) {
    if (!Covers(whole, want) || want.z <= 0 || want.w <= 0) want = whole;
    auto before = growing_.find(&texture);
    const bool across = before != growing_.end() && Covers(want, before->second.part);
    grew = across;
    // Of the same part: the copy held is filled in where it lacks, no other made.
    SDL_Texture* made = across && before->second.part == want ? before->second.copy : nullptr;
    if (made) {
      held = want;
    } else {
      const bool target = texture.is_render_target() || (across && !gl_copy_);
      int access = target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
      // Only a copy uploaded whole: one filled in pieces would keep the spare's pixels between them.
      auto pieces = filling_.find(&texture);
      made = NewCopy(texture, {want.z, want.w}, access,
                     !across && (pieces == filling_.end() || WithinAny(pieces->second, want)));
      if (!made) return Copy::kNone;
      copies_grown_ += before != growing_.end();
      if (across && CopyAcross(before->second.copy, before->second.part, made, want))
        held = before->second.part;
    }
    if (before != growing_.end()) {
      held_filled = std::move(before->second.filled);
      if (before->second.copy != made) LetGo(before->second.copy);
      growing_.erase(before);
    }
    texture.gpu = made;
    texture.gpu_owner = this;
    texture.gpu_rect = want;
    needed_whole_[&texture] = FrameTime::Get().unscaled_time;
    grown_.erase(&texture);
    MakeApart(texture);
  }
  uploaded_[const_cast<Texture*>(&texture)] = FrameTime::Get().unscaled_time;
  glm::ivec4 changed = texture.changed();
  if (changed.z <= 0 || changed.w <= 0) changed = texture.gpu_rect;
  pending.clear();
  auto fill = fresh ? filling_.find(&texture) : filling_.end();
  // Only what was taken across counts as held: a copy that failed to take the one before across is filled
  // whole (the rows not decoded for it decoded then).
  const bool in_pieces = fill != filling_.end() && (held.z > 0 || !grew);
  if (in_pieces) {
    // Filled in pieces: those it lacks, beside what it took across.
    std::vector<glm::ivec4> filled = std::move(fill->second);
    filling_.erase(fill);
    if (held.z > 0 && held_filled.empty()) held_filled.push_back(held);
    for (const glm::ivec4& piece : filled) {
      // Beside what it took across of the rows it shares with what the one before held.
      const glm::ivec4 rows = Intersect(piece, texture.gpu_rect);
      auto shared = std::find_if(held_filled.begin(), held_filled.end(),
                                 [&](glm::ivec4 h) { return Area(Intersect(h, rows)) > 0; });
      if (held.z <= 0 || shared == held_filled.end()) {
        pending.push_back(rows);
        continue;
      }
      for (const glm::ivec4& side : Around(rows, Intersect(rows, *shared))) pending.push_back(side);
    }
    if (held.z > 0) {
      filled.insert(filled.end(), held_filled.begin(), held_filled.end());
    }
    Coalesce(filled);
    filled_[&texture] = std::move(filled);
  } else if (held.z > 0 && held_filled.empty()) {
    // Around what was copied across, and what changed within it since it was uploaded (a glyph written
    // there meanwhile).
    pending = Around(texture.gpu_rect, held);
    if (texture.gpu_version != texture.pixel_version()) pending.push_back(Intersect(changed, held));
  } else {
    // Of a part, only what changed within it (a glyph written elsewhere on its page): the rest is uploaded
    // with the whole when something draws from there. A copy filled in pieces not taken across is filled
    // whole.
    pending.push_back(Intersect(fresh ? texture.gpu_rect : changed, texture.gpu_rect));
    filling_.erase(&texture);
  }
  if (fresh && !in_pieces) filled_.erase(&texture);
  return Copy::kToUpload;
}

void Renderer::MakeApart(const Texture& texture) {
  auto apart = apart_.find(&texture);
  if (apart == apart_.end()) return;
  Besides& besides = beside_[&texture];
  const double now = FrameTime::Get().unscaled_time;
  for (Apart& other : apart->second) {
    SDL_Texture* made = NewCopy(texture, {other.part.z, other.part.w}, SDL_TEXTUREACCESS_STATIC, false);
    if (!made) continue;
    besides.copies.push_back({made, other.part, other.filled, now});
    sending_apart_[&texture].push_back({made, other.part, std::move(other.filled)});
  }
  apart_.erase(apart);
}

SDL_Texture* Renderer::NewCopy(const Texture& texture, glm::ivec2 size, int access, bool may_take_spare) {
  const ThreadCost cost_from = ThreadCost::Now();
  SDL_Texture* made = may_take_spare ? TakeSpare(texture, size, access) : nullptr;
  if (made) {
    ++copies_made_in_spares_;
    copy_pixels_made_in_spares_ += int64_t{size.x} * size.y;
  } else {
    made = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, access, size.x, size.y);
  }
  cost_from.AddSince(making_ns_, making_faults_);
  if (!made) {
    LogWarning("cannot make a {} x {} texture for {}: {}", size.x, size.y, texture.name(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  ++copies_made_;
  copy_pixels_made_ += int64_t{size.x} * size.y;
  return made;
}

SDL_Texture* Renderer::TakeSpare(const Texture& texture, glm::ivec2 size, int access) {
  if (in_frame_.empty()) return nullptr;
  Texture* spare = nullptr;
  double needed = 0;
  for (const auto& [held, last] : uploaded_) {
    if (held == &texture || last >= latest_frame_ || !held->gpu || held->gpu_owner != this ||
        held->gpu_rect.z != size.x || held->gpu_rect.w != size.y || !held->pixels_dropped() ||
        held->is_render_target() || in_frame_.contains(held) || kept_.contains(held) ||
        readied_.contains(held) || growing_.contains(held) || beside_.contains(held))
      continue;
    // The one needed longest ago, which the spares' budget would give back first.
    if (!spare || last < needed || (last == needed && held->name() < spare->name())) {
      spare = held;
      needed = last;
    }
  }
  if (!spare) return nullptr;
  auto* copy = static_cast<SDL_Texture*>(spare->gpu);
  int held_access = -1;
  if (SDL_QueryTexture(copy, nullptr, &held_access, nullptr, nullptr) != 0 || held_access != access)
    return nullptr;
  ++spares_fitting_;
  if (!spares_taken_) return nullptr;
  // As if given back, but for its texture: decoded and made again if it is drawn again.
  spare->gpu = nullptr;
  Release(*spare);
  return copy;
}

void* Renderer::FinishCopy(const Texture& texture, const std::vector<glm::ivec4>& pending) {
  for (const glm::ivec4& rect : pending) Upload(texture, rect);
  if (auto apart = sending_apart_.find(&texture); apart != sending_apart_.end()) {
    for (const Sending& other : apart->second) {
      for (const glm::ivec4& rect : other.pending) UploadTo(texture, other.copy, other.part, rect);
    }
    sending_apart_.erase(apart);
  }
  texture.TakeChanged();
  texture.gpu_version = texture.pixel_version();
  // Once uploaded, the renderer's copy is the only one needed: what can be made again (decoded from its
  // bytes, cut from its page, made from a mask) lets its pixels go.
  if (!texture.is_render_target()) texture.DropPixels();
  return texture.gpu;
}

void Renderer::Upload(const Texture& texture, glm::ivec4 rect) {
  UploadTo(texture, static_cast<SDL_Texture*>(texture.gpu), texture.gpu_rect, rect);
}

void Renderer::UploadTo(const Texture& texture, SDL_Texture* copy, glm::ivec4 part, glm::ivec4 rect) {
  if (rect.z <= 0 || rect.w <= 0) return;
  // A mask's rows are made white in a scratch of their own: a few rows at a time, so that the scratch stays
  // small and is used again rather than fresh memory each time.
  const int slice = texture.is_mask() ? std::max(1, static_cast<int>(kScratchBytes / (rect.z * 4))) : rect.w;
  for (int y = rect.y; y < rect.y + rect.w; y += slice) {
    const glm::ivec4 rows_of{rect.x, y, rect.z, std::min(slice, rect.y + rect.w - y)};
    int pitch = 0;
    const uint8_t* rows = texture.UploadRows(rows_of, scratch_, pitch);
    if (!rows) return;
    SendTo(copy, part, rows_of, rows, pitch);
  }
}

void Renderer::Send(const Texture& texture, glm::ivec4 rect, const uint8_t* rows, int pitch) {
  SendTo(static_cast<SDL_Texture*>(texture.gpu), texture.gpu_rect, rect, rows, pitch);
}

void Renderer::SendTo(SDL_Texture* copy, glm::ivec4 part, glm::ivec4 rect, const uint8_t* rows, int pitch) {
  // Where it lands on the copy, which may hold only a part.
  SDL_Rect to{rect.x - part.x, rect.y - part.y, rect.z, rect.w};
  const ThreadCost cost_from = ThreadCost::Now();
  SDL_UpdateTexture(copy, &to, rows, pitch);
  cost_from.AddSince(sending_ns_, sending_faults_);
  uploaded_pixels_ += Area(rect);
}

void Renderer::UploadDecoded(const Texture& texture, std::vector<glm::ivec4>& pending, int first, int count,
                             const uint8_t* rows, int pitch) {
  UploadDecodedTo(static_cast<SDL_Texture*>(texture.gpu), texture.gpu_rect, pending, first, count, rows,
                  pitch);
  // The copies made beside with it take their rows from the same bands.
  if (auto apart = sending_apart_.find(&texture); apart != sending_apart_.end()) {
    for (Sending& other : apart->second)
      UploadDecodedTo(other.copy, other.part, other.pending, first, count, rows, pitch);
  }
}

void Renderer::UploadDecodedTo(SDL_Texture* copy, glm::ivec4 part, std::vector<glm::ivec4>& pending,
                               int first, int count, const uint8_t* rows, int pitch) {
  std::vector<glm::ivec4> left;
  for (const glm::ivec4& rect : pending) {
    const int top = std::max(rect.y, first), bottom = std::min(rect.y + rect.w, first + count);
    if (bottom <= top || rect.z <= 0) {
      left.push_back(rect);
      continue;
    }
    SendTo(copy, part, {rect.x, top, rect.z, bottom - top},
           rows + static_cast<size_t>(top - first) * pitch + static_cast<size_t>(rect.x) * 4, pitch);
    if (top > rect.y) left.push_back({rect.x, rect.y, rect.z, top - rect.y});
    if (bottom < rect.y + rect.w) left.push_back({rect.x, bottom, rect.z, rect.y + rect.w - bottom});
  }
  pending.swap(left);
}

bool Renderer::CopyAcross(SDL_Texture* from, glm::ivec4 held, SDL_Texture* made, glm::ivec4 part) {
  if (gl_copy_) return CopyAcrossGl(from, held, made, part);
  SDL_Texture* target = SDL_GetRenderTarget(sdl_);
  if (SDL_SetRenderTarget(sdl_, made) != 0) return false;
  // Texel for texel: no blending, no scaling, no tint. SDL's software renderer leaves the tint of the last
  // vertices a picture was drawn with on it, and a tint asked for anew as white again does not clear it, so
  // it is changed and set back.
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, 254, 254, 254);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 254);
  SDL_SetTextureAlphaMod(from, 255);
  const SDL_Rect to{held.x - part.x, held.y - part.y, held.z, held.w};
  const bool copied = SDL_RenderCopy(sdl_, from, nullptr, &to) == 0;
  SDL_SetRenderTarget(sdl_, target);
  return copied;
}

bool Renderer::CopyAcrossGl(SDL_Texture* from, glm::ivec4 held, SDL_Texture* made, glm::ivec4 part) {
  // Binding a texture through SDL makes its context current, sends what SDL has queued and tells which
  // GL texture it is; a texture of exactly its picture's size reports coordinates up to 1.
  auto get_integer = reinterpret_cast<void (*)(unsigned, int*)>(SDL_GL_GetProcAddress("glGetIntegerv"));
  auto get_error = reinterpret_cast<unsigned (*)()>(SDL_GL_GetProcAddress("glGetError"));
  if (!get_integer || !get_error) return false;
  constexpr unsigned kTexture2d = 0x0DE1, kTextureBinding2d = 0x8069;
  auto name_of = [&](SDL_Texture* texture, int& name) {
    float w = 0, h = 0;
    if (SDL_GL_BindTexture(texture, &w, &h) != 0) return false;
    get_integer(kTextureBinding2d, &name);
    SDL_GL_UnbindTexture(texture);
    return w == 1.0f && h == 1.0f && name != 0;
  };
  int source = 0, dest = 0;
  if (!name_of(from, source) || !name_of(made, dest)) return false;
  for (int i = 0; i < 8 && get_error() != 0; ++i) {
  }  // errors left from before
  gl_copy_(static_cast<unsigned>(source), kTexture2d, 0, 0, 0, 0, static_cast<unsigned>(dest), kTexture2d, 0,
           held.x - part.x, held.y - part.y, 0, held.z, held.w, 1);
  return get_error() == 0;
}

glm::ivec4 Renderer::Widened(const Texture& texture, glm::ivec4 part) {
  glm::ivec4 wide{0, part.y, texture.width(), part.w};
  if (const int rows = texture.strip_rows(); rows > 0) {
    const int first = part.y / rows * rows;
    const int end = std::min(texture.height(), (part.y + part.w + rows - 1) / rows * rows);
    wide.y = first;
    wide.w = end - first;
  }
  return wide;
}

glm::ivec4 Renderer::FromTheTop(const Texture& texture, glm::ivec4 part) {
  int rows = 1;
  while (rows < part.y + part.w && rows < texture.height()) rows *= 2;
  return {0, 0, texture.width(), std::min(rows, texture.height())};
}

bool Renderer::GrowsByBands(const Texture& texture) const {
  return copy_across_ && !gl_copy_ && texture.strip_rows() > 0;
}

RowsOf Renderer::RowsToMake(const Texture& texture, glm::ivec4 part) const {
  auto before = growing_.find(&texture);
  if (before == growing_.end()) return {&texture, part.y, part.w};
  const glm::ivec4 held = before->second.part;
  if (!before->second.filled.empty() || held.x > part.x || held.x + held.z < part.x + part.z)
    return {&texture, part.y, part.w};
  const int above = held.y - part.y, below = part.y + part.w - held.y - held.w;
  if (above > 0 && below <= 0) return {&texture, part.y, above};
  if (below > 0 && above <= 0) return {&texture, held.y + held.w, below};
  // Both above and below it: the rows between are kept.
  if (above > 0 && below > 0) return {&texture, part.y, part.w, held.y, held.w};
  return {&texture, part.y, part.w};
}

bool Renderer::HeldOrMadeBeside(const Texture& texture) {
  if (!beside_on_ || !gl_copy_ || texture.strip_rows() <= 0 || texture.is_mask() || texture.shared_page() ||
      texture.is_render_target())
    return false;
  if (!parts_) {
    // Drawn from the whole picture: made again whole, as any copy of a part.
    LetBesideGo(texture);
    return false;
  }
  auto besides = beside_.find(&texture);
  auto pieces = pieces_.find(&texture);
  if (pieces == pieces_.end()) {
    // None noted: all drawn from within its own copy's part.
    if (besides == beside_.end()) return false;
    held_beside_.insert(&texture);
    return true;
  }
  auto own_filled = filled_.find(&texture);
  const auto holds = [](glm::ivec4 part, const std::vector<glm::ivec4>* filled, glm::ivec4 piece) {
    return filled && !filled->empty() ? WithinAny(*filled, piece) : Covers(part, piece);
  };
  std::vector<glm::ivec4> lacking;
  bool within_own = true;  // whether every piece lacking lies within its own copy's part
  for (const glm::ivec4& piece : pieces->second) {
    if (holds(texture.gpu_rect, own_filled == filled_.end() ? nullptr : &own_filled->second, piece)) continue;
    if (besides != beside_.end() &&
        std::any_of(besides->second.copies.begin(), besides->second.copies.end(),
                    [&](const Beside& b) { return holds(b.part, &b.filled, piece); }))
      continue;
    lacking.push_back(piece);
    within_own = within_own && Covers(texture.gpu_rect, piece);
  }
  if (lacking.empty()) {
    // Without copies beside, it is as before: drawn from within its part, or made again as it was rounded.
    if (besides == beside_.end()) return false;
    held_beside_.insert(&texture);
    return true;
  }
  if (besides != beside_.end() && within_own) {
    // Filled into its own copy in pieces where it is (ToDecode): only those that none of them holds.
    pieces->second = std::move(lacking);
    return false;
  }
  // Copies beside that hold nothing the frame draws (made for a screen since closed) are let go where that
  // makes room for those it lacks, in their count or in memory, rather than the page grown for want of it.
  std::vector<SDL_Texture*> idle;
  int64_t idle_held = 0;
  if (besides != beside_.end()) {
    for (const Beside& b : besides->second.copies) {
      if (std::any_of(pieces->second.begin(), pieces->second.end(),
                      [&](glm::ivec4 piece) { return holds(b.part, &b.filled, piece); }))
        continue;
      idle.push_back(b.copy);
      idle_held += Area(b.part);
    }
  }
  // What it would be made again as, holding all that is drawn now.
  const glm::ivec4 grown = Rounded(texture, Union(Wanted(texture), texture.gpu_rect));
  int64_t held = Area(texture.gpu_rect);
  if (besides != beside_.end()) {
    for (const Beside& b : besides->second.copies) held += Area(b.part);
  }
  size_t count = besides == beside_.end() ? 0 : besides->second.copies.size();
  // Only where the copies together hold no more than the one grown: no more memory, and less made now.
  const auto fits = [&](const std::vector<glm::ivec4>& parts, bool without_idle) {
    if (parts.empty() || count - (without_idle ? idle.size() : 0) + parts.size() > kMostBeside) return false;
    int64_t all = held - (without_idle ? idle_held : 0);
    for (const glm::ivec4& part : parts) {
      if (part == Whole(texture)) return false;
      all += Area(part);
    }
    return all <= Area(grown);
  };
  // Pieces lacking far apart (a screen's icons at both ends of a page) are each made a copy of their own,
  // rather than one of the box around them all, most of which nothing draws from.
  std::vector<glm::ivec4> parts = PartsBeside(texture, lacking, kMostBeside - (count - idle.size()));
  bool without_idle = !fits(parts, false);
  if (without_idle && !fits(parts, true)) {
    glm::ivec4 box = lacking.front();
    for (const glm::ivec4& piece : lacking) box = Union(box, piece);
    parts = {PartHeld(texture, box)};
    without_idle = !fits(parts, false);
    if (without_idle && !fits(parts, true)) {
      // Grown as before, from its own copy; what those beside held is made again within it.
      LetBesideGo(texture);
      return false;
    }
  }
  if (without_idle) {
    for (SDL_Texture* copy : idle) LetCopyGo(const_cast<Texture&>(texture), copy);
    besides = beside_.find(&texture);
    count = besides == beside_.end() ? 0 : besides->second.copies.size();
  }
  const glm::ivec4 beside = parts.front();
  NoteApart(texture, parts, lacking);
  Besides& made = beside_[&texture];
  const double now = FrameTime::Get().unscaled_time;
  made.copies.push_back(
      {static_cast<SDL_Texture*>(texture.gpu), texture.gpu_rect,
       own_filled == filled_.end() ? std::vector<glm::ivec4>{} : std::move(own_filled->second),
       count == 0 ? now : made.own_drawn});
  made.own_drawn = now;
  filled_.erase(&texture);
  texture.gpu = nullptr;
  grown_[&texture] = beside;
  // Its new copy is filled with the bands of the pieces none of them holds, and no others.
  pieces->second = std::move(lacking);
  held_beside_.insert(&texture);
  return true;
}

void Renderer::NoteApart(const Texture& texture, const std::vector<glm::ivec4>& parts,
                         const std::vector<glm::ivec4>& lacking) {
  // All but the first are made with it, each filled with the bands of its own pieces (MakeCopy).
  std::vector<Apart>& others = apart_[&texture];
  others.clear();
  const int rows = texture.strip_rows();
  for (size_t k = 1; k < parts.size(); ++k) {
    Apart other{parts[k], {}};
    for (const glm::ivec4& piece : lacking) {
      if (!Covers(other.part, piece)) continue;
      const int top = std::max(other.part.y, piece.y / rows * rows);
      const int end = std::min(other.part.y + other.part.w, (piece.y + piece.w + rows - 1) / rows * rows);
      other.filled.push_back({other.part.x, top, other.part.z, end - top});
    }
    Coalesce(other.filled);
    others.push_back(std::move(other));
  }
}

bool Renderer::MadeApartFromTheStart(const Texture& texture) {
  if (!beside_on_ || !gl_copy_ || !parts_ || texture.strip_rows() <= 0 || texture.is_mask() ||
      texture.shared_page() || texture.is_render_target() || texture.gpu || growing_.contains(&texture) ||
      beside_.contains(&texture))
    return false;
  auto pieces = pieces_.find(&texture);
  auto wanted = wanted_.find(&texture);
  if (pieces == pieces_.end() || pieces->second.empty() || wanted == wanted_.end()) return false;
  // Its own copy and up to kMostBeside beside it; pieces closer than kApartPixels share one.
  const std::vector<glm::ivec4> parts = PartsBeside(texture, pieces->second, kMostBeside + 1);
  if (parts.size() < 2) return false;
  int64_t all = 0;
  for (const glm::ivec4& part : parts) all += Area(part);
  if (all >= Area(wanted->second)) return false;
  NoteApart(texture, parts, pieces->second);
  // Its own copy is the first, filled (RowsToFill) with the bands of the pieces within it alone.
  grown_[&texture] = parts.front();
  beside_[&texture].own_drawn = FrameTime::Get().unscaled_time;
  held_beside_.insert(&texture);
  return true;
}

std::vector<glm::ivec4> Renderer::PartsBeside(const Texture& texture, const std::vector<glm::ivec4>& lacking,
                                              size_t most) const {
  std::vector<glm::ivec4> boxes = Clusters(lacking, most, kApartPixels);
  // Copies held as they are rounded (across the width, whole), none over another: two that would overlap
  // are one.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i) {
      for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
        if (Area(Intersect(PartHeld(texture, boxes[i]), PartHeld(texture, boxes[j]))) == 0) continue;
        boxes[i] = Union(boxes[i], boxes[j]);
        boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  for (glm::ivec4& box : boxes) box = PartHeld(texture, box);
  return boxes;
}

bool Renderer::LacksPieces(const Texture& texture) const {
  auto filled = filled_.find(&texture);
  auto pieces = pieces_.find(&texture);
  if (filled == filled_.end() || pieces == pieces_.end()) return false;
  return !std::all_of(pieces->second.begin(), pieces->second.end(),
                      [&](glm::ivec4 piece) { return WithinAny(filled->second, piece); });
}

RowsOf Renderer::RowsToFill(const Texture& texture, glm::ivec4 part) {
  filling_.erase(&texture);
  auto pieces = pieces_.find(&texture);
  const int rows = texture.strip_rows();
  if (pieces == pieces_.end()) return RowsToMake(texture, part);
  // What the copy it grows from holds, taken across.
  std::vector<glm::ivec4> held;
  if (auto before = growing_.find(&texture); before != growing_.end() && Covers(part, before->second.part))
    held =
        before->second.filled.empty() ? std::vector<glm::ivec4>{before->second.part} : before->second.filled;
  // Each piece lacking is filled as the rows of its bands across the copy's width: its bands are decoded
  // whole, so a copy never decodes a band twice for pieces drawn later beside it.
  std::vector<glm::ivec4> lacking;
  for (const glm::ivec4& drawn : pieces->second) {
    const glm::ivec4 piece = Intersect(drawn, part);
    if (piece.z <= 0 || piece.w <= 0 || WithinAny(held, piece)) continue;
    const int first = std::max(part.y, piece.y / rows * rows);
    const int end = std::min(part.y + part.w, (piece.y + piece.w + rows - 1) / rows * rows);
    lacking.push_back({part.x, first, part.z, end - first});
  }
  Coalesce(lacking);
  auto apart = apart_.find(&texture);
  if (lacking.empty() && apart == apart_.end()) {
    // Nothing it lacks: what it takes across is all it holds; or nothing drawn from it at all, filled whole.
    if (held.empty()) return RowsToMake(texture, part);
    filling_[&texture] = {};
    return {};
  }
  // The rows under the pieces, those of the copies made beside with it among them; the widest gap between
  // them is not decoded.
  std::vector<std::pair<int, int>> spans;
  for (const glm::ivec4& rect : lacking) spans.emplace_back(rect.y, rect.y + rect.w);
  if (apart != apart_.end()) {
    for (const Apart& other : apart->second) {
      for (const glm::ivec4& rect : other.filled) spans.emplace_back(rect.y, rect.y + rect.w);
    }
  }
  if (spans.empty()) {
    filling_[&texture] = {};
    return {};
  }
  std::sort(spans.begin(), spans.end());
  int end = spans.front().second, gap_first = 0, gap_count = 0;
  for (const auto& [first, last] : spans) {
    if (first > end && first - end > gap_count) {
      gap_first = end;
      gap_count = first - end;
    }
    end = std::max(end, last);
  }
  filling_[&texture] = std::move(lacking);
  return {&texture, spans.front().first, end - spans.front().first, gap_first, gap_count};
}

void Renderer::Clear(Color color) {
  Color32 c = color.To32();
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(sdl_);
}

void Renderer::ReleaseIdle(double now) {
  last_sweep_ = now;
  std::vector<Texture*> idle;
  for (const auto& [texture, last] : uploaded_) {
    if (now - last >= kIdleSeconds && texture->pixels_dropped() && !kept_.contains(texture) &&
        !readied_.contains(texture))
      idle.push_back(texture);
  }
  // A copy grown for a screen since gone, of which the frames of the last kIdleSeconds or more drew from a
  // part of half its size or less, is made again as that part when next drawn. Screens opened one after
  // another within that time do not decode their pages again.
  if (now - drawn_lately_since_ >= kIdleSeconds) {
    for (const auto& [texture, last] : uploaded_) {
      auto drawn = drawn_lately_.find(texture);
      if (drawn == drawn_lately_.end() || !texture->gpu || !texture->pixels_dropped() ||
          kept_.contains(texture))
        continue;
      if (now - last >= kIdleSeconds) continue;  // given back above
      if (Area(drawn->second) * 2 <= Area(texture->gpu_rect)) idle.push_back(texture);
    }
    drawn_lately_.clear();
    drawn_lately_since_ = now;
  }
  for (Texture* texture : idle) Release(*texture);
  Texture::ReleaseHeldPixels(now, kIdleSeconds);
}

void Renderer::ReleaseSpares(double now) {
  // Spares: copies of pictures that the latest frame did not draw and that can be made again without them,
  // and what a copy the latest frame drew holds beyond twice the part drawn from it (a page grown for a
  // screen closed kGrownSeconds ago or more). Past the budget, those needed longest ago go first, glyph pages
  // among them: a glyph page comes back from its alpha with no decoding, but making its copy costs as much as
  // any copy's, and nearly every screen's text draws from it again. A grown copy given back is made again as
  // its part in the next frame.
  struct Spare {
    double needed;
    Texture* texture;
    size_t bytes;
    SDL_Texture* copy = nullptr;  // one of its copies alone (see kMostBeside); none: all of them
  };
  std::vector<Spare> spares;
  size_t bytes = 0;
  for (const auto& [texture, last] : uploaded_) {
    if (!texture->pixels_dropped() || kept_.contains(texture) || readied_.contains(texture)) continue;
    size_t spare = HeldBytes(*texture);
    double needed = last;
    if (auto besides = beside_.find(texture); besides != beside_.end() && last >= now) {
      // Drawn now, from some of its copies: the others are spares of their own once kGrownSeconds have
      // passed without them.
      const Besides& held = besides->second;
      if (held.own_drawn < now && now - held.own_drawn >= kGrownSeconds) {
        spares.push_back(
            {held.own_drawn, texture, CopyBytes(*texture), static_cast<SDL_Texture*>(texture->gpu)});
        bytes += spares.back().bytes;
      }
      for (const Beside& beside : held.copies) {
        if (beside.drawn >= now || now - beside.drawn < kGrownSeconds) continue;
        spares.push_back({beside.drawn, texture, static_cast<size_t>(Area(beside.part)) * 4, beside.copy});
        bytes += spares.back().bytes;
      }
      continue;
    }
    if (last >= now) {
      auto drawn = drawn_now_.find(texture);
      // A page most screens draw from counts as drawn from whole (Rounded): never a spare while drawn.
      if (drawn == drawn_now_.end()) continue;
      const glm::ivec4 box = Intersect(drawn->second, texture->gpu_rect);
      auto whole = needed_whole_.find(texture);
      if (Area(box) * 2 > Area(texture->gpu_rect) || whole == needed_whole_.end()) {
        needed_whole_[texture] = now;
        continue;
      }
      // Not before kGrownSeconds, so that a copy drawn from less and more by turns is not made every frame.
      if (now - whole->second < kGrownSeconds) continue;
      spare -= static_cast<size_t>(Area(box)) * 4;
      needed = whole->second;
    }
    spares.push_back({needed, texture, spare, nullptr});
    bytes += spare;
  }
  if (bytes <= spare_bytes_) return;
  // The pictures among the spares drawn last of all (all at one time: the frames of the screen closed
  // last) stay past the budget while they fit their own; glyph pages, made again with no decoding, do not.
  double last = 0;
  for (const Spare& spare : spares) last = std::max(last, spare.needed);
  auto drawn_last = [last](const Spare& spare) { return spare.needed == last && !spare.texture->is_mask(); };
  size_t last_bytes = 0;
  for (const Spare& spare : spares) last_bytes += drawn_last(spare) ? spare.bytes : 0;
  const bool keep_last = last_bytes <= last_spare_bytes_;
  if (keep_last && bytes - last_bytes <= spare_bytes_) return;
  std::sort(spares.begin(), spares.end(), [](const Spare& a, const Spare& b) {
    return a.needed != b.needed ? a.needed < b.needed : a.texture->name() < b.texture->name();
  });
  for (const Spare& spare : spares) {
    if (keep_last ? bytes - last_bytes <= spare_bytes_ : bytes <= spare_bytes_) break;
    if (keep_last && drawn_last(spare)) continue;
    bytes -= spare.bytes;
    if (spare.copy) {
      LetCopyGo(*spare.texture, spare.copy);
    } else {
      Release(*spare.texture);
    }
  }
}

void Renderer::KeepLatestFrame() {
  kept_.clear();
  // Copies made ready for the stage about to be shown are not the hidden stage's, though made after its
  // latest frame.
  double newest = 0;
  for (const auto& [texture, last] : uploaded_) {
    if (!readied_.contains(texture)) newest = std::max(newest, last);
  }
  std::vector<std::pair<size_t, const Texture*>> latest;
  for (const auto& [texture, last] : uploaded_) {
    if (last >= newest && texture->pixels_dropped() && !texture->is_mask() && !readied_.contains(texture))
      latest.emplace_back(HeldBytes(*texture), texture);
  }
  std::sort(latest.begin(), latest.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second->name() < b.second->name();
  });
  size_t bytes = 0;
  for (const auto& [size, texture] : latest) {
    if (bytes + size > kept_bytes_) continue;
    bytes += size;
    kept_.insert(texture);
  }
  // The rest goes now, in the frame that hides the stage, rather than once the next stage has made its
  // copies: those frames give nothing back (see kPutOffFrames), and the kept, the spares and the next
  // stage's together would pass what the restaurant alone holds. Glyph pages stay spares, since the next
  // stage's text draws from them at once.
  std::vector<Texture*> spare;
  for (const auto& [texture, last] : uploaded_) {
    if (!kept_.contains(texture) && texture->pixels_dropped() && !texture->is_mask() &&
        !readied_.contains(texture))
      spare.push_back(texture);
  }
  for (Texture* texture : spare) Release(*texture);
  DestroyLetGo();
  freed_memory::GiveBackPastBudget();
}

void Renderer::KeepWithinHeld(double now) {
  if (kept_.empty()) return;
  size_t bytes = 0;
  for (const auto& [texture, last] : uploaded_) bytes += CopyBytes(*texture);
  if (bytes <= held_while_kept_bytes_) return;
  // Spares (not drawn by the latest frame) oldest first, then the kept copies, the smallest first; never
  // what the stage shown draws, nor glyph pages, nor copies made ready for what comes next.
  struct Held {
    bool kept;
    double last;
    size_t bytes;
    Texture* texture;
  };
  std::vector<Held> held;
  for (const auto& [texture, last] : uploaded_) {
    if (!texture->pixels_dropped() || texture->is_mask() || readied_.contains(texture)) continue;
    const bool kept = kept_.contains(texture);
    if (!kept && last >= now) continue;
    held.push_back({kept, last, CopyBytes(*texture), texture});
  }
  std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
    if (a.kept != b.kept) return !a.kept;
    if (!a.kept && a.last != b.last) return a.last < b.last;
    if (a.kept && a.bytes != b.bytes) return a.bytes < b.bytes;
    return a.texture->name() < b.texture->name();
  });
  for (const Held& h : held) {
    if (bytes <= held_while_kept_bytes_) break;
    bytes -= h.bytes;
    Release(*h.texture);
  }
}

void Renderer::LetKeptGo() { kept_.clear(); }

size_t Renderer::kept_bytes() const {
  size_t bytes = 0;
  for (const Texture* texture : kept_) bytes += CopyBytes(*texture);
  return bytes;
}

void Renderer::ReadyAhead(const std::vector<std::shared_ptr<Sprite>>& sprites) {
  for (const std::shared_ptr<Sprite>& sprite : sprites) {
    if (sprite && sprite->texture) ready_.push_back(sprite);
  }
}

void Renderer::ReadyAheadFromNextFrame(const std::vector<std::shared_ptr<Sprite>>& sprites) {
  for (const std::shared_ptr<Sprite>& sprite : sprites) {
    if (sprite && sprite->texture) ready_later_.push_back(sprite);
  }
}

void Renderer::ReadySome() {
  // Held until made ready: the stage may be gone by then.
  std::vector<std::shared_ptr<const Sprite>> taken;
  // What is drawn, and the part of it the frame showing the stage draws from, as FindParts would find it.
  struct Ready {
    const Texture* drawn;
    glm::ivec4 part;
    bool page;  // a shared page, which the stage's screens may draw from beside its sprites
  };
  std::vector<Ready> slice;
  int64_t pixels = 0;
  // What was asked for from the next frame on waits behind what this frame may make ready.
  size_t due = ready_.size();
  ready_.insert(ready_.end(), std::make_move_iterator(ready_later_.begin()),
                std::make_move_iterator(ready_later_.end()));
  ready_later_.clear();
  while (due > 0 && pixels < kReadyPixels) {
    --due;
    std::shared_ptr<const Sprite> sprite = std::move(ready_.front());
    ready_.pop_front();
    const Texture* drawn = nullptr;
    glm::vec4 uv{0, 0, 1, 1};
    try {
      drawn = sprite->texture->drawn();
      uv = sprite->texture->DrawnUv(sprite->uv());
    } catch (const MissingError&) {
      continue;  // its page is read later, by a bundle the stage itself brings: found when drawn
    } catch (const DataError&) {
      continue;
    }
    const bool page = drawn != sprite->texture.get();
    taken.push_back(std::move(sprite));
    if (drawn->gpu || drawn->is_render_target() || drawn->is_mask()) continue;
    glm::ivec4 part = Whole(*drawn);
    if (parts_ && drawn->restorable() && CopyBytes(*drawn) >= kPartBytes)
      part = PartDrawn(*drawn, {std::min(uv.x, uv.z), std::min(uv.y, uv.w)},
                       {std::max(uv.x, uv.z), std::max(uv.y, uv.w)});
    auto same = std::find_if(slice.begin(), slice.end(), [&](const Ready& r) { return r.drawn == drawn; });
    if (same == slice.end()) {
      slice.push_back({drawn, part, page});
      pixels += Area(part);
    } else {
      pixels += Area(Union(same->part, part)) - Area(same->part);
      same->part = Union(same->part, part);
    }
  }
  // Of a shared page only a part is drawn from by the stage's sprites, and what else draws from it there
  // (the stage's own screens) would make that copy again larger: it is decoded whole, and its copy left to
  // the frame, which takes it from those pixels.
  std::vector<RowsOf> rows;
  std::erase_if(slice, [&](Ready& r) {
    r.part = PartHeld(*r.drawn, r.part);
    const bool left = r.page && r.part != Whole(*r.drawn);
    if (!r.drawn->decoded() || r.drawn->pixels_dropped())
      rows.push_back(left ? RowsOf{r.drawn} : RowsOf{r.drawn, r.part.y, r.part.w});
    return left;
  });
  if (!rows.empty()) DecodeTogether(rows);
  const double now = FrameTime::Get().unscaled_time;
  for (const Ready& r : slice) {
    if (Prepare(*r.drawn, r.part)) readied_[r.drawn] = now;
  }
}

glm::ivec4 Renderer::PartDrawn(const Texture& texture, glm::vec2 lo, glm::vec2 hi) {
  const auto w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  // Two texels around: what filtering reads beside the edge texels.
  const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(lo * glm::vec2(w, h))) - 2, glm::ivec2(0));
  const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil(hi * glm::vec2(w, h))) + 2,
                                   glm::ivec2(texture.width(), texture.height()));
  return {low, glm::max(high - low, glm::ivec2(0))};
}

glm::ivec4 Renderer::PartHeld(const Texture& texture, glm::ivec4 box) const {
  if (GrowsByBands(texture)) box = Widened(texture, box);
  if (texture.is_mask()) box = FromTheTop(texture, box);
  return Rounded(texture, box);
}

glm::ivec4 Renderer::Rounded(const Texture& texture, glm::ivec4 box) {
  // The next screen over the stage draws from elsewhere on such a page, and would make the copy again whole.
  if (texture.shared_page()) return Whole(texture);
  if (!texture.is_mask() && box.z * kSliverOfColumns >= texture.width() * (kSliverOfColumns - 1)) {
    box.x = 0;
    box.z = texture.width();
  }
  // A part of most of the picture is not worth its moved coordinates.
  if (Area(box) * 4 >= Area(Whole(texture)) * 3) box = Whole(texture);
  return box;
}

void Renderer::FindParts(const DrawList& list) {
  wanted_.clear();
  pieces_.clear();
  held_beside_.clear();
  if (const double now = FrameTime::Get().unscaled_time; now != drawn_now_since_) {
    drawn_now_.clear();
    drawn_now_since_ = now;
  }
  if (!parts_) return;
  for (const DrawBatch& batch : list.batches()) {
    const Texture* texture = batch.texture;
    if (!texture || !texture->restorable() || batch.vertex_count == 0) continue;
    const auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    if (static_cast<size_t>(w) * static_cast<size_t>(h) * 4 < kPartBytes) continue;
    glm::vec2 lo(1), hi(0);
    for (uint32_t i = 0; i < batch.vertex_count; ++i) {
      const glm::vec2 uv = list.vertices()[batch.first_vertex + i].uv;
      lo = glm::min(lo, uv);
      hi = glm::max(hi, uv);
    }
    const glm::ivec4 box = PartDrawn(*texture, lo, hi);
    // Each triangle's own rectangle, where the copy may not hold it, of a picture whose copy may be filled
    // in pieces: one in strips (any other is decoded whole anyway, and a glyph page's glyphs are written in
    // place), where its copy does not grow by whole bands across its width (SDL's software renderer, whose
    // copies hold those bands so that none is decoded twice).
    if (texture->strip_rows() > 0 && !GrowsByBands(*texture) && !texture->is_mask() &&
        (!texture->gpu || texture->gpu_owner != this || filled_.contains(texture) ||
         !Covers(texture->gpu_rect, box))) {
      std::vector<glm::ivec4>& pieces = pieces_[texture];
      const Vertex* vertices = list.vertices().data() + batch.first_vertex;
      const uint32_t* index = list.indices().data() + batch.first_index;
      for (uint32_t i = 0; i + 3 <= batch.index_count; i += 3) {
        const glm::vec2 a = vertices[index[i]].uv, b = vertices[index[i + 1]].uv,
                        c = vertices[index[i + 2]].uv;
        const glm::ivec4 piece =
            PartDrawn(*texture, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
        if (pieces.empty() || pieces.back() != piece) pieces.push_back(piece);
      }
    }
    auto [it, added] = wanted_.try_emplace(texture, box);
    if (!added) it->second = Union(it->second, box);
  }
  for (auto& [texture, box] : wanted_) {
    box = PartHeld(*texture, box);
    auto [since, added] = drawn_lately_.try_emplace(texture, box);
    if (!added) since->second = Union(since->second, box);
    auto [now, first] = drawn_now_.try_emplace(texture, box);
    if (!first) now->second = Union(now->second, box);
  }
}

glm::ivec4 Renderer::Wanted(const Texture& texture) const {
  if (texture.gpu && held_beside_.contains(&texture) && !grown_.contains(&texture)) return texture.gpu_rect;
  auto it = wanted_.find(&texture);
  const glm::ivec4 drawn = it == wanted_.end() ? Whole(texture) : it->second;
  auto grown = grown_.find(&texture);
  return grown == grown_.end() ? drawn : grown->second;
}

// A frame's new pictures uploaded while the workers decode them: their copies are made as the workers start,
// and each band (or picture) uploaded as soon as it is decoded, so that the two take little more than the
// longer of them. Glyph pages, which the workers never touch, are uploaded meanwhile too; everything else
// the frame draws is prepared once the decoding is done, since the workers may be reading its page.
class Renderer::Overlap final : public WhileDecoding {
 public:
  Overlap(Renderer& renderer, const DrawList& list, const std::vector<RowsOf>& fresh) : renderer_(renderer) {
    // What each copy will hold, found before the workers start: they write the pictures' own fields.
    for (const RowsOf& rows : fresh) {
      const Texture* texture = rows.texture;
      if (!texture->is_mask() && std::none_of(planned_.begin(), planned_.end(),
                                              [&](const Planned& p) { return p.texture == texture; }))
        planned_.push_back({texture, renderer.Wanted(*texture), Whole(*texture)});
    }
    for (const DrawBatch& batch : list.batches()) {
      if (batch.texture && batch.texture->is_mask() &&
          std::find(masks_.begin(), masks_.end(), batch.texture) == masks_.end())
        masks_.push_back(batch.texture);
    }
  }

  void Started() override {
    for (const Planned& plan : planned_) {
      std::vector<glm::ivec4> pending;
      if (renderer_.MakeCopy(*plan.texture, plan.want, plan.whole, pending) == Copy::kToUpload)
        making_.emplace_back(plan.texture, std::move(pending));
    }
    for (const Texture* mask : masks_) renderer_.Prepare(*mask, renderer_.Wanted(*mask));
  }

  bool Decoded(const Texture& texture, int first, int count, const uint8_t* rows, int pitch) override {
    bool copied = false;
    for (auto& [made, pending] : making_) {
      if (made != &texture) continue;
      renderer_.UploadDecoded(texture, pending, first, count, rows, pitch);
      copied = true;
    }
    return copied;
  }

  // Once the workers are done: what is left of each copy (rows no worker decoded, such as those held
  // already), or the copy given back where its picture could not be decoded.
  void Finish() {
    for (auto& [texture, pending] : making_) {
      if (texture->width() <= 0 || texture->height() <= 0) {
        renderer_.Release(const_cast<Texture&>(*texture));
      } else {
        renderer_.FinishCopy(*texture, pending);
      }
    }
  }

 private:
  struct Planned {
    const Texture* texture;
    glm::ivec4 want, whole;
  };
  Renderer& renderer_;
  std::vector<Planned> planned_;
  std::vector<const Texture*> masks_;
  std::vector<std::pair<const Texture*, std::vector<glm::ivec4>>> making_;
};

std::vector<RowsOf> Renderer::ToDecode(const DrawList& list) {
  FindParts(list);
  // Pictures shown for the first time, or again after their copy was given back or beyond the part it
  // holds, are decoded together before they are uploaded.
  std::vector<RowsOf> fresh;
  std::unordered_set<const Texture*> asked;
  for (const DrawBatch& batch : list.batches()) {
    const Texture* texture = batch.texture;
    if (!texture) continue;
    if (held_beside_.contains(texture)) {
      // Held by its copies, or one beside them to be made: found for an earlier batch.
    } else if (texture->gpu && texture->gpu_owner == this && HeldOrMadeBeside(*texture)) {
    } else if (!texture->gpu && MadeApartFromTheStart(*texture)) {
    } else if (texture->gpu && texture->gpu_owner == this &&
               (!Covers(texture->gpu_rect, Wanted(*texture)) || LacksPieces(*texture))) {
      // Drawn from beyond its part: made again as the part and what is drawn now, whole when that is most
      // of it. It takes what this one holds across, so that only the rest is uploaded; on the software
      // renderer it also spans the picture's width and whole bands, so that only the rest is decoded. A copy
      // filled in pieces drawn from pieces it lacks within its part is filled in: the same copy, only the
      // bands it lacks decoded and uploaded into it.
      glm::ivec4 grown = Union(Wanted(*texture), texture->gpu_rect);
      if (copy_across_ && !gl_copy_) grown = Widened(*texture, grown);
      grown = Rounded(*texture, grown);
      // With copies beside it, only pieces within its part lack: filled in where it is.
      if (beside_.contains(texture)) grown = texture->gpu_rect;
      const bool in_place = grown == texture->gpu_rect;
      grown_[texture] = grown;
      if (auto before = growing_.find(texture); before != growing_.end()) {
        LetGo(before->second.copy);
        growing_.erase(before);
      }
      std::vector<glm::ivec4> filled;
      if (auto in_pieces = filled_.find(texture); in_pieces != filled_.end()) {
        filled = std::move(in_pieces->second);
        filled_.erase(in_pieces);
      }
      if (copy_across_ || in_place) {
        growing_[texture] = {static_cast<SDL_Texture*>(texture->gpu), texture->gpu_rect, std::move(filled)};
      } else {
        LetGo(static_cast<SDL_Texture*>(texture->gpu));
      }
      texture->gpu = nullptr;
    }
    if ((!texture->decoded() || (texture->pixels_dropped() && !texture->gpu)) &&
        asked.insert(texture).second) {
      // Only the rows of the part its copy will hold, and of those only what a copy it grows from lacks; of
      // a copy filled in pieces, the rows under those it lacks; none when what it takes across is all it
      // needs.
      if (const RowsOf rows = RowsToFill(*texture, Wanted(*texture)); rows.texture) fresh.push_back(rows);
    }
  }
  return fresh;
}

void Renderer::Upload(const DrawList& list) {
  // Spares are taken only for the window's frame, whose list holds every picture the frame draws.
  if (&list == &frame_) {
    for (const DrawBatch& batch : list.batches()) {
      if (batch.texture) in_frame_.insert(batch.texture);
    }
  }
  if (const std::vector<RowsOf> fresh = ToDecode(list); !fresh.empty()) {
    Overlap overlap(*this, list, fresh);
    DecodeTogether(fresh, overlap);
    overlap.Finish();
  }
  for (const DrawBatch& batch : list.batches()) {
    if (batch.texture) Prepare(*batch.texture, Wanted(*batch.texture));
  }
  filling_.clear();
  apart_.clear();
  in_frame_.clear();
}

void Renderer::Submit(const DrawList& list) {
  Upload(list);
  std::optional<scratch_blocks::Drawing> drawing;
  if (keeps_scratch_) drawing.emplace();
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const auto* indices = reinterpret_cast<const int*>(list.indices().data());
  bool clip_on = false;
  ClipRect clip;
  for (const DrawBatch& batch : list.batches()) {
    SDL_Texture* texture = nullptr;
    const SDL_Vertex* drawn = vertices + batch.first_vertex;
    bool beside = false;
    if (batch.texture) {
      texture = static_cast<SDL_Texture*>(Prepare(*batch.texture, Wanted(*batch.texture)));
      if (!texture) continue;
      const Texture& picture = *batch.texture;
      beside = beside_.contains(&picture);
      if (const glm::ivec4 part = picture.gpu_rect; part != Whole(picture) && !beside) {
        // Its copy holds a part of it: the coordinates move onto that part.
        moved_.assign(list.vertices().begin() + batch.first_vertex,
                      list.vertices().begin() + batch.first_vertex + batch.vertex_count);
        for (Vertex& v : moved_) {
          v.uv = {OnPart(v.uv.x, picture.width(), part.x, part.z),
                  OnPart(v.uv.y, picture.height(), part.y, part.w)};
        }
        drawn = reinterpret_cast<const SDL_Vertex*>(moved_.data());
      }
    }
    if (batch.clipped != clip_on || (batch.clipped && !(batch.clip == clip))) {
      clip_on = batch.clipped;
      clip = batch.clip;
      SDL_Rect rect = ToSdl(clip);
      SDL_RenderSetClipRect(sdl_, clip_on ? &rect : nullptr);
    }
    if (beside) {
      DrawBeside(list, batch, texture, clip_on);
      continue;
    }
    // Only the batch's own vertices: SDL looks over every vertex it is handed on each call.
    states_first_drawn_ += NoteState(texture, clip_on);
    SDL_RenderGeometry(sdl_, texture, drawn, static_cast<int>(batch.vertex_count),
                       indices + batch.first_index, static_cast<int>(batch.index_count));
  }
  if (clip_on) SDL_RenderSetClipRect(sdl_, nullptr);
  // Drawn here, where its scratch pictures are kept, should SDL have put the batches off until the present.
  if (drawing) SDL_RenderFlush(sdl_);
  drawing.reset();
  // Copies made ready are spares like any other once drawn, or no longer waited for: known whether or not
  // the frame gives back.
  const double now = FrameTime::Get().unscaled_time;
  std::erase_if(readied_, [&](const auto& readied) {
    return drawn_now_.contains(readied.first) || now - readied.second >= kReadySeconds;
  });
}

void Renderer::DrawBeside(const DrawList& list, const DrawBatch& batch, SDL_Texture* own, bool clipped) {
  const Texture& picture = *batch.texture;
  Besides& besides = beside_.at(&picture);
  const Vertex* vertices = list.vertices().data() + batch.first_vertex;
  const uint32_t* index = list.indices().data() + batch.first_index;
  const double now = FrameTime::Get().unscaled_time;
  auto own_filled = filled_.find(&picture);
  // -1: its own copy; else the one beside at that place.
  const auto holds = [&](int copy, glm::ivec4 piece) {
    if (copy < 0) {
      return own_filled != filled_.end() && !own_filled->second.empty() ? WithinAny(own_filled->second, piece)
                                                                        : Covers(picture.gpu_rect, piece);
    }
    const Beside& b = besides.copies[static_cast<size_t>(copy)];
    return b.filled.empty() ? Covers(b.part, piece) : WithinAny(b.filled, piece);
  };
  const auto draw = [&](int copy, uint32_t first, uint32_t end) {
    if (end <= first) return;
    SDL_Texture* texture = copy < 0 ? own : besides.copies[static_cast<size_t>(copy)].copy;
    const glm::ivec4 part = copy < 0 ? picture.gpu_rect : besides.copies[static_cast<size_t>(copy)].part;
    (copy < 0 ? besides.own_drawn : besides.copies[static_cast<size_t>(copy)].drawn) = now;
    // Only the run's own vertices, moved onto its copy's part.
    uint32_t low = index[first], high = index[first];
    for (uint32_t i = first; i < end; ++i) {
      low = std::min(low, index[i]);
      high = std::max(high, index[i]);
    }
    moved_.assign(vertices + low, vertices + high + 1);
    for (Vertex& v : moved_) {
      v.uv = {OnPart(v.uv.x, picture.width(), part.x, part.z),
              OnPart(v.uv.y, picture.height(), part.y, part.w)};
    }
    run_indices_.clear();
    for (uint32_t i = first; i < end; ++i) run_indices_.push_back(static_cast<int>(index[i] - low));
    states_first_drawn_ += NoteState(texture, clipped);
    SDL_RenderGeometry(sdl_, texture, reinterpret_cast<const SDL_Vertex*>(moved_.data()),
                       static_cast<int>(moved_.size()), run_indices_.data(),
                       static_cast<int>(run_indices_.size()));
  };
  int copy = -2;
  uint32_t first = 0;
  for (uint32_t i = 0; i + 3 <= batch.index_count; i += 3) {
    const glm::vec2 a = vertices[index[i]].uv, b = vertices[index[i + 1]].uv, c = vertices[index[i + 2]].uv;
    const glm::ivec4 piece = PartDrawn(picture, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
    // A piece that two copies hold stays with the run's, so that the batch is split as little as it can be.
    if (copy != -2 && holds(copy, piece)) continue;
    int holder = -1;
    if (!holds(-1, piece)) {
      for (size_t k = 0; k < besides.copies.size(); ++k) {
        if (holds(static_cast<int>(k), piece)) {
          holder = static_cast<int>(k);
          break;
        }
      }
    }
    if (holder == copy) continue;
    if (copy != -2) draw(copy, first, i);
    copy = holder;
    first = i;
  }
  if (copy != -2) draw(copy, first, batch.index_count);
}

bool Renderer::GiveBack() {
  latest_frame_ = FrameTime::Get().unscaled_time;
  // What the frame made counts from the end of the frame before: a screen's pictures may be uploaded ahead
  // of its first frame's list.
  const bool made = copies_made_ != made_by_last_frame_ || uploaded_pixels_ != uploaded_by_last_frame_;
  made_by_last_frame_ = copies_made_;
  uploaded_by_last_frame_ = uploaded_pixels_;
  if (made && ++frames_put_off_ < kPutOffFrames) return false;
  frames_put_off_ = 0;
  // After the list has marked what it drew: a picture drawn now is never idle, however long since the
  // frame before.
  const double now = FrameTime::Get().unscaled_time;
  if (now - last_sweep_ >= kSweepSeconds) ReleaseIdle(now);
  ReleaseSpares(now);
  KeepWithinHeld(now);
  DestroyLetGo();
  return true;
}

void Renderer::DestroyLetGo() {
  for (SDL_Texture* copy : let_go_) {
    int w = 0, h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    ++copies_given_back_;
    copy_pixels_given_back_ += static_cast<int64_t>(w) * h;
    SDL_DestroyTexture(copy);
  }
  let_go_.clear();
}

void Renderer::DrawFrame(Scene& scene) {
  BuildFrame(scene);
  DrawBuilt();
}

const DrawList& Renderer::BuildFrame(Scene& scene) {
  glm::ivec2 size = OutputSize();
  Viewport::Get().Fit(size.x, size.y);
  RenderSystem::Get().BuildFrame(scene, frame_);
  return frame_;
}

void Renderer::DrawBuilt() {
  Clear(Color::Black());
  Submit(frame_);
  ReadySome();
  // The blocks freed by copies given back and by bands uploaded, whichever thread decoded them, wait in the
  // heaps for the next, within their budget. Handing the rest back to the system is giving back too, and
  // costs a frame as much: a frame that made copies, most often a screen's first, keeps its bands within a
  // larger budget, for the next frame that gives back.
  const bool gave_back = GiveBack();
  freed_memory::GiveBackPastBudget(gave_back ? freed_memory::kKeptFreeBytes
                                             : freed_memory::kKeptWhileMakingBytes);
}

void Renderer::DrawToTarget(Texture& target, const DrawList& list, Color background) {
  auto* texture = static_cast<SDL_Texture*>(Prepare(target));
  if (!texture || SDL_SetRenderTarget(sdl_, texture) != 0) {
    LogError("cannot draw into {}: {}", target.name(), SDL_GetError());
    return;
  }
  Clear(background);
  Submit(list);
  int w = target.width(), h = target.height();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  SDL_SetRenderTarget(sdl_, nullptr);
  target.SetPixels(w, h, std::move(pixels));
  target.TakeChanged();
  target.gpu_version = target.pixel_version();  // the texture already holds them
}

std::vector<uint8_t> Renderer::ReadPixels(glm::ivec2* size) const {
  glm::ivec2 out = OutputSize();
  std::vector<uint8_t> pixels(static_cast<size_t>(out.x) * out.y * 4);
  SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), out.x * 4);
  if (size) *size = out;
  return pixels;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
  glm::ivec2 size;
  auto pixels = ReadPixels(&size);
  return Texture::FromPixels("screenshot", size.x, size.y, std::move(pixels))->SavePng(path);
}

}  // namespace ss
