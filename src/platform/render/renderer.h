// The drawing backend over SDL's renderer: hands a draw list over batch by batch, uploads pictures when they
// are first drawn (and again when their pixels change), draws into picture targets and reads pixels back.
// The host makes the window and the SDL renderer; this draws into them.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ss {

class Scene;

class Renderer final : public GpuOwner {
 public:
  // Draws with `sdl` (not owned), and becomes the active renderer that cameras with targets use.
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* Active();
  SDL_Renderer* sdl() const { return sdl_; }
  glm::ivec2 OutputSize() const;

  // The whole frame into the window: fits the viewport to the output, clears the bars, builds and submits,
  // then gives back what it keeps no longer (see kPutOffFrames). Presenting is the caller's. Only drawn
  // frames call this, so frames that are not drawn cost nothing here.
  void DrawFrame(Scene& scene);
  // DrawFrame in its two halves, for a caller that looks at the frame between them (a benchmark timing a
  // screen's first frame part by part): the frame built for the window, then drawn as DrawFrame draws it.
  const DrawList& BuildFrame(Scene& scene);
  void DrawBuilt();
  const DrawList& frame() const { return frame_; }

  void Clear(Color color);
  // Hands each batch to SDL in one call, with its texture and clip.
  void Submit(const DrawList& list);
  // Draws the list into a picture target (cleared to `background` first) and reads its pixels back into it.
  void DrawToTarget(Texture& target, const DrawList& list, Color background);
  // The window's pixels, RGBA, row 0 at the top.
  std::vector<uint8_t> ReadPixels(glm::ivec2* size = nullptr) const;
  bool SaveScreenshot(const std::string& path) const;

  // The SDL texture of a picture, uploaded or refreshed as needed, whole (opaque, for raw replays in
  // benchmarks).
  void* Prepare(const Texture& texture);
  void Release(Texture& texture) override;
  // Uploads what the list draws as drawing it would, decoding first what it draws for the first time (or
  // again, its copy given back or drawn beyond the part it holds) together, a large picture in strips only as
  // far as the bands it is drawn from, each uploaded as it is decoded; Submit starts with it.
  void Upload(const DrawList& list);

  // A picture from the bundles that nothing has drawn for kIdleSeconds of the game's running time gives its
  // SDL copy back (software drawing keeps every picture whole in memory); it is decoded and uploaded again
  // when next drawn. Looked for every kSweepSeconds, with pixels decoded and held as long without a drawing
  // (Texture::ReleaseHeldPixels).
  static constexpr double kIdleSeconds = 30;
  static constexpr double kSweepSeconds = 10;
  // Of such pictures not drawn in the latest frame (glyph pages too), and of what a large picture's copy
  // holds beyond twice the part the latest frame drew from it once kGrownSeconds have passed without more
  // (a page grown for a screen since closed), the renderer keeps at most this many bytes, so that a run of
  // screens opened one after another does not pile up their pictures for the idle time. Past it, those
  // needed longest ago give theirs back first, glyph pages among them (made again from their alpha, with no
  // decoding, but drawn from again by nearly every screen's text); a grown copy is made again as its part,
  // but for a page that most screens draw from (Texture::shared_page, the common page of nearly every popup,
  // of which the stage below draws a corner), whose copy is made whole and stays so while it is drawn at all.
  static constexpr size_t kSpareBytes = 8u << 20;
  // Besides them, the spares drawn last of all (the screen closed last: its pictures, and what it grew of
  // copies still drawn; glyph pages aside) are kept up to this many bytes, so that a screen opened again
  // finds its pictures still held however long it was closed, until another screen takes its place.
  static constexpr size_t kLastSpareBytes = 64u << 20;
  // Long enough that a copy drawn from more and less by turns, frame after frame, is not made each time.
  static constexpr double kGrownSeconds = 1;
  // A drawn frame that made copies or uploaded (since the frame before) gives nothing back: it is most
  // often a screen's first, already the longest, and copies given back there cost it as much again (their
  // memory handed back to the system, by the driver too when the frame is presented). Every copy let go
  // (spares, idle copies, copies grown from or made again, those of pictures gone) waits, with the sweep
  // and its pixels let go and the heaps' free memory handed back to the system within the larger budget
  // (freed_memory::kKeptWhileMakingBytes), for the next drawn frame that makes nothing, or at the latest for
  // the kPutOffFrames-th in a row, so that a game that never has a quiet frame holds no more.
  static constexpr int kPutOffFrames = 8;
  // At most `bytes` of spares, those drawn last of all among them.
  void set_spare_bytes(size_t bytes) { set_spare_bytes(bytes, 0); }
  // At most `bytes` of spares besides those drawn last of all, and at most `last` of those.
  void set_spare_bytes(size_t bytes, size_t last) {
    spare_bytes_ = bytes;
    last_spare_bytes_ = last;
  }
  // A stage hidden while another is shown, rather than destroyed (the restaurant while the player is at the
  // station or at home), comes back as it was left: KeepLatestFrame keeps the copies of what the latest
  // frame drew (glyph pages aside, which come back from their alpha), the largest first up to kKeptBytes,
  // neither idle nor spare, until LetKeptGo (or another KeepLatestFrame), so that showing the stage again
  // decodes and uploads none of them. The largest first, since a picture not in strips is decoded by one
  // worker alone, and the largest of those bounds how long the frame coming back waits for its decoding.
  // What else is held then (the spares of the screens and stages shown before it) is given back at once,
  // before the next stage makes its own copies beside the kept ones. With the station's or the home's own
  // copies (50 to 60 MB) beside them, the game holds less there than the restaurant alone.
  static constexpr size_t kKeptBytes = 64u << 20;
  // While a stage is hidden so, the kept copies and every other copy held (the stage shown, and spares)
  // come to at most kHeldWhileKeptBytes: as the stage shown draws more (its ground looked around, its
  // screens), spares go first, oldest first, then the kept copies, the smallest first, so that the process
  // stays as small at the station or at home as at the restaurant.
  static constexpr size_t kHeldWhileKeptBytes = 128u << 20;
  void KeepLatestFrame();
  void LetKeptGo();
  void set_kept_bytes(size_t bytes) { set_kept_bytes(bytes, kHeldWhileKeptBytes); }
  void set_kept_bytes(size_t bytes, size_t held) {
    kept_bytes_ = bytes;
    held_while_kept_bytes_ = held;
  }
  // The bytes of the copies kept so.
  size_t kept_bytes() const;
  // A stage about to be shown after frames of its own (a building's tap animation) has its pictures made
  // ready during them: after each drawn frame the next of its sprites, up to kReadyPixels, are decoded
  // together and uploaded as the frame showing the stage would upload them (of a large picture, the part
  // its sprites lie on), so that frame has little left to do. A copy made so is neither idle nor spare
  // until drawn, or for kReadySeconds.
  void ReadyAhead(const std::vector<std::shared_ptr<Sprite>>& sprites);
  // The same, beginning a frame later: asked for in a tap's frame, which has the pictures of the screens the
  // tap opens to make, they are made ready in the frames after it.
  void ReadyAheadFromNextFrame(const std::vector<std::shared_ptr<Sprite>>& sprites);
  static constexpr int64_t kReadyPixels = 1 << 20;
  static constexpr double kReadySeconds = 5;
  // Pictures still waiting to be made ready, and copies made ready that nothing has drawn yet.
  size_t ready_waiting() const { return ready_.size() + ready_later_.size(); }
  size_t readied() const { return readied_.size(); }
  // A picture from the bundles of at least kPartBytes (most often a texture page, of which a screen shows a
  // few pictures) is uploaded only as far as the frame draws from it, with a border for filtering; drawn
  // later from outside that part, it is uploaded again to hold both (whole when that is most of it), and
  // made as the part again once kIdleSeconds of frames draw from half of it or less (a shared page is not:
  // see kSpareBytes). Drawn the same
  // either way.
  static constexpr size_t kPartBytes = 1u << 20;
  void set_parts(bool on) { parts_ = on; }
  // The bytes of a picture's copy: its part's.
  static size_t CopyBytes(const Texture& texture);
  // Through GL, a page in strips drawn later from a part its copy does not hold keeps that copy and has a
  // second made beside it of just that part (and a third, up to kMostBeside), rather than one of both made
  // anew: making a texture costs as much as the driver's fresh memory it fills, so a copy of the whole page
  // for a screen's few rows below the stage's cost the opening most of its upload. Only where the copies
  // together hold no more than the one grown would; each triangle is drawn from a copy that holds it, the
  // batch split where it passes from one copy to another, in order. A copy that the latest frame does not
  // draw from is a spare of its own (see kSpareBytes), the rest kept; where there is no room for the copies
  // a frame lacks, in number or in memory, those beside that hold nothing it draws are let go first.
  static constexpr size_t kMostBeside = 3;
  // Pieces lacking whose box around both would hold at least this many pixels that neither holds are made
  // copies of their own beside, in the same frame (up to kMostBeside): a copy's making costs its pixels.
  static constexpr int64_t kApartPixels = 1 << 16;
  // A page drawn for the first time from pieces far apart (a puppet on a screen, from all over a page of
  // puppets) has a copy made for each cluster of them from the start, its own and up to kMostBeside beside
  // it, rather than one of the box around them all, most of which nothing draws from and which the driver
  // fills all the same; where they hold fewer pixels than that box.
  // Off, such a copy grows as any other, and a page drawn first from pieces far apart has one copy of the
  // box around them (for tests of growing and of filling in pieces).
  void set_beside(bool on) { beside_on_ = on; }
  // The copies held beside a picture's own (texture.gpu): none but for such pages.
  size_t copies_beside(const Texture& texture) const {
    auto it = beside_.find(&texture);
    return it == beside_.end() ? 0 : it->second.copies.size();
  }
  // The part each of them holds, in the order they were made.
  std::vector<glm::ivec4> parts_beside(const Texture& texture) const {
    std::vector<glm::ivec4> parts;
    if (auto it = beside_.find(&texture); it != beside_.end()) {
      for (const Beside& beside : it->second.copies) parts.push_back(beside.part);
    }
    return parts;
  }
  // The pictures it holds copies of, with when each was last drawn (unscaled seconds).
  const std::unordered_map<Texture*, double>& uploaded() const { return uploaded_; }
  // Pixels handed to SDL to upload since this renderer was made: what uploading cost, for benchmarks and
  // tests.
  int64_t uploaded_pixels() const { return uploaded_pixels_; }
  // Copies made (textures made for pictures) since this renderer was made, their pixels, and of them those
  // made again larger from a copy held before: what making copies cost, for benchmarks and tests. Copies
  // made in a spare's texture count among them (see set_spares_taken).
  int64_t copies_made() const { return copies_made_; }
  int64_t copy_pixels_made() const { return copy_pixels_made_; }
  int64_t copies_grown() const { return copies_grown_; }
  // A copy made fresh, not in pieces, of exactly the size of a spare's copy (a picture neither drawn by the
  // latest frame nor by the one being drawn, see kSpareBytes) is made in that spare's texture, the spare
  // losing its copy as if given back: the driver then fills no fresh memory for it, and the process holds
  // less, not more. Only of the frame's own list, so that a picture the frame draws is never taken from.
  // Of exactly the size, so that its coordinates round as on a texture made for it; the copy is uploaded
  // whole over what the spare held. Off, none is taken (the fitting spares still counted).
  void set_spares_taken(bool on) { spares_taken_ = on; }
  // On SDL's software renderer (and only there), the scratch pictures SDL draws through are kept from one
  // frame to the next, so that a give-back between them does not hand them to the system (see
  // scratch_blocks.h); off, each is freed where SDL frees it, for comparing.
  void set_keeps_scratch(bool on) { keeps_scratch_ = on && software_; }
  // Fresh copies that found a spare of their size, and of those the copies made in one, with their pixels.
  int64_t spares_fitting() const { return spares_fitting_; }
  int64_t copies_made_in_spares() const { return copies_made_in_spares_; }
  int64_t copy_pixels_made_in_spares() const { return copy_pixels_made_in_spares_; }
  // The game thread's time and minor page faults in making copies (the driver's creation of each), and in
  // sending rows to them.
  int64_t making_ns() const { return making_ns_; }
  int64_t making_faults() const { return making_faults_; }
  int64_t sending_ns() const { return sending_ns_; }
  int64_t sending_faults() const { return sending_faults_; }
  // Copies given back (destroyed) since this renderer was made, and their pixels: spares, idle copies, those
  // grown from and those of pictures destroyed (see kPutOffFrames).
  int64_t copies_given_back() const { return copies_given_back_; }
  int64_t copy_pixels_given_back() const { return copy_pixels_given_back_; }
  // States of drawing (untextured, or from a picture whose copy has sides of a power of two or not across
  // and down; clipped or not) that a frame drew with for the first time since the renderer was made. A
  // driver that readies its drawing for a state when first drawn with (software GL compiles it) would do so
  // in that frame; all of them are drawn with once, invisibly, as the renderer is made.
  int64_t states_first_drawn() const { return states_first_drawn_; }

 private:
  // Uploads what `want` (x, y, width, height in the picture's pixels) covers, or the whole picture when
  // it already holds a part that does not cover it.
  void* Prepare(const Texture& texture, glm::ivec4 want);
  // Prepare in two steps: MakeCopy makes the copy (taking across what a smaller one held, or keeping the one
  // held where only pieces it lacks within its part are drawn) and says what of it is to be uploaded,
  // touching none of the picture's pixels (`whole` is its size, found before); the rows decoded meanwhile may
  // be uploaded from there (UploadDecoded); FinishCopy uploads the rest.
  enum class Copy { kNone, kUpToDate, kToUpload };
  Copy MakeCopy(const Texture& texture, glm::ivec4 want, glm::ivec4 whole, std::vector<glm::ivec4>& pending);
  void* FinishCopy(const Texture& texture, const std::vector<glm::ivec4>& pending);
  // Uploads what of `pending` lies in the `count` rows from `first` (RGBA from `rows`, `pitch` bytes apart)
  // and leaves the rest in it.
  void UploadDecoded(const Texture& texture, std::vector<glm::ivec4>& pending, int first, int count,
                     const uint8_t* rows, int pitch);
  void UploadDecodedTo(SDL_Texture* copy, glm::ivec4 part, std::vector<glm::ivec4>& pending, int first,
                       int count, const uint8_t* rows, int pitch);
  class Overlap;
  // What the list draws that is to be decoded before it is uploaded (see Upload).
  std::vector<RowsOf> ToDecode(const DrawList& list);
  // The part of each large picture the list draws from.
  void FindParts(const DrawList& list);
  // The part of a large picture that a drawing from `lo` to `hi` (texture coordinates) reads.
  static glm::ivec4 PartDrawn(const Texture& texture, glm::vec2 lo, glm::vec2 hi);
  // The copy made to hold `box` of it: across the width and whole bands where it grows by them, whole
  // when that is most of the picture.
  glm::ivec4 PartHeld(const Texture& texture, glm::ivec4 box) const;
  // What a copy made to hold `box` holds beyond it, so that it is not made again larger for little: a page
  // that most screens draw from (Texture::shared_page) whole from its first copy, since nearly every screen
  // over the stage draws from it elsewhere; a part that leaves no more than a sliver of the picture's columns
  // beside it (1/kSliverOfColumns of its width, the guests' page drawn by the restaurant from all but 14 of
  // its 2,048) across the whole width, since the bands under it are decoded across it anyway; and the whole
  // picture for a part of most of it.
  static glm::ivec4 Rounded(const Texture& texture, glm::ivec4 box);
  static constexpr int kSliverOfColumns = 64;
  glm::ivec4 Wanted(const Texture& texture) const;
  // A copy to be made again larger: as wide as the picture, and for a picture in strips over whole bands,
  // since its bands are decoded whole anyway; so a copy grows again only downwards or upwards, by bands.
  static glm::ivec4 Widened(const Texture& texture, glm::ivec4 part);
  // A glyph page's copy: across the page's width, from its top row down to a power of two rows that holds
  // `part`. Its glyphs are written shelf after shelf down the page, so a copy held to the rows drawn from
  // was made again larger for nearly every shelf; so it grows at most a few times, and coordinates moved
  // onto it (divided by a power of two) land exactly where they would on the whole page.
  static glm::ivec4 FromTheTop(const Texture& texture, glm::ivec4 part);
  // Whether a picture's copy holds whole bands across its width from the first, and grows only by the bands
  // it lacks: a picture in strips on SDL's software renderer, where a copy made larger takes what it held
  // across. Its bands are decoded whole anyway, so that drawn later from columns beside its part it decodes
  // no band again. Through GL the copies stay the parts drawn from: held across the width, the pages the
  // restaurant draws from would hold some 40 MB more there.
  bool GrowsByBands(const Texture& texture) const;
  // The rows of a copy being made as `part` that have to be decoded: those the copy it grows from does not
  // hold across the part's whole width (the rows it holds kept, where it lacks rows both above and below
  // them), or all of them.
  RowsOf RowsToMake(const Texture& texture, glm::ivec4 part) const;
  // Through GL a copy of a picture in strips need not hold all of its part: of a page drawn from a few
  // pieces scattered over it (a screen's icons), only the bands under the pieces are decoded and their rows
  // within the copy uploaded, the rest of it left unfilled, since nothing draws from there; a piece drawn
  // later elsewhere on it has its own bands filled in. Whether the pieces the latest FindParts found lie
  // beyond what the copy is filled with.
  bool LacksPieces(const Texture& texture) const;
  // The rows to fill a copy of `part` with (set for Prepare) and to decode for them: the bands under the
  // pieces it lacks; where its copy is not filled in pieces, the rows RowsToMake gives.
  RowsOf RowsToFill(const Texture& texture, glm::ivec4 part);
  // Of a page whose copy lacks pieces the frame draws, far from it: whether they are all held by the copies
  // beside it, or a copy of the part it lacks is to be made beside (the picture's own copy moved among them,
  // the part set as what it grows to). False where it grows as before.
  bool HeldOrMadeBeside(const Texture& texture);
  // The parts of the copies to make beside for the pieces lacking, at most `most`, none over another.
  std::vector<glm::ivec4> PartsBeside(const Texture& texture, const std::vector<glm::ivec4>& lacking,
                                      size_t most) const;
  // The copies found to be made beside a picture's new one, made with it (MakeCopy).
  void MakeApart(const Texture& texture);
  // Notes all but the first of `parts` as copies to be made beside the picture's new one (MakeApart), each
  // to be filled with the bands of those of `lacking` it holds.
  void NoteApart(const Texture& texture, const std::vector<glm::ivec4>& parts,
                 const std::vector<glm::ivec4>& lacking);
  // Of a page drawn for the first time (or again, its copies given back) from pieces far apart: whether it
  // is to be made as a few copies, one for each cluster of them, as HeldOrMadeBeside makes copies beside for
  // pieces lacking, where they hold fewer pixels than the one copy of the box around them all would.
  bool MadeApartFromTheStart(const Texture& texture);
  // Bytes of all of a picture's copies, those beside its own among them.
  size_t HeldBytes(const Texture& texture) const;
  // A batch drawn from a picture with copies beside its own: triangle after triangle from the copy the run
  // before drew from where it holds it, else from the first that does.
  void DrawBeside(const DrawList& list, const DrawBatch& batch, SDL_Texture* own, bool clipped);
  // Lets one of a picture's copies go: one beside, or its own, one beside then taking its place.
  void LetCopyGo(Texture& texture, SDL_Texture* copy);
  void LetBesideGo(const Texture& texture);
  // Copies what the copy `from` held at `held` into `made` (which holds `part`), on the graphics side; false
  // when that failed.
  bool CopyAcross(SDL_Texture* from, glm::ivec4 held, SDL_Texture* made, glm::ivec4 part);
  // The same through GL's own copy from texture to texture, which needs no frame buffer.
  bool CopyAcrossGl(SDL_Texture* from, glm::ivec4 held, SDL_Texture* made, glm::ivec4 part);
  void Upload(const Texture& texture, glm::ivec4 rect);
  void UploadTo(const Texture& texture, SDL_Texture* copy, glm::ivec4 part, glm::ivec4 rect);
  void Send(const Texture& texture, glm::ivec4 rect, const uint8_t* rows, int pitch);
  void SendTo(SDL_Texture* copy, glm::ivec4 part, glm::ivec4 rect, const uint8_t* rows, int pitch);
  // A mask's rows are made white for their upload in slices of at most this many bytes.
  static constexpr size_t kScratchBytes = 128u << 10;
  void ReleaseIdle(double now);
  void ReleaseSpares(double now);
  // The next of ReadyAhead's pictures, after the frame is drawn.
  void ReadySome();

  SDL_Renderer* sdl_;
  DrawList frame_;
  std::unordered_map<Texture*, double> uploaded_;  // when each was last drawn (unscaled seconds)
  double last_sweep_ = 0;
  size_t spare_bytes_ = kSpareBytes;
  size_t last_spare_bytes_ = kLastSpareBytes;
  size_t kept_bytes_ = kKeptBytes;
  size_t held_while_kept_bytes_ = kHeldWhileKeptBytes;
  // Past kHeldWhileKeptBytes while a stage is kept: spares, then kept copies, given back.
  void KeepWithinHeld(double now);
  // Destroys the copies let go.
  void DestroyLetGo();
  std::unordered_set<const Texture*> kept_;                // KeepLatestFrame's
  std::deque<std::shared_ptr<const Sprite>> ready_;        // ReadyAhead's, not yet made ready
  std::deque<std::shared_ptr<const Sprite>> ready_later_;  // ReadyAheadFromNextFrame's
  std::unordered_map<const Texture*, double> readied_;     // copies made ready, with when
  bool parts_ = true;
  std::unordered_map<const Texture*, glm::ivec4> wanted_;  // FindParts', kept for its room
  // The part each copy given back to be made again larger held, until it is made again.
  std::unordered_map<const Texture*, glm::ivec4> grown_;
  // The copy each of those held and what of the picture it held, until the larger one is made from it.
  struct Held {
    SDL_Texture* copy;
    glm::ivec4 part;
    std::vector<glm::ivec4> filled;  // of a copy filled in pieces, the pieces (see filled_)
  };
  std::unordered_map<const Texture*, Held> growing_;
  int64_t uploaded_pixels_ = 0;
  int64_t copies_made_ = 0, copy_pixels_made_ = 0, copies_grown_ = 0;
  // A spare's texture of `size` and `access` for a copy of another picture, taken from it (see
  // set_spares_taken); none where there is no such spare or none is to be taken.
  SDL_Texture* TakeSpare(const Texture& texture, glm::ivec2 size, int access);
  // A texture for a copy of `texture` of `size`: in a spare's of that size where `may_take_spare` and one is
  // held, else made fresh; its making timed and counted, its blending and filtering set.
  SDL_Texture* NewCopy(const Texture& texture, glm::ivec2 size, int access, bool may_take_spare);
  bool spares_taken_ = true;
  int64_t spares_fitting_ = 0, copies_made_in_spares_ = 0, copy_pixels_made_in_spares_ = 0;
  // The pictures of the frame's list being uploaded (none outside it), and when the latest drawn frame was.
  std::unordered_set<const Texture*> in_frame_;
  double latest_frame_ = -1;
  int64_t making_ns_ = 0, making_faults_ = 0, sending_ns_ = 0, sending_faults_ = 0;
  int64_t copies_given_back_ = 0, copy_pixels_given_back_ = 0;
  // At the end of a drawn frame: the sweep, the spares and the copies let go, unless put off (false).
  bool GiveBack();
  // A copy let go, destroyed when the renderer next gives back.
  void LetGo(SDL_Texture* copy);
  std::vector<SDL_Texture*> let_go_;
  // What had been made and uploaded when the latest drawn frame ended, and the drawn frames in a row since
  // the last that gave back.
  int64_t made_by_last_frame_ = 0, uploaded_by_last_frame_ = 0;
  int frames_put_off_ = 0;
  // Draws once with every state a frame may draw with, in nothing it could show.
  void MakeStatesReady();
  // Notes the state a batch draws with: true when drawn with for the first time.
  bool NoteState(const SDL_Texture* texture, bool clipped);
  uint32_t states_drawn_ = 0;  // a bit for each state drawn with so far
  int64_t states_first_drawn_ = 0;
  // Whether a copy made larger takes what the smaller one held across, or is made anew from its picture;
  // and how: by drawing into it (SDL's software renderer) or by GL's copy between textures.
  bool copy_across_ = false;
  // SDL's software renderer, whose scratch pictures are kept from frame to frame (see set_keeps_scratch).
  bool software_ = false;
  bool keeps_scratch_ = false;
  using CopyImage = void (*)(unsigned, unsigned, int, int, int, int, unsigned, unsigned, int, int, int, int,
                             int, int, int);
  CopyImage gl_copy_ = nullptr;
  // What each large picture was drawn from since drawn_lately_since_ (unscaled seconds).
  std::unordered_map<const Texture*, glm::ivec4> drawn_lately_;
  double drawn_lately_since_ = 0;
  // What each large picture was drawn from by the lists of the latest frame (all drawn at one time).
  std::unordered_map<const Texture*, glm::ivec4> drawn_now_;
  double drawn_now_since_ = -1;
  // When each copy was made, or last drawn from more than half of it.
  std::unordered_map<const Texture*, double> needed_whole_;
  std::vector<Vertex> moved_;     // a batch's vertices moved onto its part
  std::vector<uint8_t> scratch_;  // a mask's rows made white
  // The rectangles each large picture's triangles draw from (with the texels filtering reads around them),
  // found by FindParts for the pictures whose copies may not hold them: none yet, one filled in pieces, or
  // one that does not cover them.
  std::unordered_map<const Texture*, std::vector<glm::ivec4>> pieces_;
  // Of copies filled in pieces, the rectangles that hold the picture's pixels; a copy not here holds them
  // all over its part.
  std::unordered_map<const Texture*, std::vector<glm::ivec4>> filled_;
  // The pieces a copy about to be made is to be filled with (RowsToFill, for Prepare).
  std::unordered_map<const Texture*, std::vector<glm::ivec4>> filling_;
  // Copies beside a picture's own (see kMostBeside): each with its part, the pieces it is filled with (none:
  // all of its part) and when it was last drawn from; and when its own copy was.
  struct Beside {
    SDL_Texture* copy;
    glm::ivec4 part;
    std::vector<glm::ivec4> filled;
    double drawn;
  };
  struct Besides {
    std::vector<Beside> copies;
    double own_drawn = 0;
  };
  std::unordered_map<const Texture*, Besides> beside_;
  bool beside_on_ = true;
  // Copies beside to be made with a picture's new one in this frame, each with the bands it is filled with;
  // and, once made, what of those is still to be uploaded.
  struct Apart {
    glm::ivec4 part;
    std::vector<glm::ivec4> filled;
  };
  std::unordered_map<const Texture*, std::vector<Apart>> apart_;
  struct Sending {
    SDL_Texture* copy;
    glm::ivec4 part;
    std::vector<glm::ivec4> pending;
  };
  std::unordered_map<const Texture*, std::vector<Sending>> sending_apart_;
  // Pictures whose pieces in the latest FindParts' list the copies beside and their own all hold.
  std::unordered_set<const Texture*> held_beside_;
  std::vector<int> run_indices_;  // a run's indices, from its first vertex
};

}  // namespace ss
