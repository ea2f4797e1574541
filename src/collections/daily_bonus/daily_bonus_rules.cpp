/*
 * Chooses what the bonus board shows and charges for a new text. The recipes come from three
 * parallel lists, read at the slot given by the main map's id. The text is a row of the
 * DallyAddText table, picked by an index held in DataMgr: LoadIndex and DrawText set it, BonusText
 * only reads it, so load first.
 */
#include "collections/daily_bonus/daily_bonus_rules.h"

#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/models/recipe_model.h"
#include "state/records/dally_add_text.h"
#include "state/records/map_data.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss::daily_bonus {
namespace {

int Entry(const std::vector<int>& list, int k) {
  return k >= 0 && k < static_cast<int>(list.size()) ? list[k] : 0;
}

}  // namespace

std::array<int, 3> BonusRecipes(const DataMgr& data) {
  std::string main = data.curMapId;
  if (auto map = data.MapInfo.find(ParseIntOr(data.curMapId, 0));
      map != data.MapInfo.end() && map->second && !map->second->belongMap.empty())
    main = map->second->belongMap;
  // The id's first character picks the slot: an id starting with '3' gives slot 2. A slot outside
  // a list comes back from Entry as 0.
  const int k = main.empty() ? 0 : main[0] - '1';
  const RecipeModel& recipes = *data.recipeModel;
  return {Entry(recipes.case_bonus_recipes, k), Entry(recipes.guest_bonus_recipes, k),
          Entry(recipes.coin_bonus_recipes, k)};
}

std::string BonusText(const DataMgr& data) {
  const auto rows = ConfigRows<DallyAddText>();
  if (rows.empty()) return {};
  const int index = data.daily_add_index;
  // A saved index may not fit the table as it is now; then row 0 is shown.
  return rows[index >= 0 && index < static_cast<int>(rows.size()) ? index : 0]->txt;
}

void LoadIndex(DataMgr& data) { LoadSaved(kDefaultSave, kIndexKey, data.daily_add_index); }

void DrawText(DataMgr& data) {
  const int count = static_cast<int>(ConfigRows<DallyAddText>().size());
  data.daily_add_index = count > 0 ? Random::Range(0, count) : 0;
  StoreSaved(kDefaultSave, kIndexKey, data.daily_add_index);
}

bool Redraw(DataMgr& data) {
  if (data.gold_coin < kRedrawPrice) return false;
  data.CostGold(kRedrawPrice);
  DrawText(data);
  return true;
}

}  // namespace ss::daily_bonus
