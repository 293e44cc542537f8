/*
 * Drives the shipped debug console through engine frames and checks what its tabs, rows and
 * indicator then show. The ConsoleTest cases unlock the window first, feed it through HandleLog or
 * AddLog, and read the result back from the object tree. Some effects, such as dropping surplus
 * rows or finishing a save, only appear after frames have run, so the tests step the game between
 * acting and checking. The formatting test at the end needs no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "core/file_wrapper.h"
#include "devtools/console/console_format.h"
#include "engine/application.h"
#include "engine/clipboard.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/frame_polling.h"

namespace {

using namespace console_test;

// Adds the short steps shared by the tests below: opening the console, showing a text tab and
// building a message.
class ConsoleTest : public ConsoleFixture {
 protected:
  // Start has to come first, since Unlock taps and types into the console instance it creates.
  void Open() {
    Start();
    Unlock();
  }
  void ShowTab(ContentText& tab) {
    Window().ShowCustomTab(&tab.object());
    GameFrame();
  }
  static DebugLog Message(const std::string& text, const std::string& stack = "", int type = DebugLog::kLog) {
    return DebugLog(text, stack, type);
  }
};

// A message folds into the row before it when both its text and its stack trace match the last
// message. Only the last one is compared, so A, B, A gives three rows with a counter of 1 each.
TEST_F(ConsoleTest, RepeatedMessagesFoldIntoOneRowWithACounter) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> messages;  // text, stack trace
    std::vector<int> counters;
  };
  const std::vector<Case> cases{
      {"A, A, A", {{"A", "s"}, {"A", "s"}, {"A", "s"}}, {3}},
      {"A, B, A", {{"A", "s"}, {"B", "s"}, {"A", "s"}}, {1, 1, 1}},
      {"same text, other stack", {{"A", "s1"}, {"A", "s2"}}, {1, 1}},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentText& tab = *Window().content_versions;  // a text tab of its own for the case
    // Loops over a copy of the child list, because RemoveImmediate changes the list while the loop
    // runs.
    for (auto& child : std::vector(tab.transform_content_list->object().children()))
      engine::RemoveImmediate(child.get());
    // The first case ends and the second begins with the same message. Without this reset, the
    // second case's first A would match the last message of a row that has just been removed.
    tab.lastDebugLog.reset();
    int step = 0;
    for (const auto& [text, stack] : c.messages) {
      // Puts the messages one second apart, so the time in a folded row tells which message it
      // came from; the third of A, A, A arrives at 10:00:02.
      engine->clock().SetUtcNow(engine::DateTime::FromParts(2024, 1, 1, 10, 0, step++, 0, engine::DateTime::Kind::Utc));
      tab.AddLog(Message(text, stack));
    }
    std::vector<int> counters;
    for (const auto& child : tab.transform_content_list->object().children())
      counters.push_back(child->GetComponent<LogEntry>()->counter);
    EXPECT_EQ(counters, c.counters);
    if (c.counters == std::vector<int>{3}) {
      const LogEntry& row = *tab.transform_content_list->object().GetChild(0)->GetComponent<LogEntry>();
      EXPECT_EQ(row.counter_text->text, "3");
      EXPECT_NE(row.full_text.find(":00:02.000"), std::string::npos) << row.full_text;  // the third one's time
    }
  }
}

TEST_F(ConsoleTest, ARowShowsItsFirstLineCutToAHundredCharacters) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The lengths sit around the limit: 99 characters stay as they are, while 100 already get the
  // dots although no character is cut. A line break at the very start does not end the first line,
  // so "\nabc" is shown whole.
  const std::string c99(99, 'a'), c100(100, 'b'), c150(150, 'c');
  for (const Case& c :
       {Case{c99, c99}, Case{c100, c100 + "..."}, Case{c150, std::string(100, 'c') + "..."}, Case{"\nabc", "\nabc"},
        Case{"first\nsecond", "first"}, Case{c150 + "\nmore", std::string(100, 'c') + "..."}})
    EXPECT_EQ(LogEntry::ShortText(c.text), c.shown) << c.text;

  Open();
  LogEntry* row = Logs().AddLog("head\ntail", 3, -1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text->text, "head");
  // Switches the label from the short first line to the full text.
  row->ToggleText();
  EXPECT_EQ(row->text->text, "head\ntail");
}

TEST_F(ConsoleTest, ATabKeepsItsNewestFiftyRows) {
  Open();
  ShowTab(Logs());
  // LogEntry::instances is shared by all tabs, so the rows outside this tab are counted first and
  // added to each later expectation.
  const std::size_t others = LogEntry::instances.size() - Rows(Logs()).size();
  for (int i = 0; i < 60; ++i) Logs().AddLog("row " + std::to_string(i), 3, -1);
  EXPECT_EQ(LogEntry::instances.size(), others + Rows(Logs()).size());
  GameFrame();
  const auto rows = Rows(Logs());
  // Sixty rows were added and the limit is 50, so "row 0" to "row 9" are gone and "row 10" is the
  // oldest left.
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows.front(), "row 10");
  EXPECT_EQ(rows.back(), "row 59");
  Logs().AddLog("one more", 3, -1);
  // Entries are handles that turn false once their object is destroyed, so live rows are counted
  // one by one instead of taking the list's size.
  std::size_t live = 0;
  for (const auto& h : LogEntry::instances) live += h ? 1 : 0;
  // The surplus row stays alive until the next frame, which gives 51 here and 50 after GameFrame.
  EXPECT_EQ(live, others + 51);
  GameFrame();
  live = 0;
  for (const auto& h : LogEntry::instances) live += h ? 1 : 0;
  EXPECT_EQ(live, others + 50);
}

// An error outranks a warning in either order: once red, the indicator stays red until it is
// cleared. Asserts and plain logs do not show it at all.
TEST_F(ConsoleTest, TheIndicatorTurnsRedOnErrorsAndYellowOnWarnings) {
  struct Case {
    const char* name;
    std::vector<int> severities;
    bool shown;
    bool red;
  };
  const std::vector<Case> cases{
      {"warning", {DebugLog::kWarning}, true, false},
      {"error", {DebugLog::kError}, true, true},
      {"exception", {DebugLog::kException}, true, true},
      {"error, then warning", {DebugLog::kError, DebugLog::kWarning}, true, true},
      {"warning, then error", {DebugLog::kWarning, DebugLog::kError}, true, true},
      {"assert and log", {DebugLog::kAssert, DebugLog::kLog}, false, false},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Red persists between messages, so without this the error cases would colour the cases after
    // them.
    Window().ClearIndicator();
    for (int severity : c.severities) Window().HandleLog(Message(c.name, "", severity));
    engine::Image& indicator = *Window().warningImage;
    EXPECT_EQ(indicator.object().activeSelf(), c.shown);
    if (c.shown) {
      // Yellow has a green component and red has none, so green alone tells the two apart.
      EXPECT_EQ(indicator.color.g == 0, c.red);
    }
  }
  Window().ClearIndicator();
  EXPECT_FALSE(Window().warningImage->object().activeSelf());
  EXPECT_FALSE(Window().has_errors);
}

TEST_F(ConsoleTest, TabsAreAddedAndRemovedByName) {
  Open();
  const std::size_t tabs = Window().custom_tabs.size();
  // Names need not be unique: both tabs are called "Extra", and RemoveTab takes away just the
  // first match along with its button.
  auto first = Window().AddTab("Extra", *engine->resources().Load<engine::Prefab>("Console/Tabs/Ads"));
  Window().AddTab("Extra", *engine->resources().Load<engine::Prefab>("Console/Tabs/Ads"));
  ASSERT_EQ(Window().custom_tabs.size(), tabs + 2);
  EXPECT_FALSE(first->activeSelf());
  auto* rect = first->GetComponent<engine::RectTransform>();
  // A new tab is stretched to its parent with 96 units left free at the top and 50 at the bottom.
  EXPECT_EQ(rect->offsetMax().y, -96);
  EXPECT_EQ(rect->offsetMin(), engine::Vector2(0, 50));

  Window().RemoveTab("Extra");
  EXPECT_EQ(Window().custom_tabs.size(), tabs + 1);
  EXPECT_EQ(Window().custom_tabs_buttons.size(), tabs + 1);
  // The handle turns false as soon as the tab's object has been removed.
  EXPECT_FALSE(first);
  Window().RemoveTab("Nothing");
  EXPECT_EQ(Window().custom_tabs.size(), tabs + 1);

  // The menu button shows the buttons; a button shows its tab; hiding the buttons hides every tab.
  Window().ShowHideButtons();
  EXPECT_TRUE(Window().custom_tabs_buttons[2]->activeSelf());
  Window().custom_tabs_buttons[2]->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(Logs().object().activeSelf());
  Window().ShowHideButtons();
  EXPECT_FALSE(Logs().object().activeSelf());
  EXPECT_FALSE(Window().custom_tabs_buttons[2]->activeSelf());
}

TEST_F(ConsoleTest, PausedCaptureDropsMessages) {
  Open();
  // The call toggles the state, and the button names what the next press will do, so a paused tab
  // reads "Continue Logs".
  Logs().ChangePauseState();
  EXPECT_EQ(Logs().stop_button_text->text, "Continue Logs");
  Window().HandleLog(Message("lost"));
  Logs().ChangePauseState();
  EXPECT_EQ(Logs().stop_button_text->text, "Pause Logs");
  Window().HandleLog(Message("kept"));
  const auto rows = FirstLines(Logs());
  // Messages that arrive during the pause are not held back for later: "lost" is still missing
  // after capture resumes.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "lost"), 0);
  EXPECT_EQ(rows.back(), "kept");
}

TEST_F(ConsoleTest, SavingAndCopyingTheLogs) {
  Open();
  Logs().AddLog("plain row", 3, -1);
  Window().content_sdk_debugging_logs->AddLog("sdk row", 0, 19);
  auto& clipboard = engine->GetModule<engine::Clipboard>();

  // The flag chooses the source: true copies the SDK rows alone, false copies the ordinary logs
  // together with state lines such as the ad services' state.
  Window().content_sdk_debugging_logs->CopyLogs(true);
  EXPECT_EQ(clipboard.GetText(), "sdk row\n");  // hidden rows count: the text is every SDK row's
  Logs().CopyLogs(false);
  EXPECT_NE(clipboard.GetText().find("plain row\n"), std::string::npos);
  EXPECT_NE(clipboard.GetText().find("AdServices.state: "), std::string::npos);
  EXPECT_EQ(clipboard.GetText().find("sdk row"), std::string::npos);

  struct Case {
    const char* name;
    bool writable;
    std::string logged;
  };
  for (const Case& c :
       {Case{"a folder", true, "Logs were saved in: "}, Case{"no folder", false, "Logs could not be saved in: "}}) {
    SCOPED_TRACE(c.name);
    const auto folder = game.path() / "persistent";
    // Clears whatever the previous case left, be it a folder or a file, so each case starts with
    // the path free.
    std::filesystem::remove_all(folder);
    if (c.writable) {
      std::filesystem::create_directories(folder);
    } else {
      // A plain file in the folder's place makes the save fail without relying on file
      // permissions.
      game.Write("persistent", "a file where the folder should be");
    }
    engine->application().persistentDataPath = folder.string();
    // The path is built from persistentDataPath, so it has to be asked for after the assignment
    // above.
    const std::string path = ContentText::SaveFilePath(true);
    std::vector<std::string> lines;
    // The listener writes into a vector that lives for one pass of the loop, so it is removed
    // before the pass ends.
    const int id = engine->log().AddListener([&](engine::LogType, const std::string& m, const std::string&) {
      if (m.rfind("Logs ", 0) == 0) lines.push_back(m);
    });
    Window().content_sdk_debugging_logs->SaveLogs(true);
    // The outcome is logged some frames after SaveLogs returns, so frames are run until a line
    // arrives.
    ASSERT_TRUE(test_support::PollFrames([&] { return !lines.empty(); }, [&] { GameFrame(); }));
    engine->log().RemoveListener(id);
    EXPECT_EQ(lines.front(), c.logged + path);
    if (c.writable) {
      EXPECT_TRUE(std::filesystem::exists(path));
    }
  }
  EXPECT_NE(ContentText::SaveFilePath(false).find("_com.DefaultCompany.Game_"), std::string::npos);
}

TEST_F(ConsoleTest, ARowCopiesItsTextAndRestoresItsLabel) {
  Open();
  LogEntry* row = Logs().AddLog("copy me\nall of me", 3, -1);
  GameFrame();
  row->CopyToClipboard();
  // The whole text is copied, although the row's label shows only its first line.
  EXPECT_EQ(engine->GetModule<engine::Clipboard>().GetText(), "copy me\nall of me");
  EXPECT_EQ(row->copy_button_text->text, "Coppied!");
  // The changed label is temporary; 3.2 seconds of frames are enough for it to return to "Copy".
  Seconds(3.2);
  EXPECT_EQ(row->copy_button_text->text, "Copy");
}

TEST(ConsoleFormatTest, NumbersAndDates) {
  struct Case {
    double value;
    std::string twoDecimals, noLeadingZero;
  };
  // 0.125 and 0.375 are exact in binary, so both are true ties and go to the even digit: 0.12 and
  // 0.38. Trailing zeros are dropped, so 2.0 gives "2", and -0.001 rounds to "0" without a minus
  // sign. The second form drops the zero before the point, which leaves an empty string for zero
  // itself.
  for (const Case& c :
       {Case{0, "0", ""}, Case{0.5, "0.5", ".5"}, Case{0.125, "0.12", ".12"}, Case{0.375, "0.38", ".38"},
        Case{12.3, "12.3", "12.3"}, Case{2.0, "2", "2"}, Case{-0.25, "-0.25", "-.25"}, Case{-0.001, "0", ""},
        Case{1234567.891, "1234567.89", "1234567.89"}}) {
    EXPECT_EQ(ConsoleFormat::TwoDecimals(c.value), c.twoDecimals) << c.value;
    EXPECT_EQ(ConsoleFormat::TwoDecimalsNoLeadingZero(c.value), c.noLeadingZero) << c.value;
  }
  const auto date = engine::DateTime::FromParts(2024, 2, 29, 7, 5, 3, 9);
  // Fields are padded to a fixed width, so 9 milliseconds appear as .009.
  EXPECT_EQ(ConsoleFormat::DateTimeText(date), "2024-02-29 07:05:03.009");
  EXPECT_EQ(ConsoleFormat::HoursMinutes(date), "07:05");
}

}  // namespace
