#pragma once

namespace engine {

class Engine;
class Object;
class Component;

// A part of the engine that takes part in every frame (physics, pointer events, animation, audio,
// rendering...). Modules are created on demand through Engine::GetModule<T>() and called in `order()`.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  // After input is read, before the components' frame hooks.
  virtual void OnEarlyFrame() {}
  // Once per fixed step, after the components' physics hooks.
  virtual void OnPhysicsStep(float fixedDeltaTime) {}
  // After every component's OnFrame and the routines.
  virtual void OnFrameUpdate() {}
  // After every component's OnLateFrame.
  virtual void OnLateFrameUpdate() {}
  // After the frame's logic, removals and scene loads.
  virtual void OnRender() {}
  // An object (or one of its components) is about to go away.
  virtual void OnObjectRemoved(Object& object) {}
  virtual void OnComponentRemoved(Component& component) {}
};

}  // namespace engine
