/*
 * Runs the snapshot controller on real files in the test's data folder: files and saved values are
 * put there, a snapshot is created, loaded, deleted or the data reset, and then folder listings,
 * file contents, saved values and events are compared. Messages and deletions arrive through
 * static events that the fixture records. One exclusion table serves creating, loading and
 * resetting, so an excluded file is neither copied into a snapshot nor removed from the data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_wrapper.h"
#include "core/saved_data.h"
#include "core/subscription_facade.h"
#include "devtools/snapshots/game_snapshot_controller.h"
#include "engine/application.h"
#include "engine/game_settings.h"
#include "framework/saved_state_fixture.h"
#include "support/fake_club.h"
#include "support/folder_files.h"

using Kestrova::SavedData;
using Kestrova::SavedDataManager::GameSnapshot;
using Kestrova::SavedDataManager::GameSnapshotController;
using Kestrova::SavedDataManager::SnapshotStorageType;
using Message = GameSnapshotController::Message;

namespace {

namespace fs = std::filesystem;

using test_support::Listing;
using test_support::ReadFile;

class GameSnapshotControllerTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    Listen();
  }
  // Called from SetUp, and again by the test that replaces the engine, so that events are recorded
  // under the new one too.
  void Listen() {
    GameSnapshotController::MessageEvent.Add([this](const Message& m) { messages.push_back(m); });
    GameSnapshotController::OnSnapshotDeletedEvent.Add(
        [this](const std::shared_ptr<const GameSnapshot>& s) { deleted.push_back(s->name); });
  }
  // The path is asked from the engine at each call, so the helpers follow a replaced engine to its
  // new data folder.
  fs::path Data() { return engine->application().persistentDataPath; }
  fs::path Snapshots() { return GameSnapshotController::snapshots_folder_path(); }
  // Creates missing parent folders and overwrites an existing file. Binary mode keeps the bytes as
  // given, so contents can be compared exactly.
  void Put(const std::string& relative, const std::string& text) {
    const fs::path file = Data() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // The store's files as written now.
  void Saved() {
    SavedData::Save();
    // Save returns before the file is complete; without the wait a listing or snapshot taken next
    // could miss it.
    SavedData::WaitForPendingSaves();
  }
  void Create(const std::string& name) { GameSnapshotController::CreateSnapshot(name, SnapshotStorageType::Local); }
  // Returns the record as the listing made it, with its path and storage type, or null when no
  // snapshot has that name.
  std::shared_ptr<const GameSnapshot> Find(const std::string& name) {
    const auto listed = GameSnapshotController::GetSnapshots(SnapshotStorageType::Local);
    for (const auto& s : listed.Result())
      if (s->name == name) return s;
    return nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
  }

  std::vector<Message> messages;
  std::vector<std::string> deleted;
};

// What a snapshot keeps: the exclusion texts are matched on the path below the data folder, so the
// data folder's own path may hold one of them.
TEST_F(GameSnapshotControllerTest, TheExclusionTableDecidesWhatASnapshotHolds) {
  for (const bool dataPathHoldsCache : {false, true}) {
    SCOPED_TRACE(dataPathHoldsCache);
    if (dataPathHoldsCache) {
      // The old engine is destroyed first. A plain assignment would build the new one while the
      // old one is still alive.
      engine.reset();
      engine::EngineOptions options;
      options.gameFolder = game.path() / "game";
      options.appFolder = game.path() / "app2";
      // The folder above the data is named cache. If exclusions were matched on the full path,
      // this round would leave nothing in the snapshot.
      options.persistentDataPath = game.path() / "cache" / "data";
      engine = std::make_unique<engine::Engine>(options);
      SavedData::Init();
      Listen();
    }
    Kestrova::SubscriptionFacade::SetListener(std::make_shared<FakeClub>());
    engine->gameSettings().SetOverride(GameSnapshotController::kRuntimeFolderSetting, "engine_runtime");
    SavedData::SetInt("coins", 3);
    Saved();
    // Taken before the test's own files are added, so whatever the engine and the store have
    // written is expected in the snapshot as well.
    const std::set<std::string> before = Listing(Data());
    // A file called cache is kept, while imagecache/a below is not: the text excludes what lies
    // inside a folder whose name ends in cache, not a file of that name.
    Put("cache", "a file named cache");
    Put("pictures/a.png", "png");
    Put("x/app_config_old.txt", "no");
    Put("imagecache/a", "no");
    Put("no_backup/x", "no");
    Put(".DS_Store", "no");
    Put("games_data.json", "no");
    // This folder is excluded because the setting above names it.
    Put("engine_runtime/state", "no");
    Create("s");
    // Folders x and imagecache are missing here: a folder with nothing but excluded files is not
    // created in the snapshot.
    std::set<std::string> expected = {"cache", "pictures/", "pictures/a.png"};
    for (const auto& name : before)
      if (name.find("app_config") == std::string::npos) expected.insert(name);
    EXPECT_EQ(Listing(Snapshots() / "s"), expected);
    // Makes sure the store's file was really there, since expected is partly built from the
    // listing taken earlier.
    EXPECT_TRUE(expected.count("saved_data.json"));
    EXPECT_EQ(ReadFile(Snapshots() / "s" / "pictures" / "a.png"), "png");
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(GameSnapshotControllerTest, ASnapshotOfTheSameNameIsReplaced) {
  Put("old.txt", "old");
  Put("keep/k.txt", "k");
  Create("s");
  fs::remove(Data() / "old.txt");
  Put("new.txt", "new");
  Create("s");
  const auto listing = Listing(Snapshots() / "s");
  EXPECT_TRUE(listing.count("new.txt"));
  EXPECT_TRUE(listing.count("keep/k.txt"));
  // Were the second snapshot merged into the first, old.txt would still be in it.
  EXPECT_FALSE(listing.count("old.txt"));
}

// A name that is not one folder inside the snapshots folder touches nothing, whatever the call and
// the storage type.
TEST_F(GameSnapshotControllerTest, RefusedNamesDeleteNothing) {
  Put("data.txt", "mine");
  // This makes "a/b" a real folder below the snapshots folder, so it must be refused for its name
  // and not because it is missing.
  Put("game_snapshots/a/b/keep.txt", "kept");
  Saved();
  const std::set<std::string> before = Listing(Data());
  // An empty name or "." would mean the snapshots folder itself, and ".." the data folder above
  // it. The last name is four characters long, and its length is given because a plain literal
  // would end at the zero character; read as a C string it would be "..".
  for (const std::string& name :
       {std::string(""), std::string("."), std::string(".."), std::string("a/b"), std::string("..\0x", 4)}) {
    SCOPED_TRACE(name);
    for (const auto type : {SnapshotStorageType::Local, SnapshotStorageType::Online}) {
      GameSnapshotController::CreateSnapshot(name, type);
      auto record = std::make_shared<GameSnapshot>();
      record->storage_type = type;
      record->name = name;
      record->path = (Snapshots() / name).string();
      GameSnapshotController::RemoveSnapshot(record);
      GameSnapshotController::Load(record);
    }
    EXPECT_EQ(Listing(Data()), before);
    // Load is refused before it resets anything, so the store still has its session number.
    EXPECT_EQ(SavedData::GetInt("session_num", 0), 1);
  }
  EXPECT_TRUE(deleted.empty());
  EXPECT_TRUE(LoggedContaining("GameSnapshotController::CreateSnapshotLocal Empty game snapshot name provided"));
}

TEST_F(GameSnapshotControllerTest, ListingWithoutSnapshotsIsEmptyAndCreatesNothing) {
  EXPECT_TRUE(GameSnapshotController::GetSnapshots(SnapshotStorageType::Local).Result().empty());
  // Asking for the list must not create the folder as a side effect.
  EXPECT_FALSE(fs::exists(Snapshots()));
  EXPECT_TRUE(GameSnapshotController::GetSnapshots(SnapshotStorageType::Online).IsDone());

  Create("one");
  Create("two");
  // Names are gathered in a set because the order of the listing is not part of the check.
  std::set<std::string> names;
  const auto listed = GameSnapshotController::GetSnapshots(SnapshotStorageType::Local);
  for (const auto& s : listed.Result()) {
    names.insert(s->name);
    EXPECT_EQ(s->storage_type, SnapshotStorageType::Local);
    EXPECT_EQ(s->path, (Snapshots() / s->name).string());
    EXPECT_EQ(s->creation_date.GetKind(), engine::DateTime::Kind::Local);
  }
  EXPECT_EQ(names, (std::set<std::string>{"one", "two"}));
}

TEST_F(GameSnapshotControllerTest, LoadingAMissingSnapshotResetsNothing) {
  SavedData::SetInt("coins", 7);
  auto record = std::make_shared<GameSnapshot>();
  record->name = "n";
  record->path = (Snapshots() / "n").string();
  GameSnapshotController::Load(record);
  // One message and no "Saved data resetted" before it: the path is checked before the reset, so a
  // bad record costs the player nothing.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Failed loading 'n' snapshot. Path doesn't exist.");
  EXPECT_EQ(messages[0].type, Message::Type::Warning);
  EXPECT_EQ(SavedData::GetInt("coins", 0), 7);
}

TEST_F(GameSnapshotControllerTest, ALoadPutsTheSnapshotBackAndKeepsTheExcludedFiles) {
  SavedData::SetInt("coins", 10);
  // The snapshot copies files, so the value has to be on disk before Create.
  Saved();
  Put("pictures/a.png", "first");
  Put("app_config.json", "config then");
  Create("n");

  // From here the data moves away from the snapshot in each way a load must handle: changed and
  // new values, a changed file, new files beside old ones and in a new folder, and excluded files.
  SavedData::SetInt("coins", 99);
  SavedData::SetInt("later", 1);
  Saved();
  Put("pictures/a.png", "second");
  Put("pictures/b.png", "made later");
  Put("app_config.json", "config now");
  Put("pictures/app_config_old.txt", "kept beside the restored pictures");
  Put("music/new.ogg", "made later, in a folder of its own");
  // Asked for just before the load: neither may come back over the restored data.
  SavedData::SetInt("just_before", 5);
  Kestrova::FileWrapper::WriteFileAsync((Data() / "late.txt").string(), "late", nullptr);

  GameSnapshotController::Load(Find("n"));
  // The order shows the steps: the current data is cleared first, and the snapshot is put in its
  // place afterwards.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Saved data resetted", "Loaded 'n'"}));
  EXPECT_EQ(messages[0].type, Message::Type::Success);
  EXPECT_EQ(messages[1].type, Message::Type::Success);
  EXPECT_EQ(SavedData::GetInt("coins", 0), 10);
  EXPECT_FALSE(SavedData::HasKey("later"));
  // The value was set just before the load and never saved, so it must be gone from memory as well
  // as from the file.
  EXPECT_FALSE(SavedData::HasKey("just_before"));
  EXPECT_EQ(ReadFile(Data() / "pictures" / "a.png"), "first");
  EXPECT_FALSE(fs::exists(Data() / "pictures" / "b.png"));
  EXPECT_FALSE(fs::exists(Data() / "late.txt"));
  // Excluded files are in neither the snapshot nor the reset, so the text written after the
  // snapshot survives the load.
  EXPECT_EQ(ReadFile(Data() / "app_config.json"), "config now");
  EXPECT_EQ(ReadFile(Data() / "pictures" / "app_config_old.txt"), "kept beside the restored pictures");
  EXPECT_FALSE(fs::exists(Data() / "music" / "new.ogg"));
  // The staging folder must be gone after a load, or it would remain in the data folder.
  EXPECT_FALSE(fs::exists(Data() / GameSnapshotController::FOLDER_NAME_STAGING));
  // Were writes still held after the load, later saves would not reach the disk.
  EXPECT_FALSE(SavedData::WritesHeld());

  // The autosave and the file queue run again, and what they write is the restored store.
  for (int i = 0; i < 150; ++i) GameFrame();
  SavedData::Save();
  SavedData::WaitForPendingSaves();
  // Reading the store from disk again shows that the file holds the restored values, not just the
  // memory.
  SavedData::Init();
  EXPECT_EQ(SavedData::GetInt("coins", 0), 10);
  EXPECT_FALSE(SavedData::HasKey("just_before"));
  // The message is evaluated only when the check fails, so logged[0] is not read from an empty
  // list.
  EXPECT_TRUE(logged.empty()) << logged[0];
}

TEST_F(GameSnapshotControllerTest, ResetClearsTheStoreAndTheSelectedFilesOnly) {
  SavedData::SetInt("coins", 4);
  Saved();
  Put("pictures/a.png", "a");
  Put("cache/c", "kept");
  Create("s");
  GameSnapshotController::ResetSavedData();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Saved data resetted"});
  EXPECT_FALSE(SavedData::HasKey("coins"));
  EXPECT_FALSE(fs::exists(Data() / "saved_data.json"));
  EXPECT_FALSE(fs::exists(Data() / "pictures" / "a.png"));
  // A reset removes files but leaves their folders standing.
  EXPECT_TRUE(fs::is_directory(Data() / "pictures"));
  EXPECT_EQ(ReadFile(Data() / "cache" / "c"), "kept");
  // The snapshots lie below the data folder, yet a reset passes them over; otherwise there would
  // be nothing left to load afterwards.
  EXPECT_TRUE(fs::exists(Snapshots() / "s" / "pictures" / "a.png"));
}

TEST_F(GameSnapshotControllerTest, DeleteRemovesOnlyASnapshotFolder) {
  Put("data.txt", "mine");
  Create("s");
  // Records that do not name a folder of the snapshots folder by their own name are refused.
  fs::create_directories(game.path() / "elsewhere");
  std::ofstream(game.path() / "elsewhere" / "x") << "x";
  // The link sits where a snapshot would, but its target lies outside. Following it would delete
  // the file in elsewhere, which is checked after the loop.
  fs::create_directory_symlink(game.path() / "elsewhere", Snapshots() / "link");
  struct Case {
    std::string name, path;
  };
  const Case refused[] = {
      {"s", Data().string()},                     // the path is not the named folder
      {"link", (Snapshots() / "link").string()},  // a link out of the snapshots folder
      {"gone", (Snapshots() / "gone").string()},  // no such folder
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that the count of one belongs to this refusal alone.
    messages.clear();
    auto record = std::make_shared<GameSnapshot>();
    record->name = c.name;
    record->path = c.path;
    GameSnapshotController::RemoveSnapshot(record);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Failed removing snapshot directory. Check console for details.");
    EXPECT_EQ(messages[0].type, Message::Type::Error);
  }
  EXPECT_TRUE(deleted.empty());
  EXPECT_TRUE(fs::exists(game.path() / "elsewhere" / "x"));
  EXPECT_TRUE(fs::exists(Data() / "data.txt"));
  EXPECT_FALSE(Find("link"));  // a link is not listed

  messages.clear();
  GameSnapshotController::RemoveSnapshot(Find("s"));
  EXPECT_EQ(deleted, std::vector<std::string>{"s"});
  // A successful delete is announced by the deleted event only; a message is sent when it fails.
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(fs::exists(Snapshots() / "s"));
}

TEST_F(GameSnapshotControllerTest, MessageColours) {
  struct Case {
    Message::Type type;
    engine::Color colour;
  };
  // The last case is a value outside the enum: it gets the same white as Info. The colours are
  // compared exactly, which works because both sides come from the same constants without
  // arithmetic.
  const Case cases[] = {{Message::Type::Info, {1, 1, 1, 1}},
                        {Message::Type::Success, {0, 1, 0, 1}},
                        {Message::Type::Warning, {1, 0.921569f, 0.015686f, 1}},
                        {Message::Type::Error, {1, 0, 0, 1}},
                        {static_cast<Message::Type>(7), {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    const engine::Color got = Message{"", c.type}.GetTextColor();
    EXPECT_EQ(got.r, c.colour.r);
    EXPECT_EQ(got.g, c.colour.g);
    EXPECT_EQ(got.b, c.colour.b);
    EXPECT_EQ(got.a, c.colour.a);
  }
}

}  // namespace
