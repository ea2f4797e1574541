// Where the start-up flow joins the game. It runs once, when the start scene stands (the canvas with the
// loading screen and, over it, the login screen; the main camera) and before its first frame: the flow adds
// its start-up object and the two screens' controllers here.
//
// Until then the boot bundles (Game::boot_assets) are the asset lookup. The asset manager installs itself as
// the lookup when it is added, so the flow hands it the boot assets then, and the start scene's screens keep
// finding their pictures and the font.
#pragma once

#include <string_view>

namespace ss {

// What the player is told when saves stop reaching the disk (a full or read-only disk), and when they reach
// it again. The game goes on meanwhile: nothing saved is lost while the writes are tried again.
inline constexpr std::string_view kSavesFailingToast =
    "存档暂时无法写入磁盘，请检查存储空间。游戏会继续尝试保存。";
inline constexpr std::string_view kSavesBackToast = "存档已恢复正常写入。";

class Game;

// The game's start-up. Until the sign-in flow takes the login screen over, the screen stands ready by itself:
// its notice panel folded away, its buttons pressable.
void StartUp(Game& game);

}  // namespace ss
