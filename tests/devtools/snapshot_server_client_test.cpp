/*
 * Runs the snapshot controller against a loopback server and checks both sides: the requests that
 * arrive, and the messages, events, session and files that result. An operation is started, frames
 * are run until its task or the controller is finished, and only then are the results read. Most
 * tests log in first, because online operations are refused without a session. Server faults are
 * produced by scripts that replace the reply of one route.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "devtools/snapshots/game_snapshot_controller.h"
#include "devtools/zip/zip_utils.h"
#include "engine/application.h"
#include "engine/game_settings.h"
#include "engine/percent_encoding.h"
#include "framework/saved_state_fixture.h"
#include "snapshot_server.h"
#include "support/folder_files.h"
#include "support/frame_polling.h"

namespace {

namespace fs = std::filesystem;

using Kestrova::SavedData;
using Kestrova::SavedDataManager::GameSnapshot;
using Kestrova::SavedDataManager::GameSnapshotController;
using Kestrova::SavedDataManager::SnapshotStorageType;
using Message = GameSnapshotController::Message;

class SnapshotServerClientTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    // This identifier becomes the bundle_id of the requests, so tests use the same key in the
    // server's store.
    engine->application().identifier = "com.x";
    engine->gameSettings().SetOverride(GameSnapshotController::kServerUrlSetting, server.server.Url("/"));
    GameSnapshotController::MessageEvent.Add([this](const Message& m) { messages.push_back(m.text); });
    GameSnapshotController::OnSnapshotDeletedEvent.Add(
        [this](const std::shared_ptr<const GameSnapshot>& s) { deleted.push_back(s->name); });
    GameSnapshotController::FailedCommunicatingWithServerEvent.Add([this] { ++transport_failures; });
    // The "! " prefix keeps authentication messages apart from ordinary ones while both stay in
    // one list, in order.
    GameSnapshotController::NotAuthenticatedActionEvent.Add(
        [this](const Message& m) { messages.push_back("! " + m.text); });
    engine->log().AddListener([this](engine::LogType, const std::string& message, const std::string&) {
      // Log lines may come from a worker thread, so the list has a lock of its own.
      std::lock_guard<std::mutex> lock(logged_mutex);
      logged.push_back(message);
    });
  }
  // Counts the lines that contain the text anywhere, which suits the search for secrets that must
  // not appear in any line.
  int CountLogged(const std::string& part) {
    std::lock_guard<std::mutex> lock(logged_mutex);
    int n = 0;
    for (const auto& line : logged) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  void TearDown() override {
    // Stops the server before the game is taken down, so no request is still being answered
    // meanwhile; the server's destructor calls Stop again.
    server.server.Stop();
    SavedStateTest::TearDown();
  }
  fs::path Data() { return engine->application().persistentDataPath; }
  // Runs frames until the online operation has ended.
  void Settle() {
    // The operation needs frames to make progress, so waiting without running them would never end
    // it.
    ASSERT_TRUE(test_support::PollFrames([] { return !GameSnapshotController::Busy(); }, [this] { GameFrame(); }));
    GameFrame();
  }
  std::optional<Kestrova::SavedDataManager::Data::LoginResponse> Login(const std::string& user,
                                                                       const std::string& password) {
    auto task = GameSnapshotController::Authenticate(user, password);
    EXPECT_TRUE(test_support::PollFrames([&] { return task.IsDone(); }, [this] { GameFrame(); }));
    // A task that ended without a result comes back as an empty optional, so a test can tell "no
    // answer" from an answer with a failed status.
    return task.ResultOr(std::nullopt);
  }
  GameSnapshotController::Snapshots List() {
    auto task = GameSnapshotController::GetSnapshots(SnapshotStorageType::Online);
    EXPECT_TRUE(test_support::PollFrames([&] { return task.IsDone(); }, [this] { GameFrame(); }));
    // A failed task also gives an empty list here; a test that needs to see the failure has to
    // hold the task itself.
    return task.ResultOr({});
  }
  // Makes an online snapshot as a listing would give it, with the download address in path.
  std::shared_ptr<GameSnapshot> Online(const std::string& name, const std::string& url) {
    auto snapshot = std::make_shared<GameSnapshot>();
    snapshot->storage_type = SnapshotStorageType::Online;
    snapshot->name = name;
    snapshot->path = url;
    return snapshot;
  }
  // Creates the parent folders first, and writes in binary so the bytes stay as given on each
  // platform.
  void Put(const std::string& relative, const std::string& text) {
    const fs::path file = Data() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::vector<std::string> messages, deleted;
  int transport_failures = 0;
  std::mutex logged_mutex;
  std::vector<std::string> logged;
  SnapshotServer server;
};

TEST_F(SnapshotServerClientTest, LoginEncodesItsHeadersAndKeepsOnlyASuccessfulSession) {
  auto reply = Login("a b@\xC3\xBC", "pw");
  ASSERT_TRUE(reply.has_value());
  // The server reads the percent-encoded headers back to the user's name.
  EXPECT_EQ(server.login_headers.back(), "a b@\xC3\xBC pw");
  EXPECT_TRUE(GameSnapshotController::HasSessionToken());
  EXPECT_EQ(GameSnapshotController::session_token(), "s1");

  reply = Login("tester", "wrong");
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, "failed");
  EXPECT_FALSE(GameSnapshotController::HasSessionToken()) << "a failed login ends the session";

  // Logs in again because the failed attempt has already cleared the session; without this the
  // last check on the token would pass for the wrong reason.
  Login("tester", "secret");
  // The body claims success and offers a new SID, so the client has to judge the HTTP status
  // before it reads the JSON.
  server.SetScript("login", [](const httplib::Request&) {
    return SnapshotServer::Reply{404, R"({"status": "success", "SID": "s9"})"};
  });
  reply = Login("tester", "secret");
  EXPECT_EQ(transport_failures, 1);
  EXPECT_FALSE(GameSnapshotController::HasSessionToken()) << "a 404 with a JSON body is a transport failure";
  // Neither the password nor the session id may reach the log, whichever of the logins above
  // succeeded.
  EXPECT_EQ(CountLogged("secret"), 0);
  EXPECT_EQ(CountLogged("s1"), 0);
}

TEST_F(SnapshotServerClientTest, WithoutASessionEveryOnlineOperationIsRefused) {
  GameSnapshotController::CreateSnapshot("n", SnapshotStorageType::Online);
  GameSnapshotController::Load(Online("n", server.server.Url("/files/n")));
  GameSnapshotController::RemoveSnapshot(Online("n", server.server.Url("/files/n")));
  EXPECT_TRUE(List().empty());
  // One refusal for each of the four calls. The check on Targets then shows that they were turned
  // away before a request was sent.
  EXPECT_EQ(messages, std::vector<std::string>(4, "! Not authenticated"));
  EXPECT_TRUE(server.Targets().empty());
}

TEST_F(SnapshotServerClientTest, ListUrlAndStatuses) {
  Login("tester", "secret");
  server.store["com.x"]["n"] = "zip";
  auto listed = List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->name, "n");
  EXPECT_EQ(listed[0]->storage_type, SnapshotStorageType::Online);
  EXPECT_EQ(listed[0]->creation_date, engine::DateTime::FromParts(2024, 3, 5, 14, 7, 9));
  // The session id stands alone as the first query item, with no key, which is the form the server
  // looks for.
  EXPECT_EQ(server.Targets().back(), "/saved_data_manager/get?s1&bundle_id=com.x");
  struct Case {
    const char* body;
    std::vector<std::string> messages;
  };
  // Only "failed" and "unauthenticated" produce a message. A success without files, an unknown
  // status and an empty body all give an empty list in silence.
  for (const Case& c : {Case{R"({"status": "failed"})", {"Failed retrieving snapshots from server"}},
                        Case{R"({"status": "unauthenticated"})", {"! Not authenticated"}},
                        Case{R"({"status": "success"})", {}}, Case{R"({"status": "odd"})", {}}, Case{"", {}}}) {
    messages.clear();
    // The script refers to the loop's current case, which works because List waits for the reply
    // before the next round.
    server.SetScript("get", [&](const httplib::Request&) { return SnapshotServer::Reply{200, c.body}; });
    EXPECT_TRUE(List().empty()) << c.body;
    EXPECT_EQ(messages, c.messages) << c.body;
  }
  server.SetScript("get", [&](const httplib::Request&) {
    return SnapshotServer::Reply{
        200, R"({"status": "success", "files": [{"creation_date": "soon", "name": "x", "url": "u"}]})"};
  });
  // Holds the task directly, since List would turn the fault into an empty list and hide it.
  auto task = GameSnapshotController::GetSnapshots(SnapshotStorageType::Online);
  ASSERT_TRUE(test_support::PollFrames([&] { return task.IsDone(); }, [this] { GameFrame(); }));
  EXPECT_TRUE(task.IsFaulted()) << "a date that does not parse fails the list";
}

TEST_F(SnapshotServerClientTest, AnUploadSendsOneZipPartAndAlwaysRemovesItsTemporaryCopy) {
  Login("tester", "secret");
  Put("progress/level.txt", "7");
  SavedData::SetString("k", "v");
  SavedData::Save();
  // Saving may still be under way after Save returns, so this wait lets the file reach the disk
  // before the snapshot is taken.
  SavedData::WaitForPendingSaves();
  GameSnapshotController::CreateSnapshot("n", SnapshotStorageType::Online);
  Settle();
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Creating 'n' snapshot...", "Successfully uploaded game snapshot to server."}));
  EXPECT_EQ(server.uploads, std::vector<std::string>{"n / n.zip / application/zip"});
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].size(), 36u) << "the temporary copy, named by a GUID";
  // In a GUID written as 8-4-4-4-12 characters, index 14 is the first of the third group (8 + 1 +
  // 4 + 1), which holds the version; 4 means a random one.
  EXPECT_EQ(deleted[0][14], '4');
  EXPECT_FALSE(fs::exists(GameSnapshotController::snapshots_folder_path() / deleted[0]));
  EXPECT_FALSE(fs::exists(Data() / deleted[0]));

  // The archive holds the files relative to the data folder.
  const fs::path archive = Data() / "check.zip";
  // The temporary stream closes at the end of this statement, so the archive is complete on disk
  // before it is opened.
  std::ofstream(archive, std::ios::binary) << server.store["com.x"]["n"];
  auto opened = Kestrova::Utils::ZipArchive::Open(archive.string());
  ASSERT_NE(opened, nullptr);
  std::set<std::string> names;
  for (const auto& entry : opened->entries()) names.insert(entry.full_name);
  EXPECT_TRUE(names.count("progress/level.txt")) << ::testing::PrintToString(names);

  // A refused upload removes its copy too.
  for (const char* body : {R"({"status": "unauthenticated"})", R"({"status": "failed"})", ""}) {
    messages.clear();
    deleted.clear();
    server.SetScript("upload", [&](const httplib::Request&) { return SnapshotServer::Reply{200, body}; });
    GameSnapshotController::CreateSnapshot("n", SnapshotStorageType::Online);
    Settle();
    EXPECT_EQ(messages.back(), "Failed uploading to server") << body;
    EXPECT_EQ(deleted.size(), 1u);
  }
  // Looks at the folder as a whole, so a leftover copy under any name would show.
  EXPECT_TRUE(test_support::Listing(GameSnapshotController::snapshots_folder_path()).empty());
}

TEST_F(SnapshotServerClientTest, DownloadsAreCheckedWholeBeforeTheDataIsReplaced) {
  Login("tester", "secret");
  // A good archive: a snapshot of the current data, uploaded, then the data changed.
  Put("progress/level.txt", "7");
  GameSnapshotController::CreateSnapshot("good", SnapshotStorageType::Online);
  Settle();
  // The archive holds "7" and the folder now holds "9", so a download that replaced data too early
  // would be visible in this one file.
  Put("progress/level.txt", "9");
  const std::string good = server.store["com.x"]["good"];
  ASSERT_FALSE(good.empty());

  struct Case {
    std::string name;
    SnapshotServer::Reply reply;
    std::string message;
  };
  // An archive whose entry climbs out of the folder.
  std::string traversing;
  {
    const fs::path source = Data() / "t";
    fs::create_directories(source);
    std::ofstream(source / "x.txt") << "x";
    // Without the base folder, the entry is named just "x.txt", which is the text replaced below.
    ASSERT_TRUE(Kestrova::Utils::ZipUtils::Zip(source.string(), (Data() / "t.zip").string(),
                                               Kestrova::Utils::CompressionLevel::Optimal, false));
    traversing = test_support::ReadFile(Data() / "t.zip");
    // The same length, so the archive's offsets stay right.
    for (std::size_t at; (at = traversing.find("x.txt")) != std::string::npos;) traversing.replace(at, 5, "../xt");
    fs::remove_all(source);
    fs::remove(Data() / "t.zip");
  }
  // The checks are met in turn: a body with no bytes, JSON in place of a file, a content type that
  // is not exactly "application/zip", bytes that begin like a zip but do not open as one, and an
  // archive that opens but has an entry outside the folder.
  for (const Case& c : std::vector<Case>{
           {"empty", {200, "", "application/zip"}, "Server returned an empty file"},
           {"failed", {200, R"({"status": "failed"})"}, "Server failed to return a snapshot."},
           {"odd", {200, R"({"status": "odd"})"}, "Unhandled response from server."},
           {"typed", {200, good, "application/zip; charset=utf-8"}, "Unknown content-type for received file."},
           {"broken", {200, "PK\x03\x04 not really", "application/zip"}, "Failed to load 'broken'"},
           {"traversing", {200, traversing, "application/zip"}, "Failed to load 'traversing'"},
       }) {
    SCOPED_TRACE(c.name);
    messages.clear();
    server.SetScript("download", [&](const httplib::Request&) { return c.reply; });
    GameSnapshotController::Load(Online(c.name, server.server.Url("/files/" + c.name)));
    Settle();
    EXPECT_EQ(messages.back(), c.message);
    EXPECT_EQ(test_support::ReadFile(Data() / "progress/level.txt"), "9") << "the data is kept";
  }
  messages.clear();
  // Port 1 differs from the test server's address, so this link does not belong to the configured
  // server.
  GameSnapshotController::Load(Online("elsewhere", "http://localhost:1/files/good"));
  Settle();
  EXPECT_EQ(messages.back(), "Failed to load 'elsewhere'") << "a foreign host is refused";
  EXPECT_EQ(test_support::ReadFile(Data() / "progress/level.txt"), "9");

  // Has to replace the loop's last script before the next download, because that script refers to
  // a case that no longer exists.
  server.SetScript("download", [&](const httplib::Request&) {
    return SnapshotServer::Reply{200, good, "application/zip"};
  });
  messages.clear();
  GameSnapshotController::Load(Online("good", server.server.Url("/files/good")));
  Settle();
  EXPECT_EQ(messages.back(), "Loaded 'good' snapshot");
  // The same file that stayed "9" through the refused downloads now changes, which shows that the
  // earlier checks would have noticed a replacement.
  EXPECT_EQ(test_support::ReadFile(Data() / "progress/level.txt"), "7");
}

TEST_F(SnapshotServerClientTest, DeleteEncodesTheNameAndReadsItsStatus) {
  Login("tester", "secret");
  server.store["com.x"]["my snap"] = "zip";
  GameSnapshotController::RemoveSnapshot(Online("my snap", server.server.Url("/files/my%20snap")));
  Settle();
  // The space in the name must arrive as %20, after the session id and the bundle id.
  EXPECT_EQ(server.Targets().back(), "/saved_data_manager/delete?s1&bundle_id=com.x&file=my%20snap");
  EXPECT_EQ(deleted, std::vector<std::string>{"my snap"});
  // A successful delete is told by the event alone; the single message is the one sent at the
  // start.
  EXPECT_EQ(messages, std::vector<std::string>{"Removing my snap snapshot..."});
  struct Case {
    const char* body;
    std::string message;
  };
  // The last body has no status at all and is treated like an unknown one. The "unauthenticated"
  // row leaves the session in place, since the row after it still gets an answer from the server.
  for (const Case& c : {Case{R"({"status": "failed"})", "Failed deleting snapshot"},
                        Case{R"({"status": "unauthenticated"})", "! Not authenticated"},
                        Case{R"({})", "Unhandled response from server"}}) {
    messages.clear();
    server.SetScript("delete", [&](const httplib::Request&) { return SnapshotServer::Reply{200, c.body}; });
    GameSnapshotController::RemoveSnapshot(Online("x", server.server.Url("/files/x")));
    Settle();
    EXPECT_EQ(messages.back(), c.message) << c.body;
  }
}

TEST_F(SnapshotServerClientTest, OneOperationAtATimeAndOnlyOverHttpsOrLoopback) {
  Login("tester", "secret");
  server.SetScript("get", [&](const httplib::Request&) {
    // The delay keeps the listing unfinished while the next operation is tried.
    server.server.SleepUnlessStopping(std::chrono::milliseconds(300));
    return SnapshotServer::Reply{200, R"({"status": "success"})"};
  });
  auto first = GameSnapshotController::GetSnapshots(SnapshotStorageType::Online);
  // The second operation is refused at once and not queued, so its message is there before a frame
  // has run.
  GameSnapshotController::CreateSnapshot("n", SnapshotStorageType::Online);
  EXPECT_EQ(messages, std::vector<std::string>{"Another snapshot operation is running."});
  ASSERT_TRUE(test_support::PollFrames([&] { return first.IsDone(); }, [this] { GameFrame(); }));

  // Plain http to a host that is not loopback. The login gives no answer, counts as a transport
  // failure and also ends the session opened at the start of this test.
  engine->gameSettings().SetOverride(GameSnapshotController::kServerUrlSetting, "http://snapshots.example/");
  EXPECT_FALSE(Login("tester", "secret").has_value());
  EXPECT_FALSE(GameSnapshotController::HasSessionToken());
  EXPECT_EQ(transport_failures, 1);
}

}  // namespace
