// The one door to the game's assets. Every lookup is a synchronous read of the cache that the bundle loads
// filled; a path that is not there, or holds another kind of asset, reads as nothing and logs nothing. ResMgr
// is also the lookup that templates and components use, and it owns the floating warning toast.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/singleton/scene_singleton.h"
#include "platform/assets/asset.h"
#include "platform/scene/routine.h"

namespace ss {

class Label;
struct Sprite;

class ResMgr final : public SceneSingleton<ResMgr>, public AssetLookup {
 public:
  static constexpr std::string_view kTypeName = "ResMgr";

  // The cached asset at a package path when it is a T; nullptr otherwise.
  template <typename T>
  static std::shared_ptr<T> GetAssetCache(std::string_view name) {
    return std::dynamic_pointer_cast<T>(Instance().Find(name));
  }
  // The cached template at `path` + ".prefab" (the template itself: instantiate it); nullptr when absent.
  static const Node* InstanceObjFromPrefab(std::string_view path);
  // A sprite over the whole picture at `path` + ".png", or ".jpg" when there is no ".png"; nullptr for
  // neither.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);

  // Loads one bundle into the cache, then calls `end_func`.
  Routine IE_LoadAssetBundleAsync(std::string assetbundleName, std::function<void()> end_func);
  // What the player is told of a bundle the game cannot use: one that is not there, or is damaged.
  static std::string MissingContentText(std::string_view bundle);
  static std::string DamagedContentText(std::string_view bundle);
  // After a load: the text above for the first of the bundle and its dependencies that did not load whole;
  // empty when all did.
  std::string ContentProblem(std::string_view assetbundleName) const;
  // For a bundle loaded after the start (the start stops on its own): when it did not load whole, logs it and
  // tells the player by name, and the caller goes on without it. Whether it did not.
  bool TellIfUnusable(std::string_view assetbundleName);
  void LoadAssetBundleAsync(std::string assetbundleName, std::function<void()> end_func);
  // Waits, then opens the screen without a tween.
  Routine InstantiatePrefab(float waittime, std::string ui_name);
  void RemoveAssetCache(const std::string& name);

  // The reused toast: `text` rises 100 units in a second and goes. A second call while one shows reuses it
  // (new text, back at the start); the first tween's end still removes it. With no `trans`, it goes on the
  // canvas. Asked for before the toast's
  // template has loaded (a full disk found at the loading screen), the last text asked for shows once it has.
  void InstantiateWarning(Node* trans, std::string_view text);

  // AssetLookup.
  std::shared_ptr<Asset> Find(std::string_view package_path) const override;

  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void FitToastToText(Node& toast, Label& label);

  Ref<Node> warning_copy_;
  float toast_one_line_height_ = 0;  // the plate's height in its template
  std::string waiting_warning_;      // asked for before the template loaded
};

}  // namespace ss
