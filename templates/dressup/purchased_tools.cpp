/*
 * Brings bought tools back into a scene: stored ids are merged into the caller's list, then each
 * tool whose PlayObj imgID is in that list loses its lock.
 */
#include "templates/dressup/purchased_tools.h"

#include <algorithm>

#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "framework/play_obj.h"
#include "framework/stored_ids.h"
#include "framework/tool.h"
#include "framework/tool_lock.h"

namespace Vantor {

std::vector<int> PurchasedTools::Parse(const std::string& stored, const std::string& owner) {
  return StoredIds::Parse(stored, owner, "the bought tools");
}

void PurchasedTools::Restore(const std::string& sceneID, std::vector<int>& list, bool animate,
                             const std::string& owner) {
  // Without this object or a stored key, both the list and the locks stay untouched.
  if (!engine::Object::Find("Kestrova")) return;
  const std::string key = Tool::PurchasedToolsKey(sceneID);
  if (!Kestrova::SavedData::HasKey(key)) return;
  // Skips ids already present: a list of 3 with stored ids 3 and 7 becomes 3, 7.
  for (int id : Parse(Kestrova::SavedData::GetString(key, ""), owner))
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  for (Tool* tool : engine::Engine::Current().FindComponentsOfType<Tool>()) {
    auto* lock = tool->object().GetComponent<ToolLock>();
    auto* item = tool->object().GetComponent<PlayObj>();
    if (lock && item && std::find(list.begin(), list.end(), item->imgID) != list.end()) lock->RemoveLock(animate);
  }
}

}  // namespace Vantor
