// Routines over scene objects.
#pragma once

#include "platform/scene/node.h"

namespace ss {

class GameObjectUtil {
 public:
  // Puts the object and every active object below it on the layer; inactive ones keep theirs.
  static void SetLayer(Node& obj, int layer);
};

}  // namespace ss
