// The names of the goal events: each member's name is the event name raised through the event bus, its
// value the achievement line or daily-task kind it counts for.
#pragma once

#include <optional>
#include <string_view>

namespace ss {

// clang-format off
#define SS_ACHIEVE_EVENTS(X)                                                                            \
  X(Guest, 1001) X(Coin, 1002) X(Outline_Earn, 1003) X(Case, 1004) X(Es_Coin, 1005) X(Recipe, 1006)     \
  X(Menu, 1007) X(Copy_Menu, 1008) X(Copy_Recipe, 1009) X(Level01_Fruite, 1010)                         \
  X(Level02_Fruite, 1011) X(Level03_Fruite, 1012) X(Special_Fruite, 1013) X(Make_Ice, 1014)             \
  X(Unlock_Ice, 1015) X(Guanggao, 1016)                                                                 \
  X(Cloth_Suit, 2001) X(Raffle_Cloth, 2002) X(Cloth_Single, 2003) X(Buy_Cloth, 2004)                    \
  X(Fav_Cloth, 2005) X(Silver_Cloth, 2006) X(Special_Fruite_Cloth, 2007) X(Furniture_Suit, 2008)        \
  X(Raffle_Furniture, 2009) X(Furniture_Single, 2010) X(Buy_Furniture, 2011) X(Fav_Furniture, 2012)     \
  X(Silver_Furniture, 2013) X(Special_Fruite_Furniture, 2014) X(Buy_Goods, 2015)                        \
  X(Sprite, 3001) X(Level1_Sprite, 3002) X(Level2_Sprite, 3003) X(Level3_Sprite, 3004) X(Egg, 3005)     \
  X(Explorer, 3006) X(Guest_Live_In, 3007) X(Give_Present, 3008) X(Level0_Guest, 3009)                  \
  X(Level1_Guest, 3010) X(Level2_Guest, 3011) X(Level3_Guest, 3012) X(Special_Guest, 3013)              \
  X(ZhongCan, 4001) X(XiCan, 4002) X(DongNanYaCan, 4003) X(RiHanLiao, 4004) X(BaoZI, 4005)              \
  X(MiFan, 4006) X(MianTiao, 4007) X(XiaoChi, 4008) X(JiaChangCai, 4009) X(XiBeiFeng, 4010)             \
  X(BianLiDian, 4011) X(Eat, 4012) X(YiRiSanCan, 4013) X(PaoBu, 4014) X(TiaoSheng, 4015) X(Ball, 4016)  \
  X(Popping, 4017) X(GuangChangWu, 4018) X(Video_Physical, 4019) X(Swim, 4020) X(Walk, 4021)            \
  X(JiRou, 4022) X(KanRenDuanLian, 4023) X(Sports, 4024) X(High_Sports, 4025) X(PaShan, 4026)           \
  X(Youhu, 4027) X(HaiWaiLvXing, 4028) X(MingShengGuJI, 4029) X(YouLeYuan, 4030) X(DaChiTeChi, 4031)    \
  X(ZhuanYou, 4032) X(LvXing, 4033) X(High_LvXing, 4034) X(Shopping, 4035) X(Walking, 4036)             \
  X(Sleep, 4037) X(XiaoShuo, 4038) X(ZhuiJu, 4039) X(DongMan, 4040) X(ManZhan, 4041) X(YouXi, 4042)     \
  X(Party, 4043) X(ZhuoYou, 4044) X(Xiuxi, 4045) X(High_XiuXi, 4046) X(KaoShi, 4047) X(YuYan, 4048)     \
  X(GongZuo, 4049) X(MoYU, 4050) X(XieZuoYe, 4051) X(JiaBan, 4052) X(XiShouJian, 4053)                  \
  X(ChuChai, 4054) X(GongXue, 4055) X(High_GongXue, 4056) X(PlaneTable, 4057)

// Each entry is handed to the macro passed as X, so one list can produce both the enum members and
// the name table. Every line but the last must end in a backslash, and a // comment inside would
// swallow the entries after it. The numbers 1001 to 1008 also occur among the achievements, so a
// bare number does not tell which kind of event it is.
#define SS_DAILY_TASK_EVENTS(X)                                                                       \
  X(GUEST_TYPE1, 1001) X(GUEST_TYPE2, 1002) X(SHOP_BUY, 1003) X(GUEST_GIFT, 1004) X(FARM_HARV, 1005)  \
  X(EFF_JOB, 1006) X(EFF_EGG, 1007) X(FISH, 1008)

// clang-format on

#define SS_EVENT_MEMBER(name, value) name = value,
// Renaming a member also changes the text that EventName returns and AchieveEventNamed accepts.
enum class AchieveEvent : int { SS_ACHIEVE_EVENTS(SS_EVENT_MEMBER) };
// A separate scoped enum keeps the overlapping numbers apart: 1008 is FISH here but Copy_Menu in
// AchieveEvent.
enum class DailyTaskEvent : int { SS_DAILY_TASK_EVENTS(SS_EVENT_MEMBER) };
#undef SS_EVENT_MEMBER

// The event name of a member, and the member of an event name (none for a name that is no member).
std::string_view EventName(AchieveEvent event);
// The argument's type picks the table: value 1001 gives "GUEST_TYPE1" here and "Guest" for an
// AchieveEvent.
std::string_view EventName(DailyTaskEvent event);
// The match is exact, including case and underscores: "Es_Coin" gives the member with value 1005,
// "es_coin" gives none.
std::optional<AchieveEvent> AchieveEventNamed(std::string_view name);
// It has its own name because C++ cannot overload on the return type alone. "FISH" gives the
// member with value 1008, while an achievement name such as "Coin" gives none.
std::optional<DailyTaskEvent> DailyTaskEventNamed(std::string_view name);

}  // namespace ss
