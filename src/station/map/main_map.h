// The main map of the planet the player is on: a copy map's farm, fish, raffle and stores are its main map's.
#pragma once

#include <string>

namespace ss {

class DataMgr;

// The current map's `belongMap`, or the current map itself when it is a main map.
std::string CurrentMainMap(const DataMgr& data);

}  // namespace ss
