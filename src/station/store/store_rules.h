// The store's purchases without its screen: what a slot costs, buying goods straight from their cell, and
// buying a clothing or furniture slot through its dialog.
#pragma once

#include <string>

namespace ss {

class DataMgr;

// A piece of the recipe book, sold in the goods store for a fixed price.
inline constexpr int kPiecePrice = 5000;

// Gold a slot of `kind` and `id` costs (the amount after the ":" for clothes and furniture).
int SlotGoldPrice(int kind, int id);

enum class BuyResult { kBought, kShortOfGold, kSoldOut, kNoSlot };

// The goods store's slot `index` of the current planet (seeds, eggs, favour items, a piece): events
// "Buy_Goods" and "SHOP_BUY", the gold, the item, the slot sold; saved.
BuyResult BuyGoodsSlot(DataMgr& data, int index);
// The clothes (tab 1) or furniture (tab 2) store's slot `index`: the gold, "SHOP_BUY", the item and its
// achievement event, the slot sold; saved.
BuyResult BuyItemSlot(DataMgr& data, int tab, int index);

}  // namespace ss
