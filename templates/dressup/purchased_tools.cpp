#include "templates/dressup/purchased_tools.h"

#include <algorithm>
#include <charconv>

#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "framework/play_obj.h"
#include "framework/tool.h"
#include "framework/tool_lock.h"

namespace Vantor {

namespace {

// A decimal int with optional blanks around it and an optional sign, as the stored lists were
// written by every version of the game.
bool ReadId(std::string_view piece, int& id) {
  const auto first = piece.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  piece = piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  const char* end = piece.data() + piece.size();
  const auto [stop, error] = std::from_chars(piece.data(), end, id);
  return error == std::errc() && stop == end && !piece.empty();
}

}  // namespace

std::vector<int> PurchasedTools::Parse(const std::string& stored, const std::string& owner) {
  std::vector<int> ids;
  std::vector<std::string> unreadable;
  std::string_view rest = stored;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    int id = 0;
    if (!ReadId(piece, id)) {
      unreadable.emplace_back(piece);
    } else if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (!unreadable.empty())
    engine::Engine::Current().log().Warning(owner + ": the bought tools \"" + stored + "\" hold " +
                                            std::to_string(unreadable.size()) +
                                            " unreadable piece(s); the readable ids are kept");
  return ids;
}

void PurchasedTools::Restore(const std::string& sceneID, std::vector<int>& list, bool animate,
                             const std::string& owner) {
  if (!engine::Object::Find("Kestrova")) return;
  const std::string key = Tool::PurchasedToolsKey(sceneID);
  if (!Kestrova::SavedData::HasKey(key)) return;
  for (int id : Parse(Kestrova::SavedData::GetString(key, ""), owner))
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  for (Tool* tool : engine::Engine::Current().FindComponentsOfType<Tool>()) {
    auto* lock = tool->object().GetComponent<ToolLock>();
    auto* item = tool->object().GetComponent<PlayObj>();
    if (lock && item && std::find(list.begin(), list.end(), item->imgID) != list.end()) lock->RemoveLock(animate);
  }
}

}  // namespace Vantor
