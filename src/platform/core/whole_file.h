// Reading a file whole into memory, for the saves, the bundles and the tools: one read of the size the file
// has, then on to the end (a pipe has no size, and a file may grow meanwhile), with every failure said.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ss {

struct WholeFileRead {
  // The most bytes to take in: a file that holds more is not read into memory.
  size_t most = std::numeric_limits<size_t>::max();
  // Only a file of its own: a pipe or a device under the name is refused, and opening it never waits (a pipe
  // would hold the reader until something wrote to it).
  bool only_files = false;
  // How the limit reads in a problem: "more than the 16777216 bytes a save file may".
  const char* limit_name = "the reader";
};

// The file's bytes, std::string or std::vector<uint8_t>. nullopt when it cannot be opened or read, is
// refused, or holds more than `how.most`; `problem` then says which ("cannot be read: No such file or
// directory", "is not a file", "holds 20971520 bytes, more than the 16777216 a save file may").
template <class Bytes>
std::optional<Bytes> ReadWholeFile(const std::string& path, const WholeFileRead& how = {},
                                   std::string* problem = nullptr);

extern template std::optional<std::string> ReadWholeFile<std::string>(const std::string&,
                                                                      const WholeFileRead&, std::string*);
extern template std::optional<std::vector<uint8_t>> ReadWholeFile<std::vector<uint8_t>>(const std::string&,
                                                                                        const WholeFileRead&,
                                                                                        std::string*);

}  // namespace ss
