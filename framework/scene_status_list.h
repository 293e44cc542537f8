#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vantor {

// The statuses of scenes by title, kept in the saved data under "scene_status_list" as
//   {"m_scenes":[{"title":"Scene5","statusList":[1]}]}
// Loaded on first use and kept for the run; every change rewrites the whole text. Static; main thread.
class SceneStatusList {
 public:
  enum class SceneStatus : int { NONE = 0, COMPLETED = 1 };

  static constexpr const char* DATA_KEY = "scene_status_list";

  // One scene title with its statuses (no duplicates).
  class SceneEntry {
   public:
    explicit SceneEntry(std::string title, std::vector<SceneStatus> statuses = {});

    bool GetStatus(SceneStatus status) const;
    void AddStatus(SceneStatus status);
    void RemoveStatus(SceneStatus status);

    std::string title;
    std::vector<SceneStatus> statusList;
  };

  std::vector<SceneEntry> m_scenes;

  // The shared list: the stored text when it parses, else an empty list.
  static SceneStatusList& instance();
  static std::vector<SceneEntry>& scenes() { return instance().m_scenes; }

  // Whether the first entry with the title holds the status; false without such an entry.
  static bool GetSceneStatus(const std::string& title, SceneStatus status);
  // Adds (true) or removes (false) the status on the first entry with the title, appending an empty
  // entry for a new title; then stores the whole list.
  static void SetStatusEntry(const std::string& title, SceneStatus status, bool value);

  // The stored text of the list.
  std::string ToJson() const;
  // The list of a stored text; none when the text is no such list.
  static std::unique_ptr<SceneStatusList> FromJson(const std::string& text);

  static void ResetForTests() { instance_.reset(); }

 private:
  static void Save();
  static std::unique_ptr<SceneStatusList> instance_;
};

}  // namespace Vantor
