#include "bake/puppet.h"

#include <fmt/format.h>

#include <pugixml.hpp>

namespace ss::bake {

PuppetFacts ReadPuppet(const SourceText& source) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(source.text.data(), source.text.size());
  if (!result)
    source.Fail(static_cast<size_t>(result.offset),
                fmt::format("not well-formed XML: {}", result.description()));
  PuppetFacts facts;
  struct Walker : pugi::xml_tree_walker {
    const SourceText* source;
    PuppetFacts* facts;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element) return true;
      std::string_view element = node.name();
      std::string name = node.attribute("name").value();
      if (name.empty()) return true;
      if (element == "animation") facts->animations.push_back(name);
      if (element == "skin") facts->skins.push_back(name);
      facts->names.emplace_back(source->LineAt(static_cast<size_t>(node.offset_debug())), name);
      return true;
    }
  } walker;
  walker.source = &source;
  walker.facts = &facts;
  doc.traverse(walker);
  return facts;
}

}  // namespace ss::bake
