/*
 * Drives the debug console as a player would: presses inside an area bring up an unlock field, the
 * right word opens the window, and commands and log lines are then read back as text rows of the
 * Logs tab. The open flag, the log queue, the command list and the current instance are static, so
 * a test that loops over cases resets the console first and removes its object afterwards. The
 * open state is also kept in the saved data under KEY_SAVED_STATE, which a later start reads to
 * reopen the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "console_fixture.h"
#include "core/saved_data.h"
#include "devtools/console/action_button.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"

namespace {

using namespace console_test;

class DebugConsoleTest : public ConsoleFixture {};

TEST_F(DebugConsoleTest, SevenPressesInARowInsideTheAreaShowTheUnlockField) {
  Start();
  EXPECT_FALSE(FieldShown());
  TapArea(6);
  Press(500, 400);  // outside: the count starts again
  EXPECT_EQ(ActionButton::actions_couted, 0);
  // Twelve presses have now landed inside the area, but only six since the one outside, so the
  // field stays hidden until the next one makes seven in a row.
  TapArea(6);
  EXPECT_FALSE(FieldShown());
  TapArea(1);
  EXPECT_TRUE(FieldShown());
  // input_active means the field is waiting for an unlock, not merely that it is visible: a
  // console reopened from the stored flag shows the field with input_active false.
  EXPECT_TRUE(Dc().input_active);
  EXPECT_FALSE(DebugConsole::console_open);
}

TEST_F(DebugConsoleTest, TheUnlockFieldClosesAfterFifteenSecondsOfUnscaledTime) {
  struct Case {
    const char* name;
    float timeScale;
    bool tapAgain;  // seven more presses 10 s in do not restart the limit
  };
  for (const Case& c : {Case{"plain", 1, false}, Case{"time scale 0", 0, false}, Case{"seven more presses", 1, true}}) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    Start();
    engine->time().timeScale = c.timeScale;
    TapArea(7);  // the limit starts with the seventh press
    if (c.tapAgain) {
      Seconds(10);
      TapArea(7);  // 14 frames of 1/60 s
      // 10 + 14/60 + 4.5 is about 14.73 s after the field first appeared, and the 0.4 s below
      // takes it to about 15.13 s. Had the extra presses restarted the limit, only about 4.9 s
      // would have run and the field would still be there.
      Seconds(4.5);
    } else {
      Seconds(14.8);
    }
    EXPECT_TRUE(FieldShown());
    Seconds(0.4);
    EXPECT_FALSE(FieldShown());
    EXPECT_FALSE(Dc().input_active);
    // The console is removed and a frame is run so that the next case starts without the previous
    // console in the scene.
    engine::RemoveImmediate(&Dc().object());
    GameFrame();
  }
}

TEST_F(DebugConsoleTest, OnlyTheExactUnlockWordOpensTheWindow) {
  struct Case {
    std::string text;
    bool opens;
  };
  for (const Case& c :
       {Case{"word", true}, Case{"Word", false}, Case{"word ", false}, Case{" word", false}, Case{"", false}}) {
    SCOPED_TRACE("'" + c.text + "'");
    ResetConsole();
    // A stored 1 opens the window at start, and the first case leaves one behind, so the flag is
    // cleared before each start.
    Kestrova::SavedData::SetInt(DebugConsole::KEY_SAVED_STATE, 0);
    Start();
    TapArea(7);
    Enter(c.text);
    EXPECT_EQ(DebugConsole::console_open, c.opens);
    EXPECT_EQ(Window().object().activeSelf(), c.opens);
    EXPECT_EQ(FieldShown(), c.opens);  // a wrong word closes the field
    EXPECT_EQ(Kestrova::SavedData::GetInt(DebugConsole::KEY_SAVED_STATE, -1), c.opens ? 1 : 0);
    // The typed text is cleared whether it matched or not, so the next entry begins with an empty
    // field.
    EXPECT_EQ(Field().text(), "");
    engine::RemoveImmediate(&Dc().object());
    GameFrame();
  }
}

TEST_F(DebugConsoleTest, WithoutAKeySettingNoWordOpensIt) {
  // The same word opens the window under the fixture's key, so here it can only be the empty
  // setting that keeps it shut.
  engine->gameSettings().SetOverride(DebugConsole::kKeySetting, "");
  Start();
  TapArea(7);
  Enter(kWord);
  EXPECT_FALSE(DebugConsole::console_open);
}

TEST_F(DebugConsoleTest, DigestIsLowerCaseHexOfSha512) {
  // The published SHA-512 value for "abc": 64 bytes give 128 digits, split over two literals. The
  // comparison is exact, so upper-case digits would fail.
  EXPECT_EQ(DebugConsole::UnlockDigest("abc"),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
            "454d4423643ce80e2a9ac94fa54ca49f");
}

TEST_F(DebugConsoleTest, CommandsOfTheOpenWindow) {
  Start();
  Unlock();
  Enter("help extra words");  // only the first word selects
  Enter("nope");
  Enter(kWord);    // the unlock word is no command
  Enter(" help");  // an empty first word does nothing
  // Registering a name twice replaces the earlier command. Only the second handler runs for "echo"
  // below, and the help text lists the name once, with the second description.
  DebugConsole::AddCommand(
      "echo", "First", [](const std::string&) { ContentText::PrintLog("first"); }, false);
  DebugConsole::AddCommand(
      "echo", "Says it again", [](const std::string& text) { ContentText::PrintLog("echo: " + text); }, false);
  // The handler receives the whole line including the command word, which is why the expected row
  // reads "echo: echo one two".
  Enter("echo one two");
  GameFrame();
  const std::vector<std::string> rows = FirstLines(Logs());
  // The General tab's command comes first: it is registered when the console is created.
  const std::string help =
      "List of all available commands:\n'performance' - Enables performance graph\n'close' - Closes console\n"
      "'help' - List of all commands";
  ASSERT_GE(rows.size(), 4u);
  // The rows are counted from the end because earlier log lines may come before them. Five entries
  // since the unlock gave four rows: help, nope, the unlock word and echo, as " help" printed
  // nothing.
  const std::vector<std::string> last(rows.end() - 4, rows.end());
  // The help text spans several lines, so it is compared with the full row; FirstLines would keep
  // only its heading.
  EXPECT_EQ(Rows(Logs())[rows.size() - 4], help);
  EXPECT_EQ(last[1], "Command 'nope' not found, use 'help' to get all commands");
  EXPECT_EQ(last[2], "Command 'word' not found, use 'help' to get all commands");
  EXPECT_EQ(last[3], "echo: echo one two");
  Enter("help");
  EXPECT_EQ(Rows(Logs()).back(), help + "\n'echo' - Says it again");

  Enter("close");
  EXPECT_FALSE(DebugConsole::console_open);
  EXPECT_FALSE(FieldShown());
  EXPECT_FALSE(Dc().consoleContainer->activeSelf());
  // Closing stores 0, so the next start does not reopen the window.
  EXPECT_EQ(Kestrova::SavedData::GetInt(DebugConsole::KEY_SAVED_STATE, -1), 0);
}

TEST_F(DebugConsoleTest, ACommandForTheClosedStateRunsFromTheUnlockField) {
  Start();
  std::vector<std::string> ran;
  // The last argument lets a command run while the window is closed; the echo commands of the
  // previous test pass false.
  DebugConsole::AddCommand(
      "ping", "Pings", [&](const std::string& text) { ran.push_back(text); }, true);
  TapArea(7);
  Enter("ping now");
  EXPECT_EQ(ran, (std::vector<std::string>{"ping now"}));
  EXPECT_FALSE(DebugConsole::console_open);
  // A wrong word would have closed the field, but a command that ran leaves it open for more
  // input.
  EXPECT_TRUE(FieldShown());
}

TEST_F(DebugConsoleTest, TheStoredFlagOpensTheWindowAfterARestart) {
  Start();
  Unlock();
  ASSERT_TRUE(DebugConsole::console_open);
  // A new run: a new engine over the same saved data.
  Kestrova::SavedData::Save();
  // Save only starts the write. Without the wait the new engine could read the data before the
  // flag has reached the disk.
  Kestrova::SavedData::WaitForPendingSaves();
  Restart();
  UseKey();
  Kestrova::SavedData::Init();
  // Loading the saved data does not open anything by itself; the console reads the flag when it
  // starts.
  EXPECT_FALSE(DebugConsole::console_open);
  Start();
  EXPECT_TRUE(DebugConsole::console_open);
  EXPECT_TRUE(Window().object().activeSelf());
  EXPECT_TRUE(FieldShown());
  EXPECT_FALSE(Dc().input_active);
  Seconds(16);  // the field's limit does not run while open
  EXPECT_TRUE(FieldShown());
}

TEST_F(DebugConsoleTest, ASecondConsoleRemovesItself) {
  DebugConsole& first = Start();
  // The prefab is created directly while the first console is alive. The newcomer must give way,
  // so the instance pointer still names the first one and a single component is left after the
  // frame.
  engine::Instantiate(*engine->resources().Load<engine::Prefab>("Console/DebugConsole"));
  GameFrame();
  EXPECT_EQ(DebugConsole::instance.get(), &first);
  EXPECT_EQ(engine->FindComponentsOfType<DebugConsole>(true).size(), 1u);
}

TEST_F(DebugConsoleTest, TheTenDefaultTabsComeInOrder) {
  Start();
  std::vector<std::string> tabs, buttons;
  for (const auto& tab : Window().custom_tabs) tabs.push_back(tab->name());
  for (const auto& button : Window().custom_tabs_buttons) buttons.push_back(button->name());
  const std::vector<std::string> names{
      "Ads",        "Versions", "Logs", "Stats", "SDK Debugging", "SDK Debugging Logs", "Integration tests",
      "Saved Data", "General",  "A/B"};
  ASSERT_EQ(tabs.size(), names.size());
  // Tabs and buttons are parallel lists: the button at index i belongs to the tab at index i, so
  // both are checked against the same name.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(tabs[i], "Tab-" + names[i]);
    EXPECT_EQ(buttons[i], "Button-" + names[i]);
  }
  EXPECT_TRUE(Window().content_versions && Window().content_logs && Window().content_sdk_debugging &&
              Window().content_sdk_debugging_logs);
  // The packages' rows reached the Versions tab at creation.
  EXPECT_FALSE(Rows(*Window().content_versions).empty());
}

TEST_F(DebugConsoleTest, MessagesWaitOldestFirstUntilTheWindowOpens) {
  // Registering before the console exists is what lets the first message be caught; it waits in
  // the static queue until there is a window to show it.
  DebugConsole::RegisterLogs();
  engine->log().Log("before the console");
  GameFrame();
  Start();
  engine->log().Warning("while closed");
  GameFrame();
  EXPECT_TRUE(FirstLines(Logs()).empty());
  Unlock();
  const auto rows = FirstLines(Logs());
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "before the console");
  EXPECT_EQ(rows[1], "while closed");
}

TEST_F(DebugConsoleTest, AWorkerThreadsMessageArrivesOnTheMainThread) {
  Start();
  Unlock();
  const std::size_t before = Rows(Logs()).size();
  std::thread worker([&] { engine->log().Log("from a worker"); });
  // The join guarantees that the message was logged before the rows are counted, so an unchanged
  // count means the line is queued and not merely late.
  worker.join();
  // Nothing touched the tab off the main thread; the next frame delivers the line.
  EXPECT_EQ(Rows(Logs()).size(), before);
  GameFrame();
  EXPECT_EQ(FirstLines(Logs()).back(), "from a worker");
}

TEST_F(DebugConsoleTest, TheClosedQueueKeepsTheNewestMessagesAndSaysHowManyWereDropped) {
  Start();
  // With limit + 3 messages the oldest three, m0 to m2, are pushed out. The first row then reports
  // 3 dropped and the next one is m3.
  for (int i = 0; i < static_cast<int>(DebugConsole::kLogsQueueLimit) + 3; ++i)
    DebugConsole::HandleLogs("m" + std::to_string(i), "", engine::LogType::Log);
  EXPECT_EQ(DebugConsole::logsQueue.size(), DebugConsole::kLogsQueueLimit);
  Unlock();
  const auto rows = FirstLines(Logs());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "3 messages dropped");
  EXPECT_EQ(rows[1], "m3");
  // Opening the window empties the queue, so the same lines cannot be delivered twice.
  EXPECT_EQ(DebugConsole::logsQueue.size(), 0u);
}

TEST_F(DebugConsoleTest, TheGameInfoLineOnAFixedClock) {
  WriteScene("Play", "[]");
  engine->scenes().LoadScene("Play");
  GameFrame();
  // With a zero offset local time equals UTC, so the text shows 14:07:09.123 on a machine in any
  // time zone.
  engine->clock().SetLocalOffset(0);
  engine->clock().SetUtcNow(engine::DateTime::FromParts(2024, 3, 5, 14, 7, 9, 123, engine::DateTime::Kind::Utc));
  engine->application().identifier = "com.kestrova.test";
  engine->application().version = "2.3.4";
  Start();
  Unlock();
  // The shown rate comes from this frame's length: 1 / 0.02 = 50.
  GameFrame(0.02f);
  EXPECT_EQ(Dc().txtGameInfo->text,
            "Game ID: com.kestrova.test, v:2.3.4\nScene ID: Play\nCurrent time: 2024-03-05 14:07:09.123   FPS: 50");

  struct Case {
    double dt;
    int fps;
  };
  // Zero and negative lengths give 0 instead of a division, 1 / 0.3 = 3.33 gives 3, and 1 / 1e-12
  // is too large for an int, so it is held at the largest one.
  for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{0.25, 4}, Case{0.3, 3}, Case{1e-12, 2147483647}})
    EXPECT_EQ(DebugConsole::FramesPerSecond(c.dt), c.fps) << c.dt;
}

TEST_F(DebugConsoleTest, LastAdInfoText) {
  Start();
  Dc().UpdateLastAdInfo("OvikAds", "interstitial", true);
  EXPECT_EQ(Dc().last_ad_info,
            "Last completed ad info:\nAd network: OvikAds\nAd type: interstitial\nReward given: True\n");
}

}  // namespace
