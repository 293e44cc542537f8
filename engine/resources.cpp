/*
 * Maps an asset type and a name to a file below the root, loads it with the loader for that type
 * and extension, and caches the result. Direct loads and queued requests both end in LoadErased,
 * which checks the name, then the cache, then the disk. Assets are held as shared_ptr<void>, so
 * the type in the cache key is what makes the cast back to T valid. LoadAsync only queues a
 * request; FinishRequests does the work, on its caller's thread.
 */
#include "engine/resources.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "engine/text_asset.h"

namespace engine {

namespace {

std::string TypeName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates the buffer with malloc, so it must be freed here; when demangling
  // fails the pointer is null and free does nothing.
  std::free(demangled);
  return name;
}

std::string NormalizeExtension(std::string extension) {
  // "png" becomes ".png". An empty string stays empty so that Register can reject it.
  if (!extension.empty() && extension.front() != '.') extension.insert(extension.begin(), '.');
  return extension;
}

}  // namespace

bool IsSafeResourceName(const std::string& name) {
  if (name.empty()) return false;
  // Two dots in a row are refused anywhere, even within a file name such as "a..b".
  if (name.find("..") != std::string::npos) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.find('\0') != std::string::npos) return false;
  std::filesystem::path path(name);
  // On Windows a drive prefix such as "C:" counts as a root name even without a slash after it.
  return !path.is_absolute() && !path.has_root_name() && !path.has_root_directory();
}

Resources::Resources(std::filesystem::path root, LogCallback log)
    : root_(std::move(root)), log_(std::move(log)) {
  // The order matters: if both "a.txt" and "a.json" exist, the name "a" resolves to "a.txt".
  RegisterLoader<TextAsset>({".txt", ".json", ".xml", ".bytes", ".csv"}, &TextAsset::LoadFromFile);
}

void Resources::Report(const std::string& message) const {
  if (log_) {
    log_(message);
  } else {
    std::string line = message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

void Resources::Register(std::type_index type, std::vector<std::string> extensions,
                         ErasedLoad load) {
  if (!load) throw std::invalid_argument("Resources::RegisterLoader: empty load function");
  // Must run before loaders_[type] below, which creates the entry; afterwards the type would look
  // known and never enter typeOrder_.
  if (!loaders_.count(type)) typeOrder_.push_back(type);
  std::vector<Loader>& list = loaders_[type];
  for (std::string& extension : extensions) {
    extension = NormalizeExtension(std::move(extension));
    if (extension.empty()) throw std::invalid_argument("Resources::RegisterLoader: empty extension");
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Loader& l) { return l.extension == extension; });
    if (it != list.end()) it->load = load;
    else list.push_back({extension, load});
  }
}

std::filesystem::path Resources::FindFile(std::type_index type, const std::string& name,
                                          const Loader** loader) const {
  // Checked here as well as in LoadErased, because Exists and FileFor come here directly.
  if (!IsSafeResourceName(name)) return {};
  auto it = loaders_.find(type);
  if (it == loaders_.end()) return {};
  std::error_code ec;
  for (const Loader& candidate : it->second) {
    // The extension is appended, not substituted, so the name "a.b" looks for "a.b.txt".
    std::filesystem::path file = root_ / (name + candidate.extension);
    // With the error code overload, a path that cannot be examined counts as not found instead of
    // throwing.
    if (std::filesystem::is_regular_file(file, ec)) {
      // The pointer refers into the type's loader list, so it holds only until that list changes.
      if (loader) *loader = &candidate;
      return file;
    }
  }
  return {};
}

bool Resources::Exists(const std::string& name) const {
  return std::any_of(loaders_.begin(), loaders_.end(),
                     [&](const auto& entry) { return !FindFile(entry.first, name).empty(); });
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& name) {
  if (!IsSafeResourceName(name)) {
    Report("Resources: refused the name \"" + name +
           "\" (names are relative paths inside the resource folder)");
    return nullptr;
  }
  CacheKey key{type, name};
  // A hit never touches the disk, so a changed file is seen only after its entry is dropped. Names
  // are compared as written: "a/b" and "a/./b" are separate entries.
  if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;

  // Looked up apart from FindFile, whose empty result could not tell a type without loaders from a
  // missing file.
  auto loaders = loaders_.find(type);
  if (loaders == loaders_.end()) {
    Report("Resources: \"" + name + "\" not found: no loader is registered for " + TypeName(type));
    return nullptr;
  }
  const Loader* loader = nullptr;
  std::filesystem::path file = FindFile(type, name, &loader);
  if (file.empty()) {
    std::string tried;
    for (const Loader& l : loaders->second) tried += (tried.empty() ? "" : ", ") + l.extension;
    Report("Resources: \"" + name + "\" (" + TypeName(type) + ") not found in " + root_.string() +
           " (tried " + tried + ")");
    return nullptr;
  }
  std::shared_ptr<void> asset;
  try {
    asset = loader->load(file);
  } catch (const std::exception& e) {
    Report("Resources: loading " + file.string() + " failed: " + e.what());
    return nullptr;
  }
  // Failures are not cached, so the next load of the name tries the file again.
  if (!asset) {
    Report("Resources: loading " + file.string() + " failed");
    return nullptr;
  }
  cache_.emplace(std::move(key), asset);
  return asset;
}

std::vector<std::string> Resources::NamesIn(std::type_index type, const std::string& folder) {
  std::vector<std::string> names;
  if (!folder.empty() && !IsSafeResourceName(folder)) {
    Report("Resources: refused the folder \"" + folder +
           "\" (folders are relative paths inside the resource folder)");
    return names;
  }
  auto loaders = loaders_.find(type);
  if (loaders == loaders_.end()) return names;
  std::set<std::string> extensions;
  for (const Loader& l : loaders->second) extensions.insert(l.extension);

  std::filesystem::path dir = folder.empty() ? root_ : root_ / folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    Report("Resources: folder \"" + folder + "\" not found in " + root_.string());
    return names;
  }
  // The set sorts the names and merges files that differ only in extension: "a.txt" and "a.json"
  // yield one "a".
  std::set<std::string> unique;
  // An error while moving to the next entry ends the walk, and the names found so far are still
  // returned.
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::filesystem::path& file = it->path();
    if (!extensions.count(file.extension().string())) continue;
    // Relative to the root, not to the folder, so each name can go straight to Load:
    // "Popups/coin.txt" below the root becomes "Popups/coin".
    std::filesystem::path relative = file.lexically_relative(root_);
    relative.replace_extension();
    unique.insert(relative.generic_string());
  }
  names.assign(unique.begin(), unique.end());
  return names;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& name) {
  // The constructor is private and open to this class as a friend; make_shared could not call it.
  std::shared_ptr<ResourceRequest> request(new ResourceRequest(name));
  requests_.push_back(request);
  return request;
}

void Resources::FinishRequests() {
  // Requests started while these finish wait for the next call.
  auto requests = std::move(requests_);
  // A moved-from vector has unspecified contents, so it is cleared before loaders can queue new
  // requests into it.
  requests_.clear();
  for (const auto& request : requests) {
    if (!IsSafeResourceName(request->name_)) {
      // Refused before any file is looked for, so the name never reaches the file system.
      Report("Resources: refused the name \"" + request->name_ +
             "\" (names are relative paths inside the resource folder)");
    } else {
      // Only the first type with a file is tried; if its loader fails, the request ends without an
      // asset.
      const auto type = std::find_if(typeOrder_.begin(), typeOrder_.end(),
                                     [&](std::type_index t) { return !FindFile(t, request->name_).empty(); });
      if (type != typeOrder_.end()) {
        request->asset_ = LoadErased(*type, request->name_);
        if (request->asset_) request->type_ = *type;
      }
    }
    // Set on every outcome, as code polling a refused or missing name would otherwise wait
    // forever.
    request->done_ = true;
  }
}

void Resources::UnloadUnused() {
  // A count of 1 means the cache is the sole holder. A request that is still held keeps its asset
  // in use, too.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::ClearCache() { cache_.clear(); }

}  // namespace engine
