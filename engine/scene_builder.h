#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data_context.h"
#include "engine/handle.h"

namespace engine {

class Engine;
class Object;
class Scene;

// Turns object entries of scene or prefab data into objects and components:
//   {"name": "Main", "id": "main", "active": true, "layer": 0, "tag": "Untagged",
//    "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//    "components": [{"type": "Camera", "enabled": true, "orthographicSize": 5}],
//    "children": [ ... ]}
// An entry may instead copy a prefab: {"prefab": "Popups/coin", "name": ..., "position": ...}.
// References ({"ref": "main"} or {"ref": "main/child"}) are resolved once the whole tree is built;
// the lifecycle hooks run only after that, in tree order.
class SceneBuilder : public DataReader {
 public:
  SceneBuilder(Engine& engine, std::string file);

  // Objects and assets outside the data that it may refer to by index ({"ext": n}, {"ext_asset": n}).
  void SetExternals(std::vector<Handle<Object>> objects, std::vector<std::shared_ptr<void>> assets);

  // Builds every entry as a root of `scene` (or child of `parent`), resolves the references, but runs
  // no hook yet. Throws SceneDataError; what was built is then removed again.
  std::vector<std::shared_ptr<Object>> Build(const nlohmann::json& entries, Scene* scene, Object* parent);
  // Runs the creation hooks of what Build made.
  void Activate(const std::vector<std::shared_ptr<Object>>& roots);

  std::string Where() const override;
  void ResolveObject(const nlohmann::json& ref, std::function<void(const std::shared_ptr<Object>&)> assign) override;
  std::shared_ptr<void> ExternalAsset(std::size_t index) const override;
  Resources* resources() const override;

 private:
  std::shared_ptr<Object> BuildEntry(const nlohmann::json& entry, Scene* scene, Object* parent);
  void ReadTransform(const nlohmann::json& entry, Object& object);
  void AddComponents(const nlohmann::json& list, Object& object);
  void ResolveAll();
  Object* LookUp(const std::string& scope, const std::string& ref) const;
  std::string ObjectPath(const Object& object) const;

  Engine& engine_;
  std::string file_;
  std::vector<Handle<Object>> externalObjects_;
  std::vector<std::shared_ptr<void>> externalAssets_;
  std::map<std::string, std::shared_ptr<Object>> ids_;  // scope + id
  struct PendingRef {
    std::string scope;
    nlohmann::json ref;
    std::function<void(const std::shared_ptr<Object>&)> assign;
    std::string where;
  };
  std::vector<PendingRef> refs_;
  std::string scope_;
  int scopeCounter_ = 0;
  const Object* currentObject_ = nullptr;
  std::string currentComponent_;
  std::string currentFile_;
};

}  // namespace engine
