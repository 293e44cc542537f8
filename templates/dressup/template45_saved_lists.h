#pragma once

#include <string>
#include <vector>

#include "engine/math/vector3.h"

namespace Vantor {

// The two stored values of a dress-up scene: the used items ("_Scene_id_" + id + "_Used_Items") and
// the bought items ("_Scene_id_" + id + "_Purchased_Items"), each a framed list of record texts.
// They are read and written only while the persistent main object "Kestrova" is in the scene.
class Template45SavedLists {
 public:
  static std::string UsedItemsKey(const std::string& sceneID) { return "_Scene_id_" + sceneID + "_Used_Items"; }
  static std::string PurchasedItemsKey(const std::string& sceneID) {
    return "_Scene_id_" + sceneID + "_Purchased_Items";
  }

  // "" for no entries, else {"items":[e1,e2]}.
  static std::string UsedValue(const std::vector<std::string>& entries);
  // {"bought_items":[e1,e2]}.
  static std::string PurchasedValue(const std::vector<std::string>& entries);
  // The entries of a stored value that read as their records; a value too short for its framing
  // gives none.
  static std::vector<std::string> UsedEntries(const std::string& value);
  static std::vector<std::string> PurchasedEntries(const std::string& value);

  // Whether the main object is there, so the values may be read and written.
  static bool CanStore();
  // The stored text of `key`, or none (also without the main object).
  static bool Read(const std::string& key, std::string& value);
  static void Write(const std::string& key, const std::string& value);

  // A double rounded to three places, ties to even.
  static double Round3(double value);
  // A restored clone's place: positions an earlier version stored in pixels (|x| > 8 or |y| > 4)
  // become world units at depth −2.
  static engine::Vector3 FromStoredPosition(double x, double y, double z);
};

}  // namespace Vantor
