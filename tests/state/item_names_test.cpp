#include "state/item_names.h"

#include <gtest/gtest.h>

#include <set>

#include "state/records/elf_egg_data.h"
#include "state/state_fixture.h"
#include "state/tables.h"

namespace ss {
namespace {

class ItemNamesTest : public test::ModelTest {};

// Every egg the game sells or finds has a name of its own on its card, and none is the stand-in.
TEST_F(ItemNamesTest, EveryEggOfTheGameHasItsOwnName) {
  std::set<std::string> seen;
  for (const auto& egg : ConfigRows<ElfEggData>()) {
    std::string name = EggName(*egg);
    EXPECT_NE(name, "精灵蛋") << egg->Id;
    EXPECT_TRUE(seen.insert(name).second) << name << " names two eggs";
  }
  EXPECT_FALSE(seen.empty());
}

TEST_F(ItemNamesTest, AnEggIsNamedAfterTheFirstElfItHatches) {
  UseTable("ElfData", "Id,map_id,level,name", "7001,7,0,星果\n7002,7,0,");
  UseTable("ElfEggData", "Id,map_id,img_path,sprite_id",
           "1,7,egg,7001|7002\n2,7,egg,7002|7001\n3,7,egg,9|7001");
  EXPECT_EQ(EggName(1), "星果蛋");
  EXPECT_EQ(EggName(2), "精灵蛋");  // the first elf has no name
  EXPECT_EQ(EggName(3), "精灵蛋");  // nor a row
  EXPECT_EQ(EggName(4), "精灵蛋");  // no such egg
}

}  // namespace
}  // namespace ss
