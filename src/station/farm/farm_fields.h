// The farm fields as the station map draws them. A field object holds exactly four children ("locked",
// "Progress", "Pick_Hand", "FarmMask"); a planted crop adds "Fruit" and a ripe one "Effect", so the child
// count says what the field shows: 4 empty, 5 growing, 6 ripe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

class Node;

inline constexpr size_t kEmptyFieldChildren = 4;
inline constexpr size_t kGrowingFieldChildren = 5;
inline constexpr std::string_view kFieldName = "FarmField0";

// The field's index from its name ("FarmField03" is 3); none for another name.
std::optional<int> FieldIndexOf(std::string_view name);
bool IsField(const Node& node);
bool IsEmptyUnlockedField(const Node& node);
bool IsRipeField(const Node& node);

// Puts a crop's figure on a field as its first child "Fruit", drawn just under the field's front mask.
Node* PutCropFigure(Node& field, const std::string& template_path);
// Takes the crop's figure and ripe effect off a field at once.
void ClearCropFigures(Node& field);

// The map object under a screen point (the tap radius around its world point), or none.
Node* MapObjectAt(float x, float y);
// The same for the dragged harvest hand, which looks through the hands (its own among them) to what lies
// below.
Node* FieldUnderHand(float x, float y);

}  // namespace ss
