/*
 * Keeps a scene's bought item ids in saved data, merging them into the caller's list on Read and
 * writing the whole list back on Append.
 */
#include "templates/play/purchased_draggables.h"

#include "core/saved_data.h"
#include "engine/object.h"
#include "framework/stored_ids.h"
#include "framework/template.h"

namespace Vantor {

// Scene "12" gives "Scene_id_12_Purchased_Draggables".
std::string PurchasedDraggables::Key(const std::string& sceneID) {
  return "Scene_id_" + sceneID + "_Purchased_Draggables";
}

void PurchasedDraggables::Read(const std::string& sceneID, std::vector<int>& list, const std::string& owner) {
  if (!engine::Object::Find("Kestrova")) return;
  const std::string key = Key(sceneID);
  if (!Kestrova::SavedData::HasKey(key)) return;
  // Merging keeps ids already in the list: 3, 5 stored onto a list of 5 gives 5, 3.
  for (int id : StoredIds::Parse(Kestrova::SavedData::GetString(key, ""), owner, "the bought items"))
    if (!Contains(list, id)) list.push_back(id);
}

void PurchasedDraggables::Append(std::vector<int>& list, int imgID, const std::string& fallbackSceneID) {
  // The list in memory grows even when nothing can be stored.
  list.push_back(imgID);
  if (!engine::Object::Find("Kestrova")) return;
  const Template* active = Template::activeInstance.get();
  Kestrova::SavedData::SetString(Key(active ? active->sceneID : fallbackSceneID), StoredIds::Join(list));
}

}  // namespace Vantor
