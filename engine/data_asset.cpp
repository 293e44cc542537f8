/*
 * Turns a JSON resource file into a record of the class the file names. The loaders registered
 * here call ReadAsset, which looks the class up in DataAssetRegistry, creates the record and lets
 * the registered field readers fill it. AssetReader gives those readers the resources and the
 * place to name in an error. A failure travels as a SceneDataError inside ReadAsset, becomes text
 * there, and is thrown again by the loader.
 */
#include "engine/data_asset.h"

#include <stdexcept>

#include "engine/data_context.h"
#include "engine/json_file.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace engine {

namespace {

const char* kExtension = ".asset.json";

// Reads the fields of a data-asset file; such records cannot refer to scene objects.
class AssetReader : public DataReader {
 public:
  AssetReader(std::string file, Resources& resources) : file_(std::move(file)), resources_(resources) {}
  std::string Where() const override {
    std::string where = "file '" + file_ + "'";
    const std::string field = FieldPath();
    if (!field.empty()) where += ", field '" + field + "'";
    return where;
  }
  void ResolveObject(const nlohmann::json&, std::function<void(const std::shared_ptr<Object>&)>) override {
    Fail("a data asset cannot refer to scene objects");
  }
  std::shared_ptr<void> ExternalAsset(std::size_t) const override { Fail("no external assets here"); }
  Resources* resources() const override { return &resources_; }

 private:
  std::string file_;
  Resources& resources_;
};

// A failure gives null, with the message put in error unless that pointer is null. Fail throws, so
// the lines after a check may rely on it.
std::shared_ptr<DataAsset> ReadAsset(const std::filesystem::path& file, Resources& resources, std::string* error) {
  AssetReader reader(file.string(), resources);
  try {
    nlohmann::json data;  // stays null when the file cannot be read or parsed
    try {
      data = ReadJsonFile(file);
    } catch (const std::runtime_error&) {
    }
    if (!data.is_object()) reader.Fail("not a JSON object");
    if (!data.contains("class") || !data["class"].is_string()) reader.Fail("a data asset needs a \"class\"");
    const std::string className = data["class"].get<std::string>();
    const auto* info = DataAssetRegistry::Get().Find(className);
    if (!info || !info->create) reader.Fail("unknown data asset class '" + className + "'");
    auto asset = info->create();
    if (data.contains("fields")) {
      if (!data["fields"].is_object()) reader.Fail("\"fields\" must be an object");
      // A field missing from the file keeps the value create gave it, while a name the class does
      // not declare fails the whole load.
      for (auto it = data["fields"].begin(); it != data["fields"].end(); ++it) {
        const auto* field = info->FindField(it.key());
        if (!field) reader.Fail("unknown field '" + it.key() + "' of class '" + className + "'");
        field->read(*asset, it.value(), reader);
      }
    }
    asset->name = ResourceNameOf(file, kExtension);
    return asset;
  } catch (const SceneDataError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<DataAsset> CreateDataAsset(const std::string& className) {
  return DataAssetRegistry::Get().Create(className);
}

void InstallDataAssetLoaders(Resources& resources) {
  // The loaders keep this pointer, so the Resources object must outlive them.
  Resources* target = &resources;
  resources.RegisterLoader<DataAsset>({kExtension}, [target](const std::filesystem::path& file) {
    std::string error;
    auto asset = ReadAsset(file, *target, &error);
    if (!asset && !error.empty()) throw SceneDataError(error);
    return asset;
  });
  // Covers the classes registered by now; a later registration gets no typed loader from this
  // call.
  for (const ClassInfo<DataAsset>* own : DataAssetRegistry::Get().All()) {
    target->RegisterErasedLoader(own->type, {kExtension}, [target, own](const std::filesystem::path& file) -> std::shared_ptr<void> {
      std::string error;
      auto asset = ReadAsset(file, *target, &error);
      if (!asset) {
        if (!error.empty()) throw SceneDataError(error);
        return nullptr;
      }
      // The file decides which class is built, so the result is checked against the class this
      // loader serves.
      const auto* loaded = DataAssetRegistry::Get().InfoOf(*asset);
      if (!loaded || !loaded->IsA(own->type))
        throw SceneDataError("file '" + file.string() + "': holds a " + asset->ClassName() + ", not a " + own->name);
      return own->asOwnType(asset);
    });
  }
}

}  // namespace engine
