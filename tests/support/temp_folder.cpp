/*
 * Makes the folder with mkdtemp and deletes it on destruction.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>

namespace ss::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "starstreet-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in pattern itself.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace ss::test
