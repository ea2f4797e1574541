/*
 * Looks up the current map's belongMap, falling back to curMapId when the id is unparsable,
 * unlisted or has none.
 */
#include "station/map/main_map.h"

#include "state/data_mgr.h"
#include "state/util/texts.h"

namespace ss {

std::string CurrentMainMap(const DataMgr& data) {
  auto id = ParseInt(data.curMapId);
  if (id && data.MapInfo.count(*id) && !data.MapInfo.at(*id)->belongMap.empty())
    return data.MapInfo.at(*id)->belongMap;
  return data.curMapId;
}

}  // namespace ss
