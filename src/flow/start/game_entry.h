// The start-up object's component: adds every manager in its fixed order, takes over the login screen that
// the start scene already holds, sets up the store account and listens for its compliance check. The pass
// code starts the start sequence (the channel file, the bundle manager, the preload) once; every other code
// leaves the player on the login screen.
#pragma once

#include <string>
#include <string_view>

#include "framework/singleton/scene_singleton.h"
#include "platform/account/account.h"
#include "platform/scene/routine.h"

namespace ss {

class GameEntry final : public SceneSingleton<GameEntry> {
 public:
  static constexpr std::string_view kTypeName = "GameEntry";
  static constexpr std::string_view kLoginPath = "Canvas/LoginUI";
  static constexpr std::string_view kPackageNameFile = "package_name.bytes";
  static constexpr std::string_view kLoginScope = "public_profile";

  // The store settings handed to the account at creation; set before the component is added.
  static void SetAccountSettings(AccountSettings settings);
  // The text logged with a compliance code, or "" for a code the store does not define.
  static std::string_view ComplianceText(int code);

  void OnCreate() override;

  void CheckTapState();
  void QuitTap();
  // Whether the pass code has started the game (a second pass is ignored).
  bool started() const { return started_; }

  // Says on the loading screen that a content bundle is damaged, naming it; the start goes no further.
  static void ShowDamagedContent(const std::string& bundle);
  // Says on the loading screen what keeps a bundle from loading (`problem`, which names it); the start goes
  // no further.
  static void ShowUnusableContent(const std::string& problem);

 private:
  void LoginTap();
  void OnCompliance(int code, const std::string& text);
  void GetPlayerAge();
  Routine GameStart();
  Routine InitPackageName();
  Routine CheckAndDownload();
  void ShowStartFailure(const std::string& what);

  bool started_ = false;
  bool asking_ = false;  // an account question is on its way
};

}  // namespace ss
