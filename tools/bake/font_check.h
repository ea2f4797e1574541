// Which characters the packaged font can draw. The game has one font, so a character it lacks would show as a
// box; the bake refuses such text instead.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;

namespace ss::bake {

class FontCheck {
 public:
  // Throws std::runtime_error when the font cannot be opened.
  explicit FontCheck(const std::filesystem::path& font);
  ~FontCheck();
  FontCheck(const FontCheck&) = delete;
  FontCheck& operator=(const FontCheck&) = delete;

  bool Has(char32_t point);
  const std::string& name() const { return name_; }

  // A description of the first character of `utf8` that the font lacks ("'😀' (U+1F600)"), or of bytes that
  // are not UTF-8; nullopt when the font has them all. Line breaks and tabs are not drawn and always pass.
  std::optional<std::string> FirstMissing(std::string_view utf8);

 private:
  std::string name_;
  _TTF_Font* font_ = nullptr;
  std::mutex mutex_;
  std::unordered_map<char32_t, bool> known_;
};

}  // namespace ss::bake
