// The player's clothes: the owned pieces with their counts, the worn set (one piece per wear slot), which
// parts of the character's skeleton each slot's piece replaces, and a flag for newly granted pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/data_mgr.h"

namespace ss {

class ClothesModel {
 public:
  // A one-piece outfit covers the top and the trousers together.
  static constexpr int kTopSlot = 7;
  static constexpr int kTrousersSlot = 10;
  static constexpr int kOnePieceSlot = 12;
  static constexpr int kNoCloth = -1;
  static constexpr std::string_view kClothOwnerKey = "cloth_owner";
  static constexpr std::string_view kClothUseKey = "cloth_use";
  static constexpr std::string_view kNoSuitReward = "0:0:0";

  explicit ClothesModel(DataMgr& data);

  Dict<int, int> wear_cloth;  // wear slot to the worn piece
  Dict<int, std::vector<std::string>> slot_name_list;
  bool have_new_cloth = false;

  void Init();
  // Loads the owned clothes and the worn set (the wardrobe calls it on closing, to drop unsaved changes),
  // or grants a new player's clothes.
  void GetClothData();
  // Wears the piece in the slot, taking off whatever it excludes; does not save.
  void ChangeWearClothData(int slot, int cloth_id);
  // Grants clothes; the caller saves.
  void AddClothesInfoMessage(int cloth_id, int num);
  void SaveClothData();

  // The worn set as saved: "id+slot" parts joined by "|".
  std::string WornText() const;

 private:
  void TakeOff(int slot);
  ClothData* Owned(int cloth_id);

  DataMgr& data_;
};

}  // namespace ss
