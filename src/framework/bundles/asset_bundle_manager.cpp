/*
 * Loads bundles with their dependencies, fills the asset cache from them, and counts references to
 * decide when a bundle may go. Initialize must finish first, as it reads the manifest and asset
 * map that later loads depend on. LoadAssetBundleAsync only records a loader and queues requests;
 * Update then does the work, ending requests, starting queued ones and completing loaders, in that
 * order. A completed loader has its bundle's assets cached and gives back its count, after which a
 * bundle nobody else needs is dropped while its assets stay. Bundles that several others depend on
 * are marked resident and kept.
 */
#include "framework/bundles/asset_bundle_manager.h"

#include <algorithm>
#include <chrono>

#include "framework/bundles/asset_bundle_config.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "platform/assets/bundle.h"
#include "platform/core/error.h"
#include "platform/core/log.h"

namespace ss {
namespace {

// The platform's zip bundle behind the manager's view of a bundle.
class ZipBundleContent final : public BundleContent {
 public:
  explicit ZipBundleContent(Bundle bundle) : bundle_(std::move(bundle)) {}
  const std::string& name() const override { return bundle_.name(); }
  bool Contains(std::string_view entry) const override { return bundle_.Contains(entry); }
  std::vector<uint8_t> Read(std::string_view entry) const override { return bundle_.Read(entry); }
  std::vector<uint8_t> ReadPlaced(std::string_view entry, std::optional<FileSpan>& stored) const override {
    return bundle_.Read(entry, &stored);
  }
  size_t held_bytes() const override { return bundle_.held_bytes(); }

 private:
  Bundle bundle_;
};

std::shared_ptr<const BundleContent> OpenZip(std::string name, std::vector<uint8_t> bytes,
                                             const std::string& file) {
  return std::make_shared<ZipBundleContent>(Bundle::FromMemory(std::move(name), std::move(bytes), file));
}

// A bundle kept loaded once every asset of it is in the cache: nothing reads a bundle but to fill the cache,
// so it keeps its name and none of its file's bytes.
class TakenBundleContent final : public BundleContent {
 public:
  explicit TakenBundleContent(std::string name) : name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  bool Contains(std::string_view) const override { return false; }
  // Filling the cache does not get here, because Contains is false for every entry.
  std::vector<uint8_t> Read(std::string_view entry) const override {
    throw MissingError("entry of a bundle whose assets are cached", name_ + ": " + std::string(entry));
  }

 private:
  std::string name_;
};

// One opener for the whole program, made on first use, so a replacement applies to every manager.
BundleOpener& Opener() {
  static BundleOpener opener = OpenZip;
  return opener;
}

}  // namespace

// An empty opener restores the zip reader. Update hands the opener to requests, which may call it
// on a worker thread, so a replacement must be able to run there.
void AssetBundleManager::SetBundleOpener(BundleOpener opener) {
  Opener() = opener ? std::move(opener) : BundleOpener(OpenZip);
}

// Gives nullptr when opening fails; callers check the request's own error before they call it.
// Only a DataError marks the bundle as damaged, while another std::exception is just logged.
std::shared_ptr<const BundleContent> AssetBundleManager::Open(const ResourceWebRequester& request) {
  const std::string& name = request.assetbundleName();
  try {
    if (request.opened()) return request.bundle();  // on the worker that read it
    return Opener()(name, request.bytes(), request.path());
  } catch (const DataError& e) {
    LogError("bundle {} could not be opened: {}", name, e.what());
    NoteDamaged(name);
  } catch (const std::exception& e) {
    LogError("bundle {} could not be opened: {}", name, e.what());
  }
  return nullptr;
}

// Notes the damage under the bundle's name before the exception goes on and ends Initialize, so
// that the bad bundle can still be named.
std::vector<uint8_t> AssetBundleManager::ReadIndex(const BundleContent& bundle, std::string_view entry) {
  try {
    return bundle.Read(entry);
  } catch (const DataError&) {
    NoteDamaged(bundle.name());
    throw;
  }
}

// Keeps each name once, however many entries of the bundle turn out bad.
void AssetBundleManager::NoteDamaged(const std::string& name) {
  if (std::find(damaged_.begin(), damaged_.end(), name) == damaged_.end()) damaged_.push_back(name);
}

// ---------------------------------------------------------------- Requests

std::shared_ptr<ResourceWebRequester> AssetBundleManager::Queue(const std::string& name,
                                                                std::optional<std::string> url,
                                                                bool noCache) {
  // `webRequesting_` holds a name from queueing until Update sees the request done, so a name has
  // at most one request, waiting or running.
  if (webRequesting_.contains(name)) throw DataError("a request for " + name + " is already under way");
  auto request = std::make_shared<ResourceWebRequester>(name, std::move(url), noCache);
  webRequesting_.emplace(name, request);
  webRequesterQueue_.push_back(request);
  return request;
}

std::shared_ptr<ResourceWebRequester> AssetBundleManager::RequestAssetFileAsync(const std::string& filePath,
                                                                                bool streamingAssetsOnly) {
  auto url = streamingAssetsOnly ? AssetBundleUtility::GetStreamingAssetsFilePath(filePath)
                                 : AssetBundleUtility::GetAssetBundleFileUrl(filePath);
  // The `true` is `noCache`: Update neither opens nor caches the result and lets go of the request
  // once it is done, so the caller must keep the returned pointer to read it. No reference is
  // counted for it.
  return Queue(filePath, std::move(url), true);
}

std::shared_ptr<ResourceWebRequester> AssetBundleManager::RequestAssetBundleAsync(
    const std::string& assetbundleName) {
  return Queue(assetbundleName, AssetBundleUtility::GetAssetBundleFileUrl(assetbundleName), true);
}

void AssetBundleManager::CreateRequestIfNeeded(const std::string& assetbundleName) {
  // A bundle that failed to load is cached as null and counts as loaded, so it is not requested
  // again.
  if (IsAssetBundleLoaded(assetbundleName) || webRequesting_.contains(assetbundleName)) return;
  Queue(assetbundleName, AssetBundleUtility::GetAssetBundleFileUrl(assetbundleName), false);
  // This count belongs to the request itself; Update takes it back when the request ends.
  IncreaseReferenceCount(assetbundleName);
}

std::shared_ptr<ResourceWebRequester> AssetBundleManager::GetAssetBundleAsyncCreater(
    std::string_view assetbundleName) const {
  auto it = webRequesting_.find(std::string(assetbundleName));
  return it == webRequesting_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- Start

Routine AssetBundleManager::Initialize() {
  if (ManifestBundleName.empty()) LogError("You should set ManifestBundleName first!");
  manifest_ = Manifest(ManifestBundleName);
  assetsPathMapping_ = AssetsPathMapping();
  // Both requests are queued before the first wait, so the map's can proceed while the manifest is
  // awaited.
  auto manifest_request = RequestAssetBundleAsync(ManifestBundleName);
  auto map_request = RequestAssetBundleAsync(std::string(AssetsPathMapping::AssetbundleName));

  co_await WaitFor{manifest_request.get()};
  {
    auto bundle = manifest_request->error().empty() ? Open(*manifest_request) : nullptr;
    if (!bundle) {
      LogError("Manifest LoadFromAssetbundle assetbundle null!");
      throw MissingError("bundle manifest", ManifestBundleName);
    }
    // A bundle without this entry just leaves the manifest empty, whereas one that cannot be read
    // or opened stops the start above.
    if (bundle->Contains(AssetBundleConfig::ManifestAssetName)) {
      auto bytes = ReadIndex(*bundle, AssetBundleConfig::ManifestAssetName);
      manifest_.LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
  }

  co_await WaitFor{map_request.get()};
  {
    auto bundle = map_request->error().empty() ? Open(*map_request) : nullptr;
    if (!bundle) throw MissingError("asset map bundle", AssetsPathMapping::AssetbundleName);
    if (bundle->Contains(kMapEntry)) {
      auto bytes = ReadIndex(*bundle, kMapEntry);
      assetsPathMapping_.Initialize(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
  }

  auto began = std::chrono::steady_clock::now();
  std::vector<std::string> names = manifest_.GetAllAssetBundleNames();
  for (const std::string& name : names) {
    if (name.empty()) continue;
    // Counts the other bundles that list this one. If `a` and `b` both list `c`, but only `a`
    // lists `d`, then `c` has 2 users and becomes resident, while `d` has 1 and does not.
    int users = 0;
    for (const std::string& other : names) {
      if (other.empty() || other == name) continue;
      const auto& deps = manifest_.GetAllDependencies(other);
      if (std::find(deps.begin(), deps.end(), name) != deps.end()) ++users;
    }
    if (users >= 2) SetAssetBundleResident(name, true);
  }
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
  LogInfo("AssetBundleResident Initialize use {}ms", took.count());
}

// ---------------------------------------------------------------- Loading

std::shared_ptr<AssetBundleAsyncLoader> AssetBundleManager::LoadAssetBundleAsync(
    const std::string& assetbundleName) {
  // Example of the counts: loading `a`, which needs `b`, with neither loaded, brings both to 2,
  // one for the request and one for this loader. Each falls to 1 when its request ends. When the
  // loader ends, `a` falls to 0 and is dropped, and that unload takes `b` to 0 as well.
  auto loader = std::make_shared<AssetBundleAsyncLoader>();
  prosessingAssetBundleAsyncLoader_.push_back(loader);
  const auto deps = manifest_.GetAllDependencies(assetbundleName);
  for (const std::string& dep : deps) {
    // A bundle that lists itself is skipped here, as in UnloadAssetBundle, because its own count
    // is added at the end.
    if (dep.empty() || dep == assetbundleName) continue;
    CreateRequestIfNeeded(dep);
    IncreaseReferenceCount(dep);
  }
  loader->assetbundleName_ = assetbundleName;
  // Even with nothing left to wait for, the loader is not done until the next Update has filled
  // the asset cache.
  if (IsAssetBundleLoaded(assetbundleName)) {
    loader->assetbundle_ = GetAssetBundleCache(assetbundleName);
  } else {
    loader->waitingList_.push_back(assetbundleName);
  }
  for (const std::string& dep : deps) {
    if (dep.empty() || dep == assetbundleName || IsAssetBundleLoaded(dep)) continue;
    loader->waitingList_.push_back(dep);
  }
  // The starting total that Progress divides by: with the bundle and two dependencies waiting it
  // is 3, and after one arrives progress is 1 - 2/3, about 0.33.
  loader->waitingCount_ = loader->waitingList_.size();
  CreateRequestIfNeeded(assetbundleName);
  IncreaseReferenceCount(assetbundleName);
  return loader;
}

void AssetBundleManager::UpdateLoader(AssetBundleAsyncLoader& loader) {
  if (loader.isOver_) return;
  auto& waiting = loader.waitingList_;
  // Goes backwards so that erasing an entry does not shift the ones still to be checked.
  for (size_t i = waiting.size(); i-- > 0;) {
    if (!IsAssetBundleLoaded(waiting[i])) continue;
    if (waiting[i] == loader.assetbundleName_) loader.assetbundle_ = GetAssetBundleCache(waiting[i]);
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!waiting.empty()) return;
  loader.isOver_ = true;
  // Only the loader's own bundle has its assets cached; the dependencies just have to be loaded by
  // now.
  AddAssetbundleAssetsCache(loader.assetbundleName_);
}

// Leaves an entry for every path mapped to the bundle. An asset that is absent or cannot be read
// gets a null entry, and since existing keys are skipped, a later load does not try it again.
void AssetBundleManager::AddAssetbundleAssetsCache(const std::string& assetbundleName) {
  auto it = assetbundlesCaching_.find(assetbundleName);
  if (it == assetbundlesCaching_.end()) {
    LogError("Try to add assets cache from unloaded assetbundle : {}", assetbundleName);
    return;
  }
  const std::shared_ptr<const BundleContent> bundle = it->second;
  for (const std::string& path : assetsPathMapping_.GetAllAssetNames(assetbundleName)) {
    if (assetsCaching_.contains(path)) continue;
    std::shared_ptr<Asset> asset;
    if (bundle && bundle->Contains(path)) {
      try {
        std::vector<uint8_t> bytes;
        // A picture stored whole in the bundle's file is read again from there when it is decoded, and a
        // font as its faces need it: the cache holds none of their bytes.
        std::optional<FileSpan> stored;
        try {
          bytes = bundle->ReadPlaced(path, stored);
        } catch (const DataError&) {
          // Marks the whole bundle for one bad entry, yet the loop goes on, so its other assets
          // are still cached.
          NoteDamaged(assetbundleName);
          throw;
        }
        asset = MakeAsset(path, std::move(bytes), stored);
      } catch (const std::exception& e) {
        LogError("bundle {}: {} could not be read: {}", assetbundleName, path, e.what());
      }
    }
    assetsCaching_.emplace(path, std::move(asset));
  }
  // Every asset of it is cached now; a resident one stays loaded for the bundles that need it.
  if (bundle && IsAssetBundleResident(assetbundleName))
    it->second = std::make_shared<TakenBundleContent>(bundle->name());
}

void AssetBundleManager::Update() {
  for (size_t i = prosessingWebRequester_.size(); i-- > 0;) {
    // A copy of the pointer, because the erasures below drop the manager's own references while
    // the request is still in use.
    auto request = prosessingWebRequester_[i];
    request->Update();
    if (!request->IsDone()) continue;
    prosessingWebRequester_.erase(prosessingWebRequester_.begin() + static_cast<std::ptrdiff_t>(i));
    webRequesting_.erase(request->assetbundleName());
    if (request->noCache()) continue;  // its owner reads it
    // Takes back the count that queueing the request added; the loaders still hold theirs.
    UnloadAssetBundle(request->assetbundleName());
    auto bundle = request->error().empty() ? Open(*request) : nullptr;
    if (!request->error().empty() &&
        std::find(unread_.begin(), unread_.end(), request->assetbundleName()) == unread_.end())
      unread_.push_back(request->assetbundleName());
    // A failed read or open is stored as null, which counts as loaded, so loaders waiting for this
    // bundle finish instead of waiting forever.
    AddAssetBundleCache(request->assetbundleName(), std::move(bundle));
  }
  // Comes after finished requests have left, so their places are filled in the same call; the new
  // ones get their first Update on the next.
  while (prosessingWebRequester_.size() < MAX_ASSETBUNDLE_CREATE_NUM && !webRequesterQueue_.empty()) {
    auto request = std::move(webRequesterQueue_.front());
    webRequesterQueue_.pop_front();
    // A bundle's own request is opened where it is read; one whose owner reads it is handed over as read.
    request->Start(request->noCache() ? nullptr : Opener());
    prosessingWebRequester_.push_back(std::move(request));
  }
  // Comes after the requests, so a loader can finish in the same call in which its last bundle
  // arrived.
  for (size_t i = prosessingAssetBundleAsyncLoader_.size(); i-- > 0;) {
    auto loader = prosessingAssetBundleAsyncLoader_[i];
    UpdateLoader(*loader);
    if (!loader->IsDone()) continue;
    // Gives back the loader's own count only now that the assets are cached, since this may drop
    // the bundle.
    UnloadAssetBundle(loader->assetbundleName());
    prosessingAssetBundleAsyncLoader_.erase(prosessingAssetBundleAsyncLoader_.begin() +
                                            static_cast<std::ptrdiff_t>(i));
  }
}

// ---------------------------------------------------------------- Caches and counts

size_t AssetBundleManager::held_bundle_bytes() const {
  size_t bytes = 0;
  for (const auto& [name, bundle] : assetbundlesCaching_) bytes += bundle ? bundle->held_bytes() : 0;
  return bytes;
}

// Gives nullptr both for an unknown path and for one cached as null; IsAssetLoaded is true only
// for the second.
std::shared_ptr<Asset> AssetBundleManager::GetAssetCache(std::string_view assetName) const {
  auto it = assetsCaching_.find(std::string(assetName));
  return it == assetsCaching_.end() ? nullptr : it->second;
}

bool AssetBundleManager::IsAssetLoaded(std::string_view assetName) const {
  return assetsCaching_.contains(std::string(assetName));
}

void AssetBundleManager::AddAssetCache(const std::string& assetName, std::shared_ptr<Asset> asset) {
  // Replaces an existing entry, unlike the filling from a bundle, which leaves it alone.
  assetsCaching_[assetName] = std::move(asset);
}

void AssetBundleManager::RemoveAssetCache(const std::string& assetName) {
  // Empties the entry but keeps its key, so IsAssetLoaded stays true and a later load of the
  // bundle skips this path. Anyone else holding the asset keeps it.
  if (auto it = assetsCaching_.find(assetName); it != assetsCaching_.end()) it->second.reset();
}

// True for a null entry too: it means that the load has ended, not that the bundle is usable.
bool AssetBundleManager::IsAssetBundleLoaded(std::string_view assetbundleName) const {
  return assetbundlesCaching_.contains(std::string(assetbundleName));
}

std::shared_ptr<const BundleContent> AssetBundleManager::GetAssetBundleCache(
    std::string_view assetbundleName) const {
  auto it = assetbundlesCaching_.find(std::string(assetbundleName));
  return it == assetbundlesCaching_.end() ? nullptr : it->second;
}

void AssetBundleManager::AddAssetBundleCache(const std::string& assetbundleName,
                                             std::shared_ptr<const BundleContent> bundle) {
  assetbundlesCaching_[assetbundleName] = std::move(bundle);
}

// Leaves the reference counts and the dependencies as they are, unlike UnloadAssetBundle.
void AssetBundleManager::RemoveAssetBundleCache(const std::string& assetbundleName) {
  assetbundlesCaching_.erase(assetbundleName);
}

// Changes only the mark: clearing it does not drop a bundle whose count is already 0.
void AssetBundleManager::SetAssetBundleResident(const std::string& assetbundleName, bool resident) {
  LogDebug("SetAssetBundleResident : {}, {}", assetbundleName, resident ? "True" : "False");
  if (resident) {
    assetbundleResident_.insert(assetbundleName);
  } else {
    assetbundleResident_.erase(assetbundleName);
  }
}

bool AssetBundleManager::IsAssetBundleResident(std::string_view assetbundleName) const {
  return assetbundleResident_.contains(std::string(assetbundleName));
}

int AssetBundleManager::GetReferenceCount(std::string_view assetbundleName) const {
  auto it = assetbundleRefCount_.find(std::string(assetbundleName));
  return it == assetbundleRefCount_.end() ? 0 : it->second;
}

int AssetBundleManager::IncreaseReferenceCount(const std::string& assetbundleName) {
  return ++assetbundleRefCount_[assetbundleName];
}

// Has no lower bound of its own; UnloadAssetBundle calls it only while the count is above 0.
int AssetBundleManager::DecreaseReferenceCount(const std::string& assetbundleName) {
  return --assetbundleRefCount_[assetbundleName];
}

// Takes back one reference and tells whether this call dropped the bundle. With a count of 2, the
// first call returns false and the second drops it, provided it is cached, not null, and either
// not resident or `unloadResident` is set.
bool AssetBundleManager::UnloadAssetBundle(const std::string& assetbundleName, bool unloadResident,
                                           bool /*unloadAllLoadedObjects: cached assets always stay valid*/) {
  if (GetReferenceCount(assetbundleName) <= 0) return false;
  if (DecreaseReferenceCount(assetbundleName) > 0) return false;
  auto it = assetbundlesCaching_.find(assetbundleName);
  if (it == assetbundlesCaching_.end() || !it->second) return false;
  // A resident bundle that stays also keeps the references it holds on its dependencies.
  if (IsAssetBundleResident(assetbundleName) && !unloadResident) return false;
  assetbundlesCaching_.erase(it);
  for (const std::string& dep : manifest_.GetAllDependencies(assetbundleName)) {
    // The first `false` spares resident dependencies even when this bundle's own unload was
    // forced.
    if (!dep.empty() && dep != assetbundleName) UnloadAssetBundle(dep, false, false);
  }
  return true;
}

}  // namespace ss
