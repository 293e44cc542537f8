#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/play_obj.h"
#include "framework/tool_lock.h"

namespace Vantor {

// The per-scene list of things bought with coins or an ad in the templates whose items carry a
// `draggableLock` (the drag template's items, the hair salon's tools): stored under
// "Scene_id_<sceneID>_Purchased_Draggables", read and written only while an object named "Kestrova"
// exists.
class PurchasedDraggables {
 public:
  static std::string Key(const std::string& sceneID);

  // Adds the stored ids to `list`, each once; unreadable pieces are skipped with one warning naming
  // `owner`. Nothing without "Kestrova" or without the key.
  static void Read(const std::string& sceneID, std::vector<int>& list, const std::string& owner);
  // Appends `imgID` to `list` and stores the list under the key of the active template's scene
  // (`fallbackSceneID` when none is active).
  static void Append(std::vector<int>& list, int imgID, const std::string& fallbackSceneID);

  static bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }

  // Lifts, without the badge animation, the locks of the scene's `Item`s whose play object's image
  // id is in `list`, and takes each out of its lock's holder.
  template <class Item>
  static void LiftLocks(const std::vector<int>& list) {
    for (Item* item : engine::Engine::Current().FindComponentsOfType<Item>()) {
      ToolLock* lock = item->draggableLock.get();
      const PlayObj* obj = item->template GetComponent<PlayObj>();
      if (!lock || !obj || !item->enabled() || !Contains(list, obj->imgID)) continue;
      lock->RemoveLock(false);
      item->transform().SetParent(nullptr);
    }
  }
};

}  // namespace Vantor
