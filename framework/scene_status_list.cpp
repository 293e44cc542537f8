/*
 * Keeps a set of statuses per scene title in one shared list that is stored as JSON text in the
 * saved data. The list is loaded on the first call of instance() and then served from memory.
 * SetStatusEntry changes an entry and writes the whole list back at once, while GetSceneStatus
 * only reads. ToJson and FromJson must agree on the key names, since one reads what the other
 * wrote.
 */
#include "framework/scene_status_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Vantor {

using Kestrova::SavedData;

std::unique_ptr<SceneStatusList> SceneStatusList::instance_;

ENGINE_ON_STARTUP_RESET(&SceneStatusList::ResetForTests);

SceneStatusList::SceneEntry::SceneEntry(std::string title_, std::vector<SceneStatus> statuses)
    : title(std::move(title_)) {
  for (SceneStatus status : statuses) AddStatus(status);
}

bool SceneStatusList::SceneEntry::GetStatus(SceneStatus status) const {
  return std::find(statusList.begin(), statusList.end(), status) != statusList.end();
}

void SceneStatusList::SceneEntry::AddStatus(SceneStatus status) {
  // Keeps each status at most once in the list, however often it is set.
  if (!GetStatus(status)) statusList.push_back(status);
}

void SceneStatusList::SceneEntry::RemoveStatus(SceneStatus status) { std::erase(statusList, status); }

SceneStatusList& SceneStatusList::instance() {
  if (!instance_) {
    const std::string text = SavedData::GetJSON(DATA_KEY, std::string());
    if (!text.empty()) instance_ = FromJson(text);
    // Reached with nothing stored and also when FromJson gives null for unreadable text; the next
    // Save then replaces that text.
    if (!instance_) instance_ = std::make_unique<SceneStatusList>();
  }
  return *instance_;
}

bool SceneStatusList::GetSceneStatus(const std::string& title, SceneStatus status) {
  for (const SceneEntry& entry : scenes())
    if (entry.title == title) return entry.GetStatus(status);
  // A title without an entry counts as not having the status.
  return false;
}

void SceneStatusList::SetStatusEntry(const std::string& title, SceneStatus status, bool value) {
  auto& list = scenes();
  auto it = std::find_if(list.begin(), list.end(), [&](const SceneEntry& e) { return e.title == title; });
  if (it == list.end()) {
    // The entry is created even when `value` is false, so clearing a status of an unknown title
    // stores an entry with an empty list.
    list.emplace_back(title);
    it = std::prev(list.end());
  }
  if (value) {
    it->AddStatus(status);
  } else {
    it->RemoveStatus(status);
  }
  Save();
}

void SceneStatusList::Save() { SavedData::SetJSON(DATA_KEY, instance().ToJson()); }

std::string SceneStatusList::ToJson() const {
  nlohmann::ordered_json scenesJson = nlohmann::ordered_json::array();
  for (const SceneEntry& entry : m_scenes) {
    nlohmann::ordered_json statuses = nlohmann::ordered_json::array();
    // Statuses are stored as their enum numbers, so renumbering SceneStatus would change the
    // meaning of data already saved.
    for (SceneStatus status : entry.statusList) statuses.push_back(static_cast<int>(status));
    nlohmann::ordered_json e;
    e["title"] = entry.title;
    e["statusList"] = std::move(statuses);
    scenesJson.push_back(std::move(e));
  }
  nlohmann::ordered_json root;
  root["m_scenes"] = std::move(scenesJson);
  return root.dump();
}

std::unique_ptr<SceneStatusList> SceneStatusList::FromJson(const std::string& text) {
  try {
    const auto root = nlohmann::json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the text is no object");
    auto list = std::make_unique<SceneStatusList>();
    const auto scenesJson = root.find("m_scenes");
    // An object without scenes is valid and gives an empty list, not null.
    if (scenesJson == root.end() || scenesJson->is_null()) return list;
    // get_ref throws when the value is not an array, and the catch below then drops the whole
    // list, so one malformed entry discards the others too.
    for (const auto& e : scenesJson->get_ref<const nlohmann::json::array_t&>()) {
      SceneEntry entry(e.value("title", std::string()));
      // Loading goes through AddStatus, so a stored [1, 1, 2] becomes [1, 2].
      const auto statuses = e.find("statusList");
      if (statuses != e.end() && !statuses->is_null())
        for (const auto& status : statuses->get_ref<const nlohmann::json::array_t&>())
          entry.AddStatus(static_cast<SceneStatus>(status.get<int>()));
      list->m_scenes.push_back(std::move(entry));
    }
    return list;
  } catch (const std::exception& error) {
    engine::Engine::Current().log().Warning(std::string("SceneStatusList::FromJson - ") + error.what());
    return nullptr;
  }
}

}  // namespace Vantor
