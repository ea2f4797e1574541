/*
 * Turns a screen path into a copy of its template under the canvas, attaches the controller made
 * by the registered factory and records it in `ctls`. ShowUIView needs the canvas that OnCreate
 * finds and a factory registered beforehand; RemoveUIView undoes its work by the same short name.
 * The rest serves screens that are open: pictures and photos put on images, toasts, and the
 * guide's talk window, which itself opens through ShowUIView. The factory table and guide hooks
 * are static, so they can be set before a manager exists.
 */
#include "framework/screens/ui_mgr.h"

#include "framework/debug/debugger.h"
#include "framework/screens/photo_file.h"
#include "framework/timers/timer_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/animation/animator.h"
#include "platform/core/set_aside.h"
#include "platform/render/graphic.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace ss {
namespace {

std::unordered_map<std::string, UIMgr::Factory>& Controllers() {
  // A local static is made on first use, so a registration that runs during the start-up of
  // another source file's statics already finds the table built.
  static std::unordered_map<std::string, UIMgr::Factory> table;
  return table;
}

UIMgr::GuideHooks& Hooks() {
  static UIMgr::GuideHooks hooks;
  return hooks;
}

constexpr float kPopInSeconds = 0.4f;

}  // namespace

void UIMgr::RegisterController(std::string class_name, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Controllers()[std::move(class_name)] = std::move(factory);
}

bool UIMgr::HasController(std::string_view class_name) {
  return Controllers().contains(std::string(class_name));
}

void UIMgr::SetGuideHooks(GuideHooks hooks) { Hooks() = std::move(hooks); }

std::string UIMgr::ShortName(std::string_view path) {
  size_t slash = path.rfind('/');
  // In "Talk/GuideTalkUI" the last slash is at 4, so the text from 5 on, "GuideTalkUI", is the
  // key; "/ShopUI" comes back whole, slash included.
  if (slash == std::string_view::npos || slash == 0) return std::string(path);
  return std::string(path.substr(slash + 1));
}

void UIMgr::OnCreate() {
  SceneSingleton::OnCreate();
  // The base step destroys the node of a second manager; this test stops that one from going on to
  // look for a canvas.
  if (!IsAlive()) return;
  Node* found = node().scene().Find("Canvas");
  if (!found) return Debugger::LogError("UI manager load  Canvas failed!!!!!");
  canvas = found->ref();
}

UICtl* UIMgr::Find(std::string_view short_name) const {
  auto it = ctls.find(std::string(short_name));
  // An entry can outlast its controller. TryGet then gives nullptr, so the screen counts as not
  // open and ShowUIView may overwrite the entry.
  return it == ctls.end() ? nullptr : it->second.TryGet();
}

void UIMgr::ReadyUIView(std::string_view name) const {
  Renderer* renderer = Renderer::Active();
  auto prefab = AssetLookup::Get<TemplateAsset>(std::string(kPrefabFolder) + std::string(name) + ".prefab");
  if (!renderer || !prefab) return;
  std::vector<std::shared_ptr<Sprite>> sprites;
  // The sprites are read from the template's prototype, so no copy of the screen is made for this.
  for (const Image* image : prefab->prototype().GetAllInChildren<Image>()) {
    if (image->sprite) sprites.push_back(image->sprite);
  }
  renderer->ReadyAheadFromNextFrame(sprites);
}

UICtl& UIMgr::ShowUIView(std::string_view name, bool doani, Ease ease, float waittime,
                         std::string_view package) {
  std::string path = std::string(kPrefabFolder) + std::string(name) + ".prefab";
  auto prefab = AssetLookup::Get<TemplateAsset>(path);
  if (!prefab) throw MissingError("screen template", path);
  std::string short_name = ShortName(name);
  // "Shop/ShopUI" gives "ShopUI_UICtl", and with the package "Game" it gives "Game.ShopUI_UICtl".
  std::string class_name = (package.empty() ? "" : std::string(package) + ".") + short_name + "_UICtl";
  // Both tests come before anything is made, so that a failed open leaves nothing behind.
  if (short_name != "warning" && Find(short_name)) throw DataError("screen already open: " + short_name);
  auto factory = Controllers().find(class_name);
  if (factory == Controllers().end()) throw MissingError("screen controller", class_name);
  Node& parent = *canvas;

  const Node& prototype = prefab->prototype();
  // The copy takes the template's own name, and RemoveUIView looks for a child called by the short
  // name, so the two names must agree for the screen to be found again.
  Node& copy = node().scene().Instantiate(prototype, &parent, prototype.name());
  // The scale is zeroed before the controller is attached, so the controller's creation step
  // already runs on the shrunken node.
  if (doani) copy.SetLocalScale(0.0f);
  auto* controller = static_cast<UICtl*>(copy.AddComponent(factory->second()));
  // The entry is made after AddComponent has run the creation step, so a controller's OnCreate
  // does not find its own screen in `ctls` yet.
  if (short_name != "warning") ctls[short_name] = controller;
  if (doani) AniMgr::Instance().AniPlay(AniType::scale, 1, kPopInSeconds, waittime, copy, ease);
  return *controller;
}

void UIMgr::RemoveUIView(std::string_view name) {
  std::string short_name = ShortName(name);
  if (Node* parent = canvas.TryGet()) {
    if (Node* screen = parent->FindChild(short_name)) Scene::Destroy(screen);
  }
  // The entry goes last, and also when the canvas or the screen node is already gone, so a stale
  // name does not stay in the registry.
  ctls.erase(short_name);
}

void UIMgr::SetImage(Image* img, std::string_view path, bool need_setnative, float value) {
  if (!img || !img->IsAlive()) return Debugger::LogError("UI_manager set_image: Image is null!");
  auto texture = AssetLookup::Get<Texture>(std::string(path) + ".png");
  if (!texture) return Debugger::LogError("UI_manager set_image: Path is False, Path: " + std::string(path));
  // A frame its template slices keeps the slices with its new picture, so its corners keep their size.
  const glm::vec4 border =
      img->type == Image::Type::kSliced && img->sprite ? img->sprite->border : glm::vec4(0);
  img->sprite = Sprite::Whole(texture);
  img->sprite->border = border;
  if (!need_setnative) return;
  img->SetNativeSize();
  if (value == 0) return;
  glm::vec2 size = img->node().RectSize();
  float longer = size.x >= size.y ? size.x : size.y;
  // Both sides get one factor, which keeps the proportions: 200 by 100 with `value` 50 is
  // multiplied by 0.25 and becomes 50 by 25. The test avoids a division by zero.
  if (longer > 0) img->node().SetRectSize(size * (value / longer));
}

void UIMgr::SetShownImage(Image* img, std::string_view path, float value) {
  SetImage(img, path);
  if (!img || !img->IsAlive() || !img->sprite) return;
  // The trim comes before SetNativeSize, so the side scaled to `value` is the longer side of the
  // trimmed part, not of the whole picture.
  img->sprite = Sprite::OpaquePart(*img->sprite);
  img->SetNativeSize();
  const glm::vec2 size = img->node().RectSize();
  const float longer = size.x >= size.y ? size.x : size.y;
  if (longer > 0) img->node().SetRectSize(size * (value / longer));
}

std::shared_ptr<Sprite> UIMgr::GetSprite(std::string_view p_path) { return GetSprite2(p_path, 100); }

std::shared_ptr<Sprite> UIMgr::GetSprite2(std::string_view p_path, float p_ratio) {
  std::string path = std::string(p_path) + ".png";
  auto texture = AssetLookup::Get<Texture>(path);
  if (!texture) throw MissingError("picture", path);
  return Sprite::Whole(texture, p_ratio);
}

void UIMgr::LoadByIO(Image* img, const std::string& path, SpriteRenderer* spriteRender) {
  std::string problem;
  auto bytes = photo_file::Read(path, &problem);
  // The order of the two tests picks the error: no bytes and a path that is not Taken is a missing
  // photo, while a Taken one is reported as damaged, with the reader's own account in `problem`.
  if (!bytes && !Taken(path)) throw MissingError("photo", path);
  if (!bytes) throw DataError(fmt::format("photo {} {}", path, problem));
  constexpr int kPhotoWidth = 640, kPhotoHeight = 429;
  // The texture starts as zeroed pixels of four bytes each, 640 * 429 * 4 = 1098240 bytes, and
  // LoadEncoded then fills it from the file. A failure throws before either target is touched, so
  // the old picture stays.
  auto texture = Texture::FromPixels(path, kPhotoWidth, kPhotoHeight,
                                     std::vector<uint8_t>(size_t{kPhotoWidth} * kPhotoHeight * 4, 0));
  if (!texture->LoadEncoded(*bytes)) throw DataError("not a picture: " + path);
  auto sprite = Sprite::Whole(texture);
  sprite->pivot = {10, 10};
  if (img && img->IsAlive()) {
    img->sprite = sprite;
  } else if (spriteRender && spriteRender->IsAlive()) {
    spriteRender->sprite = sprite;
  }
}

// The parameters are taken by value because the routine reads them after the wait, when the
// caller's own may be gone. Another `aniType` than "scale" waits and then does nothing.
Routine UIMgr::DoAni(Ref<Node> obj, std::string aniType, float toValue, float duringTime, float waitTime) {
  co_await WaitSeconds{waitTime};
  if (aniType == "scale") Tweens::Scale(*obj, toValue, duringTime).SetEase(kDefaultEase);
}

void UIMgr::InstantiateWarning(Node* /*trans*/, std::string_view text) { FloatWarning(*canvas, text); }

Node& UIMgr::FloatWarning(Node& parent, std::string_view text) {
  auto prefab = AssetLookup::Get<TemplateAsset>(kWarningPrefab);
  if (!prefab) throw MissingError("template", kWarningPrefab);
  Node& toast = node().scene().Instantiate(prefab->prototype(), &parent);
  if (Label* label = toast.At("txt").Get<Label>()) label->SetText(std::string(text));
  toast.SetLocalPosition(glm::vec3(0));
  // The tween ends a second later, when the toast may already have gone with its parent, so the
  // callback keeps a Ref instead of the reference.
  Ref<Node> kept = toast.ref();
  Tweens::LocalMoveY(toast, 100, 1).SetEase(kDefaultEase).OnComplete([kept] {
    Scene::Destroy(kept.TryGet());
  });
  return toast;
}

void UIMgr::ShowMainUI() {
  UICtl* main = Find("MainUI");
  // A HUD that is not open is no error, but an open one without an animator is.
  if (!main) return;
  Animator* animator = main->node().Get<Animator>();
  if (!animator) throw MissingError("animator on", "MainUI");
  animator->SetFloat("speed", 1);
  animator->Play("MainUIAni", 0, 0);
}

void UIMgr::SetCanvasBeforeCamera(bool before_camera) {
  Node* host = canvas.TryGet();
  Canvas* root = host ? host->Get<Canvas>() : nullptr;
  Canvas::Mode mode = before_camera ? Canvas::Mode::kCamera : Canvas::Mode::kOverlay;
  // Place runs only on a real change of mode; a dead canvas or a node without a Canvas component
  // is passed over quietly.
  if (!root || root->mode == mode) return;
  root->mode = mode;
  root->Place();
}

void UIMgr::StartGudieForBegin(int stage, float wait_time, int index) {
  if (Hooks().set_position) Hooks().set_position(stage, index);
  // `talk` may run after the wait, so it holds a Ref to the manager and asks only then whether the
  // window is open.
  Ref<UIMgr> self(this);
  auto talk = [self] {
    UIMgr& mgr = *self;
    if (!mgr.Find("GuideTalkUI")) mgr.ShowUIView("Talk/GuideTalkUI", false, Ease::kOutBack, 0, "");
    // ShowUIView registers the controller before it returns, so this Find also succeeds for a
    // window opened on the line before.
    if (Hooks().init_talk) Hooks().init_talk(*mgr.Find("GuideTalkUI"));
  };
  // With no wait the window is open and the step shown before this call returns; otherwise only
  // the position is set by then.
  if (wait_time == 0) {
    talk();
  } else {
    TimerMgr::Instance().ScheduleOnce(talk, wait_time);
  }
}

}  // namespace ss
