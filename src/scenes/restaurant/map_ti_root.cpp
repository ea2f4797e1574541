/*
 * Shows the player's physical points as text and a bar, a fee, and a bubble counting down to the
 * next refill. OnCreate gathers the parts, and a missing one is simply skipped. From OnStart a
 * tick each second lets DataMgr catch up the points, redraws them if the refill stamp moved, and
 * updates or closes the bubble that OpenBubble showed.
 */
#include "scenes/restaurant/map_ti_root.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/clock.h"
#include "platform/render/sprite_renderer.h"
#include "platform/save/save_value.h"
#include "platform/text/label.h"
#include "state/data_mgr.h"

namespace ss {
namespace {

// Gives an empty Ref when either the node or its component is missing, so users must go through
// TryGet.
template <typename T>
Ref<T> Part(Node& root, std::string_view path) {
  Node* found = root.Find(path);
  T* part = found ? found->Get<T>() : nullptr;
  return part ? Ref<T>(part) : Ref<T>();
}

}  // namespace

void MapTiRoot::OnCreate() {
  Node& self = node();
  progress = Part<SpriteRenderer>(self, "progress");
  txtti = Part<TextMesh>(self, "txtti");
  txtfee = Part<TextMesh>(self, "fee/txtfee");
  time = Part<TextMesh>(self, "bg/time");
  if (Node* bubble = self.Find("bg")) bg = bubble->ref();
}

void MapTiRoot::OnStart() {
  if (Node* bubble = bg.TryGet()) bubble->SetActive(false);
  InvokeRepeating("TimeSpan", 0, 1, [this] { TimeSpan(); });
}

void MapTiRoot::SetFee(const std::string& text) {
  if (TextMesh* label = txtfee.TryGet()) label->SetText(text);
}

void MapTiRoot::SetTi(int n) {
  DataMgr& data = DataMgr::Instance();
  if (TextMesh* label = txtti.TryGet()) label->SetText(fmt::format("{}/{}", n, data.physical_max));
  if (SpriteRenderer* bar = progress.TryGet()) {
    bar->fill = static_cast<float>(n) / static_cast<float>(DataMgr::kPhysicalMax);
  }
}

// With 125.7 seconds left, the floor gives 125 and the text "02:05". An empty or unreadable stamp,
// or an interval already over, gives "00:00".
std::string MapTiRoot::Countdown(const std::string& last_physical_time, DateTime now) {
  if (last_physical_time.empty()) return "00:00";
  auto saved = DateTime::Parse(last_physical_time);
  if (!saved) return "00:00";
  // A stamp too far ahead for any clock set back starts a whole interval again (DataMgr::CatchUpPhysical).
  const DateTime stamp = AgainstNow(*saved, now).moment;
  double r = kRefillSeconds - (now - stamp).TotalSeconds();
  if (r <= 0) return "00:00";
  const auto whole = static_cast<int64_t>(std::floor(r));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void MapTiRoot::OpenBubble() {
  if (Node* bubble = bg.TryGet()) bubble->SetActive(true);
  // Opening again restarts the bubble's time. The text is written here too, so no old countdown
  // shows until the next tick.
  bg_active_time = WallClock::GetNow();
  if (TextMesh* label = time.TryGet()) {
    label->SetText(Countdown(DataMgr::Instance().last_physical_time, bg_active_time));
  }
}

void MapTiRoot::TimeSpan() {
  DataMgr& data = DataMgr::Instance();
  DateTime now = WallClock::GetNow();
  // A copy, since CatchUpPhysical may change the stamp; the comparison after it decides whether to
  // redraw.
  const std::string stamp = data.last_physical_time;
  data.CatchUpPhysical();
  if (data.last_physical_time != stamp) SetTi(data.physical);
  Node* bubble = bg.TryGet();
  if (bubble && bubble->active_self()) {
    if (TextMesh* label = time.TryGet()) label->SetText(Countdown(data.last_physical_time, now));
    if ((now - bg_active_time).TotalSeconds() >= kBubbleSeconds) bubble->SetActive(false);
  }
}

}  // namespace ss
