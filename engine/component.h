#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/method_arg.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace engine {

class Object;
class Transform;
class Engine;

// Declares a component (or data asset) class's names inside its body:
//   class Foo : public engine::Component { ENGINE_CLASS(Foo, engine::Component) ... };
#define ENGINE_CLASS(ClassName_, BaseClass_)                                     \
 public:                                                                         \
  using Base = BaseClass_;                                                       \
  static const char* StaticClassName() { return #ClassName_; }                   \
  const char* ClassName() const override { return #ClassName_; }                 \
                                                                                 \
 private:

// The base of everything attached to a scene object. The engine calls the hooks:
//   OnCreate     once, when the object is first active (at once when added to an active object);
//   OnEnabled    each time the component becomes enabled while its object is active in the hierarchy;
//   OnFirstFrame once, before the component's first OnFrame;
//   OnFrame, OnLateFrame every frame while active and enabled (late hooks after every OnFrame);
//   OnPhysicsFrame  every fixed physics step;
//   OnDisabled   when it stops being active and enabled (also before removal);
//   OnRemoved    when it or its object is removed (only if OnCreate ran);
//   OnAppPause, OnAppQuit, OnAppFocus for the application's state.
class Component : public std::enable_shared_from_this<Component> {
 public:
  using Base = void;
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const char* StaticClassName() { return "Component"; }
  virtual const char* ClassName() const { return "Component"; }
  // Engine classes answer true; the system's own scripted components false.
  virtual bool IsBuiltIn() const { return false; }

  Object& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  Handle<Object> objectHandle() const;
  Handle<Component> handle() { return Handle<Component>(shared_from_this()); }
  template <class T>
  Handle<T> HandleAs() {
    return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }
  bool IsRemoved() const { return removed_; }
  std::uint64_t serial() const { return serial_; }

  // Shortcuts to the object's components.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Frame-resumed routines.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls of a named method (declared with Method in Describe).
  void Invoke(const std::string& method, float delaySeconds);
  void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // Calls a named method on every component of this component's object.
  void SendMessage(const std::string& method, const MethodArg& arg = {}) const;

 protected:
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsFrame() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnRemoved() {}
  virtual void OnAppPause(bool paused) {}
  virtual void OnAppQuit() {}
  virtual void OnAppFocus(bool focused) {}

 private:
  friend class Engine;
  friend class Object;
  friend struct ComponentHooks;
  friend class SceneBuilder;

  Object* object_ = nullptr;
  std::uint64_t serial_ = 0;
  bool enabled_ = true;
  bool created_ = false;        // OnCreate ran
  bool enabledCalled_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool started_ = false;        // OnFirstFrame ran
  bool startQueued_ = false;
  bool removed_ = false;
  bool removing_ = false;
};

// Marks an engine class (answers IsBuiltIn()).
#define ENGINE_BUILTIN_CLASS(ClassName_, BaseClass_) \
  ENGINE_CLASS(ClassName_, BaseClass_)               \
 public:                                             \
  static constexpr bool kBuiltIn = true;             \
  bool IsBuiltIn() const override { return true; }   \
                                                     \
 private:

}  // namespace engine
