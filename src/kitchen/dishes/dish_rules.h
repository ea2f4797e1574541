// The dish maker's rules without a screen: what a recipe needs, whether a batch can be made, making one
// and taking one out of the stock. The stock is a queue of at most three batches; guests eat from its head.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class DataMgr;
struct CuisineData;
struct RecipesData;

namespace dishes {

inline constexpr size_t kMostBatches = 3;
inline constexpr int kFruitPerBatch = 10;
inline constexpr int kFishPerBatch = 1;
inline constexpr std::string_view kQueueFull = "最多只能制作三份菜品";
inline constexpr std::string_view kShortOfMaterials = "材料不足";
inline constexpr std::string_view kRecipeLocked = "当前食谱未解锁";
inline constexpr std::string_view kMade = "制作成功";

// One material of a recipe: fruits come first, then fish, each in the order the recipe names them.
struct Material {
  int id = 0;
  bool fish = false;
  int needed() const { return fish ? kFishPerBatch : kFruitPerBatch; }
};
std::vector<Material> Materials(const RecipesData& recipe);
// How many of a material the player owns; an id never owned counts 0.
int Owned(const DataMgr& data, const Material& material);
// Its slot text: owned "/" needed ("7/10", "0/1").
std::string OwnedText(const DataMgr& data, const Material& material);
bool HasMaterials(const DataMgr& data, const RecipesData& recipe);

// Why a batch of the recipe cannot be made now, in the order the player is told: a full queue, a recipe
// not yet unlocked, missing materials. None when it can.
std::optional<std::string_view> MakeRefusal(const DataMgr& data, const RecipesData& recipe);
// Makes a batch: appends it to the stock, takes the materials and saves the stock, the fruit and the fish.
// Returns the refusal instead, changing nothing.
std::optional<std::string_view> MakeBatch(DataMgr& data, int recipe_id);
// Takes the batch a queue slot shows out of the stock, giving nothing back, and saves. A batch that guests
// have eaten up meanwhile is no longer there and nothing is removed: answers false.
bool RemoveBatch(DataMgr& data, const std::shared_ptr<CuisineData>& shown);

// The recipe that the maker chooses on opening: the head batch's, else the map's first recipe (its id is
// the map's followed by "001"), which may still be locked: making it is then refused.
int FirstChoice(const DataMgr& data);

// The kitchen's dish counter: portions left "/" portions made of the head batch, "0/0" with none left.
std::string CounterText(const DataMgr& data);
// The pictures that ride the belt for a recipe: its fruits', then its fishes'.
std::vector<std::string> BeltPictures(const RecipesData& recipe);

}  // namespace dishes
}  // namespace ss
