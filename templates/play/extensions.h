#pragma once

#include <typeinfo>

#include "engine/component.h"
#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

// Generic copies of a component's state onto a new component of the same class.
class Extensions {
 public:
  // Copies onto `comp` what the run-time class of `other` declares itself (its own members, public
  // and not; not those of its bases, which keep comp's values): first every writable property (a
  // failing one is skipped), then every field. References are copied as references. Nothing
  // happens, and null comes back, when `other` is missing or removed, or the two run-time classes
  // differ (a source of a subclass of T copies nothing onto a T).
  template <class T>
  static T* GetCopyOf(engine::Component* comp, const T* other) {
    return dynamic_cast<T*>(CopyOwnMembers(comp, other));
  }

  // Adds a new T to `go` and copies `toAdd` onto it with GetCopyOf. The new component stays on `go`
  // even when nothing was copied; the result is then null.
  template <class T>
  static T* AddComponent(engine::Object& go, const T* toAdd) {
    T* added = go.AddComponent<T>();
    return GetCopyOf<T>(added, toAdd);
  }

  // The untyped GetCopyOf: comp when copied, else null.
  static engine::Component* CopyOwnMembers(engine::Component* comp, const engine::Component* other);
};

}  // namespace Vantor
