#include "bake/puppet.h"

#include <fmt/format.h>

#include <pugixml.hpp>
#include <regex>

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
      std::string name = node.attribute("name").value();
      if (name.empty()) return true;
      facts->names.emplace_back(source->LineAt(static_cast<size_t>(node.offset_debug())), name);
      return true;
    }
  } walker;
  walker.source = &source;
  walker.facts = &facts;
  doc.traverse(walker);
  PuppetSummary summary = ValidatePuppet(source.text, source.file);
  facts.animations = std::move(summary.animations);
  facts.skins = std::move(summary.skins);
  for (std::string& picture : summary.pictures) {
    size_t at = source.text.find(fmt::format("picture=\"{}\"", picture));
    facts.pictures.emplace_back(at == std::string::npos ? 0 : source.LineAt(at), std::move(picture));
  }
  return facts;
}

std::optional<std::string> PuppetLike(
    const SourceText& source, const std::function<std::optional<std::string>(const std::string&)>& base) {
  pugi::xml_document doc;
  if (!doc.load_buffer(source.text.data(), source.text.size())) return std::nullopt;  // ReadPuppet says why
  pugi::xml_node root = doc.document_element();
  pugi::xml_attribute like = root.attribute("like");
  if (!like) return std::nullopt;
  int line = source.LineAt(static_cast<size_t>(root.offset_debug()));
  auto fail = [&](const std::string& message) { throw SourceError(source.file, line, message); };
  for (pugi::xml_attribute attribute : root.attributes()) {
    std::string name = attribute.name();
    if (name != "like" && name != "ppu")
      fail(fmt::format("a puppet drawn like another takes only like and ppu, not {}", name));
  }
  for (pugi::xml_node child : root.children()) {
    if (child.type() == pugi::node_element)
      fail(fmt::format("a puppet drawn like another has no <{}> of its own", child.name()));
  }
  std::optional<std::string> text = base(like.value());
  if (!text) fail(fmt::format("no puppet \"{}\" to draw like", like.value()));
  pugi::xml_document base_doc;
  if (!base_doc.load_buffer(text->data(), text->size()))
    fail(fmt::format("the puppet \"{}\" is not well-formed XML", like.value()));
  pugi::xml_node base_root = base_doc.document_element();
  if (base_root.attribute("like"))
    fail(fmt::format("the puppet \"{}\" is itself drawn like another", like.value()));
  // The base's own start tag, with our ppu in place of its own.
  size_t at = text->rfind("<puppet", static_cast<size_t>(base_root.offset_debug()));
  size_t end = at == std::string::npos ? at : text->find('>', at);
  if (end == std::string::npos) fail(fmt::format("the puppet \"{}\" has no <puppet> start", like.value()));
  std::string tag = std::regex_replace(text->substr(at, end - at), std::regex(R"(\s+ppu\s*=\s*"[^"]*")"), "");
  std::string ppu = root.attribute("ppu") ? fmt::format(" ppu=\"{}\"", root.attribute("ppu").value()) : "";
  tag.insert(std::string("<puppet").size(), ppu);
  return text->substr(0, at) + tag + text->substr(end);
}

}  // namespace ss::bake
