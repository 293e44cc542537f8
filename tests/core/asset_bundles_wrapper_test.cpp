/*
 * Checks how bundles are found and loaded from a small streaming-assets tree that the fixture
 * writes. A platform maps to a folder name, the folder and bundle name give a path, and a load
 * through that path yields a bundle or null. The synchronous calls answer at once, while the
 * asynchronous ones need frames to run before they finish. The running platform is engine state,
 * so the tests change it midway to reach the unsupported branch.
 */
#include <chrono>
#include <thread>

#include "core/asset_bundles_wrapper.h"
#include "engine/application.h"
#include "engine/asset_bundle.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"

namespace {

using Kestrova::AssetBundlesWrapper;

class AssetBundlesWrapperTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    streaming = engine->application().streamingAssetsPath;
    game.Write("game/streaming_assets/AssetBundles/CustomPlatform/ui/logo.txt", "android logo");
    game.Write("game/streaming_assets/AssetBundles/iOS/ui/logo.txt", "ios logo");
  }
  std::string streaming;
};

TEST_F(AssetBundlesWrapperTest, PlatformsPickTheirFolders) {
  using engine::RuntimePlatform;
  // No folder is an expected answer here: LinuxEditor gives nullopt although the other two editors
  // share "Editor".
  const std::vector<std::pair<RuntimePlatform, std::optional<std::string>>> cases{
      {RuntimePlatform::Android, "CustomPlatform"}, {RuntimePlatform::IPhonePlayer, "iOS"},
      {RuntimePlatform::OSXEditor, "Editor"},       {RuntimePlatform::WindowsEditor, "Editor"},
      {RuntimePlatform::LinuxEditor, std::nullopt}, {RuntimePlatform::WebGL, std::nullopt},
  };
  for (const auto& [platform, folder] : cases)
    EXPECT_EQ(AssetBundlesWrapper::PlatformFolder(platform), folder) << engine::RuntimePlatformName(platform);
  EXPECT_EQ(AssetBundlesWrapper::BundlePath("CustomPlatform", "ui"), streaming + "/AssetBundles/CustomPlatform/ui");
}

TEST_F(AssetBundlesWrapperTest, SyncLoadsFindTheRunningPlatformsBundleAndNoneForMissingOnes) {
  auto bundle = AssetBundlesWrapper::LoadAssetBundleSync("ui");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadText("logo.txt"), "android logo");
  // The folder is passed in, so the iOS bundle opens even though the running platform resolves to
  // CustomPlatform.
  EXPECT_EQ(AssetBundlesWrapper::GetAssetBundleSync("iOS", "ui")->LoadText("logo.txt"), "ios logo");
  EXPECT_EQ(AssetBundlesWrapper::LoadAssetBundleSync("absent"), nullptr);

  engine->application().platform = engine::RuntimePlatform::LinuxPlayer;
  EXPECT_EQ(AssetBundlesWrapper::LoadAssetBundleSync("ui"), nullptr);
  EXPECT_TRUE(LoggedContaining("Platform not supported: LinuxPlayer"));
}

TEST_F(AssetBundlesWrapperTest, AsyncLoadsLookAtMostEveryHundredMillisecondsOfGameTime) {
  auto load = AssetBundlesWrapper::LoadAssetBundle("ui");
  auto missing = AssetBundlesWrapper::LoadAssetBundle("absent");
  // Give the engine's reads ample real time: only the polling interval holds the results back.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Frames(4, 0.02f);  // 80 ms
  EXPECT_FALSE(load->isDone());
  EXPECT_FALSE(missing->isDone());
  // Six frames of 0.02 s make 120 ms, which crosses the 100 ms interval that four frames (80 ms)
  // did not reach.
  Frames(2, 0.02f);  // 120 ms
  ASSERT_TRUE(load->isDone());
  ASSERT_NE(load->bundle(), nullptr);
  EXPECT_EQ(load->bundle()->LoadText("logo.txt"), "android logo");
  EXPECT_EQ(load->error(), nullptr);
  ASSERT_TRUE(missing->isDone());
  EXPECT_EQ(missing->bundle(), nullptr);
  // A missing bundle finishes with neither bundle nor error, so callers must test the bundle for
  // null.
  EXPECT_EQ(missing->error(), nullptr);

  engine->application().platform = engine::RuntimePlatform::WebGL;
  bool called = false;
  AssetBundlesWrapper::LoadAssetBundle("ui")->OnCompleted([&](const Kestrova::AssetBundleLoad& l) {
    called = l.bundle() == nullptr && l.error() == nullptr;
  });
  // No frame runs after the call, so an unsupported platform must complete the load immediately
  // and still invoke a callback added afterwards.
  EXPECT_TRUE(called);
  EXPECT_TRUE(LoggedContaining("Platform not supported: WebGL"));
}

}  // namespace
