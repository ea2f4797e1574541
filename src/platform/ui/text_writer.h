// How widgets (the input field) put text into a label without knowing the text module: that module installs
// the writer at start-up. Without one, writing does nothing.
#pragma once

#include <functional>
#include <string_view>

namespace ss {

class Node;

using TextWriter = std::function<void(Node& label_node, std::string_view text)>;
void SetTextWriter(TextWriter writer);
void WriteText(Node& label_node, std::string_view text);

}  // namespace ss
