/*
 * Walks the engine's creation-order list and tests each component with dynamic_cast, so a
 * component of a class derived from T matches too.
 */
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {

template <class T>
std::vector<T*> Engine::FindComponentsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : components_) {
    // Removed components can stay in the list until it is compacted, so they are skipped before
    // anything else is asked of them.
    if (c->IsRemoved()) continue;
    if (!includeInactive && !c->object().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Engine::FindComponentOfType(bool includeInactive) {
  for (Component* c : components_) {
    if (c->IsRemoved()) continue;
    if (!includeInactive && !c->object().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

}  // namespace engine
