// One entry of the seven-day plan.
#pragma once

namespace ss {

struct DaySevenData {
  int Id = 0;  // the entry's day, counted from the start: 0 to 7
  bool isLocked = true;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("isLocked", isLocked);
  }
};

}  // namespace ss
