// What the elf screens share besides the cards: the elves' model, switching a button on or off, and the
// time since an elf's or an egg's stamp.
#pragma once

#include <string>

namespace ss {

class ElfDataModel;
class ElfEggDataModel;
class Node;

namespace elf_screen {

ElfDataModel& Elves();
ElfEggDataModel& Eggs();
// The lessons of the expeditions (and the work sheet) and of the rest house are done.
bool ExploreGuideDone();
bool RestGuideDone();
// The node's button takes taps, or not; a node without a button is left alone.
void SetButton(Node& node, bool on);
// Seconds (minutes) from a date-and-time stamp to now; 0 for an empty or unreadable stamp.
double SecondsSince(const std::string& time);
double MinutesSince(const std::string& time);

}  // namespace elf_screen
}  // namespace ss
