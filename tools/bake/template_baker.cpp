/*
 * Turns template XML into one flat tree of nodes and components, then checks that tree against the
 * available content. FlattenTemplate parses a source with Load, which stamps elements with their
 * file and line; a Flattener then replaces each use with a copy of its part and afterwards merges
 * styles. CheckTemplate parses the flat text again and walks it with a Checker, which gathers the
 * package paths. StripWhere removes the stamps, so it belongs after the check, whose errors are
 * placed by them. TemplateLibrary caches parts and styles behind a mutex, and its AddDependencies
 * hashes their texts into a cache key.
 */
#include "bake/template_baker.h"

#include "platform/scene/template_depth.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <pugixml.hpp>
#include <sstream>

namespace ss::bake {

namespace {

constexpr const char* kPartsFolder = "UI/Parts";
constexpr const char* kStylesFile = "styles.xml";

// Until the platform's template readers are registered at start-up, the bake keeps the list of component
// elements that docs/content.md gives; IsComponentElement is the one place that knows it.
constexpr std::array<std::string_view, 24> kComponentElements = {
    "image",  "label",   "button",   "toggle", "togglegroup", "slider",   "input",     "scroll",
    "mask",   "hlayout", "vlayout",  "grid",   "fitter",      "element",  "canvas",    "group",
    "sprite", "text3d",  "collider", "body",   "puppet",      "animator", "spotlight", "audio"};

// Checker::Node refuses other attributes on a node, apart from the bake-at stamp, so a new node
// attribute has to be listed here before templates can carry it.
constexpr std::array<std::string_view, 10> kNodeAttributes = {"name", "active", "tag",    "layer", "pos",
                                                              "rot",  "scale",  "anchor", "pivot", "size"};

// Writes "file:line" onto each element straight after parsing. It cannot wait: offset_debug gives
// a position in the buffer the document was parsed from, and a copy placed in another document has
// none.
void Annotate(pugi::xml_document& doc, const SourceText& source) {
  struct Walker : pugi::xml_tree_walker {
    const SourceText* source;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element) {
        std::string where =
            fmt::format("{}:{}", source->file, source->LineAt(static_cast<size_t>(node.offset_debug())));
        node.append_attribute(kWhereAttribute) = where.c_str();
      }
      // pugixml ends the whole traversal on false, so nodes that are not elements are passed over
      // with true as well.
      return true;
    }
  } walker;
  walker.source = &source;
  doc.traverse(walker);
}

// pugixml reports text without a root element as a parse error too, so past the first check
// document_element() is a real node.
void Load(pugi::xml_document& doc, const SourceText& source) {
  pugi::xml_parse_result result = doc.load_buffer(source.text.data(), source.text.size());
  if (!result)
    source.Fail(static_cast<size_t>(result.offset),
                fmt::format("not well-formed XML: {}", result.description()));
  // Depth is checked per source here, ahead of the recursive walks in Flattener. Inlining can
  // stack several files that each pass, which is why CheckTemplate measures the flat tree again.
  if (pugi::xml_node deep = FirstTooDeep(doc.document_element()))
    source.Fail(static_cast<size_t>(deep.offset_debug()),
                fmt::format("elements nested deeper than {} levels", kMaxTemplateDepth));
  Annotate(doc, source);
}

[[noreturn]] void FailAt(pugi::xml_node node, std::string_view message) {
  std::string where = node.attribute(kWhereAttribute).value();
  size_t colon = where.rfind(':');
  if (colon == std::string::npos) throw SourceError(where, 0, message);
  throw SourceError(where.substr(0, colon), std::atoi(where.c_str() + colon + 1), message);
}

bool IsElement(pugi::xml_node node) { return node.type() == pugi::node_element; }

// Splits on whitespace; runs of spaces give no empty words, and a blank text gives an empty list.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A part file may be a bare <node> or a wrapper, of which the first <node> child is taken. With
// neither, the result is a null node, which ExpandUse reports.
pugi::xml_node PartRoot(const pugi::xml_document& doc) {
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) == "node") return root;
  return root.child("node");
}

// Walks one <node> name per step, direct children only. For "body/arm" the first step takes "body"
// and moves pos to 5, the second takes "arm" and moves pos to 9, past the length of 8. A step
// without a match makes `at` null and ends the loop.
pugi::xml_node FindPath(pugi::xml_node from, std::string_view path) {
  pugi::xml_node at = from;
  for (size_t pos = 0; pos <= path.size() && at;) {
    size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    std::string name(path.substr(pos, slash - pos));
    at = at.find_child([&](pugi::xml_node n) {
      return std::string_view(n.name()) == "node" && name == n.attribute("name").value();
    });
    pos = slash + 1;
  }
  return at;
}

// Works in place on one template's document. ExpandUses has to finish before ApplyStyles starts: a
// <use> may set `style` on a part's root, and inlined elements bring style names of their own.
class Flattener {
 public:
  explicit Flattener(TemplateLibrary& library) : library_(library) {}

  void ExpandUses(pugi::xml_node parent) {
    for (pugi::xml_node child = parent.first_child(); child;) {
      // Fetched first because ExpandUse removes `child` from the tree. The copy goes in before
      // `child`, so this loop does not meet it; ExpandUse expands it itself.
      pugi::xml_node next = child.next_sibling();
      if (IsElement(child)) {
        if (std::string_view(child.name()) == "use") {
          ExpandUse(parent, child);
        } else if (std::string_view(child.name()) == "into") {
          // ExpandUse consumes the <into> children of a <use>, so one met in this walk stands
          // somewhere else.
          FailAt(child, "<into> belongs inside a <use>");
        } else {
          ExpandUses(child);
        }
      }
      child = next;
    }
  }

  // The node's own style comes first, since it may add components. The loop then visits those too,
  // so a component that came from a style can name a style itself.
  void ApplyStyles(pugi::xml_node node) {
    ApplyStyle(node, "node");
    for (pugi::xml_node child : node.children()) {
      if (!IsElement(child)) continue;
      if (std::string_view(child.name()) == "node") {
        ApplyStyles(child);
      } else {
        ApplyStyle(child, child.name());
      }
    }
  }

 private:
  // Replaces one <use>: copy the part, expand the copy, lay the attributes of the <use> over its
  // root, add the children of the <use>, then remove it.
  void ExpandUse(pugi::xml_node parent, pugi::xml_node use) {
    std::string name = use.attribute("part").value();
    if (name.empty()) FailAt(use, "a <use> needs part=\"...\"");
    // The stack holds the parts being expanded right now. A using B using A is refused, while A
    // used twice side by side is fine, because its name is popped in between.
    if (std::find(stack_.begin(), stack_.end(), name) != stack_.end())
      FailAt(use, fmt::format("the part \"{}\" uses itself", name));
    const pugi::xml_document* part = library_.Part(name);
    if (!part)
      FailAt(use, fmt::format("no part \"{}\" (content/templates/{}/{}.xml)", name, kPartsFolder, name));
    pugi::xml_node part_root = PartRoot(*part);
    if (!part_root) FailAt(part->document_element(), "a part holds one <node>");
    // A deep copy, so the cached part stays as it was for the next template that uses it.
    pugi::xml_node copy = parent.insert_copy_before(part_root, use);
    stack_.push_back(name);
    // Nested parts are expanded before the <into> paths are resolved. FindPath matches <node>
    // elements, so it could not step through a <use> that is still in place.
    ExpandUses(copy);
    stack_.pop_back();
    for (pugi::xml_attribute attribute : use.attributes()) {
      std::string_view key = attribute.name();
      if (key == "part" || key == kWhereAttribute) continue;
      // A value on the <use> replaces the one on the part's root, `style` included; attributes the
      // root lacks are added.
      pugi::xml_attribute target = copy.attribute(attribute.name());
      if (!target) target = copy.append_attribute(attribute.name());
      target = attribute.value();
    }
    // The root keeps the line of the <use>, where its name and place were written.
    copy.attribute(kWhereAttribute) = use.attribute(kWhereAttribute).value();
    for (pugi::xml_node child : use.children()) {
      if (!IsElement(child)) continue;
      if (std::string_view(child.name()) == "into") {
        std::string path = child.attribute("path").value();
        pugi::xml_node target = FindPath(copy, path);
        // An empty path is refused separately, because FindPath would take it as a search for a
        // node with an empty name.
        if (path.empty() || !target)
          FailAt(child, fmt::format("the part \"{}\" has no node \"{}\"", name, path));
        for (pugi::xml_node inner : child.children()) target.append_copy(inner);
      } else {
        // Children outside an <into> go to the end of the part's root.
        copy.append_copy(child);
      }
    }
    parent.remove_child(use);
    // This second pass expands uses that came in with the caller's content. The part's name is off
    // the stack by now, so a panel placed inside another panel of the same part does not count as
    // using itself.
    ExpandUses(copy);
  }

  // Resolves all the listed styles before changing the element. `kind` is "node" or the
  // component's element name, and a style written for another element is an error.
  void ApplyStyle(pugi::xml_node element, std::string_view kind) {
    pugi::xml_attribute style = element.attribute("style");
    if (!style) return;
    std::vector<pugi::xml_node> styles;
    const pugi::xml_document& sheet = library_.Styles();
    for (const std::string& name : Words(style.value())) {
      pugi::xml_node found = sheet.document_element().find_child([&](pugi::xml_node n) {
        return std::string_view(n.name()) == "style" && name == n.attribute("name").value();
      });
      if (!found) FailAt(element, fmt::format("no style \"{}\" in content/templates/{}", name, kStylesFile));
      std::string_view for_element = found.attribute("element").value();
      if (for_element.empty()) FailAt(found, fmt::format("the style \"{}\" needs element=\"...\"", name));
      if (for_element != kind) {
        FailAt(element, fmt::format("the style \"{}\" is for <{}>, not <{}>", name, for_element, kind));
      }
      styles.push_back(found);
    }
    // The attribute has done its work, and Checker::Node would refuse it on a node.
    element.remove_attribute(style);
    // Later styles win over earlier ones, and the element's own attributes over all.
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) {
      for (pugi::xml_attribute attribute : it->attributes()) {
        std::string_view key = attribute.name();
        if (key == "name" || key == "element" || key == kWhereAttribute) continue;
        // Going backwards, the first value set stays. With style="a b", where a has size 10 and b
        // has size 20, b sets 20 and a is skipped; a size on the element itself blocks both.
        if (!element.attribute(attribute.name()))
          element.append_attribute(attribute.name()) = attribute.value();
      }
    }
    // Taken before anything is inserted, so it keeps marking the element's own first child. Styles
    // holding <image> and <label>, on a node holding <button>, give image, label, button.
    pugi::xml_node first = element.first_child();
    for (pugi::xml_node found : styles) {
      for (pugi::xml_node component : found.children()) {
        if (!IsElement(component)) continue;
        if (first) {
          element.insert_copy_before(component, first);
        } else {
          element.append_copy(component);
        }
      }
    }
  }

  TemplateLibrary& library_;
  // Names of the parts being expanded, outermost first.
  std::vector<std::string> stack_;
};

}  // namespace

// `templates_dir` is where files are read; `shown_templates_dir` is the form of it that goes into
// error messages and stamps.
TemplateLibrary::TemplateLibrary(std::filesystem::path templates_dir, std::string shown_templates_dir)
    : dir_(std::move(templates_dir)), shown_(std::move(shown_templates_dir)) {}

// Defined here because the header only declares pugi::xml_document, and destroying the unique_ptr
// members needs the full type.
TemplateLibrary::~TemplateLibrary() = default;

// The lock is held through reading and parsing, so threads asking for the same part load it once.
// The pointer lasts as long as the library; callers read through it without the lock, so a loaded
// document must not be changed.
const pugi::xml_document* TemplateLibrary::Part(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto it = parts_.find(name); it != parts_.end()) return it->second.get();
  // The slot exists before the file is looked for, so a missing part is remembered as nullptr and
  // later calls skip the disk.
  auto& slot = parts_[name];
  std::filesystem::path file = dir_ / kPartsFolder / (name + ".xml");
  // A name holding ".." counts as a missing part.
  if (name.find("..") != std::string::npos || !std::filesystem::is_regular_file(file)) return nullptr;
  SourceText source;
  source.file = fmt::format("{}/{}/{}.xml", shown_, kPartsFolder, name);
  source.text = ReadFile(file, source.file);
  part_texts_[name] = source.text;
  auto doc = std::make_unique<pugi::xml_document>();
  Load(*doc, source);
  slot = std::move(doc);
  return slot.get();
}

const std::string& TemplateLibrary::styles_text() {
  // Styles() fills the text on its first call and takes the mutex itself. Holding the mutex here
  // would deadlock, as std::mutex is not recursive.
  Styles();
  return styles_text_;
}

const pugi::xml_document& TemplateLibrary::Styles() {
  std::lock_guard lock(mutex_);
  if (!styles_loaded_) {
    styles_loaded_ = true;
    styles_ = std::make_unique<pugi::xml_document>();
    std::filesystem::path file = dir_ / kStylesFile;
    if (std::filesystem::is_regular_file(file)) {
      SourceText source{ReadFile(file, shown_ + "/" + kStylesFile), shown_ + "/" + kStylesFile};
      styles_text_ = source.text;
      Load(*styles_, source);
    } else {
      // Gives the document a root element even without a file; a lookup then finds no style and
      // ApplyStyle reports the name.
      styles_->append_child("styles");
    }
  }
  return *styles_;
}

// Follows uses through the raw text instead of expanding the template, so a cache key can be made
// without baking. A <use> inside an XML comment is counted as well.
void TemplateLibrary::AddDependencies(std::string_view text, Hasher& key) {
  key.Add(styles_text());
  std::vector<std::string> pending, seen;
  auto scan = [&](std::string_view body) {
    // In `<use part="A"/>` the match for part=" is at 5, the name starts at 11 and its closing
    // quote is at 12, which gives "A".
    for (size_t pos = 0; (pos = body.find("<use", pos)) != std::string_view::npos; pos += 4) {
      size_t end = body.find('>', pos);
      size_t name = body.find("part=\"", pos);
      // A part=" found beyond this tag's ">" belongs to a later element.
      if (name == std::string_view::npos || name > end) continue;
      size_t close = body.find('"', name + 6);
      pending.emplace_back(body.substr(name + 6, close - name - 6));
    }
  };
  scan(text);
  while (!pending.empty()) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    // Hashes a part once however often it is used, and ends the loop for parts that use each
    // other.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    const pugi::xml_document* part = nullptr;
    try {
      part = Part(name);
    } catch (const SourceError&) {
      // Reported when the template is baked.
    }
    std::string body;
    {
      // Part() has released the mutex by now. The text is copied out so that hashing and scanning
      // run without the lock.
      std::lock_guard lock(mutex_);
      if (auto it = part_texts_.find(name); it != part_texts_.end()) body = it->second;
    }
    // An absent part still goes into the key under its name, so the key changes once a later run
    // finds the file.
    key.Add(name).Add(part ? std::string_view(body) : std::string_view("(none)"));
    if (part) scan(body);
  }
}

std::string FlattenTemplate(const SourceText& source, TemplateLibrary& library) {
  pugi::xml_document doc;
  Load(doc, source);
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "template")
    FailAt(root, "a template's root is <template kind=\"ui\"> or kind=\"scene\"");
  Flattener flattener(library);
  flattener.ExpandUses(root);
  // Top-level elements other than <node> are left as they are; CheckTemplate rejects them.
  for (pugi::xml_node node : root.children("node")) flattener.ApplyStyles(node);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
  return out.str();
}

// Builds the XML text in memory, so a recipe goes through the same flattening and checks as a
// written template.
SourceText FigureTemplate(const Recipe& recipe) {
  // Covers the characters that would break a double-quoted attribute: a"b becomes a&quot;b.
  auto escape = [](const std::string& text) {
    std::string out;
    for (char c : text)
      out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
    return out;
  };
  std::string kind = "scene", node, puppet;
  for (const auto& [key, value] : recipe.keys) {
    if (key == "kind") {
      kind = value;
    } else if (key == "size" || key == "pivot" || key == "pos" || key == "scale") {
      node += fmt::format(" {}=\"{}\"", key, escape(value));
    } else if (key == "print") {
      // `size` already belongs to the node, so the puppet's own size is written as `print` in the
      // recipe: size=10 print=5 gives the node size="10" and the puppet size="5".
      puppet += fmt::format(" size=\"{}\"", escape(value));
    } else {
      puppet += fmt::format(" {}=\"{}\"", key, escape(value));
    }
  }
  // Checked before formatting, because `kind` goes into the template text unescaped.
  if (kind != "scene" && kind != "ui")
    throw SourceError(recipe.file, recipe.line, fmt::format("kind={} is neither scene nor ui", kind));
  if (kind == "ui") puppet += " ui=\"true\"";
  SourceText text;
  text.text = fmt::format(R"(<template kind="{}"><node name="{}"{}><puppet data="{}"{}/></node></template>)",
                          kind, escape(recipe.name), node, escape(recipe.target), puppet);
  text.file = recipe.file;
  text.first_line = recipe.line;
  text.single_line = true;
  return text;
}

// Cuts each stamp with its leading space: `<node name="a" bake-at="f:3"/>` becomes `<node
// name="a"/>`.
std::string StripWhere(const std::string& annotated) {
  std::string out;
  out.reserve(annotated.size());
  std::string marker = fmt::format(" {}=\"", kWhereAttribute);
  size_t pos = 0;
  for (size_t at; (at = annotated.find(marker, pos)) != std::string::npos;) {
    out.append(annotated, pos, at - pos);
    // The next quote ends the value, since pugixml writes a quote inside an attribute as &quot;.
    // The search resumes just after it.
    pos = annotated.find('"', at + marker.size()) + 1;
  }
  out.append(annotated, pos);
  return out;
}

bool IsComponentElement(std::string_view element) {
  return std::find(kComponentElements.begin(), kComponentElements.end(), element) != kComponentElements.end();
}

namespace {

// Stops at the first problem by throwing through FailAt. References are added as the walk meets
// them.
class Checker {
 public:
  explicit Checker(const ContentIndex& index) : index_(index) {}

  void Node(pugi::xml_node node) {
    if (std::string_view(node.attribute("name").value()).empty()) FailAt(node, "a <node> needs name=\"...\"");
    // Attributes written on a <use> have landed on the part's root by now, so a misspelt one is
    // caught here too, at the line of the <use>.
    for (pugi::xml_attribute attribute : node.attributes()) {
      std::string_view key = attribute.name();
      if (key == kWhereAttribute) continue;
      if (std::find(kNodeAttributes.begin(), kNodeAttributes.end(), key) == kNodeAttributes.end()) {
        FailAt(node, fmt::format("a <node> has no attribute \"{}\"", key));
      }
    }
    for (pugi::xml_node child : node.children()) {
      if (!IsElement(child)) continue;
      std::string_view element = child.name();
      if (element == "node") {
        Node(child);
      } else if (IsComponentElement(element)) {
        Component(child);
      } else {
        FailAt(child, fmt::format("<{}> is no component element", element));
      }
    }
  }

  // In tree order, and a path referred to twice is listed twice.
  std::vector<std::string> refs;

 private:
  void Component(pugi::xml_node component) {
    std::string_view element = component.name();
    if (auto text = component.attribute("text")) {
      // index_.font is used without a null check, so it must be set for templates that have a
      // `text` attribute.
      if (auto missing = index_.font->FirstMissing(text.value())) {
        FailAt(component, fmt::format("the font {} has no {}", index_.font->name(), *missing));
      }
    }
    if (element == "image" || element == "sprite") Picture(component);
    if (element == "puppet") Puppet(component);
    if (element == "audio") Clip(component);
    // An animator checks its own children; other components may hold no elements.
    if (element == "animator") {
      Animator(component);
    } else if (pugi::xml_node inner = component.find_child(IsElement)) {
      FailAt(inner, fmt::format("<{}> holds no <{}>", element, inner.name()));
    }
  }

  void Picture(pugi::xml_node component) {
    std::string path = component.attribute("sprite").value();
    // A picture without a sprite is allowed and adds no reference.
    if (path.empty()) return;
    if (path.ends_with(".png") || path.ends_with(".jpg")) {
      FailAt(component, fmt::format("sprite=\"{}\": picture paths are written without the extension", path));
    }
    // .png is tried first, so it wins when both files exist.
    for (const char* extension : {".png", ".jpg"}) {
      if (index_.exists(path + extension)) return refs.push_back(path + extension);
    }
    FailAt(component,
           fmt::format("no picture makes \"{}\" (a source content/art/{}.svg or a recipe)", path, path));
  }

  void Puppet(pugi::xml_node component) {
    std::string data = component.attribute("data").value();
    if (data.empty()) FailAt(component, "a <puppet> needs data=\"...\"");
    // `data` may be a complete package path; otherwise ".puppet" is added.
    std::string path = index_.exists(data) ? data : data + ".puppet";
    if (!index_.exists(path))
      FailAt(component, fmt::format("no puppet \"{}\" (content/puppets/{}.puppet.xml)", data, data));
    refs.push_back(path);
    const PuppetFacts* facts = index_.puppet(path);
    // Without facts the reference stands, but the animation and skin names go unchecked.
    if (!facts) return;
    // `split`: the attribute may name several, joined by "+" (skins worn together).
    auto check = [&](const char* attribute, const std::vector<std::string>& names, const char* what,
                     bool split) {
      std::string value = component.attribute(attribute).value();
      std::vector<std::string> wanted;
      // "a+b" gives "a" and "b". A trailing "+" gives an empty last name, which fails unless the
      // puppet lists one. An empty attribute asks for nothing.
      for (size_t from = 0; !value.empty() && from <= value.size();) {
        size_t plus = split ? value.find('+', from) : std::string::npos;
        if (plus == std::string::npos) plus = value.size();
        wanted.push_back(value.substr(from, plus - from));
        from = plus + 1;
      }
      for (const std::string& name : wanted) {
        // A puppet that lists no names of this sort accepts whatever is asked for.
        if (names.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        if (list.size() > 400) list = list.substr(0, 400) + "...";
        FailAt(component,
               fmt::format("the puppet \"{}\" has no {} \"{}\" (it has: {})", data, what, name, list));
      }
    };
    check("anim", facts->animations, "animation", false);
    check("skin", facts->skins, "skin", true);
  }

  void Clip(pugi::xml_node component) {
    std::string clip = component.attribute("clip").value();
    if (clip.empty()) return;
    std::string path = index_.exists(clip) ? clip : clip + ".mp3";
    if (!index_.exists(path)) FailAt(component, fmt::format("no sound makes \"{}\"", clip));
    refs.push_back(path);
  }

  // State names must be unique within one animator, and the children are checked even when a
  // controller is named.
  void Animator(pugi::xml_node component) {
    std::vector<std::string> states;
    for (pugi::xml_node child : component.children()) {
      if (!IsElement(child)) continue;
      if (std::string_view(child.name()) != "state") FailAt(child, "an <animator> holds <state> elements");
      std::string name = child.attribute("name").value();
      if (name.empty()) FailAt(child, "a <state> needs name=\"...\"");
      if (std::find(states.begin(), states.end(), name) != states.end())
        FailAt(child, fmt::format("two states are named \"{}\"", name));
      states.push_back(name);
      for (pugi::xml_node track : child.children()) {
        if (IsElement(track) && std::string_view(track.name()) != "track")
          FailAt(track, "a <state> holds <track> elements");
      }
    }
    if (auto controller = component.attribute("controller")) {
      // No source makes controllers yet: a reference to one is a reference to nothing.
      if (!index_.exists(controller.value()))
        FailAt(component, fmt::format("no animator controller \"{}\"", controller.value()));
      refs.emplace_back(controller.value());
      // With a controller, `state` is not compared with the <state> children.
      return;
    }
    std::string state = component.attribute("state").value();
    if (!state.empty() && std::find(states.begin(), states.end(), state) == states.end()) {
      FailAt(component, fmt::format("the animator has no state \"{}\"", state));
    }
  }

  const ContentIndex& index_;
};

}  // namespace

// Expects FlattenTemplate's output with the stamps still in place. It does not go through Load,
// which would add a second stamp holding lines of the flat text.
std::vector<std::string> CheckTemplate(const std::string& annotated, const ContentIndex& index) {
  pugi::xml_document doc;
  if (!doc.load_buffer(annotated.data(), annotated.size()))
    throw std::runtime_error("a flattened template does not parse");
  pugi::xml_node root = doc.document_element();
  std::string_view kind = root.attribute("kind").value();
  if (kind != "ui" && kind != "scene") FailAt(root, "a template is kind=\"ui\" or kind=\"scene\"");
  // Comes before the recursive walk in Checker::Node.
  if (pugi::xml_node deep = FirstTooDeep(root))
    FailAt(deep,
           fmt::format("elements nested deeper than {} levels once its parts are in", kMaxTemplateDepth));
  Checker checker(index);
  bool any = false;
  for (pugi::xml_node child : root.children()) {
    if (!IsElement(child)) continue;
    if (std::string_view(child.name()) != "node")
      FailAt(child, fmt::format("<{}> at the top of a template; only <node> belongs there", child.name()));
    checker.Node(child);
    any = true;
  }
  if (!any) FailAt(root, "the template has no <node>");
  // refs is a member of a local object, so without the move the list would be copied.
  return std::move(checker.refs);
}

}  // namespace ss::bake
