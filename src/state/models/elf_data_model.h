// The rules of elves: rest, work, expeditions and release.
#pragma once

namespace ss {

class DataMgr;

class ElfDataModel {
 public:
  explicit ElfDataModel(DataMgr& data) : data_(data) {}
  // The three ticks of the once-a-second elf clock, in this order.
  void ChangeRestSpritesStateAndPhysical() {}
  void ChangeWorkSpritesStateAndPhysical() {}
  void ChangeFreeAniamlsState() {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
