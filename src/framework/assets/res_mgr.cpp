/*
 * Answers asset lookups from the bundle manager on its own node, loads bundles through routines,
 * words what the player is told of a bad bundle, and runs one floating toast. Lookups read only
 * what is already cached, so a bundle's load has to end first. ContentProblem and TellIfUnusable
 * then judge the bundle by the manager's damaged and unread lists. A toast asked for before its
 * template is cached waits in `waiting_warning_` until Update can show it.
 */
#include "framework/assets/res_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tweens/ani_mgr.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"

namespace ss {

void ResMgr::OnCreate() {
  SceneSingleton::OnCreate();
  if (!IsAlive()) return;
  if (!node().Get<AssetBundleManager>()) node().Add<AssetBundleManager>();
  AssetLookup::Install(this);
}

void ResMgr::OnDestroy() {
  // Clears the lookup only when it is this object, so that another ResMgr installed meanwhile
  // stays in use.
  if (AssetLookup::Installed() == this) AssetLookup::Install(nullptr);
}

void ResMgr::Update() {
  if (waiting_warning_.empty() || !GetAssetCache<TemplateAsset>(UIMgr::kWarningPrefab)) return;
  // std::exchange empties the field, so the text shows once, and the temporary it returns keeps
  // the characters alive through the call.
  InstantiateWarning(nullptr, std::exchange(waiting_warning_, {}));
}

std::shared_ptr<Asset> ResMgr::Find(std::string_view package_path) const {
  AssetBundleManager* bundles = node().Get<AssetBundleManager>();
  return bundles ? bundles->GetAssetCache(package_path) : nullptr;
}

const Node* ResMgr::InstanceObjFromPrefab(std::string_view path) {
  auto prefab = GetAssetCache<TemplateAsset>(std::string(path) + ".prefab");
  // The pointer leads into the cached template, so it is good only while something, such as the
  // cache, still holds that asset.
  return prefab ? &prefab->prototype() : nullptr;
}

std::shared_ptr<Sprite> ResMgr::LoadSprite(std::string_view path) {
  auto texture = GetAssetCache<Texture>(std::string(path) + ".png");
  if (!texture) texture = GetAssetCache<Texture>(std::string(path) + ".jpg");
  return texture ? Sprite::Whole(texture) : nullptr;
}

// The name and callback are taken by value because they must last while the routine waits.
// `end_func` also runs after a failed load, since a bundle that could not be read or opened counts
// as loaded; the caller has to check the outcome.
Routine ResMgr::IE_LoadAssetBundleAsync(std::string assetbundleName, std::function<void()> end_func) {
  auto loader = node().Get<AssetBundleManager>()->LoadAssetBundleAsync(assetbundleName);
  // WaitFor gets a bare pointer; `loader` in the routine's frame keeps the object alive after the
  // manager drops it.
  co_await WaitFor{loader.get()};
  if (end_func) end_func();
}

std::string ResMgr::MissingContentText(std::string_view bundle) {
  return fmt::format("缺少游戏内容文件：{}，请重新安装游戏。", bundle);
}

std::string ResMgr::DamagedContentText(std::string_view bundle) {
  return fmt::format("游戏内容文件已损坏：{}，请重新安装游戏。", bundle);
}

std::string ResMgr::ContentProblem(std::string_view assetbundleName) const {
  const AssetBundleManager* bundles = node().Get<AssetBundleManager>();
  if (!bundles) return MissingContentText(assetbundleName);
  std::vector<std::string> names{std::string(assetbundleName)};
  for (const std::string& dep : bundles->manifest().GetAllDependencies(std::string(assetbundleName)))
    if (!dep.empty() && dep != assetbundleName) names.push_back(dep);
  const auto& damaged = bundles->damaged_bundles();
  const auto& unread = bundles->unread_bundles();
  // The bundle comes before its dependencies: if `ui` is whole but its dependency `common` is
  // damaged, the text names `common`.
  for (const std::string& name : names) {
    if (std::find(damaged.begin(), damaged.end(), name) != damaged.end()) return DamagedContentText(name);
    if (std::find(unread.begin(), unread.end(), name) != unread.end()) return MissingContentText(name);
  }
  return {};
}

bool ResMgr::TellIfUnusable(std::string_view assetbundleName) {
  std::string problem = ContentProblem(assetbundleName);
  if (problem.empty()) return false;
  LogError("content bundle {} did not load whole, and is not used: {}", assetbundleName, problem);
  if (GetAssetCache<TemplateAsset>(UIMgr::kWarningPrefab)) InstantiateWarning(nullptr, problem);
  return true;
}

void ResMgr::LoadAssetBundleAsync(std::string assetbundleName, std::function<void()> end_func) {
  StartRoutine(IE_LoadAssetBundleAsync(std::move(assetbundleName), std::move(end_func)));
}

Routine ResMgr::InstantiatePrefab(float waittime, std::string ui_name) {
  co_await WaitSeconds{waittime};
  UIMgr::Instance().ShowUIView(ui_name);
}

void ResMgr::RemoveAssetCache(const std::string& name) {
  if (auto* bundles = node().Get<AssetBundleManager>()) bundles->RemoveAssetCache(name);
}

// The plate is made for one line; a message of more lines makes it taller by those lines, so that every
// message keeps the rim that one line has.
void ResMgr::FitToastToText(Node& toast, Label& label) {
  // Read once, before the first resize, so that later calls do not build on a plate already made
  // taller.
  if (toast_one_line_height_ <= 0) toast_one_line_height_ = toast.SizeDelta().y;
  const size_t lines = 1 + static_cast<size_t>(std::count(label.text().begin(), label.text().end(), '\n'));
  const float text_height = label.PreferredSize().y;
  const float extra = text_height - text_height / static_cast<float>(lines);
  toast.SetSizeDelta({toast.SizeDelta().x, toast_one_line_height_ + extra});
}

void ResMgr::InstantiateWarning(Node* trans, std::string_view text) {
  if (!warning_copy_) {
    auto prefab = GetAssetCache<TemplateAsset>(UIMgr::kWarningPrefab);
    if (!prefab) {
      // Keeps only the latest text and drops `trans`: Update shows it later with no place given.
      waiting_warning_ = std::string(text);
      return;
    }
    // With no place given, the toast goes on the canvas: outside it, a screen's node is never drawn.
    if (!trans) trans = Scene::Current().Find("Canvas");
    warning_copy_ = Scene::Current().Instantiate(prefab->prototype(), trans).ref();
  }
  Node& toast = *warning_copy_;
  if (Label* label = toast.At("txt").Get<Label>()) {
    label->SetText(std::string(text));
    FitToastToText(toast, *label);
  }
  toast.SetLocalPosition(glm::vec3(0));
  // The tween's callback may run after this component is gone, so it holds a Ref and checks it.
  Ref<ResMgr> self(this);
  AniMgr& ani = AniMgr::Instance();
  // Whatever toast is kept when a tween ends goes with it: a second toast dies with the first tween.
  ani.StartRoutine(ani.DelayAni(AniType::localmovey, 100, 1, 0, toast.ref(), Ease::kLinear, [self] {
    if (ResMgr* mgr = self.TryGet()) Scene::Destroy(mgr->warning_copy_.TryGet());
  }));
}

}  // namespace ss
