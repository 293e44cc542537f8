/*
 * Builds object trees from JSON in two passes. The first walks the entries depth first, creating
 * and attaching objects, filling in their components and queueing references by id; the second
 * looks the ids up once all objects exist. Along the way the builder tracks the current file,
 * object, component and id scope, which error messages and references depend on. Build either
 * completes or removes what it attached, and Activate is a separate, later call so that hooks see
 * a fully linked tree.
 */
#include "engine/scene_builder.h"

#include <set>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/field_codec.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace engine {

namespace {

// BuildEntry rejects keys outside this set, so a misspelt key is an error instead of a setting
// that is silently ignored.
const std::set<std::string> kEntryKeys = {"name",  "id",       "active",     "layer",    "tag", "position",
                                          "rotation", "scale", "components", "children", "prefab"};

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::string file) : engine_(engine), file_(file), currentFile_(file) {}

void SceneBuilder::SetExternals(std::vector<Handle<Object>> objects, std::vector<std::shared_ptr<void>> assets) {
  externalObjects_ = std::move(objects);
  externalAssets_ = std::move(assets);
}

std::string SceneBuilder::ObjectPath(const Object& object) const {
  std::string path = object.name();
  // Walks up to the root and prepends each name, giving a path such as "Canvas/Panel/Button".
  for (const Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

std::string SceneBuilder::Where() const {
  std::string where = "file '" + currentFile_ + "'";
  if (currentObject_) where += ", object '" + ObjectPath(*currentObject_) + "'";
  if (!currentComponent_.empty()) where += ", component '" + currentComponent_ + "'";
  const std::string field = FieldPath();
  if (!field.empty()) where += ", field '" + field + "'";
  return where;
}

std::vector<std::shared_ptr<Object>> SceneBuilder::Build(const nlohmann::json& entries, Scene* scene, Object* parent) {
  std::vector<std::shared_ptr<Object>> roots;
  // Marks where this build's objects begin. If a parent had 3 children and the build fails after
  // adding 2, the rollback takes those at index 3 and 4 and leaves the first 3 alone.
  const std::size_t siblingsBefore = parent ? parent->children_.size() : scene ? scene->roots_.size() : 0;
  // Each BeginBuild is matched by one EndBuild, on the success path and in the catch block.
  engine_.BeginBuild();
  try {
    if (!entries.is_array()) Fail("expected a list of objects");
    for (const auto& entry : entries) roots.push_back(BuildEntry(entry, scene, parent));
    // The walk is over, so the position is cleared; a failing reference reports the place that was
    // saved when it was queued.
    currentObject_ = nullptr;
    currentComponent_.clear();
    ResolveAll();
  } catch (...) {
    engine_.EndBuild();
    // Take back everything this build attached, finished or not.
    auto& siblings = parent ? parent->children_ : scene->roots_;
    // A copy is walked because removing an object may change the live list.
    std::vector<std::shared_ptr<Object>> built(siblings.begin() + static_cast<long>(std::min(siblingsBefore, siblings.size())),
                                               siblings.end());
    for (auto& root : built) engine_.RemoveObjectNow(*root);
    throw;
  }
  engine_.EndBuild();
  return roots;
}

void SceneBuilder::Activate(const std::vector<std::shared_ptr<Object>>& roots) {
  for (const auto& root : roots)
    if (root && !root->IsRemoved()) engine_.RefreshTree(*root);
}

std::shared_ptr<Object> SceneBuilder::BuildEntry(const nlohmann::json& entry, Scene* scene, Object* parent) {
  if (!entry.is_object()) Fail("expected an object entry {...}, got " + entry.dump());
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!kEntryKeys.count(it.key())) Fail("unknown key '" + it.key() + "' in an object entry");

  // `body` is the main source of data: the entry itself, or a local copy of the prefab's data, in
  // which case the entry is applied on top further down.
  const nlohmann::json* body = &entry;
  nlohmann::json prefabData;
  std::string savedScope = scope_;
  std::string savedFile = currentFile_;
  const bool fromPrefab = entry.contains("prefab");
  if (fromPrefab) {
    if (!entry["prefab"].is_string()) Fail("'prefab' must be a resource name");
    const std::string prefabName = entry["prefab"].get<std::string>();
    auto prefab = engine_.resources().Load<Prefab>(prefabName);
    if (!prefab) Fail("no prefab named '" + prefabName + "'");
    prefabData = prefab->data();
    body = &prefabData;
  }

  auto object = std::make_shared<Object>(body->value("name", std::string("Object")));
  // For a prefab copy, a name in the entry wins over the name in the prefab.
  if (entry.contains("name")) object->name_ = entry["name"].get<std::string>();
  // Attached before its contents are read: if something below fails, Build finds the object in its
  // parent's or scene's list and can remove it, and error messages can show the full path.
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  } else if (scene) {
    object->scene_ = scene;
    scene->roots_.push_back(object);
  }
  const Object* savedObject = currentObject_;
  currentObject_ = object.get();

  if (entry.contains("id")) {
    if (!entry["id"].is_string()) Fail("'id' must be a text");
    // Ids must be unique within a scope only, so two copies of one prefab can both contain the
    // same id.
    const std::string key = scope_ + entry["id"].get<std::string>();
    if (ids_.count(key)) Fail("the id '" + entry["id"].get<std::string>() + "' is used twice");
    // The map shares ownership and is not cleared between builds, so objects with ids live at
    // least as long as the builder, and later Build calls can refer to them.
    ids_[key] = object;
  }

  if (fromPrefab) {
    // The prefab's own ids and references live in a scope of their own.
    scope_ = scope_ + "#" + std::to_string(++scopeCounter_) + "/";
    currentFile_ = engine_.resources().FileFor<Prefab>(entry["prefab"].get<std::string>()).string();
    // The prefab root can thus be found under two keys: its own id inside the prefab, and the
    // entry's id in the surrounding scope.
    if (body->contains("id") && (*body)["id"].is_string()) ids_[scope_ + (*body)["id"].get<std::string>()] = object;
  }

  // Writes only the flags that are present, so it can run first on the prefab and then on the
  // entry, with the entry's values overriding.
  auto readFlags = [&](const nlohmann::json& source) {
    if (source.contains("active")) {
      FieldScope scope(*this, "active");
      FieldCodec<bool>::Read(source["active"], object->activeSelf_, *this);
    }
    if (source.contains("layer")) {
      FieldScope scope(*this, "layer");
      int layer = 0;
      FieldCodec<int>::Read(source["layer"], layer, *this);
      // Checked on a local value first, so an out-of-range layer does not reach the object.
      if (layer < 0 || layer > 31) Fail("a layer is 0 to 31");
      object->layer_ = layer;
    }
    if (source.contains("tag")) {
      FieldScope scope(*this, "tag");
      FieldCodec<std::string>::Read(source["tag"], object->tag_, *this);
    }
  };
  readFlags(*body);
  ReadTransform(*body, *object);
  if (body->contains("components")) AddComponents((*body)["components"], *object);
  if (body->contains("children")) {
    if (!(*body)["children"].is_array()) Fail("'children' must be a list");
    // Children get no scene pointer here; only roots are given `scene_`.
    for (const auto& child : (*body)["children"]) BuildEntry(child, nullptr, object.get());
    currentObject_ = object.get();
  }

  if (fromPrefab) {
    // The outer scope and file return before the overrides are read, so references in the entry's
    // own components and children use the ids of the surrounding data, not those of the prefab.
    // Components and children listed here are added to the prefab's, not swapped for them.
    scope_ = savedScope;
    currentFile_ = savedFile;
    readFlags(entry);
    ReadTransform(entry, *object);
    if (entry.contains("components")) AddComponents(entry["components"], *object);
    if (entry.contains("children"))
      for (const auto& child : entry["children"]) BuildEntry(child, nullptr, object.get());
  }
  object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
  object->transform_.MarkDirty();
  currentObject_ = savedObject;
  return object;
}

void SceneBuilder::ReadTransform(const nlohmann::json& entry, Object& object) {
  Transform& t = object.transform_;
  if (entry.contains("position")) {
    FieldScope scope(*this, "position");
    FieldCodec<Vector3>::Read(entry["position"], t.localPosition_, *this);
  }
  if (entry.contains("rotation")) {
    FieldScope scope(*this, "rotation");
    FieldCodec<Quaternion>::Read(entry["rotation"], t.localRotation_, *this);
  }
  if (entry.contains("scale")) {
    FieldScope scope(*this, "scale");
    if (entry["scale"].is_number()) {
      const float s = entry["scale"].get<float>();
      // A single number scales evenly: 2 becomes (2, 2, 2).
      t.localScale_ = Vector3(s, s, s);
    } else {
      FieldCodec<Vector3>::Read(entry["scale"], t.localScale_, *this);
      // A two-element scale is flat: [2, 3] ends up as (2, 3, 1).
      if (entry["scale"].is_array() && entry["scale"].size() == 2) t.localScale_.z = 1;
    }
  }
}

void SceneBuilder::AddComponents(const nlohmann::json& list, Object& object) {
  if (!list.is_array()) Fail("'components' must be a list");
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      Fail("a component entry needs a \"type\"");
    const std::string type = entry["type"].get<std::string>();
    // Set before the lookup so that errors about the class or its fields name this component.
    currentComponent_ = type;
    const auto* info = ComponentRegistry::Get().Find(type);
    if (!info) Fail("unknown component class '" + type + "'");
    if (!info->create) Fail("component class '" + type + "' cannot be created (it is abstract)");
    auto component = info->create();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        FieldScope scope(*this, "enabled");
        FieldCodec<bool>::Read(it.value(), component->enabled_, *this);
        continue;
      }
      const auto* field = info->FindField(it.key());
      if (!field) Fail("unknown field '" + it.key() + "' of class '" + type + "'");
      field->read(*component, it.value(), *this);
    }
    // The component joins the object only after its fields are read; fields that refer to local
    // ids are still unset and are filled by ResolveAll.
    object.AddExisting(component);
    currentComponent_.clear();
  }
}

void SceneBuilder::ResolveObject(const nlohmann::json& ref, std::function<void(const std::shared_ptr<Object>&)> assign) {
  if (ref.is_object() && ref.contains("ext")) {
    const std::size_t index = ref["ext"].get<std::size_t>();
    if (index >= externalObjects_.size()) Fail("external reference out of range");
    // External references need no waiting and are assigned at once; `assign` receives null if the
    // object is already gone.
    assign(externalObjects_[index].lock());
    return;
  }
  if (!ref.is_string() && !(ref.is_object() && ref.contains("ref") && ref["ref"].is_string()))
    Fail("expected a reference {\"ref\": \"id\"}, got " + ref.dump());
  // The scope and place are saved because both will have moved on by the time the reference is
  // resolved. The JSON is copied since it may belong to a prefab copy that lives only during
  // BuildEntry.
  refs_.push_back({scope_, ref, std::move(assign), Where()});
}

Object* SceneBuilder::LookUp(const std::string& scope, const std::string& ref) const {
  const auto slash = ref.find('/');
  // Splits at the first slash: "main/a/b" looks up the id "main" and then asks that object for the
  // child "a/b". Without a slash the whole text is the id.
  const std::string id = ref.substr(0, slash);
  auto it = ids_.find(scope + id);
  if (it == ids_.end()) return nullptr;
  if (slash == std::string::npos) return it->second.get();
  return it->second->FindChild(ref.substr(slash + 1));
}

void SceneBuilder::ResolveAll() {
  auto refs = std::move(refs_);
  refs_.clear();
  for (auto& pending : refs) {
    const std::string ref = pending.ref.is_string() ? pending.ref.get<std::string>() : pending.ref["ref"].get<std::string>();
    Object* target = LookUp(pending.scope, ref);
    // One unknown id fails the whole build, and Build then removes its objects.
    if (!target) throw SceneDataError(pending.where + ": no object with the id '" + ref + "'");
    try {
      pending.assign(target->shared_from_this());
    } catch (const SceneDataError& error) {
      // Assign callbacks do not know where the reference stood, so their errors are given the
      // saved place here.
      throw SceneDataError(pending.where + ": " + error.what());
    }
  }
}

std::shared_ptr<void> SceneBuilder::ExternalAsset(std::size_t index) const {
  if (index >= externalAssets_.size()) Fail("external asset out of range");
  return externalAssets_[index];
}

Resources* SceneBuilder::resources() const { return &engine_.resources(); }

}  // namespace engine
