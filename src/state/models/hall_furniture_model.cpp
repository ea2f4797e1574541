#include "state/models/hall_furniture_model.h"

#include "platform/core/error.h"

namespace ss {

std::vector<FurnitureRef>& HallFurnitureModel::HoomLayout(int room) {
  switch (room) {
    case 0:
      return saveHoomFurnitureDic;
    case 1:
      return saveHoom02FurnitureDic;
    case 2:
      return saveHoom03FurnitureDic;
    default:
      throw MissingError("home room", std::to_string(room));
  }
}

}  // namespace ss
