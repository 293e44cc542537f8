/*
 * Finds components by type on one object, down its tree or up its parents. The tree walks repeat
 * the single-object searches on each object they visit, and the versions on Component forward to
 * the object that owns it.
 */
#pragma once

// Template bodies of Object and Component.

namespace engine {

template <class T>
T* Object::AddComponent() {
  auto component = std::make_shared<T>();
  T* raw = component.get();
  AddExisting(std::move(component));
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  // Components are tried in list order, and the cast also accepts classes derived from T.
  for (const auto& c : components_)
    if (!c->IsRemoved())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Object::GetComponentExact() const {
  // The exact type has just been checked, so the cast needs no test of its own.
  for (const auto& c : components_)
    if (!c->IsRemoved() && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsRemoved())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Depth first: the object itself, then the first child's whole subtree before the second child.
template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (child->IsRemoved()) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // An inactive object cuts off everything below it, since its descendants are inactive in the
  // hierarchy too.
  if (!includeInactive && !activeInHierarchy_) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_) {
    if (child->IsRemoved()) continue;
    for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
  for (const Object* o = this; o; o = o->parent_) {
    // Skips this object but keeps climbing, unlike the downward searches, because an inactive
    // object can have active ancestors.
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const Object* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    for (auto* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  // Needs object_, which AddExisting sets after construction, so a component's constructor is too
  // early for this call.
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace engine
