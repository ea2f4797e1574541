// What the features call of the beginner guide. The talk window ("Talk/GuideTalkUI") is the guide's step
// engine and the saved flags are its only lasting state; a feature screen decides when a stage starts (most
// the first time they open while the stage's flag is false) and passes a step that asked the player to do
// something once the player has done it:
//
//   void SpriteRestUI_UICtl::OnCreate() {
//     Popup::OnCreate();
//     guide::Publish("SpriteRestUI.egg01", View("bg/eggs/egg01"));
//     AddButtonListener("bg/btnclose", [this] {
//       if (guide::At(10, 4)) guide::Advance();
//       Close();
//     });
//   }
//
// Step actions point the finger at, or cut a spotlight around, a target named "Owner.field" or "Owner/path":
// the owner is a published name, else an open screen by its short name ("ShopUI"), else a published map
// ("MenuMap"); the path is looked up below it. A step whose target is not there yet waits for it: the action
// runs on the first frame its screen has published (or opened) it. Every call here is safe while no talk
// window is open and does nothing then.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace ss {

class GuideTalkUI_UICtl;
class Node;

namespace guide {

// Starts (or moves the open talk window to) a stage at step `index`, now or after `wait_time` seconds.
void Start(int stage, float wait_time = 0, int index = 0);
// The open talk window, or nullptr: the one guarded way to reach it.
GuideTalkUI_UICtl* Talk();
bool Talking();
// Whether the talk window is open at this stage and step.
bool At(int stage, int index);
// The guide's position, whether or not the window is open.
int Stage();
int Index();
// Passes the current step (the talk window's OnClick): the player did what it asked.
void Advance();
// Forgets a step action that ran and waits for its passing tap. A screen that moves the open talk on to a
// new step itself calls this first: the new step's first tap must run its own action, not pass it.
void DropPendingAction();
// Hides the finger pointer.
void CloseFinger();
// Points the finger at a target: a canvas object (`is_ui`) at its place plus `offset` in canvas units, or a
// scene object at its screen point.
void PointAt(Node& target, glm::vec2 offset = {0, 0}, bool flipx = false, bool flipy = false,
             bool is_ui = true);
// Whether the guide holds a tap at this canvas point: a talk line waits for its own tap, or the spotlight
// catches the point (farther than its pass radius from its target). A map that handles taps itself asks
// before acting on one.
bool HoldsTap(glm::vec2 canvas_point);

// The restaurant map on a start after the lesson expedition, when no elf works yet: the talk opens at the
// work sheet's step, so that the sheet can be opened from the HUD and the lesson finished.
void ResumeLessonExpedition();

// A feature makes one of its objects a guide target under a name ("MainUI.btnbuild", "MenuMap"). The name is
// held for as long as the object lives.
void Publish(std::string_view name, Node& node);
// The live object published under a name, or nullptr.
Node* Published(std::string_view name);
// The target a step names, resolved as above, or nullptr while its screen is not there.
Node* Resolve(std::string_view target);

}  // namespace guide
}  // namespace ss
