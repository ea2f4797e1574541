// What the scene kit needs of the map it furnishes. The restaurant's controller (and its older copies) and
// the home's controller fill these in while their map stands, so that the kit can repaint floors, walls and
// the bar's sign, and the home's layouts know which room is shown, without knowing the controllers.
#pragma once

namespace ss {

class SpriteRenderer;

// The restaurant map: the house's floors, its upper wall and the bar's sign.
class HallMapSurfaces {
 public:
  virtual SpriteRenderer* FirstFloorGround() = 0;
  virtual SpriteRenderer* SecondFloorGround() = 0;
  virtual SpriteRenderer* SecondFloorWall() = 0;
  virtual SpriteRenderer* WallHang() = 0;

 protected:
  ~HallMapSurfaces() = default;
};

// A home room: its floor and wall pictures and which of the three rooms it is.
class HoomMapSurfaces {
 public:
  virtual SpriteRenderer* FloorGround() = 0;
  virtual SpriteRenderer* Wall() = 0;
  virtual int HoomIndex() const = 0;

 protected:
  ~HoomMapSurfaces() = default;
};

}  // namespace ss
