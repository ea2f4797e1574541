/*
 * Loads the guide's progress, or creates and saves a fresh one when loading fails, then groups the
 * script rows by stage.
 */
#include "state/models/guide_for_beginner_model.h"

#include "state/saves.h"
#include "state/tables.h"

namespace ss {

GuideForBeginnerModel::GuideForBeginnerModel(DataMgr&) {
  GetGuideForBeginnerData();
  GetGuideEntity();
}

void GuideForBeginnerModel::GetGuideForBeginnerData() {
  if (LoadSaved(save_files::kGuide, kGuideKey, guide_data)) return;
  guide_data = GuideForBeginnerData{};
  SaveGuideForBeginnerData();
}

void GuideForBeginnerModel::GetGuideEntity() {
  // Without clearing, a second call would append each step again.
  guide_entity.clear();
  // Appending keeps the table order within each stage.
  for (auto& row : ConfigRows<GudieForBeginningData>()) guide_entity[row->stage].push_back(row);
}

void GuideForBeginnerModel::SaveGuideForBeginnerData() {
  StoreSaved(save_files::kGuide, kGuideKey, guide_data);
}

}  // namespace ss
