#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async_operation.h"
#include "engine/callback_list.h"
#include "engine/scene.h"

namespace engine {

class Engine;
class Object;

// The build list and the loaded scenes: single and additive loads, synchronous and asynchronous,
// unloads, the active scene and the scene events. Scene files are "<game>/scenes/<name>.scene.json";
// the build list is "<game>/build_list.json" ({"scenes": ["Intro", "Map", ...]}).
class SceneManager {
  friend class Object;
 public:
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
  using UnloadedListener = std::function<void(Scene&)>;
  using ActiveChangedListener = std::function<void(Scene* previous, Scene& next)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  // Reads the build list of the game's data; false (and a log line) when it is missing or damaged.
  bool LoadBuildList();
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  std::string SceneNameAt(int buildIndex) const;
  int BuildIndexOf(const std::string& name) const;
  std::filesystem::path ScenePath(const std::string& name) const;

  Scene& activeScene() { return *active_; }
  bool SetActiveScene(Scene& scene);
  std::vector<Scene*> loadedScenes() const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;

  // Loads a scene of the build list (by name or index). Inside a frame the load happens at the end of
  // that frame; outside, at once. False when the scene does not exist or its data is bad.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Starts an asynchronous load; null (and a log line) when the scene does not exist or its data is bad.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads a loaded scene in the next frame's end; null when it is not loaded or is the only scene.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  int AddSceneLoadedListener(LoadedListener listener);
  void RemoveSceneLoadedListener(int id);
  int AddSceneUnloadedListener(UnloadedListener listener);
  void RemoveSceneUnloadedListener(int id);
  int AddActiveSceneChangedListener(ActiveChangedListener listener);
  void RemoveActiveSceneChangedListener(int id);

  // Moves a root object into another scene.
  void MoveRoot(Object& root, Scene& to);
  // End of every frame: pending loads advance, activate and unload.
  void Tick();
  // Removes every scene's objects (engine shutdown).
  void UnloadEverything();
  // Unloaded scenes stay valid until the end of the frame they were unloaded in (the end of the next
  // frame when unloaded outside one), like removed objects; the engine frees them then.
  void FreeUnloaded();
  std::size_t unloadedSceneCount() const { return retired_.size(); }

 private:
  struct Pending {
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    nlohmann::json data;
    int frames = 0;
    bool unload = false;
  };

  bool Resolve(const std::string& requested, std::string& name, int& buildIndex) const;
  bool ReadSceneFile(const std::string& name, nlohmann::json& out) const;
  bool Activate(Pending& pending);
  void UnloadNow(Scene& scene);
  void SetActive(Scene& scene);

  Engine& engine_;
  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> retired_;  // unloaded scenes, kept until the end of the frame
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  int nextSceneId_ = 1;
  CallbackList<Scene&, LoadSceneMode> loaded_;
  CallbackList<Scene&> unloaded_;
  CallbackList<Scene*, Scene&> activeChanged_;
};

}  // namespace engine
