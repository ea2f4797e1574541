// A small stand-in for the template builder, used only while its sources are not in the tree
// (tests/CMakeLists.txt adds this file then): enough of the grammar to run the component readers.
#include <fmt/format.h>
#include <pugixml.hpp>

#include <map>

#include "platform/core/error.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"

namespace ss {
namespace {

// Built on first use, so a reader can be registered during static initialisation, whatever the
// order of the source files. std::less<> allows lookups by string_view without making a string.
std::map<std::string, ComponentReader, std::less<>>& Readers() {
  static std::map<std::string, ComponentReader, std::less<>> readers;
  return readers;
}

std::vector<float> Numbers(const TemplateElement& el, std::string_view attribute, size_t count) {
  std::string text = el.Text(attribute);
  std::vector<float> out;
  size_t start = 0;
  // The <= lets the loop reach the empty part after a trailing comma, so "1,2," fails in stof
  // instead of passing as two numbers.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    try {
      out.push_back(std::stof(part));
    } catch (const std::exception&) {
      el.Fail(fmt::format("{}=\"{}\" is not a number list", attribute, text));
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (out.size() != count) el.Fail(fmt::format("{}=\"{}\" needs {} numbers", attribute, text, count));
  return out;
}

// Builds depth first in document order: nested nodes recurse, and other elements go to their
// readers. All levels share the one list of later steps.
void BuildNode(Scene& scene, const pugi::xml_node& xml, std::string_view source, Node* parent,
               std::vector<std::function<void()>>& later) {
  Node& node = scene.CreateNode(xml.attribute("name").as_string(), parent);
  node.MakeRect();
  if (auto size = xml.attribute("size")) {
    float w = 0, h = 0;
    std::sscanf(size.as_string(), "%f,%f", &w, &h);
    node.SetSizeDelta({w, h});
  }
  for (pugi::xml_node child : xml.children()) {
    if (std::string_view(child.name()) == "node") {
      BuildNode(scene, child, source, &node, later);
      continue;
    }
    auto it = Readers().find(std::string_view(child.name()));
    // The element lives only until its reader returns, so a step handed to Later must carry the
    // values it needs, not a reference to the element.
    TemplateElement el(child, source, 0, node, later);
    // Fail throws, so the end iterator is never called through below.
    if (it == Readers().end()) el.Fail(fmt::format("unknown element <{}>", child.name()));
    // Runs before the elements further down the document are built; a reader that needs those
    // nodes puts the work off with Later.
    it->second(el);
  }
}

}  // namespace

TemplateElement::TemplateElement(const pugi::xml_node& xml, std::string_view source, int line, Node& node,
                                 std::vector<std::function<void()>>& later)
    : xml_(nullptr),
      source_(source),
      line_(line),
      node_(&node),
      later_(&later),
      own_(std::make_unique<pugi::xml_node>(xml)) {
  // Points at the element's own copy of the handle. The copy still refers into the parsed
  // document, which must outlive it.
  xml_ = own_.get();
}

std::string_view TemplateElement::element() const { return xml_->name(); }
bool TemplateElement::Has(std::string_view a) const {
  // pugixml's empty() tells whether the attribute is missing, not whether its value is blank, so
  // a="" counts as present.
  return !xml_->attribute(std::string(a).c_str()).empty();
}
std::string TemplateElement::Text(std::string_view a, std::string_view fallback) const {
  return Has(a) ? xml_->attribute(std::string(a).c_str()).as_string() : std::string(fallback);
}
float TemplateElement::Float(std::string_view a, float fallback) const {
  // The fallback serves a missing attribute only; a malformed one throws from Numbers.
  return Has(a) ? Numbers(*this, a, 1)[0] : fallback;
}
int TemplateElement::Int(std::string_view a, int fallback) const {
  // Read as a float and cut towards zero: "2.9" gives 2.
  return Has(a) ? static_cast<int>(Numbers(*this, a, 1)[0]) : fallback;
}
bool TemplateElement::Bool(std::string_view a, bool fallback) const {
  if (!Has(a)) return fallback;
  std::string t = Text(a);
  if (t != "true" && t != "false") Fail(fmt::format("{}=\"{}\" is not true or false", a, t));
  return t == "true";
}
glm::vec2 TemplateElement::Vec2(std::string_view a, glm::vec2 fallback) const {
  if (!Has(a)) return fallback;
  auto n = Numbers(*this, a, 2);
  return {n[0], n[1]};
}
glm::vec3 TemplateElement::Vec3(std::string_view a, glm::vec3 fallback) const {
  if (!Has(a)) return fallback;
  auto n = Numbers(*this, a, 3);
  return {n[0], n[1], n[2]};
}
glm::vec4 TemplateElement::Vec4(std::string_view a, glm::vec4 fallback) const {
  if (!Has(a)) return fallback;
  auto n = Numbers(*this, a, 4);
  return {n[0], n[1], n[2], n[3]};
}
Color TemplateElement::ColorValue(std::string_view a, Color fallback) const {
  if (!Has(a)) return fallback;
  auto c = Color::Parse(Text(a));
  if (!c) Fail(fmt::format("{}=\"{}\" is not a colour", a, Text(a)));
  return *c;
}
void TemplateElement::Later(std::function<void()> step) const { later_->push_back(std::move(step)); }
// Never returns. Callers such as ColorValue rely on that when they use a result straight after the
// check.
void TemplateElement::Fail(std::string_view message) const {
  throw DataError(fmt::format("{}: {}", Where(), message));
}
std::string TemplateElement::Where() const { return fmt::format("{}:{} <{}>", source_, line_, element()); }

void RegisterComponentReader(std::string element, ComponentReader reader) {
  // A second reader for the same element replaces the first.
  Readers()[std::move(element)] = std::move(reader);
}
bool HasComponentReader(std::string_view element) { return Readers().find(element) != Readers().end(); }

Node& BuildFromXml(Scene& scene, std::string_view xml, std::string_view source, Node* parent) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) throw DataError(fmt::format("{}: not XML", source));
  std::vector<std::function<void()>> later;
  pugi::xml_node root = doc.child("template").child("node");
  BuildNode(scene, root, source, parent, later);
  // Relies on a new node being added last among its siblings or the roots. It is looked up before
  // the steps run, as they may change the tree.
  Node* built = parent ? parent->child(parent->child_count() - 1) : scene.roots().back().get();
  // With the whole tree built, the steps run in the order they were added and can reach any node
  // of it.
  for (auto& step : later) step();
  return *built;
}

// Follows a path one part at a time: "../bar/thumb" goes up, then to the child bar, then to its
// child thumb. An empty path gives the starting node; a missing child or a climb above the root
// gives null.
Node* ResolvePath(Node& from, std::string_view path) {
  Node* n = &from;
  while (n && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    n = part == ".." ? n->parent() : part == "." ? n : n->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return n;
}

}  // namespace ss
