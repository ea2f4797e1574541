#include "framework/util/game_object_util.h"

#include "framework/screens/ui_mgr.h"
#include "platform/assets/asset.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

namespace ss {

void GameObjectUtil::SetLayer(Node& obj, int layer) {
  obj.SetLayer(layer);
  for (const auto& child : obj.children()) {
    if (child->active_self()) SetLayer(*child, layer);
  }
}

void GameObjectUtil::AutoLoadTexture(Image* image, std::string_view path, bool native_size) {
  if (!image || !image->IsAlive() || path.empty()) return;
  auto texture = AssetLookup::Get<Texture>(path);
  if (!texture) return;
  image->sprite = Sprite::Whole(texture);
  if (native_size) image->SetNativeSize();
}

void GameObjectUtil::AutoLoadSprite(Image& image, std::string_view path, float maxValue, bool native_size) {
  image.sprite = UIMgr::GetSprite(path);
  if (!native_size) return;
  image.SetNativeSize();
  glm::vec2 size = image.node().RectSize();
  float longer = std::max(size.x, size.y);
  if (longer > 0 && maxValue > 0) image.node().SetRectSize(size * (maxValue / longer));
}

void GameObjectUtil::LoadTexture(std::string_view path,
                                 const std::function<void(std::shared_ptr<Texture>)>& action) {
  if (path.empty()) return;
  if (auto texture = AssetLookup::Get<Texture>(path)) action(std::move(texture));
}

void GameObjectUtil::SetEffectOrder(Node& obj, int order) {
  for (SceneRenderer* renderer : obj.GetAllInChildren<SceneRenderer>(true)) renderer->sorting_order = order;
}

}  // namespace ss
