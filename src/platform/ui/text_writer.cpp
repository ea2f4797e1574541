/*
 * Keeps one writer for the whole process; installing another replaces it, and an empty one turns
 * writing off.
 */
#include "platform/ui/text_writer.h"

namespace ss {
namespace {

TextWriter& Writer() {
  static TextWriter writer;
  return writer;
}

}  // namespace

void SetTextWriter(TextWriter writer) { Writer() = std::move(writer); }

void WriteText(Node& label_node, std::string_view text) {
  if (Writer()) Writer()(label_node, text);
}

}  // namespace ss
