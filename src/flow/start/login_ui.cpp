/*
 * Wires the login screen's four buttons: two pass the tap on to the GameEntry singleton, and two
 * show or hide the notice panel held in `rulemask`.
 */
#include "flow/start/login_ui.h"

#include "flow/start/game_entry.h"

namespace ss {

void LoginUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  rulemask = View("bg/rulemask").ref();
  // Hidden until the notice button shows it; the close button lies inside this node.
  rulemask->SetActive(false);
  AddButtonListener("bg/btn_login", [this] { EnterGame(); });
  AddButtonListener("bg/btn_exit", [this] { ExitTap(); });
  AddButtonListener("bg/btnrule", [this] { OnRule(); });
  AddButtonListener("bg/rulemask/rule/btnclose", [this] { CloseRule(); });
}

void LoginUI_UICtl::EnterGame() { GameEntry::Instance().CheckTapState(); }
void LoginUI_UICtl::ExitTap() { GameEntry::Instance().QuitTap(); }
void LoginUI_UICtl::OnRule() { rulemask->SetActive(true); }
void LoginUI_UICtl::CloseRule() { rulemask->SetActive(false); }

}  // namespace ss
