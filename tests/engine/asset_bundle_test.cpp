/*
 * Builds asset bundles on disk, one as a plain folder and one as a zip archive, and checks that
 * both list and read their assets the same way. Bundles are opened directly or through an
 * asynchronous request, and one that cannot be opened gives a null pointer. Files live in a
 * temporary folder made by each test.
 */
#include "engine/asset_bundle.h"

#include <zip.h>

#include <chrono>
#include <thread>

#include "temp_folder.h"

namespace {

// A failed ASSERT leaves just this helper, and the calling test goes on.
void WriteZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    // The zero means libzip does not take over the buffer. It reads the bytes at zip_close, so the
    // entries must live until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

std::shared_ptr<engine::AssetBundle> Await(const std::filesystem::path& path) {
  auto request = engine::LoadAssetBundleAsync(path);
  // Polls up to 500 times at 10 ms, about five seconds, so a request that never finishes fails the
  // test without hanging it.
  for (int i = 0; i < 500 && !request->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(request->isDone());
  return request->assetBundle();
}

TEST(AssetBundleTest, FolderAndZipBundlesListAndReadTheirAssets) {
  TempFolder folder;
  folder.Write("AssetBundles/CustomPlatform/sprites/a.txt", "alpha");
  folder.Write("AssetBundles/CustomPlatform/sprites/sub/b.txt", "beta");
  WriteZip(folder.path() / "packed", {{"x/c.txt", "gamma"}, {"d.txt", "delta"}});

  auto dir = engine::AssetBundle::LoadFromFile(folder.path() / "AssetBundles/CustomPlatform/sprites");
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(dir->GetAllAssetNames(), (std::vector<std::string>{"a.txt", "sub/b.txt"}));
  EXPECT_EQ(dir->LoadText("sub/b.txt").value_or(""), "beta");
  EXPECT_FALSE(dir->LoadText("../../packed").has_value());

  auto zip = Await(folder.path() / "packed");
  ASSERT_NE(zip, nullptr);
  // Names come back sorted: d.txt was added second but is listed first.
  EXPECT_EQ(zip->GetAllAssetNames(), (std::vector<std::string>{"d.txt", "x/c.txt"}));
  EXPECT_EQ(zip->LoadText("x/c.txt").value_or(""), "gamma");
  EXPECT_FALSE(zip->LoadBytes("none").has_value());
}

TEST(AssetBundleTest, MissingOrDamagedBundlesGiveNone) {
  TempFolder folder;
  folder.Write("broken", "this is not a zip archive");
  EXPECT_EQ(engine::AssetBundle::LoadFromFile(folder.path() / "missing"), nullptr);
  EXPECT_EQ(engine::AssetBundle::LoadFromFile(folder.path() / "broken"), nullptr);
  // A failed asynchronous load must still report that it is done, or Await would run into its
  // limit.
  EXPECT_EQ(Await(folder.path() / "missing"), nullptr);
}

}  // namespace
