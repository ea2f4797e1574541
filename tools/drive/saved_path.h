// Paths into a saved value: a JSON pointer ("/1001002/num") whose `*` steps stand for any entry of an object
// or a list, for a check on what the seed put somewhere in a collection (a prize among the presents, a piece
// among the furniture).
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace ss::drive {

// Whether the pointer holds a `*` step.
bool HasAnyStep(std::string_view pointer);

// The parts of `value` that the pointer reaches, in the order of their entries; none where a step finds
// nothing. Throws std::invalid_argument for a pointer that does not start with "/" or names no list index.
std::vector<const nlohmann::ordered_json*> Reach(const nlohmann::ordered_json& value,
                                                 std::string_view pointer);

}  // namespace ss::drive
