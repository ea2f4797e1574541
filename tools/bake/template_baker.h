// Templates: content/templates/**.xml, with parts (content/templates/UI/Parts/) inlined and styles
// (content/templates/styles.xml) applied, baked to a .prefab that holds only nodes and component elements.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bake/font_check.h"
#include "bake/hash.h"
#include "bake/picture.h"
#include "bake/puppet.h"
#include "bake/source.h"

namespace pugi {
class xml_document;
}

namespace ss::bake {

// The attribute that carries "file:line" of every element through the inlining, so that checks made on the
// flat tree name the line an author wrote. It never reaches the baked file.
inline constexpr const char* kWhereAttribute = "bake-at";

class TemplateLibrary {
 public:
  TemplateLibrary(std::filesystem::path templates_dir, std::string shown_templates_dir);
  ~TemplateLibrary();

  // Adds the parts that `text` uses (and theirs) and the styles to a cache key.
  void AddDependencies(std::string_view text, Hasher& key);

  // The part's document (annotated), or nullptr when there is none.
  const pugi::xml_document* Part(const std::string& name);
  // The styles document (annotated); an empty one when there is no styles.xml.
  const pugi::xml_document& Styles();
  const std::string& styles_text();

 private:
  std::filesystem::path dir_;
  std::string shown_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<pugi::xml_document>> parts_;
  std::map<std::string, std::string> part_texts_;
  std::unique_ptr<pugi::xml_document> styles_;
  std::string styles_text_;
  bool styles_loaded_ = false;
};

// Parses and annotates a template source, inlines its parts and applies its styles. Returns the flat XML,
// still annotated with kWhereAttribute. Throws SourceError at a missing part, style or `into` path.
std::string FlattenTemplate(const SourceText& source, TemplateLibrary& library);

// A template of one figure from a line of a folder's figures.txt: "NAME: PUPPET key=value ...". The node
// takes `size`, `pivot`, `pos` and `scale`; `kind=ui` makes a canvas template (its figure drawn on the
// canvas); every other key goes on the <puppet> (skin, anim, mix, raycast...). The text reports the recipe's
// line.
SourceText FigureTemplate(const Recipe& recipe);

// The baked form: the flat XML without annotations.
std::string StripWhere(const std::string& annotated);

// What a template may refer to.
struct ContentIndex {
  std::function<bool(const std::string& package_path)> exists;
  std::function<const PuppetFacts*(const std::string& package_path)> puppet;
  FontCheck* font = nullptr;
};

// Checks a flat template: known elements and node attributes, pictures, puppets and their animations and
// skins, animator states, sound clips and the font. Returns the package paths it refers to. Throws
// SourceError.
std::vector<std::string> CheckTemplate(const std::string& annotated, const ContentIndex& index);

// The component elements that templates may hold.
bool IsComponentElement(std::string_view element);

}  // namespace ss::bake
