#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A packed set of assets: a folder, or a zip archive, under the streaming assets. Assets are named by
// their path inside the bundle ("sprites/logo.png").
class AssetBundle {
 public:
  // Loads the bundle at `path` at once; null when there is none (or it cannot be read).
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }
  std::vector<std::string> GetAllAssetNames() const { return names_; }
  bool Contains(const std::string& asset) const;
  // The bytes of one asset; none when the bundle has no such asset.
  std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& asset) const;
  std::optional<std::string> LoadText(const std::string& asset) const;

 private:
  AssetBundle() = default;
  std::string name_;
  std::filesystem::path path_;
  bool zipped_ = false;
  std::vector<std::string> names_;
};

// An asynchronous bundle load: read off the main thread, polled from it.
class AssetBundleCreateRequest {
 public:
  explicit AssetBundleCreateRequest(const std::filesystem::path& path);
  bool isDone() const;
  // The bundle, or null when none was found; waits when not yet done.
  std::shared_ptr<AssetBundle> assetBundle() const;

 private:
  std::shared_future<std::shared_ptr<AssetBundle>> result_;
};

std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(const std::filesystem::path& path);

}  // namespace engine
