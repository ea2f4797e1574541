// Model tests: the player's state fixture with a hub that is not entered, so that one model at a time can be
// built on it, over the game's tables or small ones a test writes.
#pragma once

#include <string>

#include "state/support/state_fixture.h"

namespace ss::test {

class ModelTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    hub_ = scene.CreateNode("GameEntry").Add<DataMgr>();
  }
  void TearDown() override {
    hub_ = nullptr;
    StateFixture::TearDown();
  }

  DataMgr& hub() { return *hub_; }
  // A small table of a test's own: the field names, then the rows (the two note rows are added).
  void UseTable(const std::string& name, const std::string& header, const std::string& rows) {
    PutTable(name, header + "\n-\n-\n" + rows);
  }
  // The game's own table again, after a test's small one.
  void UseGameTable(const std::string& name) { PutTable(name, GameTableText(name)); }
  // Everything written reaches the disk and is read again, as a restart does; the hub stays.
  void ReopenStore() {
    store->Flush();
    SaveStore::Install(nullptr);
    store.reset();
    OpenStore();
  }
  DateTime Now() const { return clock->Now(); }
  void SetNow(DateTime t) { clock->Set(t); }
  SaveStore& saves() { return *store; }

 private:
  DataMgr* hub_ = nullptr;
};

inline DateTime At(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s);
}

}  // namespace ss::test
