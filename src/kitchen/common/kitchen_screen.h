// What the kitchen's screens do the same way: the success and refusal sounds with their toasts, the entry
// frame leaving and coming back while a screen covers the kitchen, the restaurant HUD's animations, and
// small view helpers.
#pragma once

#include <string>
#include <string_view>

namespace ss {

class CookingUI_UICtl;
class DataMgr;
class Image;
class Label;
class Node;
class UICtl;

namespace kitchen {

inline constexpr std::string_view kClickOk = "Audio/click4.mp3";
inline constexpr std::string_view kClickNo = "Audio/click5.mp3";
inline constexpr std::string_view kGuideFirst = "请先完成新手教程";

void PlaySound(std::string_view clip);
// A toast on `where` (the screen's node).
void Toast(Node& where, std::string_view text);
// The refusal sound and its toast.
void Refuse(Node& where, std::string_view text);

// The open kitchen screen, or nullptr.
CookingUI_UICtl* Kitchen();
// True while the kitchen or its entry frame waits to open a screen over them, or the kitchen is on its
// way out: then none of their buttons may open another screen or close the kitchen.
bool KitchenBusy();
// The entry frame's entrance played backwards (away) or forwards (back), when the frame is open.
void EntryFrameAway();
void EntryFrameBack();
// The restaurant HUD's state `state` played forwards (`speed` parameter 1) from its start, when it stands.
void HudForward(std::string_view state, std::string_view parameter);
void RefreshHud();
// A screen's opening state played backwards, to take it away.
void PlayBackwards(Node& screen, std::string_view state);

// The game's data, for the kitchen's screens.
DataMgr& Data();

// The main map of the current map: a copy map's `belongMap`, else the current map itself. A copy map's
// decorations and ice creams are its main map's.
std::string MainMap(const DataMgr& data);

void SetButton(Node& node, bool on);
void SetText(Node& node, std::string_view text);
// The picture `path` on the node's image; at native size with its longer side `longest` when not 0.
void SetPicture(Node& node, std::string_view path, float longest = 0);
void SetPictureNative(Node& node, std::string_view path);
void DestroyChildren(Node& node);

}  // namespace kitchen
}  // namespace ss
