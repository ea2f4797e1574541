// The rest house ("SpritesRest/SpriteRestUI"): the elves of this map in a list that slides in and out, a
// queue of five resting elves that wander about the room, and three egg incubators. The rest clock of the
// elves' model does the resting; the screen shows it once a second.
#pragma once

#include <glm/vec3.hpp>

#include <string_view>

#include "framework/screens/popup.h"

namespace ss {

class SpriteRestUI_UICtl final : public Component::Copyable<SpriteRestUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "SpriteRestUI_UICtl";
  static constexpr std::string_view kPath = "SpritesRest/SpriteRestUI";
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/SpritesRest/Restspriteitem";
  static constexpr float kListSlide = 711;
  static constexpr double kCloseSeconds = 0.8;
  // Where the camera looks for the first-menu lesson: the restaurant's door to the menu map.
  static constexpr float kBackToMenuViewX = 8;
  static constexpr double kBackToMenuPanSeconds = 1;

  Ref<Node> egg01, openlist, list, btnclose;

  void InitRestPanelUI();
  void ResetRestSpritesPanel();
  void ResetEggsPanel();
  void InvokeFunc();
  void DoSpriteRandomAni(Node& sprite_trans, glm::vec3 startpos, glm::vec3 endpos);

  void OnCreate() override;
  void OnStart() override;
  // After the lesson the camera pans to the restaurant's way to the menu map and the finger waits there.
  static void PointAtBackToMenu();

 private:
  void InitList();
  void ClickIncubator(int number);
  void SlideList();
  void OnClose();
  Node& ListContent() const;
  static glm::vec3 RandomRoomPoint();

  bool closing_ = false;
};

// One elf of the list; the same template is a queue place's card.
class RestSpriteItem final : public Component::Copyable<RestSpriteItem, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "RestSpriteItem";

  int key = 0, index = 0;

  void Updated(int _key, int _index);
  void OnClick();

  void OnCreate() override;
};

class SpriteRestRuleUI_UICtl final : public Component::Copyable<SpriteRestRuleUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "SpriteRestRuleUI_UICtl";
  void OnCreate() override;
};

}  // namespace ss
