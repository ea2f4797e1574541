// The fish and fruit catalogue's rules: which items each section lists and where a cell sits.
#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ss {

class DataMgr;
struct FishesData;
struct FruitData;

namespace catalogue {

inline constexpr int kSections = 3;
inline constexpr float kSectionWidth = 547;

// One cell of a section: its picture, its name when known, and whether it is known.
struct Item {
  std::string img_path, name;
  bool known = false;
};
// Fish tab: section t holds the planet's fish of type t (1 small, 2 middling, 3 big).
// Fruit tab: section 3 the main map's fruit, section 2 the copy maps' fruit (not on the first planet).
struct Tab {
  std::vector<Item> sections[kSections];
  bool shown[kSections] = {true, true, true};
};
Tab FishTab(const DataMgr& data);
Tab FruitTab(const DataMgr& data);
// The k-th cell (from 1) of a section, four a row; and a section's height for k cells.
glm::vec2 CellPosition(int k);
float SectionHeight(int cells);

}  // namespace catalogue
}  // namespace ss
