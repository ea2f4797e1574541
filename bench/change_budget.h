// What one change to the player's state may cost the frame that makes it, and the counter that holds a
// benchmark to it: `of_budget` is the time of one change over that budget, so above 1 is a regression, and
// the row's label says so.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace ss {

class ChangeBudget {
 public:
  static constexpr std::chrono::duration<double> kBudget = std::chrono::milliseconds(1);

  template <class Change>
  void Time(Change&& change) {
    auto start = Clock::now();
    change();
    spent_ += Clock::now() - start;
    ++changes_;
  }

  void Report(benchmark::State& state) const {
    if (changes_ == 0) return;
    const double share = spent_ / changes_ / kBudget;
    state.counters["of_budget"] = share;
    if (share > 1) state.SetLabel("over the 1 ms budget");
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration spent_{};
  long changes_ = 0;
};

}  // namespace ss
