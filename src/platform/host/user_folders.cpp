/*
 * Settles the data folder first, making it when missing, then the streaming folder, which is only
 * looked for. A path given by the caller skips its search.
 */
#include "platform/host/user_folders.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/log.h"

namespace ss {
namespace fs = std::filesystem;

UserFolders UserFolders::Find(const std::string& app, std::string data, std::string streaming) {
  UserFolders folders;
  if (data.empty()) {
    if (char* pref = SDL_GetPrefPath(app.c_str(), app.c_str())) {
      data = pref;
      SDL_free(pref);
    } else {
      LogWarning("no user folder ({}); keeping data beside the program", SDL_GetError());
      data = "data";
    }
  }
  while (data.size() > 1 && data.back() == '/') data.pop_back();
  std::error_code ec;
  // With the error code a failure does not throw, and the path is returned all the same.
  fs::create_directories(data, ec);
  folders.data = data;

  if (streaming.empty()) {
    fs::path base = ".";
    if (char* path = SDL_GetBasePath()) {
      base = path;
      SDL_free(path);
    }
    fs::path beside = base / "StreamingAssets";
    fs::path installed = base / ".." / "share" / app / "StreamingAssets";
    // The installed folder wins only when it exists and the one beside the program does not; with
    // neither, the path beside is returned.
    streaming = (fs::is_directory(beside, ec) || !fs::is_directory(installed, ec) ? beside : installed)
                    .lexically_normal()
                    .string();
  }
  while (streaming.size() > 1 && streaming.back() == '/') streaming.pop_back();
  folders.streaming = streaming;
  return folders;
}

}  // namespace ss
