/*
 * Copies live objects and prefabs into new object trees. A live original is first written out as a
 * JSON entry like the one a prefab holds; from there both go through BuildCopy, which has
 * SceneBuilder construct the tree, applies a requested pose and then activates it. References
 * within the copied tree are written as ids local to the entry, while other objects and assets
 * travel beside the JSON in two lists, addressed by index. A SceneDataError ends in a logged
 * message and an empty handle.
 */
#include <map>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/scene_builder.h"
#include "engine/scene_data_error.h"
#include "engine/scene_manager.h"

namespace engine {

namespace {

// Writes a live tree back into object entries, keeping references inside the tree as ids and those
// outside it as external indices.
class TreeWriter : public DataWriter {
 public:
  // All objects get their ids before the first one is written, since a component may refer to an
  // object that comes later in the tree.
  explicit TreeWriter(Object& root) { Number(root); }

  nlohmann::json Write(Object& object) {
    nlohmann::json entry;
    entry["name"] = object.name();
    entry["id"] = ids_[&object];
    entry["active"] = object.activeSelf();
    entry["layer"] = object.layer();
    entry["tag"] = object.tag();
    const Transform& t = object.transform();
    entry["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
    entry["rotation"] = {{"x", t.localRotation().x}, {"y", t.localRotation().y}, {"z", t.localRotation().z},
                         {"w", t.localRotation().w}};
    entry["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
      if (component->IsRemoved()) continue;
      const auto* info = ComponentRegistry::Get().InfoOf(*component);
      if (!info || !info->create) {
        Engine::Current().log().Warning(std::string("Instantiate: ") + component->ClassName() +
                                        " is not a registered component and is not copied");
        continue;
      }
      nlohmann::json c;
      c["type"] = info->name;
      c["enabled"] = component->enabled();
      info->ForEachField([&](const FieldInfo<Component>& field) { field.write(*component, c[field.name], *this); });
      components.push_back(std::move(c));
    }
    entry["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : object.children())
      if (!child->IsRemoved()) children.push_back(Write(*child));
    entry["children"] = std::move(children);
    return entry;
  }

  nlohmann::json ObjectRef(const Object* object) override {
    if (!object || object->IsRemoved()) return nullptr;
    auto it = ids_.find(object);
    if (it != ids_.end()) return {{"ref", it->second}};
    // The position in the list is the reference: the first outside object is written as {"ext":
    // 0}, the next as {"ext": 1}. An object referenced twice gets two entries. The list must reach
    // the builder in this order.
    externalObjects.push_back(const_cast<Object*>(object)->handle());
    return {{"ext", externalObjects.size() - 1}};
  }
  nlohmann::json AssetRef(std::shared_ptr<void> asset) override {
    externalAssets.push_back(std::move(asset));
    return {{"ext_asset", externalAssets.size() - 1}};
  }

  std::vector<Handle<Object>> externalObjects;
  std::vector<std::shared_ptr<void>> externalAssets;

 private:
  void Number(Object& object) {
    // The right side is evaluated first, so the size is read before the new key is inserted: the
    // root becomes "o0", the next object "o1".
    ids_[&object] = "o" + std::to_string(ids_.size());
    for (const auto& child : object.children()) Number(*child);
  }
  std::map<const Object*, std::string> ids_;
};

Handle<Object> BuildCopy(const nlohmann::json& entry, const std::string& file, Object* parent,
                         std::vector<Handle<Object>> externals, std::vector<std::shared_ptr<void>> assets,
                         const Vector3* position, const Quaternion* rotation) {
  Engine& engine = Engine::Current();
  SceneBuilder builder(engine, file);
  builder.SetExternals(std::move(externals), std::move(assets));
  // With a parent no scene is passed; only a parentless copy is built into the active scene.
  Scene* scene = parent ? nullptr : &engine.scenes().activeScene();
  try {
    auto roots = builder.Build(nlohmann::json::array({entry}), scene, parent);
    // The pose is set before activation, so whatever activation runs already finds the object in
    // its final place.
    if (position) roots[0]->transform().SetPosition(*position);
    if (rotation) roots[0]->transform().SetRotation(*rotation);
    builder.Activate(roots);
    return roots[0]->handle();
  } catch (const SceneDataError& error) {
    engine.log().Error(std::string("Instantiate: ") + error.what());
    return {};
  }
}

Handle<Object> CopyLive(Object& original, Object* parent, const Vector3* position, const Quaternion* rotation) {
  if (original.IsRemoved()) return {};
  TreeWriter writer(original);
  nlohmann::json entry = writer.Write(original);
  entry["name"] = original.name() + "(Clone)";
  // The entry holds local values, which differ from the world pose if the original has a parent: a
  // child at local x = 1 under an unrotated, unscaled parent at x = 10 has to come out at 11.
  // Under a given parent the local values are kept.
  if (!position && !parent) {
    // A copy without a parent keeps the original's world pose.
    const Vector3 p = original.transform().position();
    const Quaternion q = original.transform().rotation();
    return BuildCopy(entry, "copy of '" + original.name() + "'", nullptr, writer.externalObjects,
                     writer.externalAssets, &p, &q);
  }
  return BuildCopy(entry, "copy of '" + original.name() + "'", parent, writer.externalObjects, writer.externalAssets,
                   position, rotation);
}

nlohmann::json NamedCopy(const Prefab& prefab) {
  nlohmann::json entry = prefab.data();
  // Changes a copy of the data, so the prefab keeps its name. Data without a name falls back to
  // the prefab's, and data that is not an object is passed on as it is, since value() would throw
  // on it.
  if (entry.is_object()) entry["name"] = entry.value("name", prefab.name()) + "(Clone)";
  return entry;
}

}  // namespace

Handle<Object> Instantiate(Object& original, Object* parent) { return CopyLive(original, parent, nullptr, nullptr); }

Handle<Object> Instantiate(Object& original, const Vector3& position, const Quaternion& rotation, Object* parent) {
  return CopyLive(original, parent, &position, &rotation);
}

Handle<Object> Instantiate(const Prefab& prefab, Object* parent) {
  return BuildCopy(NamedCopy(prefab), prefab.file(), parent, {}, {}, nullptr, nullptr);
}

Handle<Object> Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                           Object* parent) {
  return BuildCopy(NamedCopy(prefab), prefab.file(), parent, {}, {}, &position, &rotation);
}

}  // namespace engine
