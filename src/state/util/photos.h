// Which picture paths the game accepts to show as a photo: the built-in picture, or a guest photo that
// lies directly in the persistent-data folder. A path read from a save is never opened otherwise.
#pragma once

#include <string_view>

namespace ss::photos {

inline constexpr std::string_view kBuiltInPicture = "UI/UIRes/_GuestPicture/orgion";

// The built-in picture, or a ".png" file (not hidden) directly in the persistent-data folder.
bool IsAccepted(std::string_view path);
// An accepted file that exists and decodes as a picture; the built-in picture is no file and is not.
bool IsReadable(std::string_view path);

}  // namespace ss::photos
