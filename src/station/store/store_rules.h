// The store's purchases without its screen: what a slot costs, buying goods straight from their cell, and
// buying a clothing or furniture slot through its dialog.
#pragma once

#include <string>

namespace ss {

class DataMgr;

// A piece of the recipe book, sold in the goods store for a fixed price.
inline constexpr int kPiecePrice = 5000;

// The amount of a price text "kind:amount"; 0 for none.
int PriceAmount(const std::string& price);

// Gold a slot of `kind` and `id` costs (the amount after the ":" for clothes and furniture).
int SlotGoldPrice(int kind, int id);

enum class BuyResult { kBought, kShortOfGold, kShortOfPlanetCoins, kSoldOut, kNoSlot };

// Planet coins for redrawing a store's slots before their time.
inline constexpr int kEarlyRefreshPrice = 10;

// The goods store's slot `index` of the current planet (seeds, eggs, favour items, a piece): events
// "Buy_Goods" and "SHOP_BUY", the gold, the item, the slot sold; saved.
BuyResult BuyGoodsSlot(DataMgr& data, int index);
// The clothes (tab 1) or furniture (tab 2) store's slot `index`: the gold, "SHOP_BUY", the item and its
// achievement event, the slot sold; saved.
BuyResult BuyItemSlot(DataMgr& data, int tab, int index);

// Slots store `tab` (1..3) has now.
int SlotCount(const DataMgr& data, int tab);
// One more slot for the clothes (1), furniture (2) or goods (3) store, at the price of the slots it has now;
// kNoSlot at 15. Saved.
BuyResult BuyShopSlot(DataMgr& data, int tab);
// Redraws store `tab` (1..3) of the current planet for planet coins; the silver shop (4) has nothing to
// redraw and charges nothing (kNoSlot). Saved.
BuyResult RefreshStoreEarly(DataMgr& data, int tab);

}  // namespace ss
