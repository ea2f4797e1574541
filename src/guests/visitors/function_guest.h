// A special visitor at the restaurant: it walks in along the street to its spot, stands there chatting in
// its speech bubble (a random idle line every ten seconds), opens its screen when tapped, and walks out when
// its visit ends, clearing the visit. The kiwi merchant, the dice player and the mermaid differ only in
// their lines.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/node.h"

namespace ss {

class FunctionGuest : public Component {
 public:
  static constexpr glm::vec3 kStreetEnd{13, -11, 0};
  static constexpr glm::vec3 kCorner{-3, -3, 0};
  static constexpr glm::vec3 kSpot{0, 0, 0};
  static constexpr float kScale = 0.7f;
  static constexpr float kStreetSeconds = 10;
  static constexpr float kCornerSeconds = 3;
  static constexpr int kOrder = 500;
  static constexpr double kChatterSeconds = 10;
  static constexpr int kIdleLines = 3;  // lines 0..2 are the idle chatter
  static constexpr std::string_view kChatter = "TimeSpanInitText";

  void OnStart() override;
  // Walks out the way it came; at the end `obj` goes and the visit is cleared and saved.
  virtual void Leave(Node& obj);
  void TimeSpanInitText();
  // -1 hides the bubble; any other index shows the bubble with that line.
  void InitText(int index);
  // Standing at its spot, tappable.
  bool Arrived() const { return arrived_; }
  virtual const std::vector<std::string_view>& Lines() const = 0;
  // Its speech bubble over its head (its first child), or nullptr.
  Node* Bubble() const;

 protected:
  FunctionGuest() = default;

 private:
  void SetTappable(bool tappable);
  void Walk(bool mirrored);
  bool arrived_ = false;
  bool leaving_ = false;
};

class QYG final : public Component::Copyable<QYG, FunctionGuest> {
 public:
  static constexpr std::string_view kTypeName = "QYG";
  static constexpr int kThanks = 3;    // after a visit with a purchase
  static constexpr int kComeBack = 4;  // after one without
  const std::vector<std::string_view>& Lines() const override;
};

class MK final : public Component::Copyable<MK, FunctionGuest> {
 public:
  static constexpr std::string_view kTypeName = "MK";
  static constexpr int kLost = 3;
  static constexpr int kWon = 4;
  static constexpr int kNotYet = 5;
  const std::vector<std::string_view>& Lines() const override;
};

class LL final : public Component::Copyable<LL, FunctionGuest> {
 public:
  static constexpr std::string_view kTypeName = "LL";
  const std::vector<std::string_view>& Lines() const override;
};

// The visitor standing at the restaurant (the first child of the map's visitor anchor), when it is a T.
Node* VisitorFigure();
template <typename T>
T* StandingVisitor() {
  Node* figure = VisitorFigure();
  return figure ? figure->Get<T>() : nullptr;
}

// Gives a visitor's figure its behaviour: 1 the kiwi merchant, 2 the dice player, 3 the mermaid.
FunctionGuest* AddVisitor(int index, Node& figure);

}  // namespace ss
