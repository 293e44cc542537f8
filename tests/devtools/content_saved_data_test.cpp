/*
 * Drives the saved data tab through the inputs, buttons and row handlers a user would reach, and
 * checks the rows, messages, folders and server requests that follow. Tab() builds the tab and
 * must run before the accessors, which look everything up through tab_object. Local operations
 * finish inside the call that starts them, so their results are checked at once. Online ones need
 * frames, so the tests run Settle() before they read what came back. Server replies can be
 * replaced with SetScript(), and log messages are gathered under a mutex for CountLogged().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console_fixture.h"
#include "devtools/snapshots/confirmation_dialog_popup.h"
#include "devtools/snapshots/content_saved_data.h"
#include "devtools/snapshots/create_snapshot_popup.h"
#include "devtools/snapshots/login_form.h"
#include "devtools/snapshots/saved_data_snapshot_entry.h"
#include "engine/application.h"
#include "engine/culture_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "snapshot_server.h"
#include "support/frame_polling.h"

namespace {

namespace fs = std::filesystem;

using namespace console_test;
using Kestrova::SavedDataManager::GameSnapshotController;
using Kestrova::SavedDataManager::SnapshotStorageType;
using Message = GameSnapshotController::Message;

// The game's Saved Data tab (its shipped template), of either storage type, on a canvas of its own,
// with the loopback snapshot server.
class ContentSavedDataTest : public ConsoleFixture {
 protected:
  // The base fixture goes first because it provides the engine used below. The identifier matters
  // too: the slow upload script stores its file under "com.x", the application whose snapshots the
  // tab then lists.
  void SetUp() override {
    ConsoleFixture::SetUp();
    engine->application().identifier = "com.x";
    engine->gameSettings().SetOverride(GameSnapshotController::kServerUrlSetting, server.server.Url("/"));
    engine->log().AddListener([this](engine::LogType, const std::string& message, const std::string&) {
      std::lock_guard<std::mutex> lock(logged_mutex);
      logged.push_back(message);
    });
  }
  void TearDown() override {
    server.server.Stop();
    ConsoleFixture::TearDown();
  }

  // Writes the storage type into a copy of the template's data before instantiating, so the
  // component has it from the start and the loaded resource stays unchanged. Each call replaces
  // tab_object without removing the previous tab, so a test that loops must remove the old canvas
  // itself.
  ContentSavedData& Tab(SnapshotStorageType type) {
    auto data = engine->resources().Load<engine::Prefab>("Console/Tabs/SavedData")->data();
    for (auto& component : data["components"])
      if (component["type"] == "ContentSavedData") component["storage_type"] = static_cast<int>(type);
    const engine::Prefab prefab("SavedData", "test", data);
    auto canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    tab_object = engine::Instantiate(prefab, canvas.get());
    return *tab_object->GetComponent<ContentSavedData>();
  }
  ContentSavedData& tab() { return *tab_object->GetComponent<ContentSavedData>(); }
  LoginForm& Form() { return *tab().login_screen; }
  ConfirmationDialogPopup& Dialog() { return *tab().popup; }
  CreateSnapshotPopup& NamePopup() { return *tab().create_snapshot_popup; }
  bool Shown(const engine::Component& c) { return c.object().activeInHierarchy(); }

  // The rows' labels in display order.
  std::vector<std::string> Rows() {
    // Walks the child objects rather than tab().entries, so the result is the order on screen;
    // children without an entry component are skipped.
    std::vector<std::string> labels;
    for (const auto& child : tab().snapshots_group->object().children())
      if (auto* row = child->GetComponent<SavedDataSnapshotEntry>()) labels.push_back(row->label->text);
    return labels;
  }
  std::string Info() { return tab().info_text->text; }
  engine::Color InfoColor() { return tab().info_text->color; }
  std::string FormInfo() { return Form().info_message->text; }

  void Type(engine::InputField& field, const std::string& text) {
    field.ActivateInputField();
    field.TypeText(text);
    field.DeactivateInputField();
  }
  void LogIn(const std::string& user, const std::string& password) {
    Type(*Form().username_input, user);
    Type(*Form().password_input, password);
    Form().login_button->Press();
  }
  // Frames until the online operations have ended, then the given seconds more.
  void Settle(double seconds = 0) {
    // An assertion inside a helper ends only the helper, so a failed wait marks the test as failed
    // while its caller carries on. The extra frame afterwards lets the tab react to the finished
    // operation.
    ASSERT_TRUE(test_support::PollFrames([] { return !GameSnapshotController::Busy(); }, [this] { GameFrame(); }));
    GameFrame();
    Seconds(seconds, 1.0f / 60.0f);
  }
  int Lists() {
    int n = 0;
    // rfind with position 0 is a prefix test, so a target with a query string after the path
    // counts as well.
    for (const auto& target : server.Targets()) n += target.rfind("/saved_data_manager/get", 0) == 0 ? 1 : 0;
    return n;
  }
  int CountLogged(const std::string& part) {
    std::lock_guard<std::mutex> lock(logged_mutex);
    return static_cast<int>(std::count_if(logged.begin(), logged.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  static SnapshotServer::Reply Listing(const std::vector<std::pair<std::string, std::string>>& files) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [date, name] : files)
      list.push_back({{"creation_date", date}, {"name", name}, {"url", "http://127.0.0.1/files/" + name}});
    return {200, nlohmann::json{{"status", "success"}, {"files", list}}.dump()};
  }

  engine::Handle<engine::Object> tab_object;
  std::mutex logged_mutex;
  std::vector<std::string> logged;
  SnapshotServer server;
};

// Taken from the message type instead of written as numbers, so the tests check which type was
// used and survive a change of shade.
const engine::Color kRed = Message{"", Message::Type::Error}.GetTextColor();
const engine::Color kGreen = Message{"", Message::Type::Success}.GetTextColor();

TEST_F(ContentSavedDataTest, RowsSortByTheDropdownsWithoutListingAgain) {
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("en-US"));
  server.SetScript("get", [](const httplib::Request&) {
    // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
    // and the "c" of "cran" is one.
    return Listing({{"2024-03-05 14:07:09", "n"},
                    {"2023-01-02 03:04:05", "/zeta/"},
                    {"2025-06-07 08:09:10",
                     "\xC3\xA9"
                     "cran"}});
  });
  Tab(SnapshotStorageType::Online);
  LogIn("tester", "secret");
  Settle();
  const std::string n = "2024-03-05 14:07:09 n", zeta = "2023-01-02 03:04:05 zeta",
                    ecran =
                        "2025-06-07 08:09:10 \xC3\xA9"
                        "cran";
  EXPECT_EQ(Rows(), (std::vector<std::string>{ecran, n, zeta})) << "Date, DSC at first: newest first";
  EXPECT_EQ(tab().sort_parameter_dropdown->chosenOption(), "Date");
  EXPECT_EQ(tab().sort_order_dropdown->chosenOption(), "DSC");
  const int lists = Lists();
  // Parameter 0 sorts by name and 1 by date; order 0 ascends and 1 descends. With {0, 0} the raw
  // name "/zeta/" comes first because of its slash, although the label shows "zeta". Then é sorts
  // with e, ahead of n, whereas its first byte 0xC3 would put it after n.
  struct Case {
    int parameter, order;
    std::vector<std::string> rows;
  };
  // Names compare by the culture's rules: "écran" between "/zeta/" and "n" would be the bytes' order.
  for (const Case& c : {Case{1, 0, {zeta, n, ecran}}, Case{0, 0, {zeta, ecran, n}}, Case{0, 1, {n, ecran, zeta}},
                        Case{1, 1, {ecran, n, zeta}}}) {
    SCOPED_TRACE(::testing::Message() << c.parameter << " " << c.order);
    tab().sort_parameter_dropdown->SetValue(c.parameter);
    tab().sort_order_dropdown->SetValue(c.order);
    // No frame runs between the change and this check, so the dropdowns must reorder the rows
    // directly.
    EXPECT_EQ(Rows(), c.rows);
  }
  EXPECT_EQ(Lists(), lists);
  // An empty entry has the earliest date and no name, so the label ends in the separating space.
  EXPECT_EQ(SavedDataSnapshotEntry::GetFormattedLabel({}), "0001-01-01 00:00:00 ");
}

TEST_F(ContentSavedDataTest, TheNamePopupTakesOnlyATrimmedSnapshotName) {
  struct Case {
    std::optional<std::string> text;
    bool valid;
  };
  // The name is trimmed before it is judged, so " . " fails as "." would and " my snap " passes.
  // The string with the zero byte needs its explicit length 3, since a plain literal would end at
  // the zero and test "a" instead.
  for (const Case& c : {Case{std::nullopt, false}, Case{"", false}, Case{"  \t ", false}, Case{" . ", false},
                        Case{"..", false}, Case{"a/b", false}, Case{"a\\b", false}, Case{std::string("a\0b", 3), false},
                        Case{"a\x01", false}, Case{" my snap ", true}, Case{"\xC3\xBC.1", true}}) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(CreateSnapshotPopup::ValidateInput(c.text), c.valid);
  }

  Tab(SnapshotStorageType::Local);
  GameFrame();
  EXPECT_FALSE(Shown(NamePopup()));
  EXPECT_FALSE(Shown(Form())) << "a local tab never shows the login form";
  // Presses the first button the search finds, so this step depends on the order of objects in the
  // template.
  tab_object->GetComponentInChildren<engine::Button>()->Press();  // Create
  ASSERT_TRUE(Shown(NamePopup()));
  engine::Button& confirm = *NamePopup().confirm_button;
  EXPECT_FALSE(confirm.IsInteractable()) << "no name typed yet";
  Type(*NamePopup().input_field, " . ");
  EXPECT_FALSE(confirm.IsInteractable());
  NamePopup().input_field->SetText("  my snap ");
  EXPECT_TRUE(confirm.IsInteractable());
  confirm.Press();
  EXPECT_FALSE(Shown(NamePopup()));
  EXPECT_TRUE(fs::is_directory(GameSnapshotController::snapshots_folder_path() / "my snap"));
  ASSERT_EQ(Rows().size(), 1u);
  // The label starts with the creation time, which varies, so only its end is compared. An
  // untrimmed name would leave a space after "snap" and fail.
  EXPECT_TRUE(Rows()[0].ends_with(" my snap")) << Rows()[0];

  // Opened again: empty, confirm off; cancelling creates nothing.
  NamePopup().Open();
  EXPECT_EQ(NamePopup().input_field->text(), "");
  EXPECT_FALSE(confirm.IsInteractable());
  NamePopup().cancel_button->Press();
  EXPECT_FALSE(Shown(NamePopup()));
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(ContentSavedDataTest, LoadingAsksNothingAndDeletingAsksFirst) {
  GameSnapshotController::CreateSnapshot("n", SnapshotStorageType::Local);
  Tab(SnapshotStorageType::Local);
  ASSERT_EQ(Rows().size(), 1u);
  auto row = [this] { return tab().entries.at(0); };

  row()->OnClickLoad();
  EXPECT_EQ(Info(), "Loaded 'n'");
  EXPECT_EQ(InfoColor(), kGreen);
  EXPECT_FALSE(Shown(Dialog()));

  row()->OnClickDelete();
  ASSERT_TRUE(Shown(Dialog()));
  EXPECT_EQ(Dialog().label->text, "Delete 'n' snapshot?");
  EXPECT_EQ(Dialog().cancel_label->text, "Cancel");
  EXPECT_EQ(Dialog().confirm_label->text, "Delete");
  Dialog().Cancel();
  EXPECT_FALSE(Shown(Dialog()));
  EXPECT_TRUE(fs::exists(GameSnapshotController::snapshots_folder_path() / "n"));

  row()->OnClickDelete();
  Dialog().Confirm();
  EXPECT_FALSE(Shown(Dialog()));
  EXPECT_FALSE(fs::exists(GameSnapshotController::snapshots_folder_path() / "n"));
  EXPECT_EQ(Info(), "Deleted 'n' snapshot");
  EXPECT_EQ(InfoColor(), kGreen);
  EXPECT_TRUE(Rows().empty()) << "listed again";
  Dialog().Confirm();  // answered already: nothing more happens

  // The rows go with the hidden tab and come back from a fresh listing.
  GameSnapshotController::CreateSnapshot("m", SnapshotStorageType::Local);
  // Both changes take effect inside SetActive(), with no frame run. The one row that returns is
  // "m", since "n" was deleted above.
  tab_object->SetActive(false);
  EXPECT_TRUE(Rows().empty());
  tab_object->SetActive(true);
  EXPECT_EQ(Rows().size(), 1u);
  tab().OnResetClicked();
  EXPECT_EQ(Info(), "Saved data resetted");
}

TEST_F(ContentSavedDataTest, TheLoginFormAnswersEveryReply) {
  struct Case {
    std::string name, user, password;
    std::optional<SnapshotServer::Reply> reply;  // none: the server's own login
    std::string info;
    engine::Color color;
    bool shownAfter;
  };
  const std::vector<Case> cases = {
      {"blank user", "  ", "secret", {}, "Username/password cannot be empty.", kRed, true},
      {"blank password", "tester", "", {}, "Username/password cannot be empty.", kRed, true},
      {"wrong", "tester", "wrong", {}, "Authentication failed.", kRed, true},
      {"transport", "tester", "secret", SnapshotServer::Reply{500, ""}, "Failed communicating with server.", kRed,
       true},
      {"odd", "tester", "secret", SnapshotServer::Reply{200, R"({"status": "odd"})"}, "Unhandled response from server.",
       kRed, true},
      // The listing then finds no session: the form stays with the not-authenticated line.
      {"no SID", "tester", "secret", SnapshotServer::Reply{200, R"({"status": "success"})"}, "Not authenticated", kRed,
       true},
      {"good", "tester", "secret", {}, "Authenticated successfully.", kGreen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The controller's state is static and outlives the tab, so without this reset one case could
    // affect the next.
    GameSnapshotController::ResetForTests();
    // An empty Script gives the endpoint back to the server's own login, undoing the previous
    // case's reply. Both branches are spelled as Script because the conditional operator needs one
    // common type.
    server.SetScript("login", c.reply ? SnapshotServer::Script([r = *c.reply](const httplib::Request&) { return r; })
                                      : SnapshotServer::Script());
    Tab(SnapshotStorageType::Online);
    ASSERT_TRUE(Shown(Form())) << "an online tab starts at its form";
    LogIn(c.user, c.password);
    EXPECT_EQ(Form().password_input->textComponent->text, std::string(c.password.size(), '*'));
    // Blank input is refused inside the button press, so its message is final already. Otherwise
    // no frame has run since the press and the form still says it is authenticating.
    const bool blank = c.info == "Username/password cannot be empty.";
    EXPECT_EQ(FormInfo(), blank ? c.info : "Authenticating...");
    Settle();
    EXPECT_EQ(FormInfo(), c.info);
    EXPECT_EQ(Form().info_message->color, c.color);
    // A tenth of a second past the delay, by which time only the successful login has hidden the
    // form.
    Seconds(LoginForm::kHideDelaySeconds + 0.1);
    EXPECT_EQ(Shown(Form()), c.shownAfter);
    if (c.name == "wrong") {
      EXPECT_EQ(Form().username_input->text(), "") << "a failed login empties both inputs";
    }
    if (c.name == "odd") {
      EXPECT_EQ(CountLogged("Unhandled login response with status: odd"), 1);
    }
    if (c.name == "transport") {
      EXPECT_EQ(Info(), "Failed communicating with server.");
    }
    // Removes the canvas made by Tab() and the tab with it, so the next case starts with a tab of
    // its own.
    engine::RemoveImmediate(&tab_object->GetComponentInParent<engine::Canvas>()->object());
  }
  EXPECT_EQ(CountLogged("secret"), 0) << "the password is never logged";
}

TEST_F(ContentSavedDataTest, AnOnlineTabListsASecondAfterASaveAndShowsTheFormWheneverTheServerAsksForALogin) {
  Tab(SnapshotStorageType::Online);
  LogIn("tester", "secret");
  Settle(LoginForm::kHideDelaySeconds + 0.1);
  ASSERT_FALSE(Shown(Form()));
  const int lists = Lists();

  tab().OnSaveSnapshot(" n ");
  // Stops 0.2 seconds short of the delay; the 0.3 below then ends 0.1 past it.
  Seconds(ContentSavedData::kRefreshAfterOnlineSaveSeconds - 0.2);
  EXPECT_EQ(Lists(), lists) << "not before a second";
  EXPECT_TRUE(Rows().empty());
  Seconds(0.3);
  Settle();
  EXPECT_EQ(server.uploads, std::vector<std::string>{"n / n.zip / application/zip"}) << "the name trimmed";
  EXPECT_EQ(Info(), "Successfully uploaded game snapshot to server.")
      << "the upload's temporary copy is not this tab's";
  EXPECT_EQ(Lists(), lists + 1);
  EXPECT_EQ(Rows(), std::vector<std::string>{"2024-03-05 14:07:09 n"});

  // A slow upload: the listing waits for its end instead of being refused.
  server.SetScript("upload", [this](const httplib::Request& r) {
    // The file enters the store only after the sleep, so a listing made during it would show one
    // row, not the two expected below. Handlers run outside the test's thread, hence the lock on
    // the store.
    server.server.SleepUnlessStopping(std::chrono::milliseconds(1500));
    std::lock_guard<std::mutex> lock(server.mutex);
    for (const auto& [field, file] : r.files) server.store["com.x"][field] = file.content;
    return SnapshotServer::Reply{200, R"({"status": "success"})"};
  });
  tab().OnSaveSnapshot("slow");
  Seconds(ContentSavedData::kRefreshAfterOnlineSaveSeconds + 0.1);
  Settle();
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_NE(Info(), "Another snapshot operation is running.");

  // The server forgets the session: the hidden form comes back with its line.
  server.SetScript("get", [](const httplib::Request&) {
    return SnapshotServer::Reply{200, R"({"status": "unauthenticated"})"};
  });
  // The form was hidden after the login, so it can only be visible below if this refused listing
  // brought it back.
  tab().OnRefreshEntriesClicked();
  Settle();
  EXPECT_TRUE(Shown(Form()));
  EXPECT_EQ(FormInfo(), "Not authenticated");
  EXPECT_EQ(Form().info_message->color, kRed);
}

}  // namespace
