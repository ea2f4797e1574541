/*
 * Tests what lies under a path with lstat and stat, and moves it to a free name beside it when it
 * cannot serve as a file. SetAsideIfInTheWay joins the steps: InTheWay decides, SetAsideName finds
 * the name, and the move passed in does the renaming and reports its error.
 */
#include "platform/core/set_aside.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ss {

bool Taken(const std::string& path) {
  struct stat info {};
  // lstat sees a link itself, so a link leading nowhere is taken. Errors other than a missing
  // path, such as a folder that refuses the search, count as taken too.
  return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::string SetAsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string candidate = fmt::format("{}.damaged-{}", path, n);
    if (!Taken(candidate)) return candidate;
  }
}

bool InTheWay(const std::string& path, LinkToAFile links) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;  // nothing there
  if (S_ISREG(info.st_mode)) return false;
  if (!S_ISLNK(info.st_mode) || links == LinkToAFile::kIsInTheWay) return true;
  // A link: the file it leads to, if it leads to one.
  return ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode);
}

bool RenameEntry(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = fmt::format("cannot rename {} to {}: {}", from, to, std::strerror(errno));
  return false;
}

SetAsideOutcome SetAsideIfInTheWay(const std::string& path, LinkToAFile links, const MoveEntry& move) {
  SetAsideOutcome outcome;
  if (!InTheWay(path, links)) return outcome;
  outcome.aside = SetAsideName(path);
  outcome.kind = move(path, outcome.aside, outcome.error) ? SetAsideOutcome::Kind::kSetAside
                                                          : SetAsideOutcome::Kind::kStuck;
  return outcome;
}

}  // namespace ss
