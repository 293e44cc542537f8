/*
 * Checks the loading of named assets from a resource folder: finding the file by type and
 * extension, caching, refusal of names that leave the folder, and asynchronous requests. Most
 * tests build the loader over a temporary folder and collect its log lines, so a failure can be
 * checked by its null result and by its message. The cache is keyed by name and type together, and
 * the asynchronous path uses the same loaders. The last test runs the same thing through a whole
 * engine, where a frame completes the request.
 */
#include "engine/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/prefab.h"
#include "engine/temp_folder.h"
#include "engine/text_asset.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Resources has no loader for this type until a test registers one, so the tests can show both
// cases.
struct Picture {
  std::string file;
};

class ResourcesTest : public ::testing::Test {
 protected:
  // The files are written after the loader is built, so it has to look at the disk when an asset
  // is asked for.
  ResourcesTest() : resources(folder.path(), [this](const std::string& m) { logs.push_back(m); }) {
    folder.Write("DefaultSounds.json", "{\"click\": 1}");
    folder.Write("Popups/coin_popup.txt", "coins");
    folder.Write("Popups/coin_popup.png", "PNG");
    folder.Write("Popups/deep/badge.csv", "a,b");
    folder.Write("Popups/readme.md", "not a resource");
  }

  // Members are built in the order of declaration: the loader needs the folder's path, and its log
  // callback writes to the list, so it comes last.
  TempFolder folder;
  std::vector<std::string> logs;
  Resources resources;
};

TEST_F(ResourcesTest, LoadsTextAssetsByNameAndCachesThem) {
  auto sounds = resources.Load<TextAsset>("DefaultSounds");
  ASSERT_TRUE(sounds);
  EXPECT_EQ(sounds->name, "DefaultSounds");
  EXPECT_EQ(sounds->text, "{\"click\": 1}");
  EXPECT_EQ(sounds->bytes.size(), sounds->text.size());

  // Changing the file on disk tells a cached result from a fresh read.
  folder.Write("DefaultSounds.json", "changed");
  EXPECT_EQ(resources.Load<TextAsset>("DefaultSounds"), sounds) << "second load comes from the cache";
  resources.ClearCache();
  EXPECT_EQ(resources.Load<TextAsset>("DefaultSounds")->text, "changed");
  EXPECT_TRUE(logs.empty());
}

TEST_F(ResourcesTest, TypesHaveTheirOwnExtensionsAndCacheEntries) {
  int loads = 0;
  // Extensions are given with and without the leading dot, and both forms have to work.
  resources.RegisterLoader<Picture>({"png", ".jpg"}, [&](const std::filesystem::path& p) {
    ++loads;
    return std::make_shared<Picture>(Picture{p.filename().string()});
  });
  auto picture = resources.Load<Picture>("Popups/coin_popup");
  // Same name, other type: this finds the .txt beside the .png and takes a cache entry of its own.
  auto text = resources.Load<TextAsset>("Popups/coin_popup");
  ASSERT_TRUE(picture);
  ASSERT_TRUE(text);
  EXPECT_EQ(picture->file, "coin_popup.png");
  EXPECT_EQ(text->text, "coins");
  resources.Load<Picture>("Popups/coin_popup");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(resources.cachedCount(), 2u);
  EXPECT_TRUE(resources.Exists<Picture>("Popups/coin_popup"));
  EXPECT_FALSE(resources.Exists<Picture>("DefaultSounds"));
  EXPECT_TRUE(resources.Exists("DefaultSounds"));
}

TEST_F(ResourcesTest, ExtensionsAreTriedInRegistrationOrder) {
  folder.Write("Data/level.xml", "<xml/>");
  folder.Write("Data/level.txt", "text");
  EXPECT_EQ(resources.Load<TextAsset>("Data/level")->text, "text");  // .txt comes before .xml
}

TEST_F(ResourcesTest, MissingNamesAndFailingLoadersGiveNullAndALogLine) {
  EXPECT_EQ(resources.Load<TextAsset>("Popups/missing"), nullptr);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_THAT(logs[0], HasSubstr("Resources: \"Popups/missing\""));
  EXPECT_THAT(logs[0], HasSubstr("not found"));

  EXPECT_EQ(resources.Load<Picture>("Popups/coin_popup"), nullptr);  // no loader for the type
  EXPECT_EQ(logs.size(), 2u);

  // An exception from a loader must not reach the caller; it becomes a null result, and its text
  // goes into the log.
  resources.RegisterLoader<Picture>({".png"}, [](const std::filesystem::path&) -> std::shared_ptr<Picture> {
    throw std::runtime_error("bad pixels");
  });
  EXPECT_EQ(resources.Load<Picture>("Popups/coin_popup"), nullptr);
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_THAT(logs[2], HasSubstr("bad pixels"));
  EXPECT_EQ(resources.cachedCount(), 0u) << "failures are not cached";
}

TEST_F(ResourcesTest, NamesOutsideTheFolderAreRefused) {
  // The file really exists outside the folder, so a null result below comes from the refusal and
  // not from a missing file.
  folder.Write("../outside.txt", "secret");
  // The second name goes down before it climbs out, and the absolute path is refused although it
  // points into the folder. An empty name is refused as well.
  const std::string refused[] = {"../outside", "Popups/../../outside", "/etc/hostname",
                                 (folder.path() / "DefaultSounds").string(), ""};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    logs.clear();
    EXPECT_EQ(resources.Load<TextAsset>(name), nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr("refused"));
    EXPECT_FALSE(resources.Exists(name));
  }
  // It lies outside the temporary folder, so the test removes it by hand.
  std::filesystem::remove(folder.path() / ".." / "outside.txt");
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderAndItsSubFoldersByName) {
  auto all = resources.LoadAll<TextAsset>("Popups");
  // Of the four files under Popups, the .png and .md have no text loader. Files directly in the
  // folder come before those in sub-folders, so coin_popup precedes badge.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name, "coin_popup");
  EXPECT_EQ(all[1]->name, "badge");
  // For LoadAll an empty name means the whole folder, unlike for Load: DefaultSounds, coin_popup
  // and badge make 3.
  EXPECT_EQ(resources.LoadAll<TextAsset>("").size(), 3u);
  EXPECT_EQ(resources.Load<TextAsset>("Popups/deep/badge"), all[1]) << "LoadAll fills the cache";
  EXPECT_TRUE(resources.LoadAll<TextAsset>("Nothing").empty());
  EXPECT_TRUE(resources.LoadAll<TextAsset>("../").empty());
}

TEST_F(ResourcesTest, UnloadUnusedKeepsAssetsStillHeld) {
  auto held = resources.Load<TextAsset>("DefaultSounds");
  // The result is dropped at once, so the cache is the sole holder and UnloadUnused may let it go.
  resources.Load<TextAsset>("Popups/coin_popup");
  resources.UnloadUnused();
  EXPECT_EQ(resources.cachedCount(), 1u);
  EXPECT_EQ(resources.Load<TextAsset>("DefaultSounds"), held);
}

TEST_F(ResourcesTest, AnAsynchronousLoadEndsAtTheNextFinishWithTheFirstTypeThatHasAFile) {
  // Registered after the text loaders, so text wins where a name has both kinds of file.
  resources.RegisterLoader<Picture>({".png"}, [](const std::filesystem::path& p) {
    return std::make_shared<Picture>(Picture{p.filename().string()});
  });
  folder.Write("Pictures/only.png", "PNG");
  struct Case {
    const char* name;
    bool text;     // a text asset
    bool picture;  // a picture
    const char* logged;
  };
  // The four rows are a name with both kinds of file, one with a picture alone, one with no file
  // and one that is refused. A missing file is not logged here, unlike with Load; a refused name
  // still is.
  for (const Case& c : {Case{"Popups/coin_popup", true, false, nullptr},  // text loaders came first
                        Case{"Pictures/only", false, true, nullptr}, Case{"Popups/missing", false, false, nullptr},
                        Case{"../outside", false, false, "refused"}}) {
    SCOPED_TRACE(c.name);
    logs.clear();
    auto request = resources.LoadAsync(c.name);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset<TextAsset>(), nullptr) << "nothing before it is done";
    // Requests wait until this call; before it they are neither done nor hold an asset.
    resources.FinishRequests();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->hasAsset(), c.text || c.picture);
    EXPECT_EQ(request->asset<TextAsset>() != nullptr, c.text);
    EXPECT_EQ(request->asset<Picture>() != nullptr, c.picture);
    if (c.logged) {
      ASSERT_EQ(logs.size(), 1u);
      EXPECT_THAT(logs[0], HasSubstr(c.logged));
    } else {
      EXPECT_TRUE(logs.empty());
    }
  }
  EXPECT_EQ(resources.LoadAsync("DefaultSounds")->asset<TextAsset>(), nullptr);
  // The caller kept no handle to this request, yet it still counts as pending, so the loader
  // itself keeps track of it.
  EXPECT_EQ(resources.pendingRequestCount(), 1u);
}

class AsyncResourceFrameTest : public EngineTest {};

TEST_F(AsyncResourceFrameTest, ARequestIsDoneInTheNextFrameBeforeItsHooks) {
  game.Write("game/resources/Prefabs/Tab.prefab.json", R"({"name": "Tab"})");
  auto request = engine->resources().LoadAsync("Prefabs/Tab");
  EXPECT_FALSE(request->isDone());
  // FinishRequests is not called here: running one frame of the engine has to complete the
  // request.
  Frames(1);
  ASSERT_TRUE(request->isDone());
  ASSERT_NE(request->asset<Prefab>(), nullptr);
  EXPECT_EQ(request->asset<Prefab>(), engine->resources().Load<Prefab>("Prefabs/Tab")) << "shares the cache";
  EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace engine
