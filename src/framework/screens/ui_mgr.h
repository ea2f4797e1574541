// Opens and closes screens by path and keeps the registry of open screens.
//
// A screen "Shop/ShopUI" is the template "UI/UIPrefab/Shop/ShopUI.prefab", copied under the canvas with the
// controller registered as "ShopUI_UICtl" attached; it is registered under its short name "ShopUI" (the
// last segment) until RemoveUIView. A second open of a registered short name fails before anything is made,
// as does an open with no template or no controller; callers that may open twice test `ctls` first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/screens/ui_ctl.h"
#include "framework/singleton/scene_singleton.h"
#include "platform/scene/routine.h"
#include "platform/tween/ease.h"

namespace ss {

class Image;
class SpriteRenderer;
struct Sprite;

class UIMgr final : public SceneSingleton<UIMgr> {
 public:
  static constexpr std::string_view kTypeName = "UIMgr";
  static constexpr std::string_view kPrefabFolder = "UI/UIPrefab/";
  static constexpr std::string_view kWarningPrefab = "UI/UIPrefab/Loading/Warning.prefab";

  using Factory = std::function<std::unique_ptr<UICtl>()>;
  // The table from controller class name to factory; the game fills it once at start.
  static void RegisterController(std::string class_name, Factory factory);
  template <typename T>
  static void RegisterController(std::string class_name) {
    RegisterController(std::move(class_name), [] { return std::make_unique<T>(); });
  }
  static bool HasController(std::string_view class_name);

  // The registry key of a path: the text after the last "/", unless that "/" is the first character.
  static std::string ShortName(std::string_view path);

  // What the beginner guide needs from above: where the guide stands, and how its talk window shows a step.
  struct GuideHooks {
    std::function<void(int stage, int index)> set_position;
    std::function<void(UICtl& talk)> init_talk;
  };
  static void SetGuideHooks(GuideHooks hooks);

  Ref<Node> canvas;
  // Short name -> the open screen's controller.
  std::unordered_map<std::string, Ref<UICtl>> ctls;

  // Opens a screen and returns its controller; its creation step runs inside this call. With `doani` it
  // starts at scale 0 and grows to 1 in 0.4 s with `ease` after `waittime`. Throws MissingError (no template,
  // no controller) or DataError (already open), having made nothing.
  UICtl& ShowUIView(std::string_view name, bool doani = false, Ease ease = Ease::kOutBack, float waittime = 0,
                    std::string_view package = {});
  // For a screen the game will open after a wait it knows of (an animation that leads to it): the pictures
  // its template shows are made ready during the wait, from the next frame on (Renderer::ReadyAhead), so
  // that its first frame has little to make. No template or no renderer: nothing.
  void ReadyUIView(std::string_view name) const;
  // Destroys the screen at once (its destroy callbacks run inside) and unregisters it. Not open: nothing.
  void RemoveUIView(std::string_view name);
  // The open controller under a short name, or nullptr.
  UICtl* Find(std::string_view short_name) const;

  // Gives `img` a sprite of the picture `path` + ".png", sized to it when asked (and then, when `value` is
  // not 0, scaled so that its longer side is `value`). A missing image or picture is a logged error.
  void SetImage(Image* img, std::string_view path, bool need_setnative = false, float value = 0);
  // The same with only the part of the picture that is not clear, sized so that its longer side is `value`:
  // a piece's picture is drawn with room round it for its cell in the room, and a card shows what it draws.
  void SetShownImage(Image* img, std::string_view path, float value);
  // A sprite over the whole picture `p_path` + ".png"; throws MissingError when it is not there.
  static std::shared_ptr<Sprite> GetSprite(std::string_view p_path);
  static std::shared_ptr<Sprite> GetSprite2(std::string_view p_path, float p_ratio);
  // A photo from a file on the device, for `img` when it is live, else for `spriteRender`.
  void LoadByIO(Image* img, const std::string& path, SpriteRenderer* spriteRender);
  // Waits `waitTime`, then for "scale" tweens the object's scale to `toValue` (cells that pop in in turn).
  Routine DoAni(Ref<Node> obj, std::string aniType, float toValue, float duringTime, float waitTime);
  // A new floating toast each call, on the canvas (`trans` is not read): `text` rises 100 units in a
  // second, then the toast goes.
  void InstantiateWarning(Node* trans, std::string_view text);
  // The same toast under `parent`.
  Node& FloatWarning(Node& parent, std::string_view text);
  // Replays the restaurant HUD's entry animation.
  void ShowMainUI();
  // Stands the canvas before the camera (the talks and the dice game, whose figures stand in it) or puts it
  // back over the screen.
  void SetCanvasBeforeCamera(bool before_camera);
  // Sets the guide's position at once, then (now, or after `wait_time`) opens the talk window if it is not
  // open and shows the step.
  void StartGudieForBegin(int stage, float wait_time, int index);

  void OnCreate() override;
};

}  // namespace ss
