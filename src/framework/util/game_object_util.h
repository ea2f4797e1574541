// Routines over scene objects: layers, pictures for images, renderer order, and a component made on demand.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/scene/node.h"

namespace ss {

class Image;
class Texture;

class GameObjectUtil {
 public:
  // Puts the object and every active object below it on the layer; inactive ones keep theirs.
  static void SetLayer(Node& obj, int layer);
  // The cached picture at that exact path (extension included) as the image's sprite, sized to it when
  // asked. A dead image or an empty path does nothing; a path that holds no picture leaves the image alone.
  static void AutoLoadTexture(Image* image, std::string_view path, bool native_size);
  // The picture `path` + ".png" as the image's sprite; when asked, sized to it and then scaled so that its
  // longer side is `maxValue`. Throws MissingError when the picture is not there.
  static void AutoLoadSprite(Image& image, std::string_view path, float maxValue, bool native_size);
  // Calls `action` with the cached picture at that exact path, when there is one.
  static void LoadTexture(std::string_view path, const std::function<void(std::shared_ptr<Texture>)>& action);
  // The sorting order of every scene renderer on the object and below it, inactive ones included.
  static void SetEffectOrder(Node& obj, int order);

  template <typename T>
  static T& GetOrCreatComponent(Node& obj) {
    if (T* found = obj.Get<T>()) return *found;
    return *obj.Add<T>();
  }
};

}  // namespace ss
