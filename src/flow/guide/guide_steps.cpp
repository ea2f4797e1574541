// The guide's fixed table of step actions and spotlights, by position (stage, step). Targets are named as
// guide.h says: "Owner.field" for what a feature publishes, "Owner/path" below an open screen or a map. A
// finger's offset (canvas units) puts it on its target as our maps and screens are drawn: a building's
// origin is at its foot, so its finger sits 100 above.
#include <map>
#include <utility>

#include "flow/guide/guide_talk_ui.h"

namespace ss {
namespace {

using Kind = GuideStepAction::Kind;
using Position = std::pair<int, int>;

GuideStepAction Finger(std::string target) {
  GuideStepAction a;
  a.kind = Kind::kFinger;
  a.target = std::move(target);
  return a;
}

GuideStepAction Scene(std::string target, glm::vec2 offset) {
  GuideStepAction a = Finger(std::move(target));
  a.is_ui = false;
  a.offset = offset;
  return a;
}

GuideStepAction Pan(float x, std::string target, glm::vec2 offset, std::string flag) {
  GuideStepAction a = Scene(std::move(target), offset);
  a.kind = Kind::kPan;
  a.pan_x = x;
  a.flag = std::move(flag);
  return a;
}

template <class F>
GuideStepAction With(GuideStepAction a, F&& change) {
  change(a);
  return a;
}

const std::map<Position, GuideStepAction>& Actions() {
  static const std::map<Position, GuideStepAction> table = [] {
    std::map<Position, GuideStepAction> t;
    t[{0, 6}] = Scene("MenuMap/mapbg/btnmirror/JRCT", {0, 0});
    t[{1, 5}] = With(Finger("MainUI.btnbuild"), [](auto& a) { a.flipx = true; });
    t[{1, 7}] = Pan(14, "GameMap/SpritesExplorground/SpritesExplorHouse", {0, 100}, "build_guide");
    t[{2, 2}] = Finger("SpritesExplorerUI/bgdown/bgup/btnegg");
    t[{2, 3}] = With(Finger("SpritesExplorerUI/bgdown/btnsure"), [](auto& a) {
      a.enable = true;
      a.offset = {140, 70};
      a.flipx = a.flipy = true;
    });
    t[{2, 4}] =
        With(Finger("FinishExplorUI/bg/btnensure"), [](auto& a) { a.enable = a.flipx = a.flipy = true; });
    t[{2, 5}] = With(Finger("MainUI.btnworksheet"), [](auto& a) { a.flipx = a.flipy = true; });
    t[{2, 6}] = Finger("WorkSheetUI.btnadd05");
    t[{2, 7}] = Pan(-8, "GameMap/kitchendoor", {0, 50}, "ex_guide");
    t[{3, 1}] = With(GuideStepAction{}, [](auto& a) {
      a.kind = Kind::kOpen;
      a.open = "GuideForBeginner/CookGuideUI";
    });
    t[{3, 2}] = Finger("CookingUI.btncook");
    t[{3, 4}] = With(Finger("CookCuisineUI.svlist"), [](auto& a) {
      a.cell = 0;
      a.offset = {50, -50};
    });
    t[{3, 5}] = With(Finger("CookCuisineUI.btnclose"), [](auto& a) { a.enable = a.first_child = true; });
    t[{3, 7}] = With(Finger("CookEntryUI.btnclose"), [](auto& a) { a.enable = true; });
    t[{5, 3}] = With(Finger("MainUI.btnmenu"), [](auto& a) { a.flag = "cake_guide"; });
    t[{6, 1}] = With(Finger("ShipuUI.case_level_up_obj"), [](auto& a) {
      a.kind = Kind::kOpen;
      a.open = "ChangeRecipeMenu/ShipuUI";
    });
    t[{6, 2}] =
        With(Finger("ShipuUI.close_mask_obj"), [](auto& a) { a.enable = a.enable_parent = a.flipy = true; });
    t[{6, 3}] = With(Finger("MainUI.spaceStation_obj"), [](auto& a) {
      a.offset = {0, 40};  // hanging over the button from above, its tip on the disc
      a.flipy = true;
      a.flag = "recipe_guide";
    });
    t[{7, 1}] = Pan(-19, "SpaceStation/mapbg/shop/btnshop", {0, 100}, "spacestation_guide");
    for (auto [index, cell] : {std::pair{0, 0}, {2, 1}, {3, 2}}) {
      t[{8, index}] = With(Finger("ShopUI.svlist"), [cell](auto& a) {
        a.cell = cell;
        a.flipy = true;
      });
    }
    t[{8, 4}] = Finger("ShopUI.btnclose");
    t[{9, 0}] = With(Finger("SpaceStationMainUI.btnclose"), [](auto& a) {
      a.kill_repeat = a.enable = true;
      a.flag = "farm_guide";
    });
    t[{10, 0}] = Pan(8, "GameMap/SpritesRestHouse", {0, 100}, "");
    t[{10, 1}] = With(GuideStepAction{}, [](auto& a) { a.kind = Kind::kKnock; });
    t[{10, 2}] = With(Finger("SpriteRestUI.list"), [](auto& a) { a.cell = 5; });
    t[{10, 4}] = With(Finger("SpriteRestUI.btnclose"), [](auto& a) { a.flag = "resthouse_guide"; });
    t[{21, 1}] = With(Finger("GuestMgr/Guest_A1(Clone)"), [](auto& a) { a.lock_camera = true; });
    t[{21, 2}] = With(Finger("GivePresentUI.rect"), [](auto& a) {
      a.cell = 0;
      a.flipy = true;
    });
    t[{21, 3}] =
        With(Finger("GivePresentUI.leaveorset"), [](auto& a) { a.enable = a.flipx = a.flipy = true; });
    t[{25, 8}] = Finger("MainUI.btnmenu");
    t[{26, 1}] = Finger("EctypeRecipeUI.first.btnRD");
    t[{26, 3}] = Finger("EctypeRecipeUI.first.btnfasten");
    t[{26, 4}] = Finger("CongbaohuiEntryUI.btnrule");
    t[{26, 5}] = With(Finger("CongbaohuiUI.btnstart"), [](auto& a) { a.enable = a.flipy = true; });
    return t;
  }();
  return table;
}

// A rectangle's corners are rounded as those of what it lights: a list of cards as a card's, a round
// button's frame all the way (a rounding of half the shorter side makes a circle of a square).
constexpr float kCardCorner = 26;
constexpr float kRound = 1000;

GuideStepMask Rect(std::string target, float corner) {
  GuideStepMask mask{GuideStepMask::Kind::kRect, std::move(target)};
  mask.corner = corner;
  return mask;
}

GuideStepMask Circle(std::string target, std::optional<glm::vec3> camera = {}) {
  return GuideStepMask{GuideStepMask::Kind::kCircle, std::move(target), camera};
}

GuideStepMask CircleAt(std::string target, glm::vec3 camera, glm::vec2 centre) {
  constexpr float kRadius = 100;
  return GuideStepMask{GuideStepMask::Kind::kCircleAt, std::move(target), camera, centre, kRadius};
}

const std::map<Position, GuideStepMask>& Masks() {
  static const std::map<Position, GuideStepMask> table = {
      {{3, 3}, Rect("CookCuisineUI.svlist", kCardCorner)},
      {{3, 5}, Rect("CookCuisineUI/bg/rect", kRound)},
      {{11, 1}, CircleAt("MenuMap/mapbg/btnMessage", {13.6f, -19, -31}, {-22, -195})},
      {{11, 2}, Circle("MenuMap/mapbg/btnBulletin", glm::vec3{14.5f, 19, -31})},
      {{11, 3}, CircleAt("MenuMap/mapbg/btncloth", {-16, -19, -31}, {-38.7f, -122})},
      {{21, 4}, Circle("GameMap/door01", glm::vec3{-5.8f, 3, -31})},
      {{22, 5}, Rect("IcecreamUI.svlist", kCardCorner)},
      {{22, 6}, Circle("IcecreamUI.btnhistory")},
      {{27, 4}, Circle("PlaneTableUI.btnhistory")},
      {{28, 2}, Circle("GuestCakeUI.cake_group")},
  };
  return table;
}

// The ice-cream stand's lines after its first speak of the flavours and toppings at the foot of the screen,
// before their spotlight: the talk stands at the top from the first of them to the spotlight, so that it
// moves up once and not back and forth.
const std::map<Position, std::string_view>& SpokenOf() {
  static const std::map<Position, std::string_view> table = {
      {{22, 1}, "IcecreamUI.svlist"},
      {{22, 2}, "IcecreamUI.svlist"},
      {{22, 3}, "IcecreamUI.svlist"},
      {{22, 4}, "IcecreamUI.svlist"},
  };
  return table;
}

}  // namespace

std::string_view FindSpokenOf(int stage, int index) {
  auto it = SpokenOf().find({stage, index});
  return it == SpokenOf().end() ? std::string_view() : it->second;
}

const GuideStepAction* FindStepAction(int stage, int index) {
  auto it = Actions().find({stage, index});
  return it == Actions().end() ? nullptr : &it->second;
}

const GuideStepMask* FindStepMask(int stage, int index) {
  auto it = Masks().find({stage, index});
  return it == Masks().end() ? nullptr : &it->second;
}

}  // namespace ss
