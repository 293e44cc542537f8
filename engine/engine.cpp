#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

#include <signal.h>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/data_asset.h"
#include "engine/delayed_calls.h"
#include "engine/durable_file.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/http_client.h"
#include "engine/input.h"
#include "engine/json_file.h"
#include "engine/layer_names.h"
#include "engine/log.h"
#include "engine/misuse.h"
#include "engine/native_bridge.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/random_source.h"
#include "engine/render/image_loaders.h"
#include "engine/render/render_context.h"
#include "engine/render/sorting_layer.h"
#include "engine/resources.h"
#include "engine/routine_runner.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/stored_settings.h"
#include "engine/text/font_loader.h"
#include "engine/text_asset.h"

namespace engine {

namespace {

Engine* g_current = nullptr;

std::filesystem::path FreshAppFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  auto path = std::filesystem::temp_directory_path() /
              ("kestrova-app-" + std::to_string(seed()) + "-" + std::to_string(counter++));
  DurableFile::CreateFolders(path);
  return path;
}

void PrepareFolders(const EngineOptions& options) {
  // A file-size limit fails the write that meets it (EFBIG) instead of killing the game.
  ::signal(SIGXFSZ, SIG_IGN);
  // The application's folders are the owner's only; temporary files of writers that died (a
  // crash, a kill in the middle of a save) are removed before anything reads the folders.
  for (const auto& folder : {options.appFolder, options.persistentDataPath}) {
    DurableFile::CreateFolders(folder);
    DurableFile::RemoveStaleTemporaries(folder);
  }
}

}  // namespace

// Hooks are protected members of Component; the engine reaches them through these adapters.
struct ComponentHooks {
  static void Create(Component& c) { c.OnCreate(); }
  static void FirstFrame(Component& c) { c.OnFirstFrame(); }
  static void Frame(Component& c) { c.OnFrame(); }
  static void LateFrame(Component& c) { c.OnLateFrame(); }
  static void PhysicsFrame(Component& c) { c.OnPhysicsFrame(); }
  static void Enabled(Component& c) { c.OnEnabled(); }
  static void Disabled(Component& c) { c.OnDisabled(); }
  static void Removed(Component& c) { c.OnRemoved(); }
  static void Quit(Component& c) { c.OnAppQuit(); }
  static void Pause(Component& c, bool v) { c.OnAppPause(v); }
  static void Focus(Component& c, bool v) { c.OnAppFocus(v); }

  // Whether c's class (or a class between it and Component) overrides a hook. GCC gives the function a
  // virtual call on c would reach; elsewhere every class counts as overriding (slower, same behaviour).
  // An answer can only err towards true (a class whose override folds into the empty base is skipped
  // harmlessly), so a component is never left out of a hook it implements.
  template <void (Component::*Hook)()>
  static bool Overrides([[maybe_unused]] Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Function = void (*)(Component*);
    static Component base;
    return (Function)(c.*Hook) != (Function)(base.*Hook);
#pragma GCC diagnostic pop
#else
    return true;
#endif
  }
};

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  previous_ = g_current;
  g_current = this;
  if (options_.appFolder.empty()) options_.appFolder = FreshAppFolder();
  if (options_.persistentDataPath.empty()) options_.persistentDataPath = options_.appFolder / "persistent";
  PrepareFolders(options_);

  log_ = std::make_unique<Logger>(options_.echoLog);
  // Each engine starts with a clean screen buffer, no active target and an empty pool.
  RenderContext::Reset();
  LayerNames::Reset();
  SortingLayer::Reset();
  application_ = std::make_unique<Application>();
  application_->persistentDataPath = options_.persistentDataPath.string();
  application_->dataPath = options_.gameFolder.string();
  application_->streamingAssetsPath = (options_.gameFolder / "streaming_assets").string();
  screen_ = std::make_unique<Screen>();
  input_ = std::make_unique<Input>();
  auto logError = [this](const std::string& message) { log_->Error(message); };
  storedSettings_ = std::make_unique<StoredSettings>(options_.appFolder / "stored_settings.json", logError);
  resources_ = std::make_unique<Resources>(options_.gameFolder / "resources", logError);
  RegisterImageLoaders(*resources_);
  RegisterFontLoader(*resources_);
  resources_->RegisterLoader<Prefab>({".prefab.json"}, [](const std::filesystem::path& file) -> std::shared_ptr<Prefab> {
    nlohmann::json data = ReadJsonFile(file);
    if (!data.is_object()) return nullptr;
    return std::make_shared<Prefab>(ResourceNameOf(file, ".prefab.json"), file.string(), std::move(data));
  });
  InstallDataAssetLoaders(*resources_);
  scenes_ = std::make_unique<SceneManager>(*this);
  keepScene_ = std::make_unique<Scene>(0, "KeepAcrossLoads", -1);
  keepScene_->loaded_ = true;
  routines_ = std::make_unique<RoutineRunner>(*this);
  delayedCalls_ = std::make_unique<DelayedCalls>(*this);
  time_.maximumDeltaTime = application_->maximumDeltaTime;

  clock_ = std::make_unique<Clock>();
  random_ =
      options_.randomSeed ? std::make_unique<RandomSource>(*options_.randomSeed) : std::make_unique<RandomSource>();
  // Seeded apart from the game's source (its seed moved by an odd constant), never from it.
  serviceRandom_ = options_.randomSeed ? std::make_unique<RandomSource>(*options_.randomSeed ^ 0x9E3779B97F4A7C15ull)
                                       : std::make_unique<RandomSource>();
  dispatcher_.SetClock([this] { return frameRealtime_.load(std::memory_order_acquire); });
  dispatcher_.SetErrorHandler([this](const std::string& message) { log_->Exception(message); });
  log_->SetDispatcher(&dispatcher_);
  gameSettings_ = std::make_unique<GameSettings>();
  const auto settingsFile = options_.gameFolder / "settings" / "endpoints.json";
  if (std::filesystem::exists(settingsFile)) {
    std::string error;
    if (!gameSettings_->LoadFromFile(settingsFile.string(), &error))
      log_->Error("The game settings " + settingsFile.string() + " could not be read: " + error);
  }
  nativeBridge_ = std::make_unique<NativeBridge>(&dispatcher_);
  nativeBridge_->SetLogSink([this](const std::string& line) { log_->Log(line); });
  // Native code answers through messages to named objects, delivered on the main thread.
  nativeBridge_->SetMessageSink([this](const std::string& objectName, const std::string& method, const std::string& arg) {
    DeliverMessage(objectName, method, arg);
  });
  nativeBridge_->InstallRegisteredClasses();
  EngineStartup::RunAll(*this);
}

HttpClient& Engine::http() {
  if (!http_) http_ = std::make_unique<HttpClient>();
  return *http_;
}

Engine::~Engine() {
  tornDown_ = true;
  log_->SetDispatcher(nullptr);  // no frame runs any more to deliver main-thread log listeners
  routines_->Clear();
  delayedCalls_->Clear();
  scenes_->UnloadEverything();
  RemoveRootsOf(*keepScene_);
  CompactAndFree();
  modules_.clear();
  moduleOrder_.clear();
  // The static state this engine's services built goes with it, while the native side and the HTTP
  // client they may still hold are there.
  EngineStartup::RunResets(*this);
  nativeBridge_.reset();
  http_.reset();
  storedSettings_->Save();
  RenderContext::Reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
  moduleOrder_.push_back(module.get());
  modules_[type] = std::move(module);
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](EngineModule* a, EngineModule* b) { return a->order() < b->order(); });
}

template <class Phase>
void Engine::ForEachModule(Phase phase) {
  auto modules = moduleOrder_;
  for (EngineModule* m : modules) {
    try {
      phase(*m);
    } catch (...) {
      ReportException("engine module", std::current_exception());
    }
  }
}

// Runs a per-frame hook of each live, started component of `list` that is there when the loop begins
// (components made meanwhile join the list's end and wait for the next frame). One guard covers the
// loop: a component that throws is logged and the loop resumes after it.
template <void (*Call)(Component&)>
void Engine::RunFrameHook(const std::vector<Component*>& list, const char* hook) {
  constexpr std::size_t kAhead = 32;
  const std::size_t count = list.size();
  std::size_t i = 0;
  while (i < count) {
    try {
      for (; i < count; ++i) {
        // The components are far apart in memory: start fetching the ones a few steps ahead.
        if (i + kAhead < count) {
          const char* ahead = reinterpret_cast<const char*>(list[i + kAhead]);
          __builtin_prefetch(ahead);
          __builtin_prefetch(ahead + 63);
        }
        Component* c = list[i];
        if (!c->removed_ && c->enabledCalled_ && c->started_) Call(*c);
      }
    } catch (...) {
      ReportException(std::string(list[i]->ClassName()) + "." + hook, std::current_exception());
      ++i;
    }
  }
}

void Engine::CallHook(Component& component, const char* hook, void (*call)(Component&)) {
  try {
    call(component);
  } catch (...) {
    ReportException(std::string(component.ClassName()) + "." + hook, std::current_exception());
  }
}

void Engine::ReportException(const std::string& where, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log_->Exception(where + ": " + e.what());
  } catch (...) {
    log_->Exception(where + ": unknown exception");
  }
}

void Engine::RegisterComponent(Component& component) {
  component.serial_ = nextSerial_++;
  components_.push_back(&component);
  if (ComponentHooks::Overrides<&Component::OnFrame>(component)) frameComponents_.push_back(&component);
  if (ComponentHooks::Overrides<&Component::OnLateFrame>(component)) lateFrameComponents_.push_back(&component);
  if (ComponentHooks::Overrides<&Component::OnPhysicsFrame>(component)) physicsComponents_.push_back(&component);
}

void Engine::RefreshComponent(Component& c) {
  if (c.removed_ || c.removing_ || building() || tornDown_) return;
  Object& o = *c.object_;
  if (o.removing_ || o.removed_) return;
  if (o.activeInHierarchy_ && !c.created_) {
    c.created_ = true;
    CallHook(c, "OnCreate", &ComponentHooks::Create);
    if (c.removed_ || c.removing_ || o.removing_) return;
  }
  const bool shouldBeEnabled = o.activeInHierarchy_ && c.enabled_ && c.created_;
  if (shouldBeEnabled && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    CallHook(c, "OnEnabled", &ComponentHooks::Enabled);
    if (c.removed_ || c.removing_) return;
    if (!c.started_ && !c.startQueued_ && c.enabledCalled_) {
      c.startQueued_ = true;
      pendingStart_.push_back(c.handle());
    }
  } else if (!shouldBeEnabled && c.enabledCalled_) {
    c.enabledCalled_ = false;
    CallHook(c, "OnDisabled", &ComponentHooks::Disabled);
  }
  if (!o.activeInHierarchy_) routines_->StopAll(c);
}

void Engine::RefreshTree(Object& object) {
  if (object.removed_ || object.removing_) return;
  const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
  object.activeInHierarchy_ = object.activeSelf_ && parentActive;
  auto components = object.components_;
  for (auto& c : components) RefreshComponent(*c);
  auto children = object.children_;
  for (auto& child : children) RefreshTree(*child);
}

void Engine::RemoveObjectNow(Object& object) { RemoveObjectNow(object, nullptr); }

void Engine::RemoveRootsOf(Scene& scene) {
  auto roots = scene.roots_;
  for (auto& root : roots) RemoveObjectNow(*root, &scene);
  std::erase_if(scene.roots_, [](const std::shared_ptr<Object>& root) { return root->removed_; });
}

// A root of `clearing` stays in its roots (the caller drops the removed ones at once afterwards).
void Engine::RemoveObjectNow(Object& object, const Scene* clearing) {
  if (object.removed_ || object.removing_) return;
  std::vector<std::shared_ptr<Object>> tree;
  std::function<void(const std::shared_ptr<Object>&)> collect = [&](const std::shared_ptr<Object>& o) {
    if (o->removed_ || o->removing_) return;
    o->removing_ = true;
    tree.push_back(o);
    for (const auto& child : o->children_) collect(child);
  };
  collect(object.shared_from_this());
  for (auto& o : tree) ForEachModule([&](EngineModule& m) { m.OnObjectRemoved(*o); });
  for (auto& o : tree)
    for (auto& c : o->components_) {
      if (c->removed_) continue;
      c->removing_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallHook(*c, "OnDisabled", &ComponentHooks::Disabled);
      }
    }
  for (auto& o : tree)
    for (auto& c : o->components_) {
      if (c->removed_) continue;
      if (c->created_) CallHook(*c, "OnRemoved", &ComponentHooks::Removed);
      c->removed_ = true;
      routines_->StopAll(*c);
      delayedCalls_->Cancel(*c);
    }
  for (auto& o : tree) o->removed_ = true;

  std::shared_ptr<Object> self = object.shared_from_this();
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    object.parent_->transform_.MarkDirty();
  } else if (object.scene_ && object.scene_ != clearing) {
    auto& roots = object.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
  Bury(self);
}

void Engine::RemoveComponentNow(Component& component) {
  if (component.removed_ || component.removing_) return;
  component.removing_ = true;
  ForEachModule([&](EngineModule& m) { m.OnComponentRemoved(component); });
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    CallHook(component, "OnDisabled", &ComponentHooks::Disabled);
  }
  if (component.created_) CallHook(component, "OnRemoved", &ComponentHooks::Removed);
  component.removed_ = true;
  routines_->StopAll(component);
  delayedCalls_->Cancel(component);
  auto self = component.shared_from_this();
  auto& list = component.object_->components_;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  Bury(self);
}

void Engine::RemoveLater(const Handle<Object>& object, float delay) {
  delayedRemovals_.push_back({object, {}, time_.timeExact + std::max(0.0f, delay)});
}

void Engine::RemoveLater(const Handle<Component>& component, float delay) {
  delayedRemovals_.push_back({{}, component, time_.timeExact + std::max(0.0f, delay)});
}

void Engine::Bury(std::shared_ptr<Object> object) {
  buriedObjects_.push_back(std::move(object));
  removedSinceCompaction_ = true;
}
void Engine::Bury(std::shared_ptr<Component> component) {
  buriedComponents_.push_back(std::move(component));
  removedSinceCompaction_ = true;
}

void Engine::ProcessDelayedRemovals() {
  auto removals = std::move(delayedRemovals_);
  delayedRemovals_.clear();
  for (auto& r : removals) {
    if (r.due > time_.timeExact + 1e-6) {
      delayedRemovals_.push_back(r);
      continue;
    }
    if (Object* o = r.object.get()) RemoveObjectNow(*o);
    if (Component* c = r.component.get()) RemoveComponentNow(*c);
  }
}

void Engine::CompactAndFree() {
  scenes_->FreeUnloaded();
  if (!removedSinceCompaction_) return;
  removedSinceCompaction_ = false;
  for (auto* list : {&components_, &frameComponents_, &lateFrameComponents_, &physicsComponents_})
    std::erase_if(*list, [](Component* c) { return c->removed_; });
  // Children of a removed object are owned by it; dropping the roots frees the whole tree.
  buriedComponents_.clear();
  buriedObjects_.clear();
}

void Engine::SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg) {
  dispatcher_.Post([this, objectName, method, arg] { DeliverMessage(objectName, method, arg); });
}

void Engine::DeliverMessage(const std::string& objectName, const std::string& method, const std::string& arg) {
  Object* target = Object::Find(objectName);
  if (!target) {
    log_->Warning("Message " + method + " to '" + objectName + "': no active object has that name");
    return;
  }
  if (!target->SendMessage(method, MethodArg(arg)))
    log_->Warning("Message " + method + " to '" + objectName + "': no component has that method");
}

void Engine::StartPending() {
  auto starting = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& handle : starting) {
    Component* c = handle.get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->enabledCalled_) continue;  // picked up again when it is next enabled
    c->started_ = true;
    CallHook(*c, "OnFirstFrame", &ComponentHooks::FirstFrame);
  }
}

void Engine::RunFixedSteps() {
  if (time_.fixedDeltaTime <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    if (steps == kMaxFixedStepsPerFrame) {
      // One long frame must not make the frames after it run bursts of steps to catch up.
      fixedAccumulator_ = 0;
      break;
    }
    ++steps;
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedTimeStep = true;
    RunFrameHook<&ComponentHooks::PhysicsFrame>(physicsComponents_, "OnPhysicsFrame");
    const float fixed = time_.fixedDeltaTime;
    ForEachModule([fixed](EngineModule& m) { m.OnPhysicsStep(fixed); });
    time_.inFixedTimeStep = false;
  }
}

void Engine::Step(float deltaSeconds) {
  ENGINE_REFUSE_IF(inStep_, "Engine::Step: called inside a frame, it did nothing",
                   "frames are stepped only by the game loop; to run code later, post it to the main-thread "
                   "dispatcher, start a routine or use a delayed call");
  inStep_ = true;
  // The unscaled time is the real frame time; only the scaled one is capped by the maximum frame time.
  const float real = std::max(deltaSeconds, 0.0f);
  time_.frameCount += 1;
  time_.unscaledDeltaTime = real;
  time_.deltaTime = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
  time_.timeExact += time_.deltaTime;
  time_.unscaledTimeExact += real;
  time_.realtimeExact += real;
  time_.time = static_cast<float>(time_.timeExact);
  time_.unscaledTime = static_cast<float>(time_.unscaledTimeExact);
  time_.realtimeSinceStartup = static_cast<float>(time_.realtimeExact);
  frameRealtime_.store(time_.realtimeExact, std::memory_order_release);
  clock_->SetFrameTime(time_.deltaTime, real);

  // Everything created or enabled since the last frame starts before this frame's first hook, so its
  // first physics step, OnFrame and picture all fall in this frame.
  StartPending();
  // Resources asked for asynchronously in an earlier frame are ready before this frame's hooks.
  resources_->FinishRequests();

  input_->BeginFrame(real);
  ForEachModule([](EngineModule& m) { m.OnEarlyFrame(); });
  try {
    dispatcher_.RunPending();
  } catch (...) {
    ReportException("main-thread callback", std::current_exception());
  }

  RunFixedSteps();

  RunFrameHook<&ComponentHooks::Frame>(frameComponents_, "OnFrame");
  routines_->Tick(false);
  delayedCalls_->Tick();
  ForEachModule([](EngineModule& m) { m.OnFrameUpdate(); });

  RunFrameHook<&ComponentHooks::LateFrame>(lateFrameComponents_, "OnLateFrame");
  ForEachModule([](EngineModule& m) { m.OnLateFrameUpdate(); });

  ProcessDelayedRemovals();
  ForEachModule([](EngineModule& m) { m.OnRender(); });
  routines_->Tick(true);
  // Scenes load after the picture: a new scene is first drawn next frame, once its components started.
  scenes_->Tick();
  CompactAndFree();
  inStep_ = false;
}

void Engine::SetPaused(bool paused) {
  auto list = components_;
  for (Component* c : list)
    if (!c->removed_ && c->created_) {
      try {
        ComponentHooks::Pause(*c, paused);
      } catch (...) {
        ReportException(std::string(c->ClassName()) + ".OnAppPause", std::current_exception());
      }
    }
}

void Engine::SetFocused(bool focused) {
  application_->isFocused = focused;
  auto list = components_;
  for (Component* c : list)
    if (!c->removed_ && c->created_) {
      try {
        ComponentHooks::Focus(*c, focused);
      } catch (...) {
        ReportException(std::string(c->ClassName()) + ".OnAppFocus", std::current_exception());
      }
    }
}

void Engine::Quit() {
  if (quitRequested_) return;
  auto list = components_;
  for (Component* c : list)
    if (!c->removed_ && c->created_) CallHook(*c, "OnAppQuit", &ComponentHooks::Quit);
  quitRequested_ = true;
  application_->Quit();
  storedSettings_->Save();
}

}  // namespace engine
