#pragma once

#include <string>
#include <vector>

namespace Vantor {

// The tools a player bought in a scene, as the painting templates keep them under the scene's
// "Scene_id_<id>_Purchased_Tools" key: decimal ids joined by ",". One reader for every template that
// restores them.
class PurchasedTools {
 public:
  // The readable ids of a stored list, in order and each once. Unreadable pieces ("", "a", "1.5")
  // are skipped; a list that had any logs one warning that names `owner`.
  static std::vector<int> Parse(const std::string& stored, const std::string& owner);

  // Adds the scene's stored ids to `list` (skipping those it holds) when a scene object "Kestrova"
  // exists and the key is stored, then lifts the lock badge of every tool of the scene whose play
  // object's `imgID` is in the list (with the badges' leaving animation when `animate`).
  static void Restore(const std::string& sceneID, std::vector<int>& list, bool animate, const std::string& owner);
};

}  // namespace Vantor
