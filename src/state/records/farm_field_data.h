// One farm field of the space station.
#pragma once

#include <cstdint>

namespace ss {

struct FarmFieldData {
  int32_t index = 0;
  bool is_locked = false;
  int32_t crop_id = 0;
  int32_t crop_index = 0;
  int32_t ani_level = 0;

  template <class V>
  void Fields(V& v) {
    v("index", index);
    v("is_locked", is_locked);
    v("crop_id", crop_id);
    v("crop_index", crop_index);
    v("ani_level", ani_level);
  }
};

}  // namespace ss
