// A screen that shows what the player has just won, one item at a time: the celebration popup of the station,
// which the guests' kiwi shop opens for a surprise pack. Features beside each other meet through it.
#pragma once

#include <string>

namespace ss {

class WonItemsScreen {
 public:
  // One won item: its icon's picture path, its frame level (1 to 3) and its name.
  virtual void AddWonItem(const std::string& img_path, int level, const std::string& name) = 0;

 protected:
  ~WonItemsScreen() = default;
};

}  // namespace ss
