#pragma once

#include "engine/component.h"
#include "engine/type_registry.h"

namespace engine {

using ComponentRegistry = TypeRegistry<Component>;

}  // namespace engine

// Registers a component class so that scene data can create it by name. Put it in the class's .cpp.
#define ENGINE_REGISTER_COMPONENT(Class)                                     \
  static const bool ENGINE_CONCAT_(engineRegisteredComponent_, __COUNTER__) = \
      (::engine::ComponentRegistry::Get().Register<Class>(), true)
// The same, with the namespace-qualified name the class can also be created by.
#define ENGINE_REGISTER_COMPONENT_AS(Class, qualifiedName)                   \
  static const bool ENGINE_CONCAT_(engineRegisteredComponent_, __COUNTER__) = \
      (::engine::ComponentRegistry::Get().Register<Class>(qualifiedName), true)
