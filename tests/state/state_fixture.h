// What the state tests share: a save store in a fresh folder, a clock that moves only when told, a seeded
// random source, and an asset cache that serves tables (the game's own, or small ones a test writes).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/support/test_assets.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "platform/save/save_store.h"
#include "support/temp_folder.h"

namespace ss::test {

class StateTest : public ::testing::Test {
 protected:
  StateTest() : clock_(std::make_shared<SimulatedClock>(DateTime::FromParts(2026, 1, 5, 10))) {
    previous_clock_ = WallClock::Current();
    WallClock::Install(clock_);
    Random::Seed(7);
    GameConfigDB::ClearTables();
    OpenStore();
  }
  ~StateTest() override {
    SaveStore::Install(nullptr);
    store_.reset();
    WallClock::Install(previous_clock_);
    GameConfigDB::ClearTables();
  }

  // A table of the game itself, from the content sources.
  void UseGameTable(const std::string& name) {
    std::ifstream in(std::string(STARSTREET_SOURCE_DIR) + "/content/tables/" + name + ".csv");
    std::stringstream text;
    text << in.rdbuf();
    assets_.PutText("Datas/" + name + ".csv", text.str());
  }
  // A small table of a test's own: the field names, then the rows (the two note rows are added).
  void UseTable(const std::string& name, const std::string& header, const std::string& rows) {
    assets_.PutText("Datas/" + name + ".csv", header + "\n-\n-\n" + rows);
  }

  // Closes the store (everything written reaches the disk) and opens it again, as a restart does.
  void Restart() {
    store_->Flush();
    SaveStore::Install(nullptr);
    store_.reset();
    OpenStore();
  }

  DateTime Now() const { return clock_->Now(); }
  void SetNow(DateTime t) { clock_->Set(t); }
  void Advance(double seconds) { clock_->Advance(TimeSpan::FromSeconds(seconds)); }
  SaveStore& store() { return *store_; }

 private:
  void OpenStore() {
    store_ = std::make_unique<SaveStore>(folder_.path());
    SaveStore::Install(store_.get());
  }

  TempFolder folder_;
  TestAssets assets_;
  std::shared_ptr<SimulatedClock> clock_;
  std::shared_ptr<WallClock> previous_clock_;
  std::unique_ptr<SaveStore> store_;
};

inline DateTime At(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s);
}

}  // namespace ss::test
