// Entries in the way: something under a name the game reads and writes that is no file of its own (a folder,
// a link leading nowhere, a pipe). Read, it fails or waits for ever (a pipe waits for a writer); written
// over, every write fails. It is moved beside its name, as NAME.damaged-N, and never deleted.
#pragma once

#include <functional>
#include <string>

namespace ss {

// Whether anything at all is at `path`: a file, a folder, or a link, even one leading nowhere.
bool Taken(const std::string& path);

// The first name `path` can be set aside under that nothing takes: PATH.damaged-1, PATH.damaged-2, ...
std::string SetAsideName(const std::string& path);

// What a link to a file is. A save or the account file read through a link is the file it leads to; the
// lock file is opened without following links (a lock on a file elsewhere locks nothing here), so there it
// is in the way.
enum class LinkToAFile { kIsTheFile, kIsInTheWay };

// Whether something is at `path` that is no file, as `links` says.
bool InTheWay(const std::string& path, LinkToAFile links);

// Moves `from` to `to`; false and `error` set when it cannot.
using MoveEntry = std::function<bool(const std::string& from, const std::string& to, std::string& error)>;
bool RenameEntry(const std::string& from, const std::string& to, std::string& error);

struct SetAsideOutcome {
  enum class Kind {
    kNotInTheWay,  // nothing is there, or a file
    kSetAside,     // moved to `aside`
    kStuck,        // in the way, and it cannot be moved (`error` says why)
  };
  Kind kind = Kind::kNotInTheWay;
  std::string aside;
  std::string error;
};

// Sets aside whatever is at `path` when it is in the way. The caller says what it did, in its own words.
SetAsideOutcome SetAsideIfInTheWay(const std::string& path, LinkToAFile links,
                                   const MoveEntry& move = RenameEntry);

}  // namespace ss
