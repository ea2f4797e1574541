/*
 * Loads the popup record when the model is built, or creates and saves a default one when there is
 * none yet.
 */
#include "state/models/un_locked_func_model.h"

#include "state/constant.h"
#include "state/saves.h"

namespace ss {

UnLockedFuncModel::UnLockedFuncModel(DataMgr&) { Init(); }

void UnLockedFuncModel::Init() {
  // Both the file and the key must exist; a file without the key also gets the defaults.
  if (Saves().FileExists(save_files::kUnlockedFunc) &&
      Saves().KeyExists(save_files::kUnlockedFunc, kDataKey)) {
    LoadUnLockFuncData();
    return;
  }
  data = UnLockedFuncData{};
  SaveUnLockFuncData();
}

void UnLockedFuncModel::LoadUnLockFuncData() { LoadSaved(save_files::kUnlockedFunc, kDataKey, data); }

void UnLockedFuncModel::SaveUnLockFuncData() { StoreSaved(save_files::kUnlockedFunc, kDataKey, data); }

}  // namespace ss
