#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// An asynchronous load of the asset of a name, whatever its type; polled once per frame. It is done
// in the engine's next frame, with the asset or with none (nothing found, refused or failed).
class ResourceRequest {
 public:
  const std::string& name() const { return name_; }
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // The asset when it is a T; null while loading, without an asset, or for an asset of another type.
  template <class T>
  std::shared_ptr<T> asset() const {
    return done_ && type_ == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(asset_) : nullptr;
  }
  bool hasAsset() const { return done_ && asset_ != nullptr; }

 private:
  friend class Resources;
  explicit ResourceRequest(std::string name) : name_(std::move(name)) {}
  std::string name_;
  std::type_index type_ = typeid(void);
  std::shared_ptr<void> asset_;
  bool done_ = false;
};

// Assets by name from the game's resource folder. A name is a path below the folder, with "/"
// and without extension ("Popups/coin_popup", "DefaultSounds"); each asset type has loaders for
// its file extensions, tried in the order they were registered. Loaded assets are cached per
// (type, name). Names that reach outside the folder ("..", absolute paths) are refused.
// Text assets (".txt", ".json", ".xml", ".bytes", ".csv") are built in. Main thread only.
class Resources {
 public:
  using LogCallback = std::function<void(const std::string& message)>;
  template <class T>
  using LoadFunction = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

  // Without a log callback the messages go to stderr.
  explicit Resources(std::filesystem::path root, LogCallback log = {});

  void SetLogger(LogCallback log) { log_ = std::move(log); }
  const std::filesystem::path& root() const { return root_; }

  // Adds loaders for T; an extension ("png" or ".png") already registered for T gets the new
  // loader in its old place. A loader may return null or throw: the load then fails and is logged.
  template <class T>
  void RegisterLoader(std::vector<std::string> extensions, LoadFunction<T> load) {
    ErasedLoad erased;
    if (load) erased = [load = std::move(load)](const std::filesystem::path& file) {
      return std::static_pointer_cast<void>(load(file));
    };
    Register(typeid(T), std::move(extensions), std::move(erased));
  }

  // The asset, from the cache or loaded now; null (and a log line) when the name is refused,
  // no file exists for it or its loader fails.
  template <class T>
  std::shared_ptr<T> Load(const std::string& name) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
  }

  // Every asset of type T in the folder and its sub-folders (folder "" is the whole resource
  // folder), ordered by name. Files without a loader for T are skipped.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> result;
    for (const std::string& name : NamesIn(typeid(T), folder)) {
      if (auto asset = Load<T>(name)) result.push_back(std::move(asset));
    }
    return result;
  }

  // Starts loading the asset of the name as the first type, in registration order, that has a file
  // for it; done at the next FinishRequests. A name without a file ends with no asset and no log
  // line (the caller reads the result); a refused name or a failing loader is logged as by Load.
  std::shared_ptr<ResourceRequest> LoadAsync(const std::string& name);
  // Loads and finishes every request started before this call (the engine: once per frame).
  void FinishRequests();
  std::size_t pendingRequestCount() const { return requests_.size(); }

  // Whether a file for the name exists (for T, or for any registered type). Never logs.
  template <class T>
  bool Exists(const std::string& name) const {
    return !FindFile(typeid(T), name).empty();
  }
  bool Exists(const std::string& name) const;

  // The file a name resolves to for T; empty when there is none or the name is refused.
  template <class T>
  std::filesystem::path FileFor(const std::string& name) const {
    return FindFile(typeid(T), name);
  }

  // Drops cached assets that nobody else holds any more.
  void UnloadUnused();
  // Drops the whole cache; assets still held elsewhere stay valid for their holders.
  void ClearCache();
  std::size_t cachedCount() const { return cache_.size(); }

  // The same as RegisterLoader for a type known only at run time; `load` returns a pointer to the
  // object as that type.
  using ErasedLoadFunction = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
  void RegisterErasedLoader(std::type_index type, std::vector<std::string> extensions, ErasedLoadFunction load) {
    Register(type, std::move(extensions), std::move(load));
  }

 private:
  using ErasedLoad = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
  struct Loader {
    std::string extension;
    ErasedLoad load;
  };
  using CacheKey = std::pair<std::type_index, std::string>;

  void Register(std::type_index type, std::vector<std::string> extensions, ErasedLoad load);
  std::shared_ptr<void> LoadErased(std::type_index type, const std::string& name);
  std::filesystem::path FindFile(std::type_index type, const std::string& name,
                                 const Loader** loader = nullptr) const;
  std::vector<std::string> NamesIn(std::type_index type, const std::string& folder);
  void Report(const std::string& message) const;

  std::filesystem::path root_;
  LogCallback log_;
  std::unordered_map<std::type_index, std::vector<Loader>> loaders_;
  std::vector<std::type_index> typeOrder_;  // the types in the order of their first loader
  std::vector<std::shared_ptr<ResourceRequest>> requests_;
  std::map<CacheKey, std::shared_ptr<void>> cache_;
};

// Whether a resource name stays inside the resource folder: not empty, not absolute, no "..".
bool IsSafeResourceName(const std::string& name);

}  // namespace engine
