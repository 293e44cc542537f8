/*
 * Keeps the tree of scene objects and carries lookups, messages and removal requests over it. A
 * parent owns its children through shared pointers and a scene owns its roots, so an object placed
 * in the tree has either parent_ or scene_ set, not both. Changes of activity or parent first
 * write the flags and links, then call the engine's RefreshTree. Removal is handed to the engine,
 * and searches by name or tag skip what is already marked removed.
 */
#include "engine/object.h"

#include <algorithm>
#include <sstream>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace engine {

namespace {

// Empty parts are dropped: "/a//b/" gives a and b, and "/" gives an empty list.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '/'))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Depth first, an object before its children. A removed or inactive object ends the search of its
// whole branch.
Object* FindActiveByName(Object* o, const std::string& name) {
  if (o->IsRemoved() || !o->activeInHierarchy()) return nullptr;
  if (o->name() == name) return o;
  for (const auto& child : o->children())
    if (Object* found = FindActiveByName(child.get(), name)) return found;
  return nullptr;
}

void CollectWithTag(Object* o, const std::string& tag, std::vector<Object*>& out) {
  if (o->IsRemoved() || !o->activeInHierarchy()) return;
  if (o->CompareTag(tag)) out.push_back(o);
  for (const auto& child : o->children()) CollectWithTag(child.get(), tag, out);
}

// Roots of every loaded scene, then of the surviving objects.
std::vector<Object*> AllRoots() {
  Engine& engine = Engine::Current();
  std::vector<Object*> roots;
  for (Scene* scene : engine.scenes().loadedScenes())
    for (Object* root : scene->GetRootObjects()) roots.push_back(root);
  for (Object* root : engine.keepScene().GetRootObjects()) roots.push_back(root);
  return roots;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Handle<Object> Object::Create(const std::string& name, Object* parent) {
  Engine& engine = Engine::Current();
  auto object = std::make_shared<Object>(name);
  // A removed parent is treated like none, and the object becomes a root of the active scene.
  if (parent && !parent->IsRemoved()) {
    object->parent_ = parent;
    // The new object's own flag is true, so its state in the hierarchy is simply its parent's.
    object->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(object);
  } else {
    Scene& scene = engine.scenes().activeScene();
    object->scene_ = &scene;
    scene.roots_.push_back(object);
  }
  return object->handle();
}

Object* Object::Find(const std::string& nameOrPath) {
  if (nameOrPath.find('/') != std::string::npos) {
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    // Roots may share a name, so when the path breaks off under one, the next is tried. Below the
    // root, only the first active match at each level is followed: if the first "b" has no "c", a
    // second "b" beside it is not searched.
    for (Object* root : AllRoots()) {
      if (root->IsRemoved() || !root->activeInHierarchy() || root->name() != parts[0]) continue;
      Object* current = root;
      for (std::size_t i = 1; current && i < parts.size(); ++i) {
        Object* next = nullptr;
        for (const auto& child : current->children_)
          if (!child->IsRemoved() && child->activeInHierarchy() && child->name() == parts[i]) {
            next = child.get();
            break;
          }
        current = next;
      }
      if (current) return current;
    }
    return nullptr;
  }
  for (Object* root : AllRoots())
    if (Object* found = FindActiveByName(root, nameOrPath)) return found;
  return nullptr;
}

Object* Object::FindWithTag(const std::string& tag) {
  auto all = FindObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Object::FindObjectsWithTag(const std::string& tag) {
  std::vector<Object*> out;
  for (Object* root : AllRoots()) CollectWithTag(root, tag, out);
  return out;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active || removed_) return;
  activeSelf_ = active;
  Engine::Current().RefreshTree(*this);
}

// Out-of-range layers are clamped, not refused: 40 becomes 31 and -3 becomes 0.
void Object::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

Object* Object::FindChild(const std::string& path) const {
  const Object* current = this;
  for (const auto& part : SplitPath(path)) {
    const Object* next = nullptr;
    for (const auto& child : current->children_)
      if (!child->IsRemoved() && child->name() == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  // A path without parts leaves current at this object, which is not its own descendant, so the
  // result is nullptr.
  return current == this ? nullptr : const_cast<Object*>(current);
}

// An object counts as a child of itself. SetParent relies on this to refuse an object as its own
// parent.
bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Only a root's scene_ is set, so the walk must reach the top before reading it.
Scene* Object::scene() const {
  const Object* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_ || removed_) return;
  if (parent && parent->IsChildOf(this)) {
    Engine::Current().log().Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    return;
  }
  // The world pose and the scene are both found through the parent links, so they must be read
  // before those links change.
  const Vector3 worldPosition = transform_.position();
  const Quaternion worldRotation = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();
  Scene* formerScene = scene();

  // The list being erased from may hold the last owning pointer. This copy keeps the object alive
  // until it is in its new list.
  std::shared_ptr<Object> self = shared_from_this();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
  } else if (scene_) {
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
  parent_ = nullptr;
  scene_ = nullptr;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(self);
  } else {
    // An object that was in no scene goes to the active one.
    Scene* target = formerScene ? formerScene : &Engine::Current().scenes().activeScene();
    scene_ = target;
    target->roots_.push_back(self);
  }

  if (worldPositionStays) {
    if (parent) {
      const Transform& p = parent->transform_;
      transform_.localPosition_ = p.InverseTransformPoint(worldPosition);
      // World rotation is the parent's times the local one, so the parent's inverse has to stand
      // on the left.
      transform_.localRotation_ = p.rotation().Inverse() * worldRotation;
      const Vector3 ps = p.lossyScale();
      // Per axis, a world scale of 6 under a parent scale of 2 gives 3. A parent axis of zero
      // gives 0 instead of a division by zero.
      transform_.localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                       ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      transform_.localPosition_ = worldPosition;
      transform_.localRotation_ = worldRotation;
      transform_.localScale_ = worldScale;
    }
  }
  // Needed even when the local values are kept, because the same values under another parent give
  // another world pose.
  transform_.MarkDirty();
  Engine::Current().RefreshTree(*this);
}

Component* Object::AddComponent(const std::string& className) {
  auto component = ComponentRegistry::Get().Create(className);
  if (!component) {
    Engine::Current().log().Error("AddComponent: no component class named '" + className + "'");
    return nullptr;
  }
  Component* raw = component.get();
  AddExisting(std::move(component));
  return raw;
}

// Both forms of AddComponent end here. The owner and the list entry are set before the engine sees
// the component, so whatever it runs can already reach the object.
void Object::AddExisting(std::shared_ptr<Component> component) {
  if (!component || removed_) return;
  Engine& engine = Engine::Current();
  component->object_ = this;
  components_.push_back(component);
  engine.RegisterComponent(*component);
  engine.RefreshComponent(*component);
}

bool Object::SendMessage(const std::string& method, const MethodArg& arg) const {
  bool received = false;
  // A called method may add or remove components. The copy keeps the loop valid and its components
  // alive, while the check below skips those removed along the way.
  auto snapshot = components_;
  for (const auto& c : snapshot) {
    if (c->IsRemoved()) continue;
    const auto* info = ComponentRegistry::Get().InfoOf(*c);
    const auto* m = info ? info->FindMethod(method) : nullptr;
    if (!m) continue;
    // Set before the call, so a method that throws still counts as received. The exception is
    // reported and the remaining components get their turn.
    received = true;
    try {
      m->call(*c, arg);
    } catch (...) {
      Engine::Current().ReportException(std::string(c->ClassName()) + "." + method, std::current_exception());
    }
  }
  return received;
}

// A removed or inactive object stops the message for its whole branch. Children are copied because
// a handler may change the list.
void Object::BroadcastMessage(const std::string& method, const MethodArg& arg) const {
  if (removed_ || !activeInHierarchy_) return;
  SendMessage(method, arg);
  auto snapshot = children_;
  for (const auto& child : snapshot) child->BroadcastMessage(method, arg);
}

void Remove(Object* object, float delaySeconds) {
  if (!object || object->IsRemoved()) return;
  Engine::Current().RemoveLater(object->handle(), delaySeconds);
}

void Remove(Component* component, float delaySeconds) {
  if (!component || component->IsRemoved()) return;
  Engine::Current().RemoveLater(component->handle(), delaySeconds);
}

void RemoveImmediate(Object* object) {
  if (object) Engine::Current().RemoveObjectNow(*object);
}

void RemoveImmediate(Component* component) {
  if (component) Engine::Current().RemoveComponentNow(*component);
}

void KeepAcrossLoads(Object* object) {
  if (!object || object->IsRemoved()) return;
  Engine& engine = Engine::Current();
  // Leaves the object a root of its current scene with its world pose unchanged, ready for
  // MoveRoot to transfer.
  if (object->parent()) object->SetParent(nullptr, true);
  Scene* from = object->scene();
  Scene& keep = engine.keepScene();
  // Makes a repeated call harmless.
  if (from == &keep) return;
  engine.scenes().MoveRoot(*object, keep);
}

}  // namespace engine
