// Fonts: TrueType, measured through SDL_ttf and drawn by FreeType, from bytes in memory or read from their
// file as the faces need them (a Chinese font is some 16 MB, of which a game's texts use a small part). The
// game's font is LXGW WenKai: the copy in the font bundle, else the system's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"

struct SDL_RWops;

namespace ss {

// Synthetic styles, for fonts that have no face of their own for them.
enum FontStyle : int { kFontPlain = 0, kFontBold = 1, kFontItalic = 2 };

class Font final : public Asset {
 public:
  // Throws DataError when the bytes are no font.
  Font(std::string name, std::vector<uint8_t> bytes);
  // Read from the file where they lie, which must stay there while the font lives; throws DataError when
  // they are no font or cannot be read.
  Font(std::string name, FileSpan span);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // "Font/LXGWWenKai-Regular.ttf" (or -Bold) from the assets, else the system's copy; throws MissingError
  // when there is neither.
  static std::shared_ptr<Font> Regular();
  static std::shared_ptr<Font> Bold();

  const std::string& name() const { return name_; }
  uint32_t serial() const { return serial_; }
  bool HasGlyph(char32_t c) const;

  // Metrics in pixels at a size in pixels (scaled from one reference face, so that layout does not depend on
  // the window's scale).
  float Ascent(float size) const;
  float LineHeight(float size) const;
  float Advance(char32_t c, float size, int style) const;

  // One glyph at a whole pixel size: white, with its coverage in alpha. `left` and `top` place the bitmap's
  // top left corner from the pen position on the baseline (x right, y down). Empty for blanks.
  struct Bitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> rgba;
  };
  Bitmap Render(char32_t c, int pixel_size, int style) const;

  // The same on another thread while this one draws on: on the font's `helper`-th face of its own (0, 1,
  // ...), opened by OpenHelpers and kept with the font until idle (a fresh face spends some milliseconds
  // reading the font's tables before its first glyph). One thread at a time draws on a helper. Nothing for
  // a glyph that the text renderer must draw (synthetic styles, the characters it shapes otherwise, those
  // it cuts at their line's edges): Render draws those, so that no helper opens a face of the text
  // renderer's, which spends milliseconds more measuring the font's scripts before its first glyph.
  std::optional<Bitmap> RenderOnHelper(size_t helper, char32_t c, int pixel_size, int style) const;
  // Opens helper faces up to `count` (faces are opened and closed one at a time, whatever the thread), for
  // use at `now` (the caller's seconds). Throws DataError when the font's bytes cannot be read again.
  void OpenHelpers(size_t count, double now) const;
  size_t helper_count() const;
  // Faces of the text renderer opened to draw this font's glyphs, over its life: what drawing cost, for
  // tests.
  size_t text_faces_opened() const;
  // Of those, the font's own (not a helper's) that drawing had to open, where the font had not made it ready
  // on its own thread: for tests.
  size_t text_faces_opened_on_demand() const;
  // Waits until the font's own face of the text renderer's is made ready (the first glyph drawn through it
  // waits too): for tests that count what drawing loads or opens.
  void WaitUntilReady() const;
  // Holds every font's readying at its start, until let go or the program's end: for tests that end a
  // program while a font readies.
  static void HoldReadying(bool held);
  // Closes the helper faces of every font whose helpers were last opened for use `idle` seconds or more
  // before `now` (a few hundred kilobytes each); OpenHelpers opens them again. Not while a helper draws.
  static void CloseIdleHelpers(double now, double idle);
  // Whether CloseIdleHelpers(now, idle) would close any.
  static bool AnyIdleHelpers(double now, double idle);

 private:
  struct Faces;
  struct DrawingFace;
  // The size the face is made ready at; any size serves, as what the hinter measures is the font's own.
  static constexpr int kReadySize = 24;
  // Starts MakeReady on a thread of its own (once what it uses that outlives the font is made).
  void StartReadying();
  // Opens the font's own face of the text renderer's and draws a glyph through it, on the readying thread.
  void MakeReady() const;
  Bitmap RenderOn(DrawingFace& face, char32_t c, int pixel_size, int style) const;
  // The glyph from FreeType's own face; nothing when the text renderer must draw it.
  std::optional<Bitmap> RenderOwn(DrawingFace& face, char32_t c, int pixel_size, int style) const;
  // The advance at the reference size, in whole pixels as the text renderer measures it.
  float ReferenceAdvance(char32_t c, int style) const;
  // Through the text renderer: synthetic styles, and characters that it shapes into something else.
  Bitmap RenderStyled(DrawingFace& face, char32_t c, int pixel_size, int style) const;
  // Opens the face's own FreeType face, when not open yet. Throws DataError when it cannot.
  void OpenOutlines(DrawingFace& face) const;
  // A new reader of the font's bytes, for one face.
  SDL_RWops* OpenBytes() const;
  void OpenReference();

  std::string name_;
  std::vector<uint8_t> bytes_;
  FileSpan span_;  // when read from a file
  uint32_t serial_;
  std::unique_ptr<Faces> faces_;
};

// Spaces, which every font draws blank whether it has them or not: a text keeps their place and draws
// nothing, with no glyph rendered for them.
bool DrawsNothing(char32_t c);

// The characters of a text that the font cannot draw, each once, in order of appearance (controls aside).
std::u32string MissingCharacters(const Font& font, std::string_view utf8);

}  // namespace ss
