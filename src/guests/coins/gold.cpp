/*
 * Carries a coin from drop to credit. DropCoin fixes the face value, the day's bonus included, and
 * puts the coin under the root. DropoutFun later plays the hop, and the elves' and the house's
 * bonuses are read only when it ends.
 */
#include "guests/coins/gold.h"

#include "framework/events/event_mgr.h"
#include "guests/coins/coin_rules.h"
#include "guests/prefabs.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "state/constant.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/recipe_model.h"

namespace ss {

float Gold::SumMoney() { return CoinBonusFraction(DataMgr::Instance()); }

void Gold::DropoutFun(float duration, bool isDel) {
  if (mDel) return;
  // Set before the tween starts, so a second call during the hop cannot credit the coin again.
  mDel = true;
  Node& coin = node();
  Ref<Gold> self(this);
  // Two yoyo loops are one way up and one way back, so a duration of 0.5 takes one second in all.
  Tweens::LocalMoveY(coin, coin.LocalPosition().y + kHopHeight, duration)
      .SetLoops(2, LoopType::kYoyo)
      .SetTarget(&coin)
      .OnComplete([self, isDel] {
        if (!self || !isDel) return;
        int value = CoinCredit(self->gold_num, SumMoney());
        DataMgr::Instance().AddGold(value);
        EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Coin)), value);
        // Comes last because the lines above still read the coin.
        Scene::Destroy(&self->node());
      });
}

void DropCoin(std::string_view price, glm::vec3 where) {
  DataMgr& data = DataMgr::Instance();
  std::optional<int> value = CoinFaceValue(price, data.recipeModel && data.recipeModel->add_coin);
  if (!value) return;
  const Node* prefab = CachedPrefab(Gold::kPrefab);
  Node* root = Constant::CoinRoot.TryGet();
  if (!prefab || !root) return;
  Node& coin = Scene::Current().Instantiate(*prefab, root);
  coin.SetWorldPosition(
      glm::vec3(where.x + Random::Range(-1.0f, 1.0f), where.y + Random::Range(-1.0f, 1.0f), 0));
  coin.Add<Gold>()->Init(*value);
}

}  // namespace ss
