// How the station's shops, the capsule machine and the celebration draw an item: the frame of its level,
// a furniture piece's picture, the tag that says where a piece stands, and a description's indent.
#pragma once

#include <string>
#include <string_view>

namespace ss {

// The shops' frames: level 3 "SdD1", 2 "SdD2", 1 "SdD3".
inline std::string ShopFrame(int level) { return "UI/UIRes/Common/LevelBg/SdD" + std::to_string(4 - level); }
// The prizes' frames: "JlD" and the level.
inline std::string PrizeFrame(int level) { return "UI/UIRes/Common/LevelBg/JlD" + std::to_string(level); }
// A furniture row's `img_path` as a picture.
inline std::string FurniturePicture(const std::string& img_path) { return "UI/UIRes/_fruniture/" + img_path; }
// The tag of a furniture piece: a home piece (`outorin` 1) or a hall piece.
inline std::string_view FurnitureTag(int outorin) {
  return outorin == 1 ? "UI/UIRes/Common/lable/fangjianB" : "UI/UIRes/Common/lable/datingB";
}
// Three ideographic spaces open an item's description.
inline constexpr std::string_view kDescIndent = "\u3000\u3000\u3000";

}  // namespace ss
