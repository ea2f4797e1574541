// Where the game keeps what it writes (saves, preferences, the account) and finds what it ships (the
// bundles).
#pragma once

#include <string>

namespace ss {

struct UserFolders {
  std::string data;       // persistent data; made when missing
  std::string streaming;  // streaming assets: the baked bundles

  // `data`: empty for the user's own folder for the game; `streaming`: empty for the folder "StreamingAssets"
  // beside the program, or else the installed one (share/<app>/StreamingAssets).
  static UserFolders Find(const std::string& app, std::string data = {}, std::string streaming = {});
};

}  // namespace ss
