// The expedition and the release over the restaurant, on the baked bundles: the log, its settlement, and the
// faults mended in them (a log that misses quarter hours ended while it stood open, a results screen that
// settled twice, a release screen that outlived its release).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "elves/elves.h"
#include "elves/expedition/expedition_log.h"
#include "elves/expedition/finish_explor_ui.h"
#include "elves/expedition/special_explorer_thing_ui.h"
#include "elves/expedition/sprites_explorer_ui.h"
#include "elves/release/free_animals_ui.h"
#include "elves/release/release_popups.h"
#include "elves/release/release_rules.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/host/preferences.h"
#include "platform/text/label.h"
#include "platform/ui/event_system.h"
#include "scenes/kit/ui_click.h"
#include "scenes/support/map_fixture.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/cloth_data.h"
#include "state/records/crop_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/map_data.h"
#include "station/raffle/raffle_ruler_ui.h"
#include "support/boxes.h"
#include "support/feature_screens.h"
#include "support/pictures.h"
#include "support/sounds.h"

namespace ss::test {
namespace {

class ExpeditionTest : public FeatureScreens<RegisterElfScreens> {
 protected:
  void SetUp() override {
    FeatureScreens::SetUp();
    GuideForBeginnerData& flags = data->guideModel->guide_data;
    flags.ex_guide = flags.first_period_guide = flags.resthouse_guide = flags.freesprite_guide = true;
    // A grown elf of this planet: the starters other than the first belong to no planet's expeditions.
    elves().AddSpritesInfoMessage(1002002);
    elves().GetWorkSprites();
    EnterRestaurant();
  }
  ElfDataModel& elves() { return *data->elfDataModel; }
  UICtl* Find(std::string_view name) { return UIMgr::Instance().Find(name); }
  SaveStore& saves() { return *store; }
  std::string Text(Node& node) { return node.Get<Label>()->text(); }
  // Starts an expedition for seeds with the elves (kind, index) given, by the set-up screen's buttons.
  void Start(std::initializer_list<std::pair<int, int>> party) {
    Node& setup = Open(SpritesExplorerUI_UICtl::kPath);
    for (auto [kind, index] : party)
      TapNode(setup.At("bgdown/bgmiddle/svlist/viewport/content/" + ElfKey(kind, index) + "/bg"));
    TapNode(setup.At("bgdown/btnsure"));
    Seconds(2);
    ASSERT_NE(Find("SpecialExplorerThingUI"), nullptr);
  }
  // Writes slot k's special and normal records.
  void Log(int k, std::string special, std::string normal) {
    DateTime end = expedition::SlotEnd(*expedition::StartOf(elves()), k);
    elves().ex_es_thing.insert_or_assign(end, std::move(special));
    elves().ex_normal_thing.insert_or_assign(end, std::move(normal));
  }
  FinishExplorUI_UICtl& OpenResults() {
    auto& results =
        static_cast<FinishExplorUI_UICtl&>(UIMgr::Instance().ShowUIView(FinishExplorUI_UICtl::kPath));
    Seconds(0.6);
    return results;
  }
  void CloseResults(FinishExplorUI_UICtl& results) {
    Seconds(0.6);
    TapNode(results.View("btnclose"));
    Seconds(0.6);
    ASSERT_EQ(Find("FinishExplorUI"), nullptr);
  }
};

// A release's present fills its tile by what its picture draws: a piece drawn small on the canvas that
// holds its cell (a wall picture) is no speck in the middle of the tile.
TEST_F(ExpeditionTest, AReleasePresentFillsItsTile) {
  const auto chart = GameConfigDB::GetConfigData<FurnitureDataEntity>("1001224");  // 星图挂画, on a wall
  const auto present = release::DrawPresent(1, {chart.get()}, {}, 0);
  ASSERT_TRUE(present);
  Node& screen = Open(FreeAnimalFinishUI_UICtl::kPath);
  static_cast<FreeAnimalFinishUI_UICtl*>(Find("FreeAnimalFinishUI"))->InitUI(present->picture);
  Node& tile = screen.At("bg/levelbg");
  EXPECT_GE(test::ShownSide(tile.At("Image")), 0.7f * tile.RectSize().x);
}

// The lesson's results show three eggs of three looks, each under a name of its own (an egg's kind name, not
// the word for any egg).
TEST_F(ExpeditionTest, TheLessonsThreeEggsAreNamedApart) {
  data->guideModel->guide_data.ex_guide = false;
  FinishExplorUI_UICtl& results = OpenResults();
  Node& eggs = results.View("bg/content02");
  ASSERT_EQ(eggs.child_count(), 3u);
  std::set<std::string> names;
  for (size_t i = 0; i < eggs.child_count(); ++i) names.insert(Text(eggs.child(i)->At("name")));
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(names.count(""), 0u);
  EXPECT_EQ(names.count("精灵蛋"), 0u);
}

float Longer(const Node& node) {
  const glm::vec2 size = node.RectSize();
  return std::max(size.x, size.y);
}

// The pictures of the results' finds, seeds, eggs and favour items alike, are 60 at their longer side; the
// release's present is 100.
TEST_F(ExpeditionTest, FindsAndThePresentStandAtTheirSizes) {
  Start({{1, 0}});
  Log(1, "0|0|0", "2|0|0|1|0+1001001|1+1001001|2+1001001");
  clock->Advance(TimeSpan::FromHours(3));
  FinishExplorUI_UICtl& results = OpenResults();
  for (std::string_view row :
       {"bg/content01/viewport/content", "bg/content02", "bg/content03/viewport/content"}) {
    SCOPED_TRACE(row);
    Node& cells = results.View(row);
    ASSERT_EQ(cells.child_count(), 1u);
    EXPECT_FLOAT_EQ(Longer(cells.child(0)->At("img")), 60);
  }
  CloseResults(results);

  const auto chart = GameConfigDB::GetConfigData<FurnitureDataEntity>("1001224");
  const auto present = release::DrawPresent(1, {chart.get()}, {}, 0);
  ASSERT_TRUE(present);
  Node& screen = Open(FreeAnimalFinishUI_UICtl::kPath);
  static_cast<FreeAnimalFinishUI_UICtl*>(Find("FreeAnimalFinishUI"))->InitUI(present->picture);
  EXPECT_FLOAT_EQ(Longer(screen.At("bg/levelbg/Image")), 100);
}

TEST_F(ExpeditionTest, TheLogWritesEachEndedQuarterHourOnceAndStopsAtTwelve) {
  Start({{1, 0}});
  DateTime start = *expedition::StartOf(elves());
  expedition::Draws draws = expedition::GameDraws(*data);
  for (auto [minutes, slots] : {std::pair{14.9, 0}, {15.0, 1}, {179.0, 11}, {180.0, 12}, {400.0, 12}}) {
    expedition::Refresh refresh = expedition::RefreshLog(elves(), start.AddMinutes(minutes), draws);
    EXPECT_EQ(refresh.slots, slots) << minutes;
    EXPECT_EQ(elves().ex_normal_thing.size(), static_cast<size_t>(slots)) << minutes;
    EXPECT_EQ(elves().ex_es_thing.size(), static_cast<size_t>(slots)) << minutes;
  }
  // A slot keeps what it drew: refreshing again draws nothing anew.
  auto before = elves().ex_normal_thing;
  expedition::RefreshLog(elves(), start.AddMinutes(500), draws);
  EXPECT_EQ(elves().ex_normal_thing, before);
}

TEST_F(ExpeditionTest, QuarterHoursThatEndWhileTheLogIsOpenAreSettledToo) {
  Start({{1, 0}, {1002002, 0}});
  auto party = elves().ex_dic;
  float before = party.begin()->second->physical;
  clock->Advance(TimeSpan::FromHours(3));
  Seconds(1.5);
  auto* running = static_cast<SpecialExplorerThingUI_UICtl*>(Find("SpecialExplorerThingUI"));
  ASSERT_TRUE(running->View("bg/btnfinish").active_self());
  EXPECT_TRUE(elves().ex_normal_thing.empty());  // nothing refreshed the log while it stood open
  TapNode(running->View("bg/btnfinish"));
  Seconds(0.6);
  EXPECT_EQ(elves().ex_normal_thing.size(), 12u);
  UICtl* results = Find("FinishExplorUI");
  ASSERT_NE(results, nullptr);
  Shot("expedition_results");
  TapNode(results->View("bg/btnensure"));
  EXPECT_EQ(party.begin()->second->physical, before - 48);
  EXPECT_FALSE(elves().isEx);
  EXPECT_TRUE(elves().ex_normal_thing.empty());
  EXPECT_FALSE(saves().KeyExists("SpritesSaveFile", "ex_type"));
  EXPECT_FALSE(saves().KeyExists("SpritesSaveFile", "normal"));
}

TEST_F(ExpeditionTest, AWithdrawalSettlesTheTimeSpentOnceSomethingIsLogged) {
  Start({{1, 0}});
  auto elf = elves().ex_dic.begin()->second;
  float before = elf->physical;
  clock->Advance(TimeSpan::FromMinutes(90));
  Seconds(1.2);
  UICtl* running = Find("SpecialExplorerThingUI");
  TapNode(running->View("bg/btnwithdraw"));
  Seconds(0.6);
  TapNode(Find("WithdrawExUI")->View("bg/btnensure"));
  Seconds(0.6);
  UICtl* results = Find("FinishExplorUI");
  ASSERT_NE(results, nullptr) << "six quarter hours are logged: they are settled, not dropped";
  TapNode(results->View("bg/btnensure"));
  EXPECT_EQ(elf->physical, before - 24);
}

TEST_F(ExpeditionTest, AWithdrawalBeforeTheFirstQuarterHourOnlyBringsTheElvesHome) {
  Start({{1, 0}});
  auto elf = elves().ex_dic.begin()->second;
  float before = elf->physical;
  clock->Advance(TimeSpan::FromMinutes(10));
  TapNode(Find("SpecialExplorerThingUI")->View("bg/btnwithdraw"));
  Seconds(0.6);
  TapNode(Find("WithdrawExUI")->View("bg/btnensure"));
  Seconds(0.6);
  EXPECT_EQ(Find("FinishExplorUI"), nullptr);
  EXPECT_EQ(Find("SpecialExplorerThingUI"), nullptr);
  EXPECT_NE(Find("SpritesExplorerUI"), nullptr);
  EXPECT_EQ(elf->physical, before);
  EXPECT_EQ(elf->workState, 0);
  EXPECT_FALSE(saves().KeyExists("SpritesSaveFile", "ex_type"));
}

// The expedition's screens sound where they say: a start with no party refuses with its click, a start
// stamps, and an event looked at or the results confirmed make no sound of their own. A press on a button
// clicks as every press does; that click is counted apart.
TEST_F(ExpeditionTest, OnlyTheStartAndItsRefusalPlayASound) {
  if (!SoundMgr::HasInstance()) scene.Find("GameEntry")->Add<SoundMgr>();
  // What pressing `button` plays, besides the click that any press on it makes.
  auto press = [&](Node& button) {
    const glm::vec4 r = button.LocalRect();
    const glm::vec2 middle(button.TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0}));
    const EventSystem::TapTarget target = EventSystem::Get().WhatTapHits(scene, middle);
    const bool clicks = target.hit.TryGet() && !target.on_scene && ClicksWhenPressed(*target.hit.TryGet());
    QuietSounds();
    TapNode(button);
    std::vector<std::string> own = HeardSounds();
    if (auto click = std::find(own.begin(), own.end(), "Audio/click4.mp3"); clicks && click != own.end())
      own.erase(click);
    return own;
  };
  using Sounds = std::vector<std::string>;
  Node& setup = Open(SpritesExplorerUI_UICtl::kPath);
  EXPECT_EQ(press(setup.At("bgdown/btnsure")), Sounds{"Audio/click5.mp3"}) << "a start with no party";
  TapNode(setup.At("bgdown/bgmiddle/svlist/viewport/content/" + ElfKey(1, 0) + "/bg"));
  EXPECT_EQ(press(setup.At("bgdown/btnsure")), Sounds{"Audio/stamp3.mp3"}) << "a start";
  Seconds(2);
  ASSERT_NE(Find("SpecialExplorerThingUI"), nullptr);
  Log(1, "1|5|0", "1|0|0|0|0+0");
  clock->Advance(TimeSpan::FromHours(3));
  auto* running = static_cast<SpecialExplorerThingUI_UICtl*>(Find("SpecialExplorerThingUI"));
  running->ClickEspecial();
  Seconds(0.6);
  Node& event = running->View("bg/svlist/viewport/content").child(0)->At("btnOpen");
  TapNode(event);
  Seconds(0.6);
  ASSERT_NE(Find("SpecialThingUI"), nullptr);
  EXPECT_EQ(press(Find("SpecialThingUI")->View("bg/beforelook/btnensure")), Sounds{}) << "an event looked at";
  EXPECT_EQ(elves().ex_es_thing.begin()->second, "1|5|1");
  TapNode(Find("SpecialThingUI")->View("btnclose"));
  Seconds(1.2);
  TapNode(running->View("bg/btnfinish"));
  Seconds(0.6);
  ASSERT_NE(Find("FinishExplorUI"), nullptr);
  EXPECT_EQ(press(Find("FinishExplorUI")->View("bg/btnensure")), Sounds{}) << "the results confirmed";
  EXPECT_FALSE(elves().isEx);
}

TEST_F(ExpeditionTest, ConfirmingTheResultsSettlesOnceWhateverTheButtonShows) {
  Start({{1, 0}});
  DateTime start = *expedition::StartOf(elves());
  // Two looked-at pieces of a recipe: what a second settlement would add again.
  elves().ex_es_thing.insert_or_assign(expedition::SlotEnd(start, 1), "1|5|1");
  elves().ex_es_thing.insert_or_assign(expedition::SlotEnd(start, 2), "1|5|1");
  clock->Advance(TimeSpan::FromHours(3));
  Seconds(1.2);
  TapNode(Find("SpecialExplorerThingUI")->View("bg/btnfinish"));
  Seconds(0.6);
  UICtl* results = Find("FinishExplorUI");
  EXPECT_EQ(Text(results->View("bg/img04/txt")), "X2");
  int pieces = data->pieces;
  TapNode(results->View("bg/btnensure"));
  EXPECT_EQ(data->pieces, pieces + 2);
  // Between the stamp's end and the screen's going, the button is back; a tap there settles nothing.
  for (int frame = 0; frame < 120 && Find("FinishExplorUI"); ++frame) {
    Step();
    if (Find("FinishExplorUI")) TapNode(results->View("bg/btnensure"));
  }
  EXPECT_EQ(data->pieces, pieces + 2);
}

TEST_F(ExpeditionTest, ACellsFigureStandsAsItsTemplateHasIt) {
  Node& setup = Open(SpritesExplorerUI_UICtl::kPath);
  Node& holder = setup.At("bgdown/bgmiddle/svlist/viewport/content/1+0/bg/sprite_pos");
  ASSERT_EQ(holder.child_count(), 1u);
  EXPECT_EQ(holder.child(0)->LocalScale(), glm::vec3(1));
  EXPECT_EQ(holder.child(0)->LocalPosition(), glm::vec3(0));
}

// The party walks across the running screen mirrored, at 0.65, flat, playing its walk.
TEST_F(ExpeditionTest, ThePartyWalksMirroredOnTheRunningScreen) {
  Start({{1, 0}, {1002002, 0}});
  Node& group = Find("SpecialExplorerThingUI")->View("bg/spritesgroup");
  int walkers = 0;
  for (const auto& slot : group.children()) {
    if (slot->child_count() == 0) continue;
    ++walkers;
    Node& figure = *slot->child(0);
    EXPECT_EQ(figure.LocalScale(), glm::vec3(-0.65f, 0.65f, 0));
    auto* graphic = figure.GetInChildren<PuppetGraphic>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->puppet().CurrentAnimation(0), "zoulu");
  }
  EXPECT_EQ(walkers, 2);
}

// Each chance's number stands against the "%" of its line, on the short lines and on the long one that each
// kind gives its own finds ("可得 1 个，有 60%概率额外获得").
TEST_F(ExpeditionTest, AChancesNumberStandsAgainstItsPercentSign) {
  Node& setup = Open(SpritesExplorerUI_UICtl::kPath);
  Node& lines = setup.At("bgdown/txtgroup");
  // Where a label's first glyph of `code` starts, or its last glyph ends, across the lines' group.
  auto x_in_lines = [&](Node& node, char32_t code, bool end) {
    const TextLayout& layout = node.Get<Label>()->Layout();
    const PlacedGlyph* hit = nullptr;
    for (const PlacedGlyph& g : layout.glyphs)
      if (code ? g.code == code && !hit : true) hit = &g;
    EXPECT_NE(hit, nullptr) << node.name();
    if (!hit) return 0.0f;
    const float x = hit->pen.x + (end ? hit->advance : 0);
    return lines.InverseTransformPoint(node.TransformPoint({x, hit->pen.y, 0})).x;
  };
  // As the screen opens on the seeds, then with each kind tapped.
  for (std::string_view kind : {"", "btnegg", "btnprice", "btncrop"}) {
    if (!kind.empty()) TapNode(setup.At(fmt::format("bgdown/bgup/{}", kind)));
    Seconds(0.2);
    for (auto [number, line] : {std::pair{"cropmag", "crop_txt_base"}, std::pair{"eggmag", "egg_txt_base"},
                                std::pair{"pricemag", "price_txt_base"}}) {
      const float gap = x_in_lines(lines.At(line), U'%', false) - x_in_lines(lines.At(number), 0, true);
      EXPECT_NEAR(gap, 0, 4) << (kind.empty() ? "on opening" : kind) << ": " << number << " reads "
                             << Text(lines.At(number)) << " before " << Text(lines.At(line));
    }
  }
}

TEST_F(ExpeditionTest, ThePickedPartySurvivesTheElfClocksRebuild) {
  Node& setup = Open(SpritesExplorerUI_UICtl::kPath);
  TapNode(setup.At("bgdown/bgmiddle/svlist/viewport/content/1+0/bg"));
  elves().GetWorkSprites();
  Seconds(1.2);
  EXPECT_TRUE(setup.At("bgdown/bgmiddle/svlist/viewport/content/1+0/frame").active_self());
  TapNode(setup.At("bgdown/btnsure"));
  EXPECT_EQ(data->SpritesInfo.at(1).front()->workState, 1);
}

TEST_F(ExpeditionTest, EventsCountOnlyOnceLookedAtAndPhyElvesCutTheCostAfterThem) {
  Start({{1, 0}});
  Log(1, "1|1|1", "2|0|0|1|0+1001001|0+1001001|2+1001001");
  Log(2, "1|5|0", "1|0|0|0|0+0");
  Log(3, "1|2|1", "0|0|0|0|0+0");
  auto elf = elves().ex_dic.begin()->second;
  elf->bonus_num = "1|phy:10";
  const float stamina = elf->physical;
  const size_t seeds = data->CropsInfo[1001001].size();
  clock->Advance(TimeSpan::FromHours(3));
  FinishExplorUI_UICtl& results = OpenResults();
  EXPECT_EQ(results.pieces, 0);
  EXPECT_EQ(results.physical_add, (std::vector<float>{0.1f, 2, 0.1f}));
  EXPECT_EQ(results.crop_dic.size(), 1u);
  EXPECT_EQ(results.crop_dic.at("1001001"), 2);
  EXPECT_EQ(results.fav_dic.at("1001001"), 1);
  Node& seed_row = results.View("bg/content01/viewport/content");
  ASSERT_EQ(seed_row.child_count(), 1u) << "two finds of one seed share a cell";
  EXPECT_EQ(Text(seed_row.child(0)->At("imgnum/txt")), "2");
  TapNode(results.View("bg/btnensure"));
  // 48, cut by a tenth to 43, grown by 2 to 45, cut by the elf's tenth to 40.
  EXPECT_EQ(elf->physical, stamina - 40);
  EXPECT_EQ(data->CropsInfo[1001001].size(), seeds + 2);
}

// Three finds of a row stand whole in it, names and counts too, even the seeds with the longest names: the
// row shows them all without a card cut at its edge.
TEST_F(ExpeditionTest, AResultsRowShowsThreeFindsWhole) {
  std::vector<const CropData*> seeds;
  for (const auto& row : GameConfigDB::GetConfigDatas<CropData>()) seeds.push_back(row.get());
  ASSERT_GE(seeds.size(), 3u);
  std::sort(seeds.begin(), seeds.end(),
            [](const CropData* a, const CropData* b) { return a->seed_name.size() > b->seed_name.size(); });
  Start({{1, 0}});
  Log(1, "0|0|0", fmt::format("2|0|0|1|0+{}|0+{}|0+{}", seeds[0]->Id, seeds[1]->Id, seeds[2]->Id));
  clock->Advance(TimeSpan::FromHours(3));
  FinishExplorUI_UICtl& results = OpenResults();
  Node& view = results.View("bg/content01/viewport");
  Node& row = view.At("content");
  ASSERT_EQ(row.child_count(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    Node& cell = *row.child(i);
    EXPECT_TRUE(Inside(BoxIn(view, cell), BoxIn(view, view))) << i;
    Label& name = *cell.At("name").Get<Label>();
    EXPECT_LE(name.PreferredSize().x, cell.At("name").RectSize().x) << name.text();
  }
}

// The results open over the expedition frame on frame, so neither its ribbon nor its close button peeks
// out behind the results' own.
TEST_F(ExpeditionTest, TheResultsHideTheExpeditionsRibbonAndCloseButton) {
  Start({{1, 0}});
  Node& away = Find("SpecialExplorerThingUI")->node();
  clock->Advance(TimeSpan::FromHours(3));
  Node& results = OpenResults().node();
  EXPECT_TRUE(Inside(BoxIn(results, away.At("frame")), BoxIn(results, results.At("bg"))));
  EXPECT_TRUE(Inside(BoxIn(results, away.At("frame/ribbon")), BoxIn(results, results.At("bg/ribbon"))));
  EXPECT_TRUE(Inside(BoxIn(results, away.At("btnclose")), BoxIn(results, results.At("btnclose"))));
}

TEST_F(ExpeditionTest, TheEventsItemsAreDrawnEvenlyAmongThisPlanetsRows) {
  FinishExplorUI_UICtl& results = OpenResults();
  struct Case {
    std::string map, seed_map;
    size_t normal_seeds, top_seeds, eggs, favours;
  };
  // Seeds are the map's own, a copy map's too (its kitchen cooks their fruit); eggs and favour items are the
  // planet's.
  const Case cases[] = {
      {"1001", "1001", 12, 6, 3, 6}, {"2002", "2002", 6, 3, 3, 6}, {"3001", "", 0, 0, 0, 0}};
  for (const Case& c : cases) {
    data->curMapId = c.map;
    // A slot of the log finds its seeds by the same rule.
    if (std::optional<int> found = expedition::GameDraws(*data).pick(0)) {
      EXPECT_EQ(GameConfigDB::GetConfigData<CropData>(std::to_string(*found))->MapId, c.seed_map) << c.map;
    } else {
      EXPECT_EQ(c.normal_seeds, 0u) << c.map;
    }
    auto tally = [&](size_t pool, auto draw, auto fits) {
      std::map<std::string, int> seen;
      const int draws = 60 * static_cast<int>(std::max<size_t>(pool, 1));
      for (int i = 0; i < draws; ++i) {
        std::string id = draw();
        if (pool == 0) {
          EXPECT_EQ(id, "") << c.map << ": nothing to draw from";
          continue;
        }
        EXPECT_TRUE(fits(id)) << c.map << ": " << id;
        seen[id] += 1;
      }
      EXPECT_EQ(seen.size(), pool) << c.map;
      for (const auto& [id, n] : seen) {
        EXPECT_GT(n, 30) << c.map << ": " << id << " drawn too seldom";
        EXPECT_LT(n, 90) << c.map << ": " << id << " drawn too often";
      }
    };
    auto seed = [&](bool top) {
      return [&, top](const std::string& id) {
        auto row = GameConfigDB::GetConfigData<CropData>(id);
        return row && row->MapId == c.seed_map && (row->level == 3) == top;
      };
    };
    auto of_planet = [&](auto row) { return row && row->map_id.substr(0, 3) == c.map.substr(0, 3); };
    tally(
        c.normal_seeds, [&] { return results.GetCropID(true); }, seed(false));
    tally(
        c.top_seeds, [&] { return results.GetCropID(false); }, seed(true));
    tally(
        c.eggs, [&] { return results.GetEggId(); },
        [&](const std::string& id) { return of_planet(GameConfigDB::GetConfigData<ElfEggData>(id)); });
    tally(
        c.favours, [&] { return results.GetFavId(); },
        [&](const std::string& id) { return of_planet(GameConfigDB::GetConfigData<FavItemsData>(id)); });
  }
}

TEST_F(ExpeditionTest, AnEventWithNothingToDrawOnThisMapGivesNothing) {
  Start({{1, 0}});
  Log(1, "1|7|1", "2|0|0|1|0+1001001");
  Log(2, "1|9|1", "0|0|0|0|0+0");
  Log(3, "1|11|1", "0|0|0|0|0+0");
  data->curMapId = "3001";
  FinishExplorUI_UICtl& results = OpenResults();
  EXPECT_EQ(results.crop_dic.size(), 1u);
  EXPECT_TRUE(results.egg_dic.empty());
  EXPECT_TRUE(results.fav_dic.empty());
  EXPECT_TRUE(results.View("bg/row02/none").active_self());
  const size_t eggs = data->EggsInfo.size();
  TapNode(results.View("bg/btnensure"));
  EXPECT_FALSE(elves().isEx);
  EXPECT_EQ(data->EggsInfo.size(), eggs);
}

TEST_F(ExpeditionTest, ReopenedResultsKeepTheFindsAndDrawTheEventsItemsAnew) {
  Start({{1, 0}});
  Log(1, "1|7|1", "2|0|0|1|0+1001001");
  std::set<std::string> event_seeds;
  for (int opening = 0; opening < 8; ++opening) {
    FinishExplorUI_UICtl& results = OpenResults();
    ASSERT_EQ(results.crop_dic.size(), 2u) << opening;
    EXPECT_EQ(results.crop_dic.at("1001001"), 1) << "the found seed stays";
    const std::string& drawn = std::next(results.crop_dic.begin())->first;
    EXPECT_EQ(GameConfigDB::GetConfigData<CropData>(drawn)->level, 3);
    event_seeds.insert(drawn);
    CloseResults(results);
  }
  EXPECT_GT(event_seeds.size(), 1u) << "each opening draws again";
  EXPECT_TRUE(elves().isEx);
  EXPECT_EQ(elves().ex_normal_thing.size(), 1u);
}

TEST_F(ExpeditionTest, PiecesShowTheirCountPastOne) {
  Start({{1, 0}});
  for (auto [count, label] : {std::pair{0, ""}, {1, ""}, {3, "X3"}}) {
    elves().ex_es_thing.clear();
    for (int k = 1; k <= count; ++k) Log(k, "1|5|1", "0|0|0|0|0+0");
    FinishExplorUI_UICtl& results = OpenResults();
    EXPECT_EQ(results.View("bg/img04").active_self(), count >= 1) << count;
    EXPECT_EQ(Text(results.View("bg/img04/txt")), label) << count;
    // The pieces have a row of their own, which says so when none were found, as the other rows do.
    ASSERT_TRUE(results.node().Find("bg/row04/none")) << count;
    EXPECT_EQ(results.View("bg/row04/none").active_self(), count == 0) << count;
    CloseResults(results);
  }
}

// ---- Releasing

class ReleaseTest : public ExpeditionTest {
 protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    for (int kind : {1003002, 1004002, 1001002, 1002003}) elves().AddSpritesInfoMessage(kind);
    elves().GetWorkSprites();
  }
  Node& Cell(Node& screen, int index) {
    return screen.At("bg/un_start_group/svlist/Content").FindChild(std::to_string(index))->At("levelbg");
  }
};

TEST_F(ReleaseTest, FourElvesLeaveForFiveHoursAndAFifthIsRefused) {
  Node& screen = Open(FreeAnimalsUI_UICtl::kPath);
  for (int i = 0; i < 5; ++i) TapNode(Cell(screen, i));
  EXPECT_EQ(elves().free_dic.size(), 4u);
  EXPECT_EQ(Text(screen.At("bg/un_start_group/Image/num_txt")), "4/4");
  EXPECT_EQ(Text(screen.At("bg/un_start_group/Image/mag_txt")), "100%");
  EXPECT_EQ(Text(screen.At("bg/un_start_group/Image/totaltime_txt")), "05:00:00");
  TapNode(screen.At("bg/un_start_group/btngo"));
  Seconds(0.6);
  TapNode(Find("FreeAnimalsEnsureUI")->View("bg/btnensure"));
  clock->Advance(TimeSpan::FromSeconds(1));
  Seconds(1.2);
  EXPECT_TRUE(screen.At("bg/start_group").active_self());
  EXPECT_EQ(Text(screen.At("bg/start_group/time_txt")), "04:59:59");
  EXPECT_EQ(saves().Load<std::string>("SpritesSaveFile", "free"), "False+False");
  for (const auto& [key, elf] : elves().free_dic) EXPECT_EQ(elf->workState, 8);
}

TEST_F(ReleaseTest, TheScreenGoesWhenTheReleaseClockEndsTheReleaseFirst) {
  Node& screen = Open(FreeAnimalsUI_UICtl::kPath);
  TapNode(Cell(screen, 0));
  TapNode(screen.At("bg/un_start_group/btngo"));
  Seconds(0.6);
  TapNode(Find("FreeAnimalsEnsureUI")->View("bg/btnensure"));
  Seconds(0.6);
  // The elf clock ends the release (on the station) between two seconds of the countdown.
  elves().isGetFree = true;
  elves().canGetFree = true;
  for (const auto& [key, elf] : elves().free_dic) elf->workState = 0;
  elves().SaveFreeData();
  elves().free_dic.clear();
  Seconds(1.2);
  EXPECT_EQ(Find("FreeAnimalsUI"), nullptr);
  EXPECT_EQ(saves().Load<std::string>("SpritesSaveFile", "free"), "True+True");
}

TEST_F(ReleaseTest, TheRulesListTheGiftSuitsInTheRafflesRowsClothesFirstAndReversed) {
  std::vector<std::string> cloth_suits, furniture_suits;
  auto note = [](std::vector<std::string>& suits, const auto& row) {
    if (row->isjl == 1 && std::find(suits.begin(), suits.end(), row->suit_name) == suits.end())
      suits.push_back(row->suit_name);
  };
  for (const auto& row : GameConfigDB::GetConfigDatas<ClothData>()) note(cloth_suits, row);
  for (const auto& row : GameConfigDB::GetConfigDatas<FurnitureDataEntity>()) note(furniture_suits, row);
  ASSERT_FALSE(cloth_suits.empty());
  ASSERT_FALSE(furniture_suits.empty());
  std::vector<std::string> expected(cloth_suits.rbegin(), cloth_suits.rend());
  expected.insert(expected.end(), furniture_suits.begin(), furniture_suits.end());

  Node& rules = Open(FreeAnimalsRuleUI_UICtl::kPath);
  Node& content = rules.At("bg/svlist/viewport/content");
  ASSERT_EQ(content.child_count(), expected.size() + 1);
  EXPECT_EQ(content.child(0)->name(), "header");
  for (size_t i = 0; i < expected.size(); ++i) {
    Node& row = *content.child(i + 1);
    EXPECT_NE(row.Get<RaffleRulerItem>(), nullptr) << i;
    std::string name = expected[i].empty() ? "散件" : "套装-" + expected[i];
    EXPECT_EQ(Text(row.At("nametxt")), name) << i;
  }
}

// The rules open over the chooser frame on frame, so neither its ribbon nor its close button peeks out
// behind the rules' own.
TEST_F(ReleaseTest, TheRulesHideTheChoosersRibbonAndCloseButton) {
  Node& screen = Open(FreeAnimalsUI_UICtl::kPath);
  TapNode(screen.At("btnrule"));
  Seconds(0.6);
  ASSERT_NE(Find("FreeAnimalsRuleUI"), nullptr);
  Node& rules = Find("FreeAnimalsRuleUI")->node();
  EXPECT_TRUE(Inside(BoxIn(rules, screen.At("bg")), BoxIn(rules, rules.At("bg"))));
  EXPECT_TRUE(Inside(BoxIn(rules, screen.At("bg/ribbon")), BoxIn(rules, rules.At("bg/title"))));
  EXPECT_TRUE(Inside(BoxIn(rules, screen.At("btnclose")), BoxIn(rules, rules.At("bg/btnclose"))));
}

TEST_F(ReleaseTest, CallingOffBringsTheElvesBackAndTheChooserAgain) {
  Node& screen = Open(FreeAnimalsUI_UICtl::kPath);
  TapNode(Cell(screen, 0));
  TapNode(Cell(screen, 1));
  TapNode(screen.At("bg/un_start_group/btngo"));
  Seconds(0.6);
  TapNode(Find("FreeAnimalsEnsureUI")->View("bg/btnensure"));
  Seconds(0.6);
  auto away = elves().free_dic;
  TapNode(screen.At("bg/start_group/btnwithdraw"));
  Seconds(0.6);
  TapNode(Find("WithdrawFreeAnimalsUI")->View("bg/btnensure"));
  Seconds(0.6);
  for (const auto& [key, elf] : away) {
    EXPECT_EQ(elf->workState, 0);
    EXPECT_TRUE(elf->time.empty());
  }
  EXPECT_FALSE(elves().isfree);
  EXPECT_FALSE(saves().KeyExists("SpritesSaveFile", "free"));
  EXPECT_TRUE(screen.At("bg/un_start_group").active_self());
  EXPECT_EQ(Text(screen.At("bg/un_start_group/Image/num_txt")), "0/4");
}

}  // namespace
}  // namespace ss::test
