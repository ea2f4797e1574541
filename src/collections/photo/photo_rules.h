// Guest photos on the device: where the camera writes them, which pictures the photo wall lists, and
// which picture paths the game accepts to show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/util/photos.h"

namespace ss {

namespace photo {

using photos::IsAccepted;
using photos::IsReadable;
using photos::kBuiltInPicture;
inline constexpr std::string_view kBuiltInMark = "orgion";
inline constexpr std::string_view kFirstFilter = "100";
inline constexpr int kWidth = 640, kHeight = 429;

// The guest's photo: "<id>.png" directly in the persistent-data folder.
std::string PhotoFile(int guest_id);
bool IsBuiltIn(std::string_view path);
// What to show for a chosen picture: itself when it is the built-in one or readable, else the built-in.
std::string Shown(std::string_view path);
// The wall's list for a filter (the first three characters of a map id): the built-in picture first under
// "100", then every PNG directly in the persistent-data folder whose file name starts with the filter or has
// at most 7 characters, in name order (the same on every run).
std::vector<std::string> WallPictures(std::string_view filter);
void DeletePhoto(int guest_id);

}  // namespace photo
}  // namespace ss
