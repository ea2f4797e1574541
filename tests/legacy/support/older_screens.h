// The older screens' own templates, which do not ship.
//
// The older shop HUD: the two purses and the map's experience
// along the top, the work sheet, handbook, backpack and settings down the right, and along the bottom the
// builder, the menu and raffle buttons, the work sheet's sign and the shop wheel (three shop buttons and the
// shop-group button) with the catcher that closes it; three small test buttons on the left. Its counters
// start as ":" and a number; "MainUIAni" (float "speed") slides the sides in.
#pragma once

#include <string_view>

namespace ss::test {

// A round HUD button with an icon and its name on a wood plate, at `pos` from its anchor.
#define SS_OLD_HUD_BUTTON(NAME, ANCHOR, POS, ICON, TEXT)                                                 \
  "<node name=\"" NAME "\" anchor=\"" ANCHOR "\" pos=\"" POS                                             \
  "\" size=\"112,112\">"                                                                                 \
  "<image sprite=\"UI/UIRes/Common/hud_btn\"/><button transition=\"dip\"/>"                              \
  "<node name=\"icon\" anchor=\"center\" pos=\"0,6\" size=\"76,76\"><image sprite=\"" ICON               \
  "\" preserve=\"true\" raycast=\"false\"/></node>"                                                      \
  "<node name=\"plate\" anchor=\"bottom\" pos=\"0,-4\" size=\"124,40\"><image sprite=\"UI/UIRes/Common/" \
  "hud_plate\" slice=\"22,18,22,18\" raycast=\"false\"/>"                                                \
  "<node name=\"txt\" anchor=\"stretch\" size=\"-12,0\"><label size=\"24\" color=\"#fff6e3\" "           \
  "outline=\"#5b3a29,2\" bold=\"true\" align=\"center middle\" best=\"true\" text=\"" TEXT               \
  "\"/></node>"                                                                                          \
  "</node></node>"

// A purse: the counter plate, its coin, ":" and the amount, and the add button.
#define SS_OLD_HUD_PURSE(NAME, POS, COIN, LABEL)                                                        \
  "<node name=\"" NAME "\" anchor=\"topright\" pivot=\"1,0.5\" pos=\"" POS                              \
  "\" size=\"170,58\">"                                                                                 \
  "<image sprite=\"UI/UIRes/Common/counter\" slice=\"32,28,32,28\"/>"                                   \
  "<node name=\"icon\" anchor=\"left\" pos=\"-6,0\" size=\"68,68\"><image sprite=\"" COIN               \
  "\" raycast=\"false\"/></node>"                                                                       \
  "<node name=\"" LABEL                                                                                 \
  "\" anchor=\"stretch\" pos=\"-14,0\" size=\"-88,0\"><label size=\"28\" "                              \
  "color=\"#5b3a29\" bold=\"true\" align=\"left middle\" best=\"true\" text=\":0\"/></node>"            \
  "<node name=\"btnadd\" anchor=\"right\" pos=\"-28,0\" size=\"52,52\"><image sprite=\"UI/UIRes/Main/"  \
  "add_btn\"/><button transition=\"dip\"/><node name=\"plus\" anchor=\"center\" size=\"30,30\"><image " \
  "sprite=\"UI/UIRes/Main/icon_add\" raycast=\"false\"/></node></node></node>"

// A small test button of the developers'.
#define SS_OLD_HUD_TEST_BUTTON(NAME, POS, TEXT)                                                        \
  "<node name=\"" NAME "\" anchor=\"left\" pos=\"" POS                                                 \
  "\" size=\"96,56\"><image sprite=\"UI/UIRes/Common/"                                                 \
  "btn_grey\" slice=\"40\"/><button transition=\"dip\"/><node name=\"txt\" anchor=\"stretch\"><label " \
  "size=\"24\" color=\"#5b3a29\" bold=\"true\" align=\"center middle\" text=\"" TEXT "\"/></node></node>"

inline constexpr std::string_view kOldHudTemplate =
    "<template kind=\"ui\"><node name=\"OldMainUI\" anchor=\"stretch\">"
    "<animator state=\"MainUIAni\"><state name=\"MainUIAni\" length=\"0.5\" speed=\"speed\">"
    "<track path=\"imgresbg\" prop=\"y\" keys=\"0:220 0.45:-6 0.5:0\" ease=\"outquad\"/>"
    "<track path=\"rightcon\" prop=\"x\" keys=\"0:180 0.45:-8 0.5:0\" ease=\"outquad\"/>"
    "<track path=\"imgheadbg\" prop=\"y\" keys=\"0:-220 0.4:6 0.5:0\" ease=\"outquad\"/>"
    "</state></animator>"
    // the top bar
    "<node name=\"imgresbg\" anchor=\"top\" pivot=\"0.5,1\" size=\"750,200\">"
    "<node name=\"expbar\" anchor=\"topleft\" pivot=\"0,0.5\" pos=\"84,-62\" size=\"240,72\">"
    "<image sprite=\"UI/UIRes/Common/counter\" slice=\"32,28,32,28\"/>"
    "<slider min=\"0\" max=\"1\" value=\"0\" fill=\"track/Fill Area/Fill\" interactable=\"false\"/>"
    "<node name=\"title\" anchor=\"topleft\" pivot=\"0,1\" pos=\"40,-6\" size=\"110,32\"><label size=\"24\" "
    "color=\"#5b3a29\" bold=\"true\" align=\"left middle\" text=\"熟练度\"/></node>"
    "<node name=\"txtexp\" anchor=\"topright\" pivot=\"1,1\" pos=\"-74,-6\" size=\"62,32\"><label size=\"24\" "
    "color=\"#5b3a29\" bold=\"true\" align=\"right middle\" text=\"0\"/></node>"
    "<node name=\"txtexp1\" anchor=\"topright\" pivot=\"1,1\" pos=\"-16,-6\" size=\"58,32\"><label size=\"24\" "
    "color=\"#8a6a55\" align=\"left middle\" text=\"/100\"/></node>"
    "<node name=\"track\" anchor=\"bottom\" pivot=\"0.5,0\" pos=\"16,10\" size=\"184,22\"><image "
    "sprite=\"UI/UIRes/Common/bar_track\" slice=\"22,18,22,18\"/>"
    "<node name=\"Fill Area\" anchor=\"stretch\" size=\"-6,-6\"><node name=\"Fill\" anchor=\"0,0,0,1\" "
    "pivot=\"0,0.5\" size=\"0,0\"><image sprite=\"UI/UIRes/Common/bar_fill\" slice=\"18,14,18,14\" "
    "raycast=\"false\"/></node></node></node></node>"
    "<node name=\"planet\" anchor=\"topleft\" pivot=\"0,1\" pos=\"10,-12\" size=\"104,104\"><image "
    "sprite=\"UI/UIRes/Main/level_disc\" raycast=\"false\"/><node name=\"icon\" anchor=\"center\" pos=\"0,4\" "
    "size=\"80,80\"><image sprite=\"UI/UIRes/Main/icon_planet\" preserve=\"true\" raycast=\"false\"/></node>"
    "</node>" SS_OLD_HUD_PURSE("res1bg", "-220,-62", "UI/UIRes/Common/Jb", "txtres1")
        SS_OLD_HUD_PURSE("res2bg", "-12,-62", "UI/UIRes/Common/Xq", "txtres2") "</node>"
    // down the right: no honour and no rules, a handbook
    "<node name=\"rightcon\" anchor=\"topright\" pivot=\"1,1\" pos=\"0,-128\" size=\"140,560\">" SS_OLD_HUD_BUTTON(
        "btndate", "top", "0,-66", "UI/UIRes/Main/icon_task", "任务")
        SS_OLD_HUD_BUTTON("btnhandbook", "top", "0,-200", "UI/UIRes/UnLockedFunc/J_tujian", "图鉴")
            SS_OLD_HUD_BUTTON("btnbag", "top", "0,-334", "UI/UIRes/Main/icon_bag", "背包")
                SS_OLD_HUD_BUTTON("btnsetting", "top", "0,-468", "UI/UIRes/Main/icon_set", "设置") "</node>"
    // the developers' three buttons
    SS_OLD_HUD_TEST_BUTTON("btn", "64,60", "测试") SS_OLD_HUD_TEST_BUTTON("btn1", "64,-10", "测试1")
        SS_OLD_HUD_TEST_BUTTON("btn2", "64,-80", "测试2")
    // along the bottom: no space station; the shop wheel in its place
    SS_OLD_HUD_BUTTON("btnbuild", "bottom", "-296,90", "UI/UIRes/Main/icon_build", "装修")
    "<node name=\"imgheadbg\" anchor=\"bottom\" pivot=\"0.5,0\" size=\"750,200\">" SS_OLD_HUD_BUTTON(
        "btnmenu", "bottom", "-148,90", "UI/UIRes/Main/icon_menu", "食谱")
        SS_OLD_HUD_BUTTON("btn_raffle", "bottom", "148,90", "UI/UIRes/Main/icon_raffle", "抽奖") "</node>"
    SS_OLD_HUD_BUTTON("btnsign", "bottom", "0,90", "UI/UIRes/Main/icon_sign", "工作表")
    "<node name=\"btncloseshop\" anchor=\"stretch\"><image color=\"#00000000\"/><button/></node>"
    "<node name=\"blcon\" anchor=\"bottomright\" pivot=\"0.5,0\" pos=\"-80,0\" size=\"160,200\">"
    "<node name=\"rotcon\" anchor=\"bottom\" pos=\"0,90\" size=\"260,260\">"
    "<node name=\"btnshop1\" pos=\"0,240\" size=\"88,88\"><image sprite=\"UI/UIRes/Common/hud_btn\"/>"
    "<button/><node name=\"icon\" pos=\"0,4\" size=\"60,60\"><image sprite=\"UI/UIRes/Main/icon_suit\" "
    "preserve=\"true\" raycast=\"false\"/></node></node>"
    "<node name=\"btnshop2\" pos=\"-109,214\" size=\"88,88\"><image sprite=\"UI/UIRes/Common/hud_btn\"/>"
    "<button/><node name=\"icon\" pos=\"0,4\" size=\"60,60\"><image sprite=\"UI/UIRes/Main/icon_single\" "
    "preserve=\"true\" raycast=\"false\"/></node></node>"
    "<node name=\"btnshop3\" pos=\"-194,141\" size=\"88,88\"><image sprite=\"UI/UIRes/Common/hud_btn\"/>"
    "<button/><node name=\"icon\" pos=\"0,4\" size=\"60,60\"><image sprite=\"UI/UIRes/Main/icon_house\" "
    "preserve=\"true\" raycast=\"false\"/></node></node>"
    "</node>" SS_OLD_HUD_BUTTON("btnshopgroup", "bottom", "0,90", "UI/UIRes/Main/icon_preset", "商店") "</node>"
    "</node></template>";

// The older indoor HUD: the close button that leaves the room, the change button that opens the builder, and
// "CookingEntryUI" sliding the change button in (played backwards it takes it away).
inline constexpr std::string_view kIndoorHudTemplate =
    "<template kind=\"ui\"><node name=\"IndoorUI\" anchor=\"stretch\">"
    "<animator state=\"CookingEntryUI\"><state name=\"CookingEntryUI\" length=\"0.5\" speed=\"speed\">"
    "<track path=\"btnchange\" prop=\"y\" keys=\"0:-130 0.4:96 0.5:90\" ease=\"outquad\"/>"
    "</state></animator>"
    "<node name=\"title\" anchor=\"top\" pivot=\"0.5,1\" pos=\"0,-40\" size=\"360,100\"><image "
    "sprite=\"UI/UIRes/Common/title_ribbon\" slice=\"124,58,124,58\" raycast=\"false\"/><node name=\"txt\" "
    "anchor=\"stretch\" pos=\"0,6\"><label size=\"36\" color=\"#fff6e3\" outline=\"#5b3a29,3\" bold=\"true\" "
    "align=\"center middle\" text=\"小屋里\"/></node></node>"
    "<node name=\"btnclose\" anchor=\"topright\" pos=\"-70,-90\" size=\"88,88\"><image "
    "sprite=\"UI/UIRes/Common/btn_close\"/><button transition=\"dip\"/><node name=\"x\" anchor=\"stretch\">"
    "<image sprite=\"UI/UIRes/Common/btn_close_x\" raycast=\"false\"/></node></node>" SS_OLD_HUD_BUTTON(
        "btnchange", "bottom", "-296,90", "UI/UIRes/Main/icon_build", "装修") "</node></template>";

// The older letter popup: a letter on a paper card over a dim, the whole of it one button that closes it.
inline constexpr std::string_view kLetterTemplate =
    "<template kind=\"ui\"><node name=\"LetterUI\" anchor=\"stretch\">"
    "<node name=\"emptyBtn\" anchor=\"stretch\"><image color=\"#2a1a1280\"/><button/></node>"
    "<node name=\"paper\" anchor=\"center\" size=\"560,620\"><image sprite=\"UI/UIRes/Common/popup_frame\" "
    "slice=\"72\" raycast=\"false\"/>"
    "<node name=\"letter\" anchor=\"top\" pos=\"0,-170\" size=\"200,200\"><image "
    "sprite=\"UI/UIRes/Main/icon_mail\" preserve=\"true\" raycast=\"false\"/></node>"
    "<node name=\"txt\" anchor=\"stretch\" pos=\"0,-120\" size=\"-120,-380\"><label size=\"30\" "
    "color=\"#5b3a29\" align=\"center middle\" wrap=\"true\" raycast=\"false\" "
    "text=\"谢谢你做的草莓蛋糕，下次还来！\"/></node>"
    "<node name=\"hint\" anchor=\"bottom\" pos=\"0,70\" size=\"440,40\"><label size=\"24\" "
    "color=\"#8a6a55\" align=\"center middle\" raycast=\"false\" text=\"点击任意处关闭\"/></node>"
    "</node></node></template>";

#undef SS_OLD_HUD_BUTTON
#undef SS_OLD_HUD_PURSE
#undef SS_OLD_HUD_TEST_BUTTON

}  // namespace ss::test
