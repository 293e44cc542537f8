#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/transform.h"

namespace engine {

class Scene;
class Prefab;
class Engine;

// A scene object: a name, an active flag, a layer and tag, a transform with parent and ordered
// children, and components. Objects are created through Object::Create or from scene data, and belong
// to the engine's current instance.
class Object : public std::enable_shared_from_this<Object> {
 public:
  // Creates an active object at the root of the active scene, or under `parent`.
  static Handle<Object> Create(const std::string& name = "Object", Object* parent = nullptr);
  // The first active object with this name (or path "a/b/c" from a root), or nullptr.
  static Object* Find(const std::string& nameOrPath);
  static Object* FindWithTag(const std::string& tag);
  static std::vector<Object*> FindObjectsWithTag(const std::string& tag);

  explicit Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Object* GetChild(int index) const;
  // A descendant by name or path "a/b/c", inactive ones included.
  Object* FindChild(const std::string& path) const;
  // Moves the object under `parent` (nullptr: to the root of its scene), keeping its world pose or not.
  void SetParent(Object* parent, bool worldPositionStays = true);
  bool IsChildOf(const Object* ancestor) const;
  // The scene whose roots hold this object's root.
  Scene* scene() const;

  bool IsRemoved() const { return removed_; }
  Handle<Object> handle() { return Handle<Object>(shared_from_this()); }

  // Components.
  template <class T>
  T* AddComponent();
  // Adds a component by its registered class name; nullptr (and a log line) for an unknown name.
  Component* AddComponent(const std::string& className);
  void AddExisting(std::shared_ptr<Component> component);
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* GetComponent() const;
  // Only a component whose class is exactly T (a subclass does not count).
  template <class T>
  T* GetComponentExact() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }

  // Calls a named method on every component of this object that declares it.
  // Returns whether any did.
  bool SendMessage(const std::string& method, const MethodArg& arg = {}) const;
  // The same on this object and all its active descendants.
  void BroadcastMessage(const std::string& method, const MethodArg& arg = {}) const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  friend class SceneBuilder;
  friend class SceneManager;

  void CollectInChildren(const std::type_info& type, bool includeInactive, bool first,
                         std::vector<Component*>& out) const;

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  Transform transform_;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  bool removed_ = false;
  bool removing_ = false;
};

// Removes an object (with its children) or a component at the end of the frame, or after a delay.
void Remove(Object* object, float delaySeconds = 0);
void Remove(Component* component, float delaySeconds = 0);
// Removes at once: the hooks run now and handles read as none from here on.
void RemoveImmediate(Object* object);
void RemoveImmediate(Component* component);
// Lets an object survive single scene loads (it is moved to the root first).
void KeepAcrossLoads(Object* object);

// Copies a live object tree or a prefab with every component and field value. References inside the
// tree point into the copy; references outside it are kept.
Handle<Object> Instantiate(Object& original, Object* parent = nullptr);
Handle<Object> Instantiate(Object& original, const Vector3& position, const Quaternion& rotation,
                           Object* parent = nullptr);
Handle<Object> Instantiate(const Prefab& prefab, Object* parent = nullptr);
Handle<Object> Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                           Object* parent = nullptr);

}  // namespace engine

#include "engine/object_impl.h"
