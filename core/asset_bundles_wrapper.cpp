/*
 * Turns a bundle name into a path and loads it, either blocking or through an AssetBundleLoad. The
 * Load methods find the running platform's folder and pass it to the matching Get methods, which
 * can also be called with a folder directly. The asynchronous path starts the engine's request and
 * lets Poll repost itself on the main-thread dispatcher until the request is done, then completes
 * the load.
 */
#include "core/asset_bundles_wrapper.h"

#include <filesystem>

#include "engine/asset_bundle.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova {

namespace {

// Looks at the engine's request every kPollSeconds until it is done.
void Poll(engine::MainThreadDispatcher& dispatcher, std::shared_ptr<engine::AssetBundleCreateRequest> request,
          std::shared_ptr<AssetBundleLoad> load) {
  try {
    if (request->isDone()) {
      load->Complete(request->assetBundle());
      return;
    }
  } catch (...) {
    // An exception from the request becomes the load's error, so code waiting on the load is told
    // instead of the polling just ending.
    load->Fail(std::current_exception());
    return;
  }
  // Each look posts the next one, so at most one is pending per load. The captured pointers keep
  // request and load alive even if the caller has dropped its own.
  dispatcher.PostAfter(AssetBundlesWrapper::kPollSeconds,
                       [&dispatcher, request, load] { Poll(dispatcher, request, load); });
}

}  // namespace

std::optional<std::string> AssetBundlesWrapper::PlatformFolder(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::Android:
      return "CustomPlatform";
    case engine::RuntimePlatform::IPhonePlayer:
      return "iOS";
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::WindowsEditor:
      return "Editor";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> AssetBundlesWrapper::RunningPlatformFolder() {
  const engine::RuntimePlatform platform = engine::GetApplication().platform;
  auto folder = PlatformFolder(platform);
  if (!folder) engine::GetLog().Error(std::string("Platform not supported: ") + engine::RuntimePlatformName(platform));
  return folder;
}

// The folder "iOS" and the name "ui" give "AssetBundles/iOS/ui" below the streaming assets. The
// name is appended as plain text after the closing slash.
std::string AssetBundlesWrapper::BundlePath(const std::string& _folder, const std::string& _name) {
  return (std::filesystem::path(engine::GetApplication().streamingAssetsPath) / ("AssetBundles/" + _folder + "/"))
             .string() +
         _name;
}

std::shared_ptr<engine::AssetBundle> AssetBundlesWrapper::LoadAssetBundleSync(const std::string& _name) {
  auto folder = RunningPlatformFolder();
  if (!folder) return nullptr;
  return GetAssetBundleSync(*folder, _name);
}

std::shared_ptr<engine::AssetBundle> AssetBundlesWrapper::GetAssetBundleSync(const std::string& _folder,
                                                                            const std::string& _name) {
  return engine::AssetBundle::LoadFromFile(BundlePath(_folder, _name));
}

std::shared_ptr<AssetBundleLoad> AssetBundlesWrapper::LoadAssetBundle(const std::string& _name) {
  auto folder = RunningPlatformFolder();
  if (!folder) {
    auto none = std::make_shared<AssetBundleLoad>();
    // Completed before it is returned, so a callback added later runs at once and the caller needs
    // no null check.
    none->Complete(nullptr);
    return none;
  }
  return GetAssetBundle(*folder, _name);
}

std::shared_ptr<AssetBundleLoad> AssetBundlesWrapper::GetAssetBundle(const std::string& _folder, const std::string& _name) {
  auto load = std::make_shared<AssetBundleLoad>();
  try {
    auto request = engine::LoadAssetBundleAsync(BundlePath(_folder, _name));
    engine::MainThreadDispatcher& dispatcher = engine::Engine::Current().dispatcher();
    // The first look also waits kPollSeconds, so a started load is still open when the caller
    // receives it, which leaves time to add callbacks.
    dispatcher.PostAfter(kPollSeconds, [&dispatcher, request, load] { Poll(dispatcher, request, load); });
  } catch (...) {
    // A failure to start is reported through the load as well, so callers handle errors in one
    // place.
    load->Fail(std::current_exception());
  }
  return load;
}

}  // namespace Kestrova
