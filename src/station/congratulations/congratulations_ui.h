// The celebration popup: a won item on its level's frame over sliding backgrounds, turning stars, a sweeping
// ribbon and floating balls. The travelling kiwi shop opens it after each purchase of its present.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/screens/ui_ctl.h"
#include "platform/scene/routine.h"
#include "scenes/kit/won_items.h"

namespace ss {

struct ClothData;
struct FurnitureDataEntity;
class Image;

class CongratulationsUI_UICtl final : public Component::Copyable<CongratulationsUI_UICtl, UICtl>,
                                      public WonItemsScreen {
 public:
  static constexpr std::string_view kTypeName = "CongratulationsUI_UICtl";
  static constexpr std::string_view kPath = "Congratulations/CongratulationsUI";
  static constexpr std::string_view kItem = "UI/UIPrefab/Raffle/RaffleItem";
  static constexpr float kIconSide = 110;

  Ref<Node> sv;
  Ref<Node> ball0;
  std::vector<Ref<Image>> imglist;
  float wait_ani_time = 0;
  float wait_total_time = 0;

  void OnCreate() override;
  void OnStart() override;

  // One won item: its icon path and frame level 1..3.
  void Updated(const std::string& img_path, int level);
  void AddWonItem(const std::string& img_path, int level, const std::string& name) override;
  // A list of won items, the close button waiting `time` seconds.
  void Updated(const std::vector<std::shared_ptr<const ClothData>>& clothes,
               const std::vector<std::shared_ptr<const FurnitureDataEntity>>& furnitures, int time);
  void InitBallobj();
  void StarRotate();
  void PlayAni();
  void StopAnimation();
  void OnClose();

 private:
  Node& AddCell(const std::string& icon, int level);
  static void Name(Node& cell, const std::string& name);
  Routine InitObj(float waittime, int i, std::vector<std::shared_ptr<const ClothData>> clothes,
                  std::vector<std::shared_ptr<const FurnitureDataEntity>> furnitures);
  bool closing_ = false;
};

// One floating ball: it fades in somewhere on the screen, drifts and grows or shrinks, fades and goes.
class BallAni final : public Component::Copyable<BallAni> {
 public:
  static constexpr std::string_view kTypeName = "BallAni";

  std::vector<Ref<Image>> imglist;

  void OnStart() override;
  void DoFreeAnimation();
};

}  // namespace ss
