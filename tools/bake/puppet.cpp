/*
 * Gathers what the bake checks of a puppet in two passes: its own walk over the XML for names and
 * the pictures of each skin, then ValidatePuppet for the format check and the lists of animations,
 * skins and pictures. Malformed XML is caught before either, at the offset where parsing stopped.
 */
#include "bake/puppet.h"

#include <fmt/format.h>

#include <pugixml.hpp>

#include "platform/animation/puppet_data.h"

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
      // pugixml gives "" for a missing attribute, so elements with no name and with an empty one
      // are skipped alike.
      std::string name = node.attribute("name").value();
      if (name.empty()) return true;
      facts->names.emplace_back(source->LineAt(static_cast<size_t>(node.offset_debug())), name);
      return true;
    }
  } walker;
  walker.source = &source;
  walker.facts = &facts;
  doc.traverse(walker);
  for (pugi::xml_node skin : doc.child("puppet").children("skin")) {
    auto& pictures =
        facts.skin_pictures.emplace_back(skin.attribute("name").value(), std::vector<std::string>()).second;
    for (pugi::xml_node attachment : skin.children("attachment")) {
      if (const char* picture = attachment.attribute("picture").value(); *picture)
        pictures.emplace_back(picture);
    }
  }
  PuppetSummary summary = ValidatePuppet(source.text, source.file);
  facts.animations = std::move(summary.animations);
  facts.skins = std::move(summary.skins);
  for (std::string& picture : summary.pictures) {
    size_t at = source.text.find(fmt::format("picture=\"{}\"", picture));
    facts.pictures.emplace_back(at == std::string::npos ? 0 : source.LineAt(at), std::move(picture));
  }
  return facts;
}

}  // namespace ss::bake
