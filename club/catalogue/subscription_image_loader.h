#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Texture2D;
}

namespace Kestrova::Subscription::Catalogue {

// The catalogue's picture cache: each picture is downloaded once over http(s), kept on disk as PNG
// under a name made from its URL, and afterwards read from disk. File reads, writes and picture
// decoding run on worker threads (one file operation per path at a time; a write goes to a
// temporary file renamed into place); requests are routines of the live copy and their callbacks
// run on the main thread. The operations are static (main thread); the live copy is created on
// first use when the scene data has none. A later copy removes its object at once; the live one
// survives scene loads. Cache files are never refreshed: a changed picture comes under a new URL.
class SubscriptionImageLoader : public engine::Component {
  ENGINE_CLASS(SubscriptionImageLoader, engine::Component)

 public:
  using Texture = std::shared_ptr<engine::Texture2D>;
  using TextureCallback = std::function<void(Texture)>;

  static engine::Handle<SubscriptionImageLoader> instance;
  // The URLs whose download or disk read runs now.
  static std::vector<std::string> loading_images;

  // Calls back (main thread) with the picture or none. No callback: nothing. An empty URL, or one
  // that is not http(s): none at once. Read from the cache unless the file is missing or
  // `force_update`; else downloaded and cached.
  static void GetTextureAsync(const std::string& url, TextureCallback callback, const std::string& folder_name,
                              bool force_update = false);
  // Downloads the picture into the cache without keeping it, unless it is cached or on its way.
  static void PreloadTexture(const std::string& url, const std::string& folder_name);
  // The cached picture, read and decoded now; none when the file is missing or cannot be decoded.
  static Texture GetCachedImage(const std::string& url, const std::string& folder_name);
  static bool CachedTextureExists(const std::string& url, const std::string& folder_name);
  // persistent data folder + "/" + folder + "/" + GetFileName(url).
  static std::string GetFilePath(const std::string& url, const std::string& folder_name);
  // "0.png" for the empty URL; else the signed decimal of the XOR of the SHA-256 digest's bytes
  // 0..7, 8..15 and 24..31 (little-endian 64-bit integers) over the URL's UTF-16LE bytes, + ".png".
  static std::string GetFileName(const std::string& url);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  static SubscriptionImageLoader* Live();
  static bool IsLoading(const std::string& url);
  static void StopLoading(const std::string& url);
  static bool IsWebUrl(const std::string& url);
  // Encodes the picture as PNG here and queues the write of the bytes.
  static void SaveFile(const std::string& path, const engine::Texture2D& texture);
  engine::Routine DownloadRoutine(std::string url, std::string path, TextureCallback callback);
  engine::Routine ReadRoutine(std::string url, std::string path, TextureCallback callback);
};

}  // namespace Kestrova::Subscription::Catalogue
