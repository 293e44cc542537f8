#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene_data_error.h"

namespace engine {

class Object;
class Resources;

// What field readers need while scene data is turned into objects: where they are (for errors), the
// resolution of references once the whole tree exists, and the game's resources.
class DataReader {
 public:
  virtual ~DataReader() = default;

  // "file 'scenes/Intro.scene.json', object 'Main/AdOverlay', field 'sounds[2].clip'"
  virtual std::string Where() const = 0;
  [[noreturn]] void Fail(const std::string& what) const { throw SceneDataError(Where() + ": " + what); }

  // Resolves an object reference after the whole tree is built; `assign` receives the object or null.
  virtual void ResolveObject(const nlohmann::json& ref,
                             std::function<void(const std::shared_ptr<Object>&)> assign) = 0;
  // An asset kept aside by a writer of the same copy operation (see DataWriter::AssetRef).
  virtual std::shared_ptr<void> ExternalAsset(std::size_t index) const = 0;
  virtual Resources* resources() const = 0;

  void PushField(const std::string& name) { fieldPath_.push_back(name); }
  void PopField() { fieldPath_.pop_back(); }
  std::string FieldPath() const;

 private:
  std::vector<std::string> fieldPath_;
};

// What field writers need when a live tree is turned back into data (cloning).
class DataWriter {
 public:
  virtual ~DataWriter() = default;
  virtual nlohmann::json ObjectRef(const Object* object) = 0;
  virtual nlohmann::json AssetRef(std::shared_ptr<void> asset) = 0;
};

// Keeps a field name on the reader's path while a value is read.
class FieldScope {
 public:
  FieldScope(DataReader& reader, const std::string& name) : reader_(reader) { reader_.PushField(name); }
  ~FieldScope() { reader_.PopField(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  DataReader& reader_;
};

}  // namespace engine
