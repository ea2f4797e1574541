// The player bot: plays the real game as a steady player would, three sittings of 20 minutes a day, with
// taps, drags and the clock alone. It reads the player's state only to choose what to do next, as a player
// reads the screen. It fails when the game logs an error, when a screen will not let it go, or when it has no
// way left to earn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "driver.h"
#include "platform/core/ref.h"

namespace ss {
class DataMgr;
}

namespace ss::bot {

struct BotOptions {
  std::string data;      // the data folder (saves); empty: a fresh one
  std::string bundles;   // the baked bundles
  std::string journeys;  // the journeys' folder: the first sitting plays first_run.play from it
  uint64_t seed = 1;
  int days = 1;
  bool echo = false;
};

// What a day ends with, for the day-by-day table.
struct DayFigures {
  int day = 0;
  int gold = 0;
  int planet_coins = 0;
  int pieces = 0;
  float experience_first = 0;   // planet 1001
  float experience_second = 0;  // planet 2001
  int recipes_owned = 0;
  int portions_served = 0;  // today
  int coins_tapped = 0;     // today
  int batches_made = 0;     // today
  int harvests = 0;         // today
  int expeditions = 0;      // today
  int fish_caught = 0;      // today
  int presents_given = 0;   // today
  int talks = 0;            // story guests' bar talks read today
  int upgrades = 0;         // upgrade levels bought today
  int day_score = 0;        // the daily tasks' points at the day's end
  int week_score = 0;
  int fields = 0;   // unlocked on the current planet
  std::string map;  // the current map at the day's end
};

class PlayerBot {
 public:
  explicit PlayerBot(BotOptions options);
  ~PlayerBot();

  // Plays every day. Throws drive::DriveFailure (with what the bot was doing) on a failure.
  void Run();
  const std::vector<DayFigures>& days() const { return days_; }
  // The day the second planet was first reached (1-based), or 0.
  int reached_second_planet() const { return reached_second_; }
  // The day the copy map of the second planet was first reached (its research begun), or 0.
  int reached_copy_map() const { return reached_copy_; }

 private:
  // ---- One sitting
  void Sitting(int day, int sitting, double minutes);
  void RecordDay(int served_before);
  void Enter();
  double Now() const;  // seconds on the game's clock since the bot began

  // ---- Moves
  bool Tap(const std::string& path);
  void MustTap(const std::string& path);
  // Taps a scene object, panning the map first when it lies off the screen.
  bool TapOnMap(const std::string& path);
  // Pans the map until the node lies well inside the screen; false when it cannot.
  bool PanInView(const std::string& path);
  bool PanStep(const std::string& path);
  // Taps a figure on the map (a guest), where the furniture does not cover it, panning towards it first.
  bool TapFigure(const std::string& path);
  // Taps a cell of a scrolled list, scrolling it into view first.
  bool TapInList(const std::string& path);
  bool TapInList(const Ref<Node>& cell);
  void Drag(const std::string& from, const std::string& to);
  void Wait(double seconds);
  bool Until(const std::string& path, double seconds);
  bool Shown(const std::string& path);
  // The first shown node of that name below a root, as a path; nullopt when there is none.
  std::optional<std::string> FindNamed(const std::string& root, const std::string& name);
  std::vector<std::string> FindAllNamed(const std::string& root, const std::string& name);
  std::vector<Ref<Node>> ShownChildren(const std::string& path);

  // ---- What a player does
  void Talk();         // taps through the guide's talk lines
  void ClearTheWay();  // guide talk, popups and their close buttons
  void ToRestaurant();
  void CollectCoins();
  void CollectTips();
  void StoryGuests();
  void AfterTalk(const std::string& guest);  // a present, and the lesson's invitation the first time
  void ReadTalk();  // taps through a story guest's talk, taking the first answer of a choice
  void Fish();
  void Upgrade();  // in the recipe book: the guest-interval and tip-cap tracks, as planet coins allow
  void CopyMap();  // the second planet's night market: research a recipe, claim what is ready
  bool FollowLesson(const std::vector<std::string>& targets);
  void Cook();
  void Farm();
  bool BuySeeds();  // true when something was bought
  void DailyTasks();
  void UnlockRecipes();
  void Explore();
  void Shifts();
  void Staff();
  void RestHouse(bool wake);
  std::vector<int> OpenPosts();  // posts with no elf, or one about to be spent
  bool Fits(int kind, int post);
  void TryTravel();
  int StockPortions() const;
  int GoldToKeep() const;
  bool UpgradeAffordable() const;
  bool TravelSoon() const;
  int FruitWant(int fruit) const;
  int SeedWant(int seed) const;
  std::string MapNode() const;
  std::string HouseNode();  // "GameEntry/GameMap0001" for the current planet

  [[noreturn]] void Stuck(const std::string& why);
  DataMgr& data() const;

  BotOptions options_;
  std::unique_ptr<drive::Driver> driver_;
  std::string doing_;  // what the bot is doing, for a failure's message
  std::vector<DayFigures> days_;
  DayFigures today_;
  double start_ = 0;
  double last_farm_ = -1e9, last_explore_ = -1e9, last_shift_ = -1e9, last_tasks_ = -1e9;
  int reached_second_ = 0;
  int reached_copy_ = 0;
  double last_copy_ = -1e9;
  int day_ = 0;
  int stock_seen_ = -1;
  double stock_still_ = 0;  // seconds of play since a guest last ate
  int portions_made_ = 0;   // by the bot, since the first run
};

}  // namespace ss::bot
