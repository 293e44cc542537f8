#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio_listener.h"
#include "engine/engine_module.h"
#include "engine/handle.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/time.h"

namespace engine {

class Object;
class Component;
class Scene;
class SceneManager;
class RoutineRunner;
class DelayedCalls;
class Input;
class Application;
class Screen;
class StoredSettings;
class Resources;
class Logger;
class Routine;
class RoutineHandle;
class Clock;
class RandomSource;
class HttpClient;
class NativeBridge;
class GameSettings;

struct EngineOptions {
  // The game's data: "build_list.json", "scenes/", "resources/", "settings/".
  std::filesystem::path gameFolder = "game";
  // The application's own folder (stored settings); empty: a fresh folder under the system temp dir.
  std::filesystem::path appFolder;
  // The persistent data folder; empty: "<appFolder>/persistent".
  std::filesystem::path persistentDataPath;
  // Frames an asynchronous scene load takes to reach 0.9.
  int asyncLoadFrames = 3;
  // Echo the engine log to stderr.
  bool echoLog = false;
  // The seed of the engine's random sources; none: seeded from the system, so every run differs.
  std::optional<std::uint64_t> randomSeed;
};

// The engine: owns the scenes, objects and services of one running game and steps its frames.
// One instance is current at a time (tests create a fresh one each); Engine::Current() reaches it.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of `deltaSeconds` real time (the order is in the README's engine conventions).
  // Called only by the game loop: a call from inside a frame logs an error and does nothing.
  void Step(float deltaSeconds);
  // The most fixed physics steps one frame runs; scaled time beyond them is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 64;
  bool inStep() const { return inStep_; }

  const EngineOptions& options() const { return options_; }
  Time& time() { return time_; }
  Input& input() { return *input_; }
  Application& application() { return *application_; }
  Screen& screen() { return *screen_; }
  StoredSettings& storedSettings() { return *storedSettings_; }
  Resources& resources() { return *resources_; }
  Logger& log() { return *log_; }
  SceneManager& scenes() { return *scenes_; }
  MainThreadDispatcher& dispatcher() { return dispatcher_; }
  AudioListener& audioListener() { return audioListener_; }
  RoutineRunner& routines() { return *routines_; }
  Clock& clock() { return *clock_; }
  RandomSource& random() { return *random_; }
  // The draws of the services (ad selection, A/B groups, analytics sampling and ids), whose moments
  // follow the network: a source apart from the game's, so a seeded game plays the same draws
  // whenever, or whether, a request answers.
  RandomSource& service_random() { return *serviceRandom_; }
  // The HTTP client starts its thread on first use.
  HttpClient& http();
  NativeBridge& nativeBridge() { return *nativeBridge_; }
  // The game's settings ("<game>/settings/endpoints.json"): addresses and values left to the game.
  GameSettings& gameSettings() { return *gameSettings_; }
  DelayedCalls& delayedCalls() { return *delayedCalls_; }

  // Delivers `method(arg)` to the components of the active object named `objectName` on the main
  // thread during the next frame. Safe from any thread.
  void SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg);

  // The engine's modules, created on first use.
  template <class M>
  M& GetModule() {
    auto it = modules_.find(typeid(M));
    if (it != modules_.end()) return static_cast<M&>(*it->second);
    auto module = std::make_unique<M>(*this);
    M& ref = *module;
    AddModule(typeid(M), std::move(module));
    return ref;
  }
  template <class M>
  M* FindModule() {
    auto it = modules_.find(typeid(M));
    return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
  }

  // Every component of type T in the loaded scenes (and surviving objects), in creation order.
  template <class T>
  std::vector<T*> FindComponentsOfType(bool includeInactive = false);
  template <class T>
  T* FindComponentOfType(bool includeInactive = false);
  // Every live component, in creation order.
  const std::vector<Component*>& allComponents() const { return components_; }

  // Application state forwarded to every component.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  // Quits: every component's OnAppQuit runs, then quitRequested() turns true.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Lifecycle plumbing used by Object, Component and the scene builder.
  void RegisterComponent(Component& component);
  void RefreshComponent(Component& component);
  void RefreshTree(Object& root);
  void RemoveObjectNow(Object& object);
  // Removes every root `scene` holds now (as RemoveObjectNow does each), then drops them from its
  // roots in one pass instead of one erase per root.
  void RemoveRootsOf(Scene& scene);
  void RemoveComponentNow(Component& component);
  void RemoveLater(const Handle<Object>& object, float delay);
  void RemoveLater(const Handle<Component>& component, float delay);
  void Bury(std::shared_ptr<Object> object);
  void Bury(std::shared_ptr<Component> component);
  // Runs a hook of a component, logging (never propagating) what it throws.
  void CallHook(Component& component, const char* hook, void (*call)(Component&));
  void ReportException(const std::string& where, const std::exception_ptr& error);
  Scene& keepScene() { return *keepScene_; }
  // While scene data is being built no lifecycle hook runs; the builder activates the tree afterwards.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild() { --buildDepth_; }
  bool building() const { return buildDepth_ > 0; }

 private:
  void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
  void StartPending();
  void RunFixedSteps();
  void ProcessDelayedRemovals();
  void DeliverMessage(const std::string& objectName, const std::string& method, const std::string& arg);
  void CompactAndFree();
  void RemoveObjectNow(Object& object, const Scene* clearing);
  template <void (*Call)(Component&)>
  void RunFrameHook(const std::vector<Component*>& list, const char* hook);
  template <class Phase>
  void ForEachModule(Phase phase);

  EngineOptions options_;
  Engine* previous_ = nullptr;
  Time time_;
  std::unique_ptr<Logger> log_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<StoredSettings> storedSettings_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<DelayedCalls> delayedCalls_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<RandomSource> serviceRandom_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<NativeBridge> nativeBridge_;
  std::unique_ptr<GameSettings> gameSettings_;
  std::unique_ptr<Scene> keepScene_;
  MainThreadDispatcher dispatcher_;
  // The frame's real time, published for the dispatcher's clock, which timers posted from any thread read.
  std::atomic<double> frameRealtime_{0};
  AudioListener audioListener_;

  std::map<std::type_index, std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> moduleOrder_;

  std::vector<Component*> components_;  // creation order; entries of removed components are dropped
  // The components whose class overrides OnFrame, OnLateFrame and OnPhysicsFrame, in creation order.
  std::vector<Component*> frameComponents_;
  std::vector<Component*> lateFrameComponents_;
  std::vector<Component*> physicsComponents_;
  bool removedSinceCompaction_ = false;  // the lists are compacted only after a removal
  std::vector<Handle<Component>> pendingStart_;
  std::uint64_t nextSerial_ = 1;

  struct DelayedRemoval {
    Handle<Object> object;
    Handle<Component> component;
    double due = 0;
  };
  std::vector<DelayedRemoval> delayedRemovals_;
  std::vector<std::shared_ptr<Object>> buriedObjects_;
  std::vector<std::shared_ptr<Component>> buriedComponents_;
  bool inStep_ = false;
  int buildDepth_ = 0;
  bool quitRequested_ = false;
  bool tornDown_ = false;
  double fixedAccumulator_ = 0;
};

// Short ways to the current engine's parts.
inline Time& GetTime() { return Engine::Current().time(); }
inline Input& GetInput() { return Engine::Current().input(); }
inline Application& GetApplication() { return Engine::Current().application(); }
inline Screen& GetScreen() { return Engine::Current().screen(); }
inline StoredSettings& GetStoredSettings() { return Engine::Current().storedSettings(); }
inline Resources& GetResources() { return Engine::Current().resources(); }
inline Logger& GetLog() { return Engine::Current().log(); }
inline SceneManager& GetScenes() { return Engine::Current().scenes(); }
inline NativeBridge& GetNativeBridge() { return Engine::Current().nativeBridge(); }

}  // namespace engine

#include "engine/engine_impl.h"
