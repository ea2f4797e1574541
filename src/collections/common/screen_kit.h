// What the collection screens do to their parts, written once: texts, pictures, tints, toasts, sounds and
// the red-dot badges that sit in a holder.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

#include "platform/render/color.h"
#include "platform/scene/node.h"

namespace ss {

class UICtl;

namespace kit {

inline constexpr std::string_view kFlipSound = "Audio/filp2.mp3";
inline constexpr std::string_view kRefuseSound = "Audio/click5.mp3";
inline constexpr std::string_view kConfirmSound = "Audio/click4.mp3";
inline constexpr std::string_view kFirstOne = "这是第一个";
inline constexpr std::string_view kLastOne = "已经是最后一个";
inline constexpr std::string_view kLevelFrame = "UI/UIRes/Common/LevelBg/SdD";
inline constexpr std::string_view kPieceFrame = "UI/UIRes/Common/LevelBg/Hzitem0";

// The first label at or below the node.
void SetText(Node& node, std::string text);
void SetText(const UICtl& ctl, std::string_view path, std::string text);
void Show(const UICtl& ctl, std::string_view path, bool shown);
// A picture on the node's image; with a box, at its native size fitted so the longer side is the box.
void SetPicture(Node& node, std::string_view picture, float box = 0);
void SetPicture(const UICtl& ctl, std::string_view path, std::string_view picture, float box = 0);
void Tint(Node& node, Color color);
// An elf's picture fitted to the box; before the elf is met, the node's "mask" child covers it with its
// shadow (the picture of that name with kShadow after it: its shape alone in one soft brown), the question
// mark over that.
inline constexpr std::string_view kShadow = "_shadow";
void SetElfPicture(Node& node, std::string_view picture, bool met, float box);
void SetFill(Node& node, float amount);
// The frame of a quality 0..3 ("SdD" + 4 - quality) or of a piece's level 1..3 ("Hzitem0" + level - 1).
std::string QualityFrame(int quality);
std::string LevelFrame(int level);

void Toast(Node& on, std::string_view text);
void Sound(std::string_view clip);

// A badge in a holder: the holder's first child is reused when there is one, else a new one from the
// pool; placed at `pos`, scale 1, label blank. Hiding keeps it there for the next fill. When the pool
// has no badge to give, "红点设置错误" is logged and nothing is placed (null).
Node* PlaceBadge(Node& holder, glm::vec2 pos = {0, 0});
// A new badge from the pool put under `parent`, shown, scale 1, label blank; null (logged as above) when
// the pool has none to give.
Node* NewBadge(Node& parent);
void HideBadge(Node& holder);
// Gives back every badge below a screen (its destroy step).
void ReturnBadges(Node& root);

// The space station's HUD: plays one of its states from the start at speed 1 ("SpaceStationMainUI" brings
// it back when a screen over it closes), and counts its money labels up to the player's money. Nothing
// when no station is shown.
void ReplayStationHud(std::string_view state);
void RefreshStationMoney();
// The restaurant HUD's top bar comes back ("MainUITopAni" at "top_speed" 1).
void ReplayRestaurantTopBar();

}  // namespace kit
}  // namespace ss
