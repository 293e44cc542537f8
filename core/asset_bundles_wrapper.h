#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/asset_bundle_load.h"
#include "engine/application.h"

namespace engine {
class AssetBundle;
}

namespace Kestrova {

// Loads an asset bundle by name from "AssetBundles/<platform folder>/" under the streaming assets,
// at once or asynchronously. Loading and unpacking are the engine's. Main thread.
class AssetBundlesWrapper {
 public:
  static constexpr double kPollSeconds = 0.1;

  // The bundle of the running platform; none when missing or the platform has no folder.
  static std::shared_ptr<engine::AssetBundle> LoadAssetBundleSync(const std::string& _name);
  static std::shared_ptr<engine::AssetBundle> GetAssetBundleSync(const std::string& _folder, const std::string& _name);
  // Completes with the bundle (none when missing or on an unsupported platform) or the load's error;
  // looks at the load no more often than every 100 ms.
  static std::shared_ptr<AssetBundleLoad> LoadAssetBundle(const std::string& _name);
  static std::shared_ptr<AssetBundleLoad> GetAssetBundle(const std::string& _folder, const std::string& _name);

  // "CustomPlatform" (Android), "iOS" (iPhone), "Editor" (the Windows and macOS editors), else none.
  static std::optional<std::string> PlatformFolder(engine::RuntimePlatform platform);
  // The streaming assets + "AssetBundles/" + folder + "/" + name.
  static std::string BundlePath(const std::string& _folder, const std::string& _name);

 private:
  static std::optional<std::string> RunningPlatformFolder();
};

}  // namespace Kestrova
