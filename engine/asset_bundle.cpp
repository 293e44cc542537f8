/*
 * Lists the contents of a folder or zip archive once at load, then reads single assets from disk
 * on request. Both kinds end up as one sorted list of names, which lookups search before any file
 * is touched. The request class runs the same load on another thread and shares its result through
 * a future.
 */
#include "engine/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <fstream>

namespace engine {

namespace {

// Lets unique_ptr release an archive on every return path. zip_discard closes it without writing
// changes, which suits archives opened read-only.
struct ZipCloser {
  void operator()(zip_t* archive) const {
    if (archive) zip_discard(archive);
  }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

ZipPtr OpenZip(const std::filesystem::path& path) {
  int error = 0;
  return ZipPtr(zip_open(path.c_str(), ZIP_RDONLY, &error));
}

// Refuses empty names, absolute names and names whose normal form starts with "..". For example
// "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b" and is refused.
bool SafeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  return std::filesystem::path(name).lexically_normal().string().rfind("..", 0) != 0;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The constructor is private, so std::make_shared cannot reach it and the object is created with
  // new.
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->path_ = path;
  bundle->name_ = path.filename().string();
  if (std::filesystem::is_directory(path, ec)) {
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec)) bundle->names_.push_back(std::filesystem::relative(it->path(), path).generic_string());
  } else if (std::filesystem::is_regular_file(path, ec)) {
    ZipPtr archive = OpenZip(path);
    if (!archive) return nullptr;
    bundle->zipped_ = true;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const char* entry = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
      // Zip entries ending in '/' are folders and are left out. The test of entry[0] comes first
      // because length - 1 would wrap on an empty name.
      if (entry && entry[0] && entry[std::char_traits<char>::length(entry) - 1] != '/') bundle->names_.push_back(entry);
    }
  } else {
    return nullptr;
  }
  // Contains uses a binary search, which needs this order; directory and zip listings promise
  // none.
  std::sort(bundle->names_.begin(), bundle->names_.end());
  return bundle;
}

bool AssetBundle::Contains(const std::string& asset) const {
  return std::binary_search(names_.begin(), names_.end(), asset);
}

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadBytes(const std::string& asset) const {
  if (!SafeAssetName(asset) || !Contains(asset)) return std::nullopt;
  if (!zipped_) {
    std::ifstream in(path_ / asset, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The archive is opened anew for each asset, so the bundle holds no open handle between calls.
  ZipPtr archive = OpenZip(path_);
  if (!archive) return std::nullopt;
  zip_stat_t stat;
  if (zip_stat(archive.get(), asset.c_str(), 0, &stat) != 0) return std::nullopt;
  zip_file_t* file = zip_fopen(archive.get(), asset.c_str(), 0);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
  const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
  // Closed before the result is judged, so the failing return does not leak the file, and before
  // `archive` is discarded at scope end. A short read counts as failure.
  zip_fclose(file);
  if (read < 0 || static_cast<std::size_t>(read) != bytes.size()) return std::nullopt;
  return bytes;
}

std::optional<std::string> AssetBundle::LoadText(const std::string& asset) const {
  auto bytes = LoadBytes(asset);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// The path is captured by copy because the worker may still run after the caller's argument is
// gone. Destroying the last holder of the future waits for the load to finish.
AssetBundleCreateRequest::AssetBundleCreateRequest(const std::filesystem::path& path)
    : result_(std::async(std::launch::async, [path] { return AssetBundle::LoadFromFile(path); }).share()) {}

bool AssetBundleCreateRequest::isDone() const {
  // A zero wait only polls. The async launch policy matters here: a deferred task would never
  // report ready.
  return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() const { return result_.get(); }

std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(const std::filesystem::path& path) {
  return std::make_shared<AssetBundleCreateRequest>(path);
}

}  // namespace engine
