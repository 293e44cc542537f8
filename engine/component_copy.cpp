/*
 * Copies a component's registered fields by writing them to JSON and reading them back into
 * another instance of the class. References do not go through the JSON as data: the writer puts
 * them in side lists and leaves an index, and the reader resolves the index against the same
 * lists. AddDataCopy also creates the instance and attaches it.
 */
#include "engine/component_copy.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_builder.h"
#include "engine/scene_data_error.h"

namespace engine {

namespace {

// Writes every reference as an outside one, so that reading it back gives the same target.
class OutsideRefWriter : public DataWriter {
 public:
  nlohmann::json ObjectRef(const Object* object) override {
    // A removed object is written as null, just like a missing one.
    if (!object || object->IsRemoved()) return nullptr;
    objects.push_back(const_cast<Object*>(object)->handle());
    // The index is the position just filled: the first object gives {"ext": 0}, the second {"ext":
    // 1}.
    return {{"ext", objects.size() - 1}};
  }
  nlohmann::json AssetRef(std::shared_ptr<void> asset) override {
    assets.push_back(std::move(asset));
    return {{"ext_asset", assets.size() - 1}};
  }
  std::vector<Handle<Object>> objects;
  std::vector<std::shared_ptr<void>> assets;
};

bool CopyFields(const ClassInfo<Component>& info, const Component& from, Component& to) {
  OutsideRefWriter writer;
  nlohmann::json data = nlohmann::json::object();
  info.ForEachField([&](const FieldInfo<Component>& field) { field.write(from, data[field.name], writer); });
  SceneBuilder reader(Engine::Current(), std::string("copy of ") + from.ClassName());
  // The lists must be handed over before any field is read, since the indices in the data mean
  // nothing without them.
  reader.SetExternals(std::move(writer.objects), std::move(writer.assets));
  try {
    info.ForEachField([&](const FieldInfo<Component>& field) { field.read(to, data[field.name], reader); });
  } catch (const SceneDataError& error) {
    // Fields read before the error keep their new values; nothing is rolled back.
    Engine::Current().log().Error(std::string("CopyDataFields: ") + error.what());
    return false;
  }
  return true;
}

}  // namespace

bool CopyDataFields(const Component& from, Component& to) {
  // The one class description is used to write `from` and to read into `to`, so both must have
  // exactly that class.
  if (typeid(from) != typeid(to)) return false;
  const auto* info = ComponentRegistry::Get().InfoOf(from);
  if (!info) return false;
  return CopyFields(*info, from, to);
}

Component* AddDataCopy(const Component& from, Object& target) {
  const auto* info = ComponentRegistry::Get().InfoOf(from);
  if (!info || !info->create) {
    Engine::Current().log().Warning(std::string("AddDataCopy: ") + from.ClassName() +
                                    " is not a registered component and is not copied");
    return nullptr;
  }
  std::shared_ptr<Component> copy = info->create();
  CopyFields(*info, from, *copy);
  target.AddExisting(copy);
  copy->SetEnabled(from.enabled());
  return copy.get();
}

}  // namespace engine
