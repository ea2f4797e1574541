/*
 * Works out stamina and score results on plain values. ReadStamina turns the saved fields into a
 * Stamina; CatchUp, Tick and Spend return a changed copy, and nothing reaches the game data until
 * WriteStamina stores it. ApplyScore is the exception and writes to the recipe data directly.
 */
#include "kitchen/pancake/pancake_rules.h"

#include <algorithm>

#include "platform/save/save_value.h"
#include "state/data_mgr.h"
#include "state/models/recipe_model.h"
#include "state/records/recipes_data.h"

namespace ss::pancake {
namespace {

constexpr double kFirstPointHours = 1;
constexpr double kStepHours = 3;

}  // namespace

Stamina ReadStamina(const DataMgr& data, DateTime now) {
  Stamina s;
  s.points = std::clamp(data.copy_Game_Physical, 0, kFullStamina);
  if (s.points < kFullStamina) {
    if (!data.copy_game_time.empty()) s.clock = DateTime::Parse(data.copy_game_time);
    s.clock = s.clock ? AgainstNow(*s.clock, now).moment : now;
  }
  return s;
}

void WriteStamina(DataMgr& data, const Stamina& stamina) {
  data.copy_Game_Physical = stamina.points;
  data.copy_game_time = stamina.clock ? stamina.clock->ToString() : std::string();
}

Stamina CatchUp(Stamina s, DateTime now) {
  if (s.points >= kFullStamina || !s.clock) return s;
  double hours = (now - *s.clock).TotalHours();
  if (hours <= kStepHours) return s;
  // Only whole steps count: 7 hours with 1 point give 7 / 3 = 2 steps, so 3 points, and the clock
  // moves on 6 hours, which keeps the odd hour.
  int steps = static_cast<int>(hours) / static_cast<int>(kStepHours);
  if (s.points + steps < kFullStamina) {
    s.points += steps;
    s.clock = s.clock->AddHours(kStepHours * steps);
  } else {
    s.points = kFullStamina;
    s.clock.reset();
  }
  return s;
}

Stamina Tick(Stamina s, DateTime now) {
  if (s.points >= kFullStamina || !s.clock) return s;
  if ((now - *s.clock).TotalHours() < kFirstPointHours) return s;
  s.points += 1;
  if (s.points < kFullStamina) {
    // A tick right at one hour leaves the clock two hours ahead of now, so the next point is three
    // hours away.
    s.clock = s.clock->AddHours(kStepHours);
  } else {
    s.clock.reset();
  }
  return s;
}

std::optional<Stamina> Spend(Stamina s, DateTime now) {
  if (s.points < 1) return std::nullopt;
  s.points -= 1;
  // A running clock is kept, so spending does not delay the next point.
  if (!s.clock) s.clock = now;
  return s;
}

double SecondsToNextPoint(const Stamina& s, DateTime now) {
  if (!s.clock) return 0;
  double left = kFirstPointHours * 3600 - (now - *s.clock).TotalSeconds();
  return left > 0 ? left : 0;
}

int Grade(int score) {
  if (score >= 300) return 3;
  if (score >= 200) return 2;
  if (score >= 100) return 1;
  return 0;
}

int MinutesEarlier(int grade) { return grade * 60; }

int ApplyScore(DataMgr& data, int score, int recipe_id) {
  int grade = Grade(score);
  if (grade > 0) {
    if (auto it = data.RecipesInfo.find(recipe_id); it != data.RecipesInfo.end()) {
      if (auto start = DateTime::Parse(it->second->Research_time))
        it->second->Research_time = start->AddMinutes(-MinutesEarlier(grade)).ToString();
    }
  }
  // A score of 80 to 99 saves too, although its grade is 0 and the start stays put.
  if (score >= kSaveFromScore) data.recipeModel->SaveRecipeData();
  return grade;
}

}  // namespace ss::pancake
