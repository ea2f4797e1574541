#include "app/start_up.h"

#include "app/game.h"

namespace ss {
namespace {

// The login screen's notice panel opens only from its button.
constexpr std::string_view kLoginNotice = "LoginUI/bg/rulemask";

}  // namespace

void StartUp(Game& game) { game.start_canvas().At(kLoginNotice).SetActive(false); }

}  // namespace ss
