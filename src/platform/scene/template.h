// Templates: trees of nodes and components read from baked XML (see docs/content.md). A template is built
// once, into the template store, as a prototype that never runs; the game instantiates copies of it.
//
// Each component element is read by a reader registered under the element's name. Readers that name other
// nodes by path (a toggle's group, a scroll view's content) resolve them with Later, once the whole tree
// stands.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/core/line_numbers.h"
#include "platform/render/color.h"
#include "platform/scene/node.h"

namespace pugi {
class xml_node;
}

namespace ss {

// One element of a template as a reader sees it. Value errors name the source and the line.
class TemplateElement {
 public:
  // Made by the template builder only.
  TemplateElement(const pugi::xml_node& xml, std::string_view source, const LineNumbers& lines, Node& node,
                  std::vector<std::function<void()>>& later);

  Node& node() const { return *node_; }
  std::string_view element() const;
  bool Has(std::string_view attribute) const;
  std::string Text(std::string_view attribute, std::string_view fallback = {}) const;
  float Float(std::string_view attribute, float fallback = 0) const;
  int Int(std::string_view attribute, int fallback = 0) const;
  bool Bool(std::string_view attribute, bool fallback = false) const;
  glm::vec2 Vec2(std::string_view attribute, glm::vec2 fallback = {}) const;
  glm::vec3 Vec3(std::string_view attribute, glm::vec3 fallback = {}) const;
  glm::vec4 Vec4(std::string_view attribute, glm::vec4 fallback = {}) const;
  Color ColorValue(std::string_view attribute, Color fallback = Color::White()) const;
  // Child elements of this one (animator states, their tracks), in order.
  std::vector<TemplateElement> Children() const;
  // Runs `step` after the whole template is built.
  void Later(std::function<void()> step) const;
  // A DataError naming the source and line.
  [[noreturn]] void Fail(std::string_view message) const;
  std::string Where() const;

 private:
  const pugi::xml_node* xml_;
  std::string_view source_;
  const LineNumbers* lines_;  // the whole template's, for messages
  ptrdiff_t offset_;          // where the element starts in it
  Node* node_;
  std::vector<std::function<void()>>* later_;
  std::unique_ptr<pugi::xml_node> own_;
};

using ComponentReader = std::function<void(const TemplateElement&)>;

// Registers the reader of a component element (the UI, render and motion modules register theirs).
void RegisterComponentReader(std::string element, ComponentReader reader);
bool HasComponentReader(std::string_view element);

// Builds the tree that the XML describes under `parent` (or as a root) of `scene`. Throws DataError naming
// the source and line on a bad element or value.
Node& BuildFromXml(Scene& scene, std::string_view xml, std::string_view source, Node* parent = nullptr);

// A baked template. Its prototype is built at first use, in the template store.
class TemplateAsset final : public Asset {
 public:
  TemplateAsset(std::string source, std::string xml) : source_(std::move(source)), xml_(std::move(xml)) {}
  // The prototype leaves the store with its template (with it the pictures it shows): a game started
  // again in the same process would otherwise keep every prototype of the one before.
  ~TemplateAsset() override;
  // Built at the first call; the template's text goes then, since nothing builds from it again.
  Node& prototype() const;
  const std::string& source() const { return source_; }
  // The text it holds: none once its prototype is built.
  size_t held_bytes() const { return xml_.size(); }

  // The scene that holds every prototype; it never runs.
  static Scene& Store();

 private:
  std::string source_;
  mutable std::string xml_;
  mutable Ref<Node> prototype_;
};

// Registers the ".prefab" asset kind.
void RegisterScene();

// A node below `from` by relative path, where ".." steps up; nullptr when none.
Node* ResolvePath(Node& from, std::string_view path);

}  // namespace ss
