#pragma once

#include <memory>
#include <string>

#include "engine/type_builder.h"
#include "engine/type_registry.h"

namespace engine {

class Resources;

// A record of a registered class kept as a resource file "<name>.asset.json":
//   {"class": "SoundBank", "fields": {"click": "Sounds/click", "volume": 0.8}}
// Declare fields as components do (static void Describe(engine::DataAssetBuilder<T>&)) and register
// with ENGINE_REGISTER_DATA_ASSET(T). Resources.Load<T>(name) then reads it (and Load<DataAsset> any).
class DataAsset {
 public:
  using IsAsset = void;
  using Base = void;
  virtual ~DataAsset() = default;
  static const char* StaticClassName() { return "DataAsset"; }
  virtual const char* ClassName() const { return "DataAsset"; }

  // The resource name it was loaded from ("" when made in code).
  std::string name;
};

using DataAssetRegistry = TypeRegistry<DataAsset>;
template <class T>
using DataAssetBuilder = TypeBuilder<T, DataAsset>;

// Creates a data asset by its short or namespace-qualified class name; null for an unknown name.
std::shared_ptr<DataAsset> CreateDataAsset(const std::string& className);

// Makes every registered data-asset class loadable from the resources.
void InstallDataAssetLoaders(Resources& resources);

}  // namespace engine

#define ENGINE_REGISTER_DATA_ASSET(Class)                                     \
  static const bool ENGINE_CONCAT_(engineRegisteredDataAsset_, __COUNTER__) = \
      (::engine::DataAssetRegistry::Get().Register<Class>(), true)
#define ENGINE_REGISTER_DATA_ASSET_AS(Class, qualifiedName)                   \
  static const bool ENGINE_CONCAT_(engineRegisteredDataAsset_, __COUNTER__) = \
      (::engine::DataAssetRegistry::Get().Register<Class>(qualifiedName), true)
