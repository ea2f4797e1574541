/*
 * Turns a recipe line or an SVG text with part and icon elements into a PNG picture. RecipeSvg
 * writes a recipe as a small SVG; ExpandPicture replaces the tokens, parses the XML and lets
 * Expander put plain SVG in place of parts and icons; RenderSvg draws the result with librsvg and
 * cairo. Tokens are replaced before parsing, at the top and again in the text of each part used.
 * ArtLibrary caches part files under a mutex, while Expander's state lasts for one picture.
 */
#include "bake/picture.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

namespace ss::bake {

std::optional<double> ParseNumber(std::string_view text) {
  if (text.ends_with("px")) text.remove_suffix(2);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Number(double value) {
  std::string text = fmt::format("{:.4f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // Small negatives round to "-0.0000" and trim down to "-0", which is written as plain zero.
  return text == "-0" ? "0" : text;
}

namespace {

// Also limits chains of different parts, which the search for a repeated name would let through.
constexpr int kMaxPartDepth = 16;
constexpr double kDefaultOutline = 3;
constexpr const char* kHouseBrown = "#5b3a29";
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";

// Parses `text` (already token-expanded, so its lines match the source's) as one document.
void Parse(pugi::xml_document& doc, const SourceText& source, const std::string& text) {
  // parse_default drops comments, so a part's parameter header does not reach the picture.
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!result)
    source.Fail(static_cast<size_t>(result.offset),
                fmt::format("not well-formed XML: {}", result.description()));
}

// Replaces part and icon elements in a parsed tree. One object serves one picture, so that its
// icon ids keep counting and its stack starts empty.
class Expander {
 public:
  explicit Expander(ArtLibrary& art) : art_(art) {}

  // Expands every <part> and <icon> below `parent`, whose offsets belong to `source`.
  void Expand(pugi::xml_node parent, const SourceText& source) {
    for (pugi::xml_node child = parent.first_child(); child;) {
      // Taken before the child is handled, since ExpandPart and ExpandIcon remove it. What they
      // insert lies before it and is not walked again.
      pugi::xml_node next = child.next_sibling();
      if (child.type() == pugi::node_element) {
        std::string_view name = child.name();
        if (name == "part") {
          ExpandPart(child, source);
        } else if (name == "icon") {
          ExpandIcon(child, source);
        } else {
          Expand(child, source);
        }
      }
      child = next;
    }
  }

 private:
  // Builds the part as a separate document: defaults overlaid by the element's attributes, tokens
  // replaced, nested parts and icons expanded. A group with the result then takes the element's
  // place.
  void ExpandPart(pugi::xml_node use, const SourceText& source) {
    size_t at = static_cast<size_t>(use.offset_debug());
    std::string name = use.attribute("name").value();
    if (name.empty()) source.Fail(at, "a <part> needs name=\"...\"");
    const PartDef* part = art_.Part(name);
    if (!part) source.Fail(at, fmt::format("no part \"{}\" (content/art/parts/{}.svg)", name, name));
    if (std::find(stack_.begin(), stack_.end(), name) != stack_.end() || stack_.size() >= kMaxPartDepth) {
      source.Fail(at, fmt::format("the part \"{}\" uses itself", name));
    }
    Params params = part->defaults;
    double x = 0, y = 0;
    for (pugi::xml_attribute attribute : use.attributes()) {
      std::string_view key = attribute.name();
      if (key == "name") continue;
      if (key == "x" || key == "y") {
        auto value = ParseNumber(attribute.value());
        if (!value) source.Fail(at, fmt::format("{}=\"{}\" is not a number", key, attribute.value()));
        (key == "x" ? x : y) = *value;
        continue;
      }
      // Only parameters declared in the part's header are accepted, so a mistyped attribute is an
      // error instead of being ignored.
      auto it = params.find(key);
      if (it == params.end()) {
        source.Fail(at, fmt::format("the part \"{}\" has no parameter \"{}\" (it has: {})", name, key,
                                    ParamList(*part)));
      }
      it->second = attribute.value();
    }
    SourceText body = part->body;
    body.text = ExpandTokens(part->body, art_.palette(), params);
    pugi::xml_document fragment;
    std::string wrapped = "<g>" + body.text + "</g>";
    // The wrapper adds three characters before the first line; offsets are shifted back for errors.
    SourceText shifted = body;
    shifted.text = wrapped;
    Parse(fragment, shifted, wrapped);
    // On the stack only while its own content is expanded: a part inside itself is refused, the
    // same part twice side by side is fine.
    stack_.push_back(name);
    pugi::xml_node root = fragment.first_child();
    Expand(root, shifted);
    stack_.pop_back();

    pugi::xml_node group = use.parent().insert_child_before("g", use);
    if (x != 0 || y != 0)
      group.append_attribute("transform") = fmt::format("translate({},{})", Number(x), Number(y)).c_str();
    // A part written as a whole <svg> (to preview it alone) gives its children.
    pugi::xml_node content = root;
    // The unwrapping is done only if no other element stands beside the svg, as that one would be
    // lost.
    if (pugi::xml_node svg = root.child("svg"); svg && !root.find_child([](pugi::xml_node n) {
          return n.type() == pugi::node_element && std::string_view(n.name()) != "svg";
        })) {
      content = svg;
    }
    for (pugi::xml_node node : content.children()) group.append_copy(node);
    use.parent().remove_child(use);
  }

  static std::string ParamList(const PartDef& part) {
    std::string list;
    for (const auto& [key, value] : part.defaults) list += (list.empty() ? "" : ", ") + key;
    return list.empty() ? "none" : list;
  }

  void ExpandIcon(pugi::xml_node element, const SourceText& source) {
    size_t at = static_cast<size_t>(element.offset_debug());
    // A missing name is an error, an empty one is not. Only the attribute itself tells the two
    // apart, as value() gives "" for both.
    if (!element.attribute("name")) source.Fail(at, "an <icon> needs name=\"...\"");
    std::string name = element.attribute("name").value();
    if (name.empty()) {
      // A part's optional icon (a parameter left empty) draws nothing.
      element.parent().remove_child(element);
      return;
    }
    double x = 0, y = 0, size = 0, outline = kDefaultOutline;
    std::string tint;
    for (pugi::xml_attribute attribute : element.attributes()) {
      std::string_view key = attribute.name();
      if (key == "name") continue;
      if (key == "tint") {
        if (std::string_view(attribute.value()).empty()) continue;  // an optional tint left out
        auto colour = art_.palette().Colour(attribute.value());
        if (!colour)
          source.Fail(at, fmt::format("tint=\"{}\" is no palette colour or #rrggbb", attribute.value()));
        tint = colour->Hex();
        continue;
      }
      double* target = key == "x"         ? &x
                       : key == "y"       ? &y
                       : key == "size"    ? &size
                       : key == "outline" ? &outline
                                          : nullptr;
      if (!target)
        source.Fail(at, fmt::format("an <icon> takes name, x, y, size, outline and tint, not \"{}\"", key));
      auto value = ParseNumber(attribute.value());
      if (!value || *value < 0)
        source.Fail(at, fmt::format("{}=\"{}\" is not a number", key, attribute.value()));
      *target = *value;
    }
    std::optional<Icon> icon;
    try {
      icon = art_.icons().Find(name);
    } catch (const std::exception& error) {
      source.Fail(at, error.what());
    }
    if (!icon) source.Fail(at, fmt::format("the icon set has no icon \"{}\"", name));
    // No size, or 0, means the icon's own larger side, which makes the scale 1.
    if (size <= 0) size = std::max(icon->width, icon->height);
    double scale = size / std::max(icon->width, icon->height);
    // Centres the icon in a square of the given size and takes out its own origin. An icon 24 by
    // 12 at size 48 has scale 2: no shift across, (48 - 24) / 2 = 12 down, less left and top times
    // 2.
    double tx = x + (size - icon->width * scale) / 2 - icon->left * scale;
    double ty = y + (size - icon->height * scale) / 2 - icon->top * scale;

    std::string id = fmt::format("bake-icon-{}", ++ids_);
    std::string body = UniqueIds(icon->body, id);
    std::string tint_filter;
    if (!tint.empty()) {
      auto colour = *ParseHexColour(tint);
      // Luminance times the tint, lifted so that dark details stay visible: the icon keeps its shading.
      auto row = [](double c) {
        c /= 255;
        // One matrix row: 0.95 of the channel times luminance, plus 0.3 of it. For a channel of
        // 204, which is 0.8, black comes out at 0.24 and white at 0.76 + 0.24 = 1.
        return fmt::format("{} {} {} 0 {}", Number(c * 0.95 * 0.299), Number(c * 0.95 * 0.587),
                           Number(c * 0.95 * 0.114), Number(c * 0.3));
      };
      // The last row keeps alpha as it is. Filters work in linear RGB by default, which would
      // change the tint, hence sRGB.
      tint_filter = fmt::format(
          R"(<filter id="{}-tint" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="{} {} {} 0 0 0 1 0"/></filter>)",
          id, row(colour.r), row(colour.g), row(colour.b));
    }
    std::string place = fmt::format("translate({},{}) scale({})", Number(tx), Number(ty), Number(scale));
    std::string markup = "<g>" + tint_filter;
    // The stroke lies inside the scaled group, so its width is divided by the scale: outline 3 at
    // scale 2 is a stroke of 3, drawn 6 wide, of which the outer 3 show. Outline 0 leaves the copy
    // out.
    if (outline > 0) {
      // The outline is a copy of the icon in brown, stroked twice the outline's width and drawn behind it, so
      // that it follows the silhouette with round corners.
      markup += fmt::format("<g transform=\"{}\">{}</g>", place,
                            Silhouette(body, element, source, 2 * outline / scale));
    }
    // The filter sits on the front copy alone, so a tint does not recolour the outline.
    markup += fmt::format("<g transform=\"{}\"{}>{}</g></g>", place,
                          tint.empty() ? "" : fmt::format(" filter=\"url(#{}-tint)\"", id), body);
    pugi::xml_document fragment;
    if (!fragment.load_buffer(markup.data(), markup.size()))
      source.Fail(at, fmt::format("the icon \"{}\" is not valid SVG", name));
    element.parent().insert_copy_before(fragment.first_child(), element);
    element.parent().remove_child(element);
  }

  // The icon's shapes, all in the outline colour and stroked `width` wide.
  std::string Silhouette(const std::string& body, pugi::xml_node element, const SourceText& source,
                         double width) {
    pugi::xml_document doc;
    std::string wrapped = "<g>" + body + "</g>";
    if (!doc.load_buffer(wrapped.data(), wrapped.size())) {
      source.Fail(static_cast<size_t>(element.offset_debug()), "the icon is not valid SVG");
    }
    std::string colour = art_.OutlineColour();
    struct Walker : pugi::xml_tree_walker {
      std::string colour, width;
      bool for_each(pugi::xml_node& node) override {
        if (node.type() != pugi::node_element) return true;
        // Looks at the node and everything above it. What defines a clip path, mask or gradient is
        // left as it is, since recolouring or stroking it could change the shapes that refer to
        // it.
        for (pugi::xml_node up = node; up; up = up.parent()) {
          std::string_view name = up.name();
          if (name == "defs" || name == "clipPath" || name == "mask" || name.ends_with("Gradient"))
            return true;
        }
        auto set = [&](const char* key, const std::string& value) {
          pugi::xml_attribute attribute = node.attribute(key);
          if (!attribute) attribute = node.append_attribute(key);
          attribute = value.c_str();
        };
        // A missing fill reads as "" and is set too, because SVG's default would be black. Shapes
        // with fill "none" stay hollow and are only stroked; a group gets the colour either way.
        std::string_view fill = node.attribute("fill").value();
        if (fill != "none" || std::string_view(node.name()) == "g") set("fill", colour);
        set("stroke", colour);
        set("stroke-width", width);
        set("stroke-linejoin", "round");
        set("stroke-linecap", "round");
        // The outline has to be solid and in one colour, so attributes that would fade or alter it
        // go.
        node.remove_attribute("opacity");
        node.remove_attribute("fill-opacity");
        node.remove_attribute("stroke-opacity");
        node.remove_attribute("filter");
        return true;
      }
    } walker;
    walker.colour = colour;
    walker.width = Number(width);
    doc.traverse(walker);
    std::ostringstream out;
    // Prints what is inside the wrapping group, so the markup can be put into the caller's own
    // group.
    for (pugi::xml_node child : doc.first_child().children()) child.print(out, "", pugi::format_raw);
    return out.str();
  }

  // Ids inside an icon body (gradients, clip paths) get a prefix, so that two icons in one picture cannot
  // clash.
  static std::string UniqueIds(const std::string& body, const std::string& prefix) {
    if (body.find("id=\"") == std::string::npos) return body;
    std::vector<std::string> ids;
    for (size_t pos = 0; (pos = body.find("id=\"", pos)) != std::string::npos;) {
      size_t end = body.find('"', pos + 4);
      ids.push_back(body.substr(pos + 4, end - pos - 4));
      pos = end;
    }
    std::string out = body;
    for (const std::string& id : ids) {
      // The three forms are the definition, url(#a) and a quoted "#a" as in href. Each includes
      // the closing character, so id "a" does not match inside "ab". With prefix bake-icon-1, "a"
      // becomes "bake-icon-1-a".
      for (const std::string& form : {"id=\"" + id + "\"", "#" + id + ")", "\"#" + id + "\""}) {
        std::string replacement = form;
        replacement.insert(form.find(id), prefix + "-");
        for (size_t pos = 0; (pos = out.find(form, pos)) != std::string::npos; pos += replacement.size()) {
          out.replace(pos, form.size(), replacement);
        }
      }
    }
    return out;
  }

  ArtLibrary& art_;
  std::vector<std::string> stack_;
  int ids_ = 0;
};

// Reads a part's parameters from a comment at the very start of its text: the words "part w=240
// icon=" give w the default 240 and icon an empty one. Text without such a comment has no
// parameters.
Params ParseHeader(const std::string& text, const SourceText& source) {
  Params params;
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || text.compare(start, 4, "<!--") != 0) return params;
  size_t end = text.find("-->", start);
  if (end == std::string::npos) source.Fail(start, "an unclosed comment");
  std::istringstream words(text.substr(start + 4, end - start - 4));
  std::string word;
  if (!(words >> word) || word != "part") return params;
  while (words >> word) {
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) {
      source.Fail(start, fmt::format("\"{}\": parameters are written name=default", word));
    }
    params[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return params;
}

}  // namespace

// Apostrophes are left alone, so the result belongs in double-quoted attributes, as RecipeSvg
// writes them.
std::string EscapeXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

ArtLibrary::ArtLibrary(std::filesystem::path parts_dir, std::string shown_parts_dir, Palette palette,
                       IconSet& icons)
    : parts_dir_(std::move(parts_dir)),
      shown_parts_dir_(std::move(shown_parts_dir)),
      palette_(std::move(palette)),
      icons_(icons) {}

std::string ArtLibrary::OutlineColour() const {
  auto colour = palette_.Colour("outline");
  return colour ? colour->Hex() : kHouseBrown;
}

// The lock is held while the file is read, so threads asking for the same part do not read it
// twice. The pointer stays usable after the lock is released: the part lives on the heap and is
// not replaced once stored.
const PartDef* ArtLibrary::Part(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto it = parts_.find(name); it != parts_.end()) return it->second.get();
  // The slot is made before the file is looked for, so a missing part is remembered as null and
  // not searched for on disk again.
  auto& slot = parts_[name];
  std::filesystem::path file = parts_dir_ / (name + ".svg");
  if (name.find("..") != std::string::npos || !std::filesystem::is_regular_file(file)) return nullptr;
  auto part = std::make_unique<PartDef>();
  part->body.file = shown_parts_dir_ + "/" + name + ".svg";
  part->body.text = ReadFile(file, part->body.file);
  part->defaults = ParseHeader(part->body.text, part->body);
  slot = std::move(part);
  return slot.get();
}

// Adds to the key the name and text of the parts the SVG uses, directly or through other parts, so
// that editing one gives a different key. uses_icons is only ever set to true; the caller gives it
// its first value.
void ArtLibrary::AddDependencies(std::string_view svg_text, Hasher& key, bool& uses_icons) {
  std::vector<std::string> pending, seen;
  auto scan = [&](std::string_view text) {
    if (text.find("<icon") != std::string_view::npos) uses_icons = true;
    for (size_t pos = 0; (pos = text.find("<part", pos)) != std::string_view::npos; pos += 5) {
      size_t end = text.find('>', pos);
      size_t name = text.find("name=\"", pos);
      if (name == std::string_view::npos || name > end) continue;
      size_t close = text.find('"', name + 6);
      pending.emplace_back(text.substr(name + 6, close - name - 6));
    }
  };
  scan(svg_text);
  while (!pending.empty()) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    // Ends the loop for parts that use each other in a circle, and adds each part once.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    const PartDef* part = nullptr;
    try {
      part = Part(name);
    } catch (const SourceError&) {
      // Reported when the picture is baked.
    }
    // A missing part adds a marker, so the key differs from the one made once its file exists.
    key.Add(name).Add(part ? part->body.text : std::string_view("(none)"));
    if (part) scan(part->body.text);
  }
}

// Turns each line into a recipe: "badge: icon star size=64" gives name badge, icon true, target
// star and the key size with value 64.
std::vector<Recipe> ParseRecipes(const SourceText& source) {
  std::vector<Recipe> recipes;
  std::istringstream lines(source.text);
  std::string line;
  for (int number = source.first_line; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    auto fail = [&](std::string_view message) { throw SourceError(source.file, number, message); };
    // The first colon ends the name; later ones belong to the values, such as tint={{mint:-10}}.
    size_t colon = line.find(':');
    if (colon == std::string::npos)
      fail(
          "a recipe is \"NAME: PART key=value ...\", \"NAME: icon ICON key=value ...\" or \"NAME: figure "
          "PUPPET "
          "key=value ...\"");
    Recipe recipe;
    recipe.file = source.file;
    recipe.line = number;
    recipe.text = line;
    std::istringstream name_words(line.substr(0, colon));
    name_words >> recipe.name;
    std::string extra;
    if (recipe.name.empty() || (name_words >> extra) || recipe.name.find('/') != std::string::npos) {
      fail("a recipe's name is one word, without folders");
    }
    std::istringstream words(line.substr(colon + 1));
    std::string word;
    if (!(words >> word)) fail("the recipe names no part or icon");
    // Both words are taken, so a recipe cannot ask for a part called icon or figure.
    if (word == "icon") {
      recipe.icon = true;
      if (!(words >> recipe.target)) fail("\"icon\" needs the icon's name");
    } else if (word == "figure") {
      recipe.figure = true;
      if (!(words >> recipe.target)) fail("\"figure\" needs the puppet's package path");
    } else {
      recipe.target = word;
    }
    while (words >> word) {
      size_t eq = word.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == word.size())
        fail(fmt::format("\"{}\" is not key=value", word));
      recipe.keys[word.substr(0, eq)] = word.substr(eq + 1);
    }
    for (const Recipe& other : recipes) {
      if (other.name == recipe.name)
        fail(fmt::format("\"{}\" is made twice (also on line {})", recipe.name, other.line));
    }
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

SourceText RecipeSvg(const Recipe& recipe, ArtLibrary& art) {
  auto fail = [&](std::string_view message) { throw SourceError(recipe.file, recipe.line, message); };
  Params keys = recipe.keys;
  std::optional<double> width, height;
  // "320x180" gives both sides and "64" alone a square, as substr up to npos is the whole text.
  if (auto it = keys.find("size"); it != keys.end()) {
    size_t x = it->second.find('x');
    width = ParseNumber(it->second.substr(0, x));
    height = x == std::string::npos ? width : ParseNumber(it->second.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) fail(fmt::format("size={} is not WxH", it->second));
    keys.erase(it);
  }
  std::string body;
  if (recipe.icon) {
    constexpr double kDefaultIconCanvas = 128;
    if (!width) width = height = kDefaultIconCanvas;
    double outline = kDefaultOutline;
    std::string tint;
    for (const auto& [key, value] : keys) {
      if (key == "outline") {
        auto number = ParseNumber(value);
        if (!number || *number < 0) fail(fmt::format("outline={} is not a number", value));
        outline = *number;
      } else if (key == "tint") {
        tint = value;
      } else {
        fail(fmt::format("an icon recipe takes size, outline and tint, not \"{}\"", key));
      }
    }
    // Leaves room for the outline on each side: a canvas of 200 by 100 with outline 3 gives size
    // 94, placed at x 53 and y 3.
    double size = std::min(*width, *height) - 2 * outline;
    body =
        fmt::format(R"(<icon name="{}" x="{}" y="{}" size="{}" outline="{}"{}/>)", EscapeXml(recipe.target),
                    Number((*width - size) / 2), Number((*height - size) / 2), Number(size), Number(outline),
                    tint.empty() ? "" : fmt::format(" tint=\"{}\"", EscapeXml(tint)));
  } else {
    const PartDef* part = art.Part(recipe.target);
    if (!part) fail(fmt::format("no part \"{}\" (content/art/parts/{}.svg)", recipe.target, recipe.target));
    // Without a size the canvas follows w and h as the part will see them, the recipe's values
    // over the defaults.
    if (!width) {
      Params merged = part->defaults;
      for (const auto& [key, value] : keys) merged[key] = value;
      width = merged.count("w") ? ParseNumber(merged["w"]) : std::nullopt;
      height = merged.count("h") ? ParseNumber(merged["h"]) : std::nullopt;
      if (!width || !height)
        fail(fmt::format("the part \"{}\" has no numeric w and h: give size=WxH", recipe.target));
    }
    body = fmt::format(R"(<part name="{}")", EscapeXml(recipe.target));
    // Written as attributes, the keys are checked against the part's parameters later, in
    // ExpandPart; x and y shift the part.
    for (const auto& [key, value] : keys) body += fmt::format(R"( {}="{}")", key, EscapeXml(value));
    body += "/>";
  }
  SourceText svg;
  // The whole SVG stands for one line of the recipe file, so it carries that line's number for
  // errors.
  svg.file = recipe.file;
  svg.first_line = recipe.line;
  svg.single_line = true;
  svg.text = fmt::format(R"(<svg xmlns="{}" width="{}" height="{}">{}</svg>)", kSvgNamespace, Number(*width),
                         Number(*height), body);
  return svg;
}

std::string ExpandPicture(const SourceText& svg, ArtLibrary& art) {
  SourceText expanded = svg;
  // There are no parameters at this level, so a name here has to be a palette colour.
  expanded.text = ExpandTokens(svg, art.palette(), {});
  pugi::xml_document doc;
  Parse(doc, expanded, expanded.text);
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "svg")
    expanded.Fail(static_cast<size_t>(root.offset_debug()), "a picture's root is <svg>");
  for (const char* side : {"width", "height"}) {
    auto value = ParseNumber(root.attribute(side).value());
    if (!value || *value <= 0) {
      expanded.Fail(static_cast<size_t>(root.offset_debug()),
                    fmt::format("the <svg> needs {}=\"...\" in pixels", side));
    }
  }
  // librsvg knows elements by their namespace and pugixml does not ask for one, so both
  // declarations are added when absent.
  if (!root.attribute("xmlns")) root.append_attribute("xmlns") = kSvgNamespace;
  if (!root.attribute("xmlns:xlink")) root.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
  Expander(art).Expand(root, expanded);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

Picture RenderSvg(const std::string& svg, std::string_view shown) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  // Throws after releasing error and handle; the message is built first because it reads from
  // error. Cairo objects must be gone before the call.
  auto fail = [&](std::string_view what) {
    std::string message = fmt::format("{}{}{}", what, error ? ": " : "", error ? error->message : "");
    if (error) g_error_free(error);
    if (handle) g_object_unref(handle);
    throw SourceError(shown, 0, message);
  };
  if (!handle) fail("librsvg cannot read the SVG");
  gdouble width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
    fail("the SVG has no size in pixels");
  Picture picture;
  // Rounds up so that no edge is cut, less a tiny margin for floating-point noise: 64.2 gives 65,
  // 64.0000001 gives 64.
  picture.width = static_cast<int>(std::ceil(width - 1e-6));
  picture.height = static_cast<int>(std::ceil(height - 1e-6));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  // Keeps the exact size, so the drawing is not stretched to the rounded canvas.
  RsvgRectangle viewport{0, 0, width, height};
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  if (drawn) {
    // cairo hands over the PNG in pieces; the closure is the string they are appended to.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
          static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
          return CAIRO_STATUS_SUCCESS;
        },
        &picture.png);
  }
  // Destroyed on both paths before the check below, since fail throws and releases only error and
  // handle.
  cairo_surface_destroy(surface);
  if (!drawn) fail("librsvg cannot draw the SVG");
  g_object_unref(handle);
  return picture;
}

Picture BakePicture(const SourceText& svg, ArtLibrary& art) {
  return RenderSvg(ExpandPicture(svg, art), svg.file);
}

}  // namespace ss::bake
