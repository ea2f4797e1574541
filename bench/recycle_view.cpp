// The recycled scroll list: one scroll step of a list of 10,000 entries against the same step of a list of
// 20, in a 600 x 1000 window of 600 x 120 cells (nine in sight). Each step moves the content by 37 points
// and lets the list give back and fill its cells; the fill writes the entry's name into the cell's label.
//
// Target: a step of the long list costs no more than 1.5 times a step of the short one.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "framework/screens/recycle_view.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/scroll_rect.h"

namespace ss {
namespace {

constexpr float kStep = 37;
constexpr glm::vec2 kWindow{600, 1000};
constexpr glm::vec2 kCell{600, 120};

void Scroll(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  Scene scene;
  Scene::SetCurrent(&scene);
  auto rect = [&](Node* parent, const char* name, glm::vec2 size) -> Node& {
    Node& n = scene.CreateNode(name, parent);
    n.MakeRect();
    n.SetSizeDelta(size);
    return n;
  };
  Node& window = rect(nullptr, "scroll", kWindow);
  Node& content = rect(&window, "content", kWindow);
  Node& cell = rect(&content, "cell", kCell);
  rect(&cell, "name", {400, 60}).Add<Label>();
  window.Add<ScrollRect>()->content = &content;
  RecycleView& list = *window.Add<RecycleView>();
  int64_t fills = 0;
  list.Init([&fills](Node& shown, int index) {
    shown.At("name").Get<Label>()->SetText(fmt::format("第 {} 项", index));
    ++fills;
  });
  list.ShowList(entries);

  const float furthest = list.content_size().y - kWindow.y;
  float y = 0, direction = 1;
  for (auto _ : state) {
    y += direction * kStep;
    if (y > furthest || y < 0) {
      direction = -direction;
      y += 2 * direction * kStep;
    }
    content.SetAnchoredPosition({0, y});
    list.ScrollRectListener({0, 0});
  }
  state.counters["fills_a_step"] =
      benchmark::Counter(static_cast<double>(fills), benchmark::Counter::kAvgIterations);
  state.counters["cells"] = static_cast<double>(content.child_count());
  Scene::SetCurrent(nullptr);
}
BENCHMARK(Scroll)->Arg(20)->Arg(10000);

}  // namespace
}  // namespace ss

BENCHMARK_MAIN();
