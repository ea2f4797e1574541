/*
 * Keeps debug texts in static members and shows them through a component that builds its nodes in
 * code. Log, Clear and Switch only change the shared list, flag and counter, so they work without
 * an overlay in the scene. Update carries those changes to the nodes: it matches the window to the
 * flag and rebuilds the lines when the number of texts has changed.
 */
#include "framework/debug/debug_manager.h"

#include "platform/core/log.h"
#include "platform/render/color.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/linear_layout.h"
#include "platform/ui/scroll_rect.h"

namespace ss {
namespace {

constexpr float kLineHeight = 40;

// Anchors and pivot sit at the top left, and y is negated so that callers can measure downward:
// {0, 80} is placed at {0, -80}.
Node& TopLeftRect(Node& parent, std::string name, glm::vec2 at, glm::vec2 size) {
  Node& n = parent.scene().CreateNode(std::move(name), &parent);
  n.MakeRect();
  n.SetAnchors({0, 1}, {0, 1});
  n.SetPivot({0, 1});
  n.SetSizeDelta(size);
  n.SetAnchoredPosition({at.x, -at.y});
  return n;
}

}  // namespace

void DebugManager::Log(std::string_view str) {
  LogInfo("{}", str);
  errorInfoList.emplace_back(str);
}

void DebugManager::Switch() {
  bool was_off = !DebugInfo;
  DebugInfo = !DebugInfo;
  if (was_off) {
    ++DebugCount;
    errorInfoList.clear();
    // The first line of a newly opened list is the running number, "3" on the third opening.
    errorInfoList.push_back(std::to_string(DebugCount));
  }
}

Node& DebugManager::Button(std::string name, glm::vec2 at, std::string text) {
  Node& button = TopLeftRect(node(), std::move(name), at, kButtonSize);
  button.Add<Image>()->color = Color{0.2f, 0.2f, 0.2f, 0.8f};
  // The qualifier is needed because plain Button names the member function here.
  button.Add<ss::Button>();
  Node& label = TopLeftRect(button, "txt", {0, 0}, kButtonSize);
  label.Add<Label>()->SetText(std::move(text));
  return button;
}

void DebugManager::OnStart() {
  node().MakeRect();
  // Flips only the flag and does not go through Switch, which would empty the list just as the
  // user opens it.
  Button("ShowError", {0, kTopSpace}, "ShowError").Get<ss::Button>()->AddListener(this, [] {
    DebugInfo = !DebugInfo;
  });
  Button("Clear", {0, kTopSpace + kButtonSize.y}, "Clear").Get<ss::Button>()->AddListener(this, [] {
    Clear();
  });

  Node& window = TopLeftRect(node(), "Debug Error Window", {kWindowRect.x, kWindowRect.y},
                             {kWindowRect.z, kWindowRect.w});
  window.Add<Image>()->color = Color{0, 0, 0, 0.7f};
  Node& scroll = TopLeftRect(window, "scroll", {0, kListSpace}, kScrollSize);
  Node& content = TopLeftRect(scroll, "content", {0, 0}, {kScrollSize.x, kScrollSize.y});
  content.Add<VerticalLayout>();
  ScrollRect& view = *scroll.Add<ScrollRect>();
  view.content = &content;
  view.horizontal = false;
  window_ = &window;
  list_ = &content;
  // Run at once so that the window takes the flag's state now; both references must be set before
  // this.
  Update();
}

void DebugManager::Update() {
  if (Node* window = window_.TryGet(); window && window->active_self() != DebugInfo)
    window->SetActive(DebugInfo);
  // A closed window is not rebuilt. `shown_` starts at the largest size_t, so the first opening
  // fills the list whatever its length.
  if (DebugInfo && shown_ != errorInfoList.size()) Refill();
}

void DebugManager::Refill() {
  Node& list = *list_;
  while (list.child_count() > 0) Scene::Destroy(list.child(0));
  for (const std::string& text : errorInfoList) {
    Node& line = TopLeftRect(list, "line", {0, 0}, {kScrollSize.x, kLineHeight});
    Label& label = *line.Add<Label>();
    TextStyle style = label.style();
    style.h_align = HAlign::kLeft;
    label.SetStyle(style);
    label.SetText(text);
  }
  // The content is never lower than the view: 10 lines need 400 but get 600, while 20 lines get
  // 800 and scroll.
  list.SetRectSize(
      {kScrollSize.x, std::max(kScrollSize.y, kLineHeight * static_cast<float>(list.child_count()))});
  shown_ = errorInfoList.size();
}

}  // namespace ss
