/*
 * Turns template XML into nodes and components. Builder parses the text, walks the elements
 * recursively and hands each component element to the reader registered under its name, wrapped in
 * a TemplateElement that parses attributes and throws a DataError with source and line when a
 * value is bad. Work that readers put off gathers in one list, run once the whole tree is built.
 * Building takes place in scenes that never run, such as the shared store; a live scene gets its
 * tree as a copy from there. A TemplateAsset keeps its text until its prototype is first needed.
 */
#include "platform/scene/template.h"

#include <pugixml.hpp>

#include "platform/scene/template_depth.h"

#include <charconv>
#include <unordered_map>

#include "platform/core/error.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// Made on first use, so readers can register from other files' static initialisers whatever order
// those run in.
std::unordered_map<std::string, ComponentReader>& Readers() {
  static std::unordered_map<std::string, ComponentReader> readers;
  return readers;
}

// One bad part spoils the whole list: "1, 2.5" gives {1, 2.5}, but "1,,2", "1," and an empty text
// give an empty list. Callers check the size, which turns that into an error.
std::vector<float> Numbers(std::string_view text) {
  std::vector<float> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string_view part = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return {};
    out.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// anchors holds min x, min y, max x, max y. An axis with equal min and max is fixed: "topstretch"
// {0, 1, 1, 1} spans the parent's width and sits at its top.
struct AnchorPreset {
  std::string_view name;
  glm::vec4 anchors;
};

constexpr AnchorPreset kAnchorPresets[] = {
    {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"top", {0.5f, 1, 0.5f, 1}},
    {"bottom", {0.5f, 0, 0.5f, 0}},       {"left", {0, 0.5f, 0, 0.5f}},
    {"right", {1, 0.5f, 1, 0.5f}},        {"topleft", {0, 1, 0, 1}},
    {"topright", {1, 1, 1, 1}},           {"bottomleft", {0, 0, 0, 0}},
    {"bottomright", {1, 0, 1, 0}},        {"stretch", {0, 0, 1, 1}},
    {"hstretch", {0, 0.5f, 1, 0.5f}},     {"vstretch", {0.5f, 0, 0.5f, 1}},
    {"topstretch", {0, 1, 1, 1}},         {"bottomstretch", {0, 0, 1, 0}},
};

// Meant for one Build: later_ is not cleared between builds. xml_ and source_ are views, so the
// caller's text must last as long as the builder.
class Builder {
 public:
  Builder(Scene& scene, std::string_view xml, std::string_view source)
      : scene_(scene), xml_(xml), source_(source), lines_(xml) {}

  Node& Build(Node* parent) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(xml_.data(), xml_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
      throw DataError(fmt::format("{}:{}: {}", source_, lines_.At(parsed.offset), parsed.description()));
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "template") Fail(root, "the root element must be <template>");
    // Checked before building, because BuildNode calls itself for each nested node.
    if (pugi::xml_node deep = FirstTooDeep(root))
      Fail(deep, fmt::format("elements nested deeper than {} levels", kMaxTemplateDepth));
    std::string_view kind = root.attribute("kind").as_string("ui");
    if (kind != "ui" && kind != "scene") Fail(root, fmt::format("unknown template kind \"{}\"", kind));
    ui_ = kind == "ui";
    pugi::xml_node top = root.child("node");
    if (!top || top.next_sibling("node")) Fail(root, "a template holds exactly one <node>");
    // A template that fails part way leaves nothing of itself behind.
    const size_t before = parent ? parent->child_count() : scene_.roots().size();
    try {
      Node& built = BuildNode(top, parent);
      // Run while doc is still in scope, as a step may read its elements, and inside the try, so
      // that a failing step also removes the tree.
      for (auto& step : later_) step();
      return built;
    } catch (...) {
      // BuildNode attaches the top node before filling it, so a failure can leave one extra child
      // or root at the end. A count that has not grown means it failed before that, and nothing is
      // removed.
      const size_t now = parent ? parent->child_count() : scene_.roots().size();
      if (now > before) Scene::Destroy(parent ? parent->child(now - 1) : scene_.roots().back().get());
      if (!scene_.live()) scene_.EndFrame();  // a store never runs to free what went
      throw;
    }
  }

 private:
  [[noreturn]] void Fail(const pugi::xml_node& at, std::string_view message) const {
    throw DataError(fmt::format("{}:{}: {}", source_, lines_.At(at.offset_debug()), message));
  }

  Node& BuildNode(const pugi::xml_node& xml, Node* parent) {
    std::string name = xml.attribute("name").as_string();
    if (name.empty()) Fail(xml, "a <node> needs a name");
    Node& node = scene_.CreateNode(name, parent);
    TemplateElement element(xml, source_, lines_, node, later_);

    bool rect = ui_ || element.Has("anchor") || element.Has("pivot") || element.Has("size");
    if (rect) {
      node.MakeRect();
      // A template's node sits on its anchors unless `pos` says otherwise, whatever its parent's pivot.
      node.SetAnchoredPosition({0, 0});
      if (element.Has("anchor")) {
        std::string anchor = element.Text("anchor");
        glm::vec4 a{};
        bool found = false;
        for (const auto& preset : kAnchorPresets) {
          if (preset.name == anchor) {
            a = preset.anchors;
            found = true;
          }
        }
        if (!found) a = element.Vec4("anchor");
        node.SetAnchors({a.x, a.y}, {a.z, a.w});
      }
      if (element.Has("pivot")) node.SetPivot(element.Vec2("pivot"));
      // Without a size, a stretched axis fills its parent's span and a fixed one is 100 wide.
      if (element.Has("size")) {
        node.SetSizeDelta(element.Vec2("size"));
      } else {
        // Reads the anchors, so it must come after they are set. "hstretch" {0, 0.5, 1, 0.5}
        // differs in x and agrees in y, giving a size delta of (0, 100).
        const RectData& r = node.rect();
        node.SetSizeDelta({r.anchor_min.x == r.anchor_max.x ? 100.0f : 0.0f,
                           r.anchor_min.y == r.anchor_max.y ? 100.0f : 0.0f});
      }
    }
    if (element.Has("pos")) {
      glm::vec3 pos = element.Vec3("pos");
      if (rect) {
        node.SetAnchoredPosition({pos.x, pos.y});
        if (pos.z != 0) {
          // Read back after the anchored position is set, so that x and y keep what the anchors
          // gave and only z changes.
          glm::vec3 local = node.LocalPosition();
          node.SetLocalPosition(glm::vec3(local.x, local.y, pos.z));
        }
      } else {
        node.SetLocalPosition(pos);
      }
    }
    if (element.Has("rot")) {
      // "90" turns about z alone. Text that is not numbers comes back as an empty list and falls
      // through to the error.
      std::vector<float> r = Numbers(element.Text("rot"));
      if (r.size() == 1)
        node.SetLocalEuler({0, 0, r[0]});
      else if (r.size() == 3)
        node.SetLocalEuler({r[0], r[1], r[2]});
      else
        element.Fail("rot takes one angle or three");
    }
    if (element.Has("scale")) {
      std::vector<float> s = Numbers(element.Text("scale"));
      if (s.size() == 1)
        node.SetLocalScale(s[0]);
      else if (s.size() == 2)
        node.SetLocalScale({s[0], s[1], 1});
      else if (s.size() == 3)
        node.SetLocalScale({s[0], s[1], s[2]});
      else
        element.Fail("scale takes one, two or three numbers");
    }
    if (element.Has("tag")) node.SetTag(element.Text("tag"));
    if (element.Has("layer")) node.SetLayer(element.Int("layer"));
    if (element.Has("style")) element.Fail("styles are applied by the bake; this template is not baked");

    for (pugi::xml_node child : xml.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view tag = child.name();
      if (tag == "node") {
        BuildNode(child, &node);
      } else if (tag == "use" || tag == "into") {
        Fail(child, "parts are inlined by the bake; this template is not baked");
      } else {
        auto it = Readers().find(std::string(tag));
        if (it == Readers().end()) Fail(child, fmt::format("unknown component <{}>", tag));
        TemplateElement component(child, source_, lines_, node, later_);
        // A reader may add several components or none. With 2 before and 4 after, enabled="false"
        // switches off indices 2 and 3 and leaves the earlier ones alone.
        const size_t before = node.components().size();
        it->second(component);
        // Any component may start switched off (a picture that the screen fills in and shows later).
        if (!component.Bool("enabled", true)) {
          for (size_t i = before; i < node.components().size(); ++i) node.components()[i]->SetEnabled(false);
        }
      }
    }
    if (!element.Bool("active", true)) node.SetActive(false);
    return node;
  }

  Scene& scene_;
  std::string_view xml_;
  std::string_view source_;
  LineNumbers lines_;  // numbered only when a message needs a line
  bool ui_ = true;
  std::vector<std::function<void()>> later_;
};

}  // namespace

// ---------------------------------------------------------------- TemplateElement

TemplateElement::TemplateElement(const pugi::xml_node& xml, std::string_view source, const LineNumbers& lines,
                                 Node& node, std::vector<std::function<void()>>& later)
    : xml_(nullptr),
      source_(source),
      lines_(&lines),
      offset_(xml.offset_debug()),
      node_(&node),
      later_(&later),
      own_(std::make_unique<pugi::xml_node>(xml)) {
  // xml_ points at a heap copy of the handle, so it stays right when the element is moved, as when
  // the vector in Children grows. The document itself is not copied and must outlive the element.
  xml_ = own_.get();
}

std::string_view TemplateElement::element() const { return xml_->name(); }

bool TemplateElement::Has(std::string_view attribute) const {
  return static_cast<bool>(xml_->attribute(std::string(attribute).c_str()));
}

// The fallback stands in only for a missing attribute; one that is present but empty gives an
// empty string.
std::string TemplateElement::Text(std::string_view attribute, std::string_view fallback) const {
  pugi::xml_attribute a = xml_->attribute(std::string(attribute).c_str());
  return a ? std::string(a.value()) : std::string(fallback);
}

float TemplateElement::Float(std::string_view attribute, float fallback) const {
  if (!Has(attribute)) return fallback;
  std::vector<float> n = Numbers(Text(attribute));
  if (n.size() != 1) Fail(fmt::format("{}=\"{}\" is not a number", attribute, Text(attribute)));
  return n[0];
}

int TemplateElement::Int(std::string_view attribute, int fallback) const {
  if (!Has(attribute)) return fallback;
  std::string text = Text(attribute);
  int value = 0;
  // Unlike Numbers, this trims no spaces: " 12" throws, as do "1.5" and a value too large for int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    Fail(fmt::format("{}=\"{}\" is not a whole number", attribute, text));
  return value;
}

bool TemplateElement::Bool(std::string_view attribute, bool fallback) const {
  if (!Has(attribute)) return fallback;
  std::string text = Text(attribute);
  // Exact spelling only: "True" and "1" throw.
  if (text == "true") return true;
  if (text == "false") return false;
  Fail(fmt::format("{}=\"{}\" is neither true nor false", attribute, text));
}

glm::vec2 TemplateElement::Vec2(std::string_view attribute, glm::vec2 fallback) const {
  if (!Has(attribute)) return fallback;
  std::vector<float> n = Numbers(Text(attribute));
  if (n.size() == 1) return {n[0], n[0]};
  if (n.size() != 2) Fail(fmt::format("{}=\"{}\" is not \"x,y\"", attribute, Text(attribute)));
  return {n[0], n[1]};
}

glm::vec3 TemplateElement::Vec3(std::string_view attribute, glm::vec3 fallback) const {
  if (!Has(attribute)) return fallback;
  std::vector<float> n = Numbers(Text(attribute));
  // Two numbers leave z at 0. A single number is not spread over the axes as in Vec2, but throws.
  if (n.size() == 2) return {n[0], n[1], 0};
  if (n.size() != 3) Fail(fmt::format("{}=\"{}\" is not \"x,y\" or \"x,y,z\"", attribute, Text(attribute)));
  return {n[0], n[1], n[2]};
}

glm::vec4 TemplateElement::Vec4(std::string_view attribute, glm::vec4 fallback) const {
  if (!Has(attribute)) return fallback;
  std::vector<float> n = Numbers(Text(attribute));
  if (n.size() == 1) return glm::vec4(n[0]);
  if (n.size() != 4) Fail(fmt::format("{}=\"{}\" takes four numbers", attribute, Text(attribute)));
  return {n[0], n[1], n[2], n[3]};
}

Color TemplateElement::ColorValue(std::string_view attribute, Color fallback) const {
  if (!Has(attribute)) return fallback;
  auto color = Color::Parse(Text(attribute));
  if (!color) Fail(fmt::format("{}=\"{}\" is not a colour #rrggbb or #rrggbbaa", attribute, Text(attribute)));
  return *color;
}

// Direct child elements only. They share this element's node and deferred list, so what a child
// puts off runs with everything else at the end of Build.
std::vector<TemplateElement> TemplateElement::Children() const {
  std::vector<TemplateElement> out;
  for (pugi::xml_node child : xml_->children()) {
    if (child.type() != pugi::node_element) continue;
    out.emplace_back(child, source_, *lines_, *node_, *later_);
  }
  return out;
}

// Steps run in the order they were added, after the template's nodes and components exist, so one
// can resolve a path to a node built later.
void TemplateElement::Later(std::function<void()> step) const { later_->push_back(std::move(step)); }

void TemplateElement::Fail(std::string_view message) const {
  throw DataError(fmt::format("{}: <{}> {}", Where(), element(), message));
}

std::string TemplateElement::Where() const { return fmt::format("{}:{}", source_, lines_->At(offset_)); }

// ---------------------------------------------------------------- Registry and building

void RegisterComponentReader(std::string element, ComponentReader reader) {
  Readers()[std::move(element)] = std::move(reader);
}

bool HasComponentReader(std::string_view element) { return Readers().count(std::string(element)) > 0; }

Node& BuildFromXml(Scene& scene, std::string_view xml, std::string_view source, Node* parent) {
  if (!scene.live()) return Builder(scene, xml, source).Build(parent);
  // Readers resolve paths once the whole tree stands, so a live tree is built as a template and copied in.
  Node& prototype = Builder(TemplateAsset::Store(), xml, source).Build(nullptr);
  // Passing the name keeps "(Clone)" off the copy. Create and enable callbacks run here, not on
  // the prototype, and a template that fails to build has thrown before the live scene is touched.
  Node& copy = scene.Instantiate(prototype, parent, prototype.name());
  Scene::Destroy(&prototype);
  TemplateAsset::Store().EndFrame();  // the store never runs to free it
  return copy;
}

Scene& TemplateAsset::Store() {
  static Scene store(Scene::Kind::kTemplates);
  return store;
}

TemplateAsset::~TemplateAsset() {
  // Taken out of the store's tree now; its memory goes at the store's next building (the store runs no
  // frames of its own). When the store itself has gone, so has the prototype, and the handle reads none.
  if (Node* prototype = prototype_.TryGet()) Scene::Destroy(prototype);
}

Node& TemplateAsset::prototype() const {
  if (!prototype_) {
    Scene& store = Store();
    store.EndFrame();  // frees the prototypes of templates that have gone
    // If building throws, prototype_ and xml_ stay as they were, and the next call tries again.
    prototype_ = Builder(store, xml_, source_).Build(nullptr).ref();
    // The swap gives the text's memory back, which clear need not do. From here on the prototype
    // is the only form of the template, so it must not be destroyed while the asset is in use.
    std::string().swap(xml_);
  }
  return *prototype_;
}

// From B under A, "../C" goes to A and then to A's child C. An empty path gives the starting node;
// going above a root or missing a name gives null.
Node* ResolvePath(Node& from, std::string_view path) {
  Node* node = &from;
  while (node && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (part == "..")
      node = node->parent();
    else if (part != ".")
      node = node->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

}  // namespace ss

namespace ss {

void RegisterScene() {
  // The bytes go in as text. The tree is built when prototype is first called, so bad XML shows up
  // then.
  RegisterAssetKind(".prefab", [](std::string_view path, std::vector<uint8_t> bytes) {
    return std::make_shared<TemplateAsset>(std::string(path), std::string(bytes.begin(), bytes.end()));
  });
}

}  // namespace ss
