// Template readers of the UI widgets. Attributes as docs/content.md lists them.
#include <fmt/format.h>

#include <sstream>

#include "platform/animation/animator.h"
#include "platform/assets/asset.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/linear_layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/spotlight_mask.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui.h"

namespace ss {
namespace {

// One of `names`, by position; a bad word fails naming the element's source and line.
int Choice(const TemplateElement& el, std::string_view attribute,
           std::initializer_list<std::string_view> names, int fallback) {
  // Callers cast the position straight to an enum, so each list of words must follow the order of
  // its enum's values: direction="bottomtotop" gives 2, which is Slider::Direction::kBottomToTop.
  // The fallback is such a position too, and it is used only when the attribute is absent, not
  // when its word is unknown.
  if (!el.Has(attribute)) return fallback;
  std::string value = el.Text(attribute);
  int i = 0;
  for (std::string_view name : names) {
    if (value == name) return i;
    ++i;
  }
  // No value is returned after this call, so Fail has to leave the function itself.
  el.Fail(fmt::format("{}=\"{}\" is not one of the known values", attribute, value));
}

// Resolves a path attribute once the whole template stands.
template <typename T>
void LaterRef(const TemplateElement& el, std::string_view attribute, Ref<T>* into) {
  // An absent attribute leaves the reference as the component set it up.
  if (!el.Has(attribute)) return;
  Node* from = &el.node();
  std::string path = el.Text(attribute);
  // The place is copied out as text now, because the deferred step does not hold the element and
  // still has to name it in its errors.
  std::string where = el.Where();
  // The step writes through `into`, a pointer into a component, so that component must stay alive
  // and in place until the deferred steps have run. Waiting lets a path name a node that comes
  // later in the template.
  el.Later([from, path, where, into] {
    Node* target = ResolvePath(*from, path);
    if (!target) throw DataError(fmt::format("{}: no node at \"{}\"", where, path));
    // A node reference takes the target itself; any other type is looked up on the target, and a
    // node that lacks it is an error rather than an empty reference.
    if constexpr (std::is_same_v<T, Node>) {
      *into = target;
    } else {
      T* component = target->Get<T>();
      if (!component) throw DataError(fmt::format("{}: \"{}\" has no {}", where, path, T::kTypeName));
      *into = component;
    }
  });
}

// "top left", "center", "bottom,right": the words of a label's alignment, either order.
LayoutGroup::Alignment ReadAlignment(const TemplateElement& el, LayoutGroup::Alignment fallback) {
  if (!el.Has("align")) return fallback;
  std::string text = el.Text("align");
  for (char& c : text) {
    if (c == ',') c = ' ';
  }
  // Both axes start in the middle, so "center" and "middle" need no action and one word is enough:
  // "top" gives row 0, column 1. When two words name the same axis, the later one wins.
  int column = 1, row = 1;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (word == "left")
      column = 0;
    else if (word == "right")
      column = 2;
    else if (word == "top")
      row = 0;
    else if (word == "bottom")
      row = 2;
    else if (word != "center" && word != "middle")
      el.Fail(fmt::format("align=\"{}\" is not an alignment", text));
  }
  // The cast relies on the enum running row by row from the upper left, three columns to a row:
  // "bottom,right" gives 2 * 3 + 2 = 8, and "top" gives 0 * 3 + 1 = 1.
  return static_cast<LayoutGroup::Alignment>(row * 3 + column);
}

void ReadPadding(const TemplateElement& el, LayoutGroup& group) {
  if (!el.Has("padding")) return;
  std::string text = el.Text("padding");
  // A single number pads all four sides, so "8" becomes 8, 8, 8, 8. With a comma the text is read
  // as four numbers, in the order of the group's padding fields.
  glm::vec4 p = text.find(',') == std::string::npos ? glm::vec4(el.Float("padding")) : el.Vec4("padding");
  group.padding = {p.x, p.y, p.z, p.w};
}

void ReadImage(const TemplateElement& el) {
  auto* image = el.node().Add<Image>();
  image->color = el.ColorValue("color", Color::White());
  image->raycast_target = el.Bool("raycast", true);
  image->preserve_aspect = el.Bool("preserve", false);
  image->alpha_hit_threshold = el.Float("alphahit", 0);
  if (el.Has("sprite")) {
    std::string path = el.Text("sprite");
    // Templates name pictures without their extension.
    auto texture = AssetLookup::Get<Texture>(path + ".png");
    if (!texture) el.Fail(fmt::format("missing picture {}", path));
    // The image gets its own copy of the sprite, so the border set below does not change the one
    // that Whole returned.
    auto sprite = std::make_shared<Sprite>(*Sprite::Whole(texture));
    // Read only along with a sprite, since the border is stored on it; a slice without a sprite
    // has no effect.
    if (el.Has("slice")) {
      std::string slice = el.Text("slice");
      sprite->border = slice.find(',') == std::string::npos ? glm::vec4(el.Float("slice")) : el.Vec4("slice");
      image->type = Image::Type::kSliced;
    }
    image->sprite = std::move(sprite);
  }
  // Comes after the slice, so an image that has both ends up filled, though its sprite keeps the
  // border. Origin, direction and amount are read only when a fill is given.
  if (el.Has("fill")) {
    image->type = Image::Type::kFilled;
    image->fill_method =
        static_cast<Image::FillMethod>(Choice(el, "fill", {"horizontal", "vertical", "radial"}, 0));
    image->fill_origin = el.Int("origin", 0);
    image->fill_clockwise = el.Bool("clockwise", true);
    image->SetFillAmount(el.Float("amount", 1));
  }
  if (el.Bool("native", false)) image->SetNativeSize();
}

void ReadButton(const TemplateElement& el) {
  auto* button = el.node().Add<Button>();
  button->interactable = el.Bool("interactable", true);
  // The default, 1, is "dip".
  button->transition = static_cast<Button::Transition>(Choice(el, "transition", {"none", "dip", "tint"}, 1));
  LaterRef(el, "target", &button->target);
}

void ReadToggle(const TemplateElement& el) {
  auto* toggle = el.node().Add<Toggle>();
  // Set before the group is known and without telling listeners, so building a template does not
  // count as a change here.
  toggle->SetIsOnWithoutNotify(el.Bool("on", false));
  toggle->interactable = el.Bool("interactable", true);
  LaterRef(el, "graphic", &toggle->graphic);
  if (el.Has("group")) {
    Node* from = &el.node();
    std::string path = el.Text("group");
    std::string where = el.Where();
    // LaterRef would only store a reference; the group has to be set through SetGroup, so that the
    // toggle joins it. A missing node and a node without a group give the same error.
    el.Later([from, path, where, toggle] {
      Node* target = ResolvePath(*from, path);
      ToggleGroup* group = target ? target->Get<ToggleGroup>() : nullptr;
      if (!group) throw DataError(fmt::format("{}: no toggle group at \"{}\"", where, path));
      // Joining while on switches off the members already on, so of two toggles marked on in one
      // group, the last to join stays on. The others are switched off with notice to their
      // listeners.
      toggle->SetGroup(group);
    });
  }
}

void ReadToggleGroup(const TemplateElement& el) {
  el.node().Add<ToggleGroup>()->allow_switch_off = el.Bool("allowoff", false);
}

void ReadSlider(const TemplateElement& el) {
  auto* slider = el.node().Add<Slider>();
  slider->interactable = el.Bool("interactable", true);
  slider->SetDirection(static_cast<Slider::Direction>(
      Choice(el, "direction", {"lefttoright", "righttoleft", "bottomtotop", "toptobottom"}, 0)));
  // The range must be set before the value, which is clamped to it: with the initial range of 0 to
  // 1, a value of 50 meant for a maximum of 100 would end up as 1. Whole numbers come before the
  // value too, so that it is rounded. Without a value the slider starts at its minimum.
  slider->SetRange(el.Float("min", 0), el.Float("max", 1));
  slider->SetWholeNumbers(el.Bool("whole", false));
  slider->SetValueWithoutNotify(el.Float("value", slider->min_value()));
  LaterRef(el, "fill", &slider->fill);
  LaterRef(el, "handle", &slider->handle);
}

void ReadInput(const TemplateElement& el) {
  auto* field = el.node().Add<InputField>();
  field->content_type =
      static_cast<InputField::ContentType>(Choice(el, "type", {"standard", "integer", "decimal"}, 0));
  field->character_limit = el.Int("limit", 0);
  field->read_only = el.Bool("readonly", false);
  field->interactable = el.Bool("interactable", true);
  field->SetTextWithoutNotify(el.Text("text"));
  LaterRef(el, "placeholder", &field->placeholder);
  LaterRef(el, "textlabel", &field->text_label);
}

void ReadScroll(const TemplateElement& el) {
  auto* scroll = el.node().Add<ScrollRect>();
  // With no attributes the view scrolls vertically only, with inertia and elastic movement.
  scroll->horizontal = el.Bool("horizontal", false);
  scroll->vertical = el.Bool("vertical", true);
  scroll->inertia = el.Bool("inertia", true);
  scroll->movement =
      el.Bool("elastic", true) ? ScrollRect::Movement::kElastic : ScrollRect::Movement::kClamped;
  scroll->deceleration_rate = el.Float("decel", 0.135f);
  LaterRef(el, "content", &scroll->content);
  LaterRef(el, "viewport", &scroll->viewport);
  LaterRef(el, "bar", &scroll->bar);
}

template <typename T>
void ReadLinear(const TemplateElement& el) {
  // Both linear layouts share this reader; T only decides which component is added.
  auto* group = el.node().Add<T>();
  group->spacing = el.Float("spacing", 0);
  ReadPadding(el, *group);
  group->child_alignment = ReadAlignment(el, LayoutGroup::Alignment::kUpperLeft);
  // Each pair holds width, then height, and any number other than 0 means yes: expand="1,0"
  // expands widths but not heights. By default both expand and neither is controlled.
  glm::vec2 expand = el.Vec2("expand", {1, 1});
  glm::vec2 control = el.Vec2("control", {0, 0});
  group->expand_width = expand.x != 0;
  group->expand_height = expand.y != 0;
  group->control_width = control.x != 0;
  group->control_height = control.y != 0;
}

void ReadGrid(const TemplateElement& el) {
  auto* grid = el.node().Add<GridLayout>();
  grid->cell_size = el.Vec2("cell", {100, 100});
  // An absent spacing keeps the grid's own default, and a single number serves both axes.
  if (el.Has("spacing")) {
    std::string text = el.Text("spacing");
    grid->spacing = text.find(',') == std::string::npos ? glm::vec2(el.Float("spacing")) : el.Vec2("spacing");
  }
  ReadPadding(el, *grid);
  grid->child_alignment = ReadAlignment(el, LayoutGroup::Alignment::kUpperLeft);
  grid->start_corner = static_cast<GridLayout::Corner>(
      Choice(el, "start", {"upperleft", "upperright", "lowerleft", "lowerright"}, 0));
  // The grid has one constraint with one count, so it cannot hold both.
  if (el.Has("columns") && el.Has("rows")) el.Fail("a grid takes columns or rows, not both");
  if (el.Has("columns")) {
    grid->constraint = GridLayout::Constraint::kFixedColumns;
    grid->constraint_count = el.Int("columns");
  } else if (el.Has("rows")) {
    grid->constraint = GridLayout::Constraint::kFixedRows;
    grid->constraint_count = el.Int("rows");
    // Fixing the rows also turns the start axis vertical; fixing the columns leaves the axis
    // alone.
    grid->start_axis = GridLayout::Axis::kVertical;
  }
}

void ReadFitter(const TemplateElement& el) {
  auto* fitter = el.node().Add<ContentSizeFitter>();
  fitter->horizontal_fit =
      static_cast<ContentSizeFitter::Fit>(Choice(el, "h", {"none", "min", "preferred"}, 0));
  fitter->vertical_fit =
      static_cast<ContentSizeFitter::Fit>(Choice(el, "v", {"none", "min", "preferred"}, 0));
}

void ReadElement(const TemplateElement& el) {
  auto* element = el.node().Add<LayoutElement>();
  // An absent size is passed as -1 rather than 0, so a template can still ask for 0.
  element->min_width = el.Float("minw", -1);
  element->min_height = el.Float("minh", -1);
  element->preferred_width = el.Float("prefw", -1);
  element->preferred_height = el.Float("prefh", -1);
  element->flexible_width = el.Float("flexw", -1);
  element->flexible_height = el.Float("flexh", -1);
  element->ignore_layout = el.Bool("ignore", false);
}

void ReadSpotlight(const TemplateElement& el) {
  // No hole is read here, so the mask covers its whole rectangle and stops every tap in it until
  // code sets a hole or a pass area. Absent attributes keep the component's own defaults.
  auto* mask = el.node().Add<SpotlightMask>();
  mask->color = el.ColorValue("color", mask->color);
  mask->feather = el.Float("feather", mask->feather);
}

}  // namespace

void RegisterUi() {
  RegisterComponentReader("image", ReadImage);
  RegisterComponentReader("button", ReadButton);
  RegisterComponentReader("toggle", ReadToggle);
  RegisterComponentReader("togglegroup", ReadToggleGroup);
  RegisterComponentReader("slider", ReadSlider);
  RegisterComponentReader("input", ReadInput);
  RegisterComponentReader("scroll", ReadScroll);
  RegisterComponentReader("hlayout", ReadLinear<HorizontalLayout>);
  RegisterComponentReader("vlayout", ReadLinear<VerticalLayout>);
  RegisterComponentReader("grid", ReadGrid);
  RegisterComponentReader("fitter", ReadFitter);
  RegisterComponentReader("element", ReadElement);
  RegisterComponentReader("spotlight", ReadSpotlight);
  // An animator's "fill" track moves the fill amount of the node's image (a bar that fills as it shows).
  RegisterAnimProperty("fill", {[](Node& n) -> std::optional<float> {
                                  // A node without an image has no value to animate, and the
                                  // setter below leaves it alone.
                                  if (Image* image = n.Get<Image>()) return image->fill_amount();
                                  return std::nullopt;
                                },
                                [](Node& n, float amount) {
                                  if (Image* image = n.Get<Image>()) image->SetFillAmount(amount);
                                }});
}

}  // namespace ss
