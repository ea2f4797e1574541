/*
 * Ties each collection screen's controller class to the name string it is registered under in
 * UIMgr. It is a flat list of static calls, so it needs no UIMgr instance in hand.
 */
#include "collections/collections.h"

#include "collections/achievement/achievement_ui.h"
#include "collections/books/guest_book.h"
#include "collections/books/handbook_ui.h"
#include "collections/books/sprite_recipe_books.h"
#include "collections/books/suit_book.h"
#include "collections/catalogue/introduce_fish_and_fruit_ui.h"
#include "collections/daily_bonus/dally_bonus_ui.h"
#include "collections/daily_task/daily_task_ui.h"
#include "collections/day_seven/day_seven_ui.h"
#include "collections/photo/show_picture_ui.h"
#include "collections/planner/plane_table_ui.h"
#include "collections/wardrobe/wardrobe_ui.h"
#include "framework/screens/ui_mgr.h"

namespace ss {

// The string is separate from the template argument, and the compiler does not check that the two
// agree. Renaming a class therefore means changing its string here as well. Cells such as
// FishOrFriutItem have no entry: the screen's Fill adds them to their nodes by type.
void RegisterCollectionScreens() {
  UIMgr::RegisterController<HandbookUI_UICtl>("HandbookUI_UICtl");
  UIMgr::RegisterController<ShowHandBookItemUI_UICtl>("ShowHandBookItemUI_UICtl");
  // The clothes and furniture screens share their base classes, SuitBookListUI and SuitPageUI, yet
  // each twin is registered by itself, since the concrete class is what selects the setup.
  UIMgr::RegisterController<ClothBookSecondUI_UICtl>("ClothBookSecondUI_UICtl");
  UIMgr::RegisterController<ClothHandbookUI_UICtl>("ClothHandbookUI_UICtl");
  UIMgr::RegisterController<FurnitureBookSecondUI_UICtl>("FurnitureBookSecondUI_UICtl");
  UIMgr::RegisterController<FurnitureHandbookUI_UICtl>("FurnitureHandbookUI_UICtl");
  UIMgr::RegisterController<GuestBookSecondUI_UICtl>("GuestBookSecondUI_UICtl");
  UIMgr::RegisterController<GuestHandbookUI_UICtl>("GuestHandbookUI_UICtl");
  UIMgr::RegisterController<CameraUI_UICtl>("CameraUI_UICtl");
  UIMgr::RegisterController<SpriteBookSecondUI_UICtl>("SpriteBookSecondUI_UICtl");
  UIMgr::RegisterController<SpriteBookDetailUI_UICtl>("SpriteBookDetailUI_UICtl");
  UIMgr::RegisterController<RecipeBookSecondUI_UICtl>("RecipeBookSecondUI_UICtl");
  UIMgr::RegisterController<RecipHandbookUI_UICtl>("RecipHandbookUI_UICtl");
  UIMgr::RegisterController<ShowPictureUI_UICtl>("ShowPictureUI_UICtl");
  UIMgr::RegisterController<AchievementUI_UICtl>("AchievementUI_UICtl");
  UIMgr::RegisterController<DailyTaskUI_UICtl>("DailyTaskUI_UICtl");
  UIMgr::RegisterController<ShowWeekTaskUI_UICtl>("ShowWeekTaskUI_UICtl");
  UIMgr::RegisterController<DaySevenUI_UICtl>("DaySevenUI_UICtl");
  UIMgr::RegisterController<DallyBonusUI_UICtl>("DallyBonusUI_UICtl");
  UIMgr::RegisterController<DailyEnsureUI_UICtl>("DailyEnsureUI_UICtl");
  // The name equals the class's kTypeName and differs from its kPath, which is what the screen
  // passes to RemoveUIView when it closes.
  UIMgr::RegisterController<IntroduceFishAndFruitUI_UICtl>("IntroduceFishAndFruitUI_UICtl");
  UIMgr::RegisterController<ClothesUI_UICtl>("ClothesUI_UICtl");
  UIMgr::RegisterController<ClothOverViewUI_UICtl>("ClothOverViewUI_UICtl");
  UIMgr::RegisterController<PlaneTableUI_UICtl>("PlaneTableUI_UICtl");
  UIMgr::RegisterController<ChooseStateUI_UICtl>("ChooseStateUI_UICtl");
  UIMgr::RegisterController<EnsurePlaneTableUI_UICtl>("EnsurePlaneTableUI_UICtl");
}

}  // namespace ss
