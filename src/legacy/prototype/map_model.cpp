/*
 * Construction hands the three empty tracks to MapDataModel::BuildTracks for filling.
 */
#include "legacy/prototype/map_model.h"

#include "state/models/map_data_model.h"

namespace ss {

MapModel::MapModel() { MapDataModel::BuildTracks(max_case, outline_earn, guest_num); }

}  // namespace ss
