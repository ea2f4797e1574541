// The content bundles: reads the manifest and the asset map at start, loads bundles with their dependencies
// (at most five file reads at once, the rest in arrival order), and copies every asset of a finished bundle
// into the in-memory asset cache, keyed by package path. After the start-up preload every asset read is a
// lookup in that cache.
//
// A bundle file is let go once its assets are copied and no loader needs it, unless it is resident: a
// dependency of two or more others, kept so that later bundles find it without reading it again (once its own
// assets are copied too, it stays loaded holding none of its file's bytes). A bundle
// that cannot be read is logged and kept as empty for the run: its assets read as absent. A bundle that is
// there but damaged (it does not open, or an entry fails its checksum) is also named in damaged_bundles(),
// so that the start can tell the player.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/bundles/asset_bundle_async_loader.h"
#include "framework/bundles/assets_path_mapping.h"
#include "framework/bundles/bundle_content.h"
#include "framework/bundles/manifest.h"
#include "framework/bundles/resource_web_requester.h"
#include "framework/singleton/scene_singleton.h"
#include "platform/assets/asset.h"
#include "platform/scene/routine.h"

namespace ss {

class AssetBundleManager final : public SceneSingleton<AssetBundleManager> {
 public:
  static constexpr std::string_view kTypeName = "AssetBundleManager";
  static constexpr int MAX_ASSETBUNDLE_CREATE_NUM = 5;
  static constexpr std::string_view kMapEntry = "AssetsMap.bytes";

  // The manifest bundle's file name: the text of "package_name.bytes", set before Initialize.
  static inline std::string ManifestBundleName;

  // How bundle files are opened: the platform's zip bundles, unless a test gives another (nullptr: back to
  // zips).
  static void SetBundleOpener(BundleOpener opener);

  // A no-cache request for a file of the bundle folder, which its caller reads and lets go of.
  // `streamingAssetsOnly` ignores a persistent copy. Throws DataError when one is already under that name.
  std::shared_ptr<ResourceWebRequester> RequestAssetFileAsync(const std::string& filePath,
                                                              bool streamingAssetsOnly);
  std::shared_ptr<ResourceWebRequester> RequestAssetBundleAsync(const std::string& assetbundleName);

  // Reads the manifest and the asset map and marks the shared bundles resident. Fails, ending the start, when
  // either index bundle cannot be read.
  Routine Initialize();

  // Loads a bundle with its dependencies; wait for the loader, after which its assets are cached.
  std::shared_ptr<AssetBundleAsyncLoader> LoadAssetBundleAsync(const std::string& assetbundleName);

  // ---- The asset cache
  std::shared_ptr<Asset> GetAssetCache(std::string_view assetName) const;
  bool IsAssetLoaded(std::string_view assetName) const;
  void AddAssetCache(const std::string& assetName, std::shared_ptr<Asset> asset);
  // Empties the entry but keeps the key, so that the asset is not loaded again.
  void RemoveAssetCache(const std::string& assetName);
  size_t cached_assets() const { return assetsCaching_.size(); }
  // The bytes of bundle files held by the bundles loaded now.
  size_t held_bundle_bytes() const;
  // The bundles found damaged so far, each once, in the order found.
  const std::vector<std::string>& damaged_bundles() const { return damaged_; }
  // The bundles that could not be read at all (not there), each once.
  const std::vector<std::string>& unread_bundles() const { return unread_; }

  // ---- Loaded bundles (an entry without content is a bundle that could not be read)
  bool IsAssetBundleLoaded(std::string_view assetbundleName) const;
  std::shared_ptr<const BundleContent> GetAssetBundleCache(std::string_view assetbundleName) const;
  void AddAssetBundleCache(const std::string& assetbundleName, std::shared_ptr<const BundleContent> bundle);
  void RemoveAssetBundleCache(const std::string& assetbundleName);

  void SetAssetBundleResident(const std::string& assetbundleName, bool resident);
  bool IsAssetBundleResident(std::string_view assetbundleName) const;

  int GetReferenceCount(std::string_view assetbundleName) const;
  int IncreaseReferenceCount(const std::string& assetbundleName);
  int DecreaseReferenceCount(const std::string& assetbundleName);

  // Lets go of a bundle once; unloads it (and lets go of its dependencies) when nothing needs it any more.
  bool UnloadAssetBundle(const std::string& assetbundleName, bool unloadResident = false,
                         bool unloadAllLoadedObjects = false);

  std::shared_ptr<ResourceWebRequester> GetAssetBundleAsyncCreater(std::string_view assetbundleName) const;

  const Manifest& manifest() const { return manifest_; }
  const AssetsPathMapping& assetsPathMapping() const { return assetsPathMapping_; }
  size_t requests_in_flight() const { return prosessingWebRequester_.size(); }
  // The files being read now, by their addresses.
  std::vector<std::string> reads_in_flight() const {
    std::vector<std::string> urls;
    for (const auto& request : prosessingWebRequester_) urls.push_back(request->url());
    return urls;
  }
  size_t requests_queued() const { return webRequesterQueue_.size(); }

  // The per-frame pass: finished reads, free slots, finished loaders.
  void Update() override;

 private:
  std::shared_ptr<ResourceWebRequester> Queue(const std::string& name, std::optional<std::string> url,
                                              bool noCache);
  void CreateRequestIfNeeded(const std::string& assetbundleName);
  // The bundle that a finished request read (opened where it was read, for a bundle's own request), or
  // nullptr (logged) when it is none.
  std::shared_ptr<const BundleContent> Open(const ResourceWebRequester& request);
  void NoteDamaged(const std::string& name);
  // An index entry (the manifest, the asset map): a damaged one ends the start, naming its bundle.
  std::vector<uint8_t> ReadIndex(const BundleContent& bundle, std::string_view entry);
  void UpdateLoader(AssetBundleAsyncLoader& loader);
  void AddAssetbundleAssetsCache(const std::string& assetbundleName);

  Manifest manifest_;
  AssetsPathMapping assetsPathMapping_;
  std::unordered_set<std::string> assetbundleResident_;
  std::unordered_map<std::string, std::shared_ptr<const BundleContent>> assetbundlesCaching_;
  std::unordered_map<std::string, int> assetbundleRefCount_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> assetsCaching_;
  std::unordered_map<std::string, std::shared_ptr<ResourceWebRequester>> webRequesting_;
  std::deque<std::shared_ptr<ResourceWebRequester>> webRequesterQueue_;
  std::vector<std::shared_ptr<ResourceWebRequester>> prosessingWebRequester_;
  std::vector<std::shared_ptr<AssetBundleAsyncLoader>> prosessingAssetBundleAsyncLoader_;
  std::vector<std::string> damaged_;
  std::vector<std::string> unread_;
};

}  // namespace ss
