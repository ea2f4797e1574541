// The house's bubbles and figures, refreshed once a second from the player's state. Each bubble remembers
// what it last showed (the hub's *_a_t numbers), so a second that changes nothing touches nothing.
#include <fmt/format.h>

#include <cmath>

#include "framework/assets/res_mgr.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/house_bubbles.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/ice_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/recipes_data.h"

namespace ss {
namespace {

// Starts the animation anew on each call, so callers first make sure that the state has changed.
void Loop(Node* node, std::string_view animation, bool loop = true) {
  if (!node) return;
  if (auto* figure = node->Get<PuppetRenderer>()) figure->puppet().Play(0, animation, loop);
}

// Seconds since a saved date-and-time text; a text that does not read as one counts as no time at all.
double SecondsSince(const std::string& text) {
  // With 0 as the fallback, an expedition with an unreadable time counts as just begun, and such a
  // research as not finished.
  auto when = DateTime::Parse(text);
  return when ? (WallClock::GetNow() - *when).TotalSeconds() : 0;
}

// Whether a row's bubble must change, and if so remember its new state.
bool Changes(int& cache, int state) {
  // The new state is stored before the caller applies it, even if the node turns out to be
  // missing, so a true result must be acted on at once.
  if (cache == state) return false;
  cache = state;
  return true;
}

void SetActive(const Ref<Node>& node, bool active) {
  if (Node* live = node.TryGet()) live->SetActive(active);
}

}  // namespace

// Returns true only on the refresh in which the expedition switches to running, which is InitAni's
// signal to start the countdown clock.
bool RefreshHouseBubbles(const HouseBubbles& b) {
  DataMgr& data = DataMgr::Instance();
  // The ice-cream stand: its own picture while idle, the making picture while it works.
  bool making = data.iceModel->ice_making;
  // 1 is idle and 2 is working; the bubble's own sprite and its first child are swapped so that
  // only one of them shows.
  if (Changes(data.ice_a_t, making ? 2 : 1)) {
    if (Node* bubble = b.make_ice.TryGet()) {
      if (auto* sprite = bubble->Get<SpriteRenderer>()) sprite->SetEnabled(!making);
      if (bubble->child_count() > 0) bubble->child(0)->SetActive(making);
    }
  }
  // The kitchen's "no dishes" bubble.
  if (!data.CuisineInfo.empty() && data.CuisineInfo.front()->cuisine_num > 0) {
    // Remembers 2 for dishes on hand and 1 for an empty list.
    if (Changes(data.cook_a_t, 2)) SetActive(b.add_food, false);
  } else if (data.CuisineInfo.empty()) {
    if (Changes(data.cook_a_t, 1)) SetActive(b.add_food, true);
  }
  // The rest house's figure.
  ElfDataModel& elves = *data.elfDataModel;
  // Any entry in rest_dic counts as resting, however many there are.
  bool resting = !elves.rest_dic.empty();
  if (Changes(data.rest_a_t, resting ? 2 : 1)) Loop(b.rest.TryGet(), resting ? "JLxiuxizhong" : "JLbuxiuxi");
  // The expedition house.
  int ex_state = 1;
  // 1 is no expedition, 2 finished, 3 under way. The first entry's start time stands for the whole
  // expedition, and the empty test must come before begin() is read.
  if (elves.isEx && !elves.ex_dic.empty()) {
    ex_state =
        SecondsSince(elves.ex_dic.begin()->second->time) >= GameMapSceneCtl::kExpeditionSeconds ? 2 : 3;
  }
  // An unchanged state returns false even while the expedition runs; otherwise the countdown clock
  // would be restarted on each refresh.
  if (!Changes(data.ex_a_t, ex_state)) return false;
  Loop(b.ex_house.TryGet(), ex_state == 3 ? "daiji2" : "daiji1", false);
  // The bubble and the clock take turns: the clock shows only in state 3, the bubble in states 1
  // and 2.
  SetActive(b.ex_bg, ex_state != 3);
  SetActive(b.ex_time, ex_state == 3);
  if (Node* bubble = b.ex_bg.TryGet()) {
    // Inside the bubble, state 2 shows "ex_finish" and state 1 shows "ex_null".
    if (Node* finish = bubble->FindChild("ex_finish")) finish->SetActive(ex_state == 2);
    if (Node* none = bubble->FindChild("ex_null")) none->SetActive(ex_state == 1);
  }
  return ex_state == 3;
}

// Writes the time left and returns whether the expedition is still running. It returns true even
// without a clock node, so the result speaks of the expedition, not of the label.
bool ShowExpeditionLeft(Node* clock) {
  ElfDataModel& elves = *DataMgr::Instance().elfDataModel;
  double since = elves.isEx && !elves.ex_dic.empty() ? SecondsSince(elves.ex_dic.begin()->second->time) : 0;
  if (!elves.isEx || elves.ex_dic.empty() || since >= GameMapSceneCtl::kExpeditionSeconds) return false;
  // Each part is rounded down: 3725.9 seconds left read "01:02:05".
  double r = GameMapSceneCtl::kExpeditionSeconds - since;
  Node* text = clock ? clock->FindChild("Text") : nullptr;
  if (auto* label = text ? text->Get<TextMesh>() : nullptr) {
    label->SetText(fmt::format("{:02}:{:02}:{:02}", static_cast<int>(std::floor(r / 3600)),
                               static_cast<int>(std::floor(std::fmod(r, 3600) / 60)),
                               static_cast<int>(std::floor(std::fmod(r, 60)))));
    if (label->sorting_order != 33) label->sorting_order = 33;
  }
  return true;
}

void GameMapSceneCtl::InitAni() {
  DataMgr& data = DataMgr::Instance();
  if (RefreshHouseBubbles({make_ice, add_food, rest, ex_bg, ex_time, ex_house})) {
    // Cancelling first leaves a single countdown clock, whatever was running before.
    CancelInvoke("ExTimeSpan");
    InvokeRepeating("ExTimeSpan", 0, 1, [this] { ExTimeSpan(); });
  }
  // A guest waits for an accepted cake.
  bool accepted = GuestHooks().is_accept && GuestHooks().is_accept();
  if (!data.CuisineInfo.empty() && accepted) {
    if (Changes(data.cake_a_t, 1)) SetActive(cake, true);
  } else if (!accepted) {
    if (Changes(data.cake_a_t, 2)) SetActive(cake, false);
  }
  RefreshWorkingElves();
  RefreshNewsBubble();
  RefreshMail();
}

// Keeps the figures under sprite_pos in line with work_dic, rebuilding them only when the first
// child does not carry the remembered name. The clearing loop relies on Destroy taking the child
// off its parent at once, as it runs until the count is zero.
void GameMapSceneCtl::RefreshWorkingElves() {
  ElfDataModel& elves = *DataMgr::Instance().elfDataModel;
  Node* parent = sprite_pos.TryGet();
  if (!parent) return;
  if (!elves.work_dic.empty()) {
    // The first child's name is the mark that the figures are already up, which spares a rebuild
    // on each refresh.
    if (parent->child_count() > 0 && parent->child(0)->name() == work_sprite_name) return;
    while (parent->child_count() > 0) Scene::Destroy(parent->child(0));
    for (const auto& [key, elf] : elves.work_dic) {
      // Only elves whose workState is 3 get a figure here.
      if (!elf || elf->workState != 3) continue;
      const Node* figure_template = ResMgr::InstanceObjFromPrefab(elf->pre_path + "S");
      if (!figure_template) continue;
      Node& figure = parent->scene().Instantiate(*figure_template, parent);
      // The first elf shown lends its name to all the figures, so the check above works whichever
      // of them comes first.
      if (work_sprite_name.empty()) work_sprite_name = elf->name;
      figure.SetName(work_sprite_name);
      figure.SetLocalScale(glm::vec3(kElfScale, kElfScale, 0));
      if (auto* renderer = figure.GetInChildren<PuppetRenderer>()) {
        renderer->puppet().Play(0, "daiji", true);
        renderer->sorting_order = kElfOrder;
      }
    }
  } else if (parent->child_count() > 0) {
    Scene::Destroy(parent->child(0));
  }
}

// back_a_t holds what the bubble shows: 0 nothing, 1 clothes, 2 research. With both pending, a
// branch is skipped while its own picture is up, so the other one runs and the value goes 2, 1, 2,
// 1. With one pending, it is set once and then left alone.
void GameMapSceneCtl::RefreshNewsBubble() {
  DataMgr& data = DataMgr::Instance();
  int research = data.recipeModel->research_recipe_id;
  have_copy_recipe = false;
  if (research != -1) {
    auto it = data.RecipesInfo.find(research);
    // A research id without a recipe record leaves have_copy_recipe false.
    if (it != data.RecipesInfo.end() && it->second) {
      have_copy_recipe = SecondsSince(it->second->Research_time) >= kResearchSeconds;
    }
  }
  bool new_clothes = data.clothesModel->have_new_cloth;
  Node* bubble = new_cloth_bubble.TryGet();
  // With both a finished research and new clothes the bubble takes turns, a second each.
  if (have_copy_recipe && data.back_a_t != 2) {
    data.back_a_t = 2;
    if (bubble) bubble->SetActive(true);
    Loop(bubble, "fuben");
  } else if (new_clothes && data.back_a_t != 1) {
    data.back_a_t = 1;
    if (bubble) bubble->SetActive(true);
    Loop(bubble, "fuzhuang");
  } else if (!new_clothes && !have_copy_recipe && data.back_a_t != 0) {
    data.back_a_t = 0;
    if (bubble) bubble->SetActive(false);
  }
}

// An empty mail list returns early and leaves the three nodes as they were.
void GameMapSceneCtl::RefreshMail() {
  const auto& mail = DataMgr::Instance().hallFurnitureModel->hoom_mail_info;
  if (mail.empty()) return;
  // A key present with a null record counts as no mail.
  auto waiting = [&](int key) {
    auto it = mail.find(key);
    return it != mail.end() && it->second != nullptr;
  };
  SetActive(mail01, waiting(201));
  SetActive(mail02, waiting(202));
  SetActive(mail03, waiting(203));
}

// Ends its own clock once the expedition is over or gone; InitAni starts it again when the state
// next turns to 3.
void GameMapSceneCtl::ExTimeSpan() {
  if (!ShowExpeditionLeft(ex_time.TryGet())) CancelInvoke("ExTimeSpan");
}

}  // namespace ss
