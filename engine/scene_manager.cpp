/*
 * Keeps the list of loaded scenes and carries out requests to load, unload and activate them. A
 * load is checked and its file parsed when requested; it then either goes straight to Activate or
 * waits in `pending_` for Tick. Tick works strictly from the front of that queue. Unloaded scenes
 * move to `retired_`, where they stay valid for code still holding a pointer, until FreeUnloaded
 * destroys them.
 */
#include "engine/scene_manager.h"

#include <algorithm>
#include <fstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_builder.h"
#include "engine/scene_data_error.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // Before any load there is one empty, untitled scene for objects made in code.
  auto scene = std::make_unique<Scene>(nextSceneId_++, "", -1);
  scene->loaded_ = true;
  active_ = scene.get();
  scenes_.push_back(std::move(scene));
}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList() {
  const auto path = engine_.options().gameFolder / "build_list.json";
  std::ifstream in(path);
  if (!in) {
    engine_.log().Error("SceneManager: no build list at " + path.string());
    return false;
  }
  try {
    nlohmann::json data = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& name : data.at("scenes")) names.push_back(name.get<std::string>());
    // The list is replaced only after the whole file has been read, so a damaged file leaves the
    // previous one in place.
    buildList_ = std::move(names);
    return true;
  } catch (const std::exception& e) {
    engine_.log().Error("SceneManager: the build list " + path.string() + " is damaged: " + e.what());
    return false;
  }
}

std::string SceneManager::SceneNameAt(int buildIndex) const {
  // The empty name is how the load methods taking an index recognise one outside the list.
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return "";
  return buildList_[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

std::filesystem::path SceneManager::ScenePath(const std::string& name) const {
  return engine_.options().gameFolder / "scenes" / (name + ".scene.json");
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return scenes_[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  // Compares addresses, so a scene that has been unloaded is refused even if its name matches a
  // loaded one.
  for (const auto& s : scenes_)
    if (s.get() == &scene) {
      SetActive(scene);
      return true;
    }
  return false;
}

void SceneManager::SetActive(Scene& scene) {
  if (active_ == &scene) return;
  Scene* previous = active_;
  // Updated before the event so that listeners already see the new active scene. Choosing the
  // current one again raises nothing.
  active_ = &scene;
  activeChanged_.Raise(previous, scene);
}

bool SceneManager::Resolve(const std::string& requested, std::string& name, int& buildIndex) const {
  // Being in the build list is required; a scene file on disk is not enough.
  buildIndex = BuildIndexOf(requested);
  name = requested;
  if (buildIndex < 0) {
    engine_.log().Error("Scene '" + requested +
                        "' couldn't be loaded because it is not in the build list or does not exist");
    return false;
  }
  return true;
}

bool SceneManager::ReadSceneFile(const std::string& name, nlohmann::json& out) const {
  const auto path = ScenePath(name);
  std::ifstream in(path);
  if (!in) {
    engine_.log().Error("Scene '" + name + "' has no file at " + path.string());
    return false;
  }
  try {
    out = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    engine_.log().Error("file '" + path.string() + "': not valid JSON: " + e.what());
    return false;
  }
  // Only the presence of "objects" is checked here; SceneBuilder rejects it later if it is not a
  // list.
  if (!out.is_object() || !out.contains("objects")) {
    engine_.log().Error("file '" + path.string() + "': a scene file needs an \"objects\" list");
    return false;
  }
  return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    engine_.log().Error("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list");
    return false;
  }
  return LoadScene(name, mode);
}

bool SceneManager::LoadScene(const std::string& requested, LoadSceneMode mode) {
  Pending pending;
  if (!Resolve(requested, pending.name, pending.buildIndex)) return false;
  if (!ReadSceneFile(pending.name, pending.data)) return false;
  pending.mode = mode;
  // During a step the swap is put off, so the calling code does not lose its own scene midway.
  // True then means that the load was queued; building it can still fail later.
  if (engine_.inStep()) {
    pending.frames = engine_.options().asyncLoadFrames;  // ready at once at the end of the frame
    pending_.push_back(std::move(pending));
    return true;
  }
  return Activate(pending);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    engine_.log().Error("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& requested, LoadSceneMode mode) {
  Pending pending;
  if (!Resolve(requested, pending.name, pending.buildIndex)) return nullptr;
  if (!ReadSceneFile(pending.name, pending.data)) return nullptr;
  pending.mode = mode;
  pending.operation = std::make_shared<AsyncOperation>();
  auto operation = pending.operation;
  pending_.push_back(std::move(pending));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  // At least one scene has to remain, so the last one is refused.
  if (!scene || scenes_.size() < 2) {
    engine_.log().Error("Scene '" + name + "' cannot be unloaded: it is not loaded or is the only scene");
    return nullptr;
  }
  Pending pending;
  pending.name = name;
  pending.unload = true;
  pending.operation = std::make_shared<AsyncOperation>();
  auto operation = pending.operation;
  pending_.push_back(std::move(pending));
  return operation;
}

void SceneManager::Tick() {
  // Loads and unloads run in the order they were asked for; a load held at 0.9 holds the ones after it.
  const int framesToLoad = std::max(1, engine_.options().asyncLoadFrames);
  while (!pending_.empty()) {
    Pending& pending = pending_.front();
    if (pending.unload) {
      Scene* scene = GetSceneByName(pending.name);
      // Checked again because earlier requests in the queue may have changed the scenes since this
      // one was made. The operation finishes either way.
      if (scene && scenes_.size() > 1) UnloadNow(*scene);
      // Copied out first, as `pending` refers to the element that is about to be erased.
      auto operation = pending.operation;
      pending_.erase(pending_.begin());
      if (operation) operation->Finish();
      continue;
    }
    if (pending.frames < framesToLoad) {
      ++pending.frames;
      if (pending.operation)
        // Exactly 0.9 once loaded: the float product can land just below it.
        pending.operation->progress_ = pending.frames >= framesToLoad
                                           ? 0.9f
                                           : std::min(0.9f, 0.9f * static_cast<float>(pending.frames) / framesToLoad);
      if (pending.frames < framesToLoad) break;
    }
    if (pending.operation && !pending.operation->allowSceneActivation()) break;
    // Taken out of the queue before activation, because hooks and listeners run there and may
    // queue further requests.
    Pending taken = std::move(pending);
    pending_.erase(pending_.begin());
    Activate(taken);
    // Reached even when Activate returned false, so a finished operation does not prove that the
    // scene was loaded.
    if (taken.operation) taken.operation->Finish();
  }
}

bool SceneManager::Activate(Pending& pending) {
  auto scene = std::make_unique<Scene>(nextSceneId_++, pending.name, pending.buildIndex);
  SceneBuilder builder(engine_, ScenePath(pending.name).string());
  std::vector<std::shared_ptr<Object>> roots;
  try {
    // Built while the old scenes are still in place: if the data is bad, the half-built objects
    // are removed and the current scenes stay as they were.
    roots = builder.Build(pending.data["objects"], scene.get(), nullptr);
  } catch (const SceneDataError& error) {
    engine_.log().Error(std::string("Scene '") + pending.name + "' was not loaded: " + error.what());
    return false;
  }
  Scene* previousActive = active_;
  if (pending.mode == LoadSceneMode::Single) {
    // Every old object goes (its hooks run) before any new object's creation hook.
    auto old = std::move(scenes_);
    scenes_.clear();
    Scene* previous = active_;
    active_ = scene.get();  // objects made by removal hooks land in the new scene
    previousActive = previous;
    for (auto& s : old) {
      engine_.RemoveRootsOf(*s);
      s->loaded_ = false;
      unloaded_.Raise(*s);
      // Kept rather than destroyed, since the active-scene event below still passes a pointer to
      // the previous scene.
      retired_.push_back(std::move(s));
    }
  }
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // An additive load leaves the active scene alone unless there is none.
  if (pending.mode == LoadSceneMode::Single || !active_) {
    active_ = raw;
    activeChanged_.Raise(previousActive, *raw);
  }
  // Creation hooks run once the scene is listed and the active scene is settled, but before it
  // counts as loaded; the loaded event comes last.
  builder.Activate(roots);
  raw->loaded_ = true;
  engine_.log().Log("Loaded scene '" + raw->name() + "' (build index " + std::to_string(raw->buildIndex()) + ", " +
                    (pending.mode == LoadSceneMode::Single ? "single" : "additive") + ")");
  loaded_.Raise(*raw, pending.mode);
  return true;
}

void SceneManager::UnloadNow(Scene& scene) {
  engine_.RemoveRootsOf(scene);
  scene.loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  // Holds the scene after it leaves the list, because the events below still use the reference.
  std::unique_ptr<Scene> owned;
  if (it != scenes_.end()) {
    owned = std::move(*it);
    scenes_.erase(it);
  }
  // The first remaining scene takes over, and listeners hear of that change before the unload
  // event.
  if (active_ == &scene && !scenes_.empty()) SetActive(*scenes_.front());
  unloaded_.Raise(scene);
  if (owned) retired_.push_back(std::move(owned));
}

void SceneManager::MoveRoot(Object& root, Scene& to) {
  Scene* from = root.scene_;
  // Only roots can be moved; an object with a parent is left where it is.
  if (from == &to || root.parent_) return;
  // Erasing the root from its old scene may drop the last other owner, so this pointer keeps it
  // alive until the new scene holds it.
  auto self = root.shared_from_this();
  if (from) from->roots_.erase(std::remove(from->roots_.begin(), from->roots_.end(), self), from->roots_.end());
  root.scene_ = &to;
  to.roots_.push_back(self);
}

void SceneManager::UnloadEverything() {
  pending_.clear();
  // Only the objects go: the scenes stay listed and no unloaded event is raised.
  for (auto& s : scenes_) engine_.RemoveRootsOf(*s);
}

void SceneManager::FreeUnloaded() {
  // An object that reached an unloaded scene after the unload goes with it, through the usual removal.
  for (const auto& scene : retired_) engine_.RemoveRootsOf(*scene);
  // Pointers to unloaded scenes are invalid from here on, so this must run when no caller still
  // uses one.
  retired_.clear();
}

// The returned id is what the matching remove method takes; each of the three events has its own
// list.
int SceneManager::AddSceneLoadedListener(LoadedListener listener) { return loaded_.Add(std::move(listener)); }
void SceneManager::RemoveSceneLoadedListener(int id) { loaded_.Remove(id); }
int SceneManager::AddSceneUnloadedListener(UnloadedListener listener) { return unloaded_.Add(std::move(listener)); }
void SceneManager::RemoveSceneUnloadedListener(int id) { unloaded_.Remove(id); }
int SceneManager::AddActiveSceneChangedListener(ActiveChangedListener listener) {
  return activeChanged_.Add(std::move(listener));
}
void SceneManager::RemoveActiveSceneChangedListener(int id) { activeChanged_.Remove(id); }

}  // namespace engine
