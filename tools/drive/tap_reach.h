// Whether every control of a screen, as it stands now, takes its tap over its whole face: a tap at its
// centre and at points well inside it, through the event system's own hit testing, must reach the control
// or one of its own children. Something else drawn over part of a control (a caption or picture beside it,
// not in it, a neighbouring cell's overhang, a toast that takes taps) leaves that part dead.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ss {
class Node;
class Scene;
}  // namespace ss

namespace ss::drive {

// Where, inside a control's rectangle, a finger is sure to be on it: the centre and a ring halfway out, as
// fractions of the rectangle.
inline constexpr float kInsideControl[][2] = {{0.5f, 0.5f},   {0.25f, 0.25f}, {0.75f, 0.25f},
                                              {0.25f, 0.75f}, {0.75f, 0.75f}, {0.5f, 0.25f},
                                              {0.5f, 0.75f},  {0.25f, 0.5f},  {0.75f, 0.5f}};
// Points near a control's rim, short of its corners: where it still shows round something laid over its
// middle. They judge whether a cover hides the control whole, not whether the control is dead.
inline constexpr float kNearRim[][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f},
                                        {0.5f, 0.1f}, {0.5f, 0.9f}, {0.1f, 0.5f}, {0.9f, 0.5f}};

// Whether a node takes presses, clicks or drags (a button, a toggle, a field, a slider, a cell that is
// tapped, a piece that is dragged); a list's drags are its own.
bool IsControl(const Node& node);
// The part of a list (a scroll view) that takes its drags: its viewport, or the list itself.
const Node* ListFace(const Node& node);
// Whether a screen point lies inside every clipping rectangle above the node (a list's viewport).
bool Unclipped(const Node& node, glm::vec2 screen);

// How the points of one face fared.
struct FaceReach {
  int points = 0;       // points of the face on the screen and unclipped, where a finger can be put
  int reached = 0;      // of them, those whose tap reaches the owner
  int rim_reached = 0;  // of the points near its rim (kNearRim), those whose tap reaches the owner
  std::string first_miss;
  Node* first_cover = nullptr;        // what the first missed point's tap hit instead (or none)
  std::vector<Node*> cover_controls;  // for each missed point, the control its tap went to (or none)
  std::vector<Node*> covers;          // for each missed point, what its tap hit (or none)
};
// Taps the face (a control's own rectangle, or a list's viewport) at kInsideControl and kNearRim, wanting
// `owner`. With
// `gaps_pass` (a list), a point where the owner draws nothing and the tap falls to what holds it counts. A
// point whose tap hits what `elsewhere` names is not the face's to judge, and is left out.
FaceReach TryFace(Scene& scene, Node& face, Node& owner, bool gaps_pass,
                  const std::function<bool(const Node& hit)>& elsewhere = nullptr);
// A node's rectangle on the screen: min x, min y, max x, max y.
glm::vec4 ScreenBox(const Node& node);
// Whether the centre of `node` lies within the rectangle of `under` on the screen, for a wait until a moving
// thing is over another (the fishing float over the band of its bar).
bool CentreOver(const Node& node, const Node& under);

// Whether what took the taps of a control that none of them reached hides it whole: nothing of the control
// shows round it (no point near its rim reaches it), or it reaches out past the control (a panel, or a swap
// laid over it). A picture that lies within the control and leaves its rim in sight is drawn on it, beside it
// and not in it: that control is dead.
bool HiddenWhole(const FaceReach& reach, const Node& face);

// Whether every missed point went to one other control of about the same size stacked on this one: a
// state's look over its button (a claimed mark over the claim button) or a screen's own close button over
// its frame's. The player sees one control there, and it takes the tap.
bool UnderATwin(const FaceReach& reach, const Node& owner);

// Whether every point was missed, each on one layer of the screen drawn over the control and seen (a panel
// slid up over the buttons it hides, a finished cake's panel over the choices, a mask that a state lays over
// the page), or on a catcher over the whole screen that is a control itself (a tap beside an open chooser
// closes it). The player sees the layer, not the control, and the tap does what the layer is for.
bool UnderALayer(const FaceReach& reach, const Node& owner, const Node& screen);

// Whether a face spans the whole screen: a backdrop that the screen's content stands on.
bool IsBackdrop(const Node& face);

// The controls and lists shown in `screen` (visible, on the screen) whose faces a tap does not wholly
// reach, each described on one line. `drawn_over` tells whether a node that took a tap, outside the screen,
// lies in something that stands over it on purpose (a popup or a guide): such points are no fault of the
// screen's.
std::vector<std::string> DeadTaps(Scene& scene, Node& screen,
                                  const std::function<bool(const Node& hit)>& drawn_over);

}  // namespace ss::drive
