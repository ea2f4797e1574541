// What every elf screen draws the same way: an elf's figure in a holder, its bonus tag and its level frame.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace ss {

class Image;
class Node;
struct ElfData;

namespace elf_card {

// The elf's canvas figure (its `pre_path` + "U") as the holder's only child, at `scale` and `pos`, taking no
// taps. None (logged) when the figure is missing.
Node* PutFigure(const ElfData& elf, Node& holder, float scale, glm::vec2 pos);
// Shows the tag `lable` ("lable/txt" its word) for the elf's bonus type, or hides it for none, or for an
// expedition bonus when `show_explore` is false.
void ShowBonusTag(const ElfData& elf, Node& lable, bool show_explore);
// The level frame "UI/UIRes/Common/LevelBg/JlD" + level.
void ShowLevelFrame(const ElfData& elf, Image* frame);

}  // namespace elf_card
}  // namespace ss
