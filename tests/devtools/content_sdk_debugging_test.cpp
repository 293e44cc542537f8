/*
 * Covers the debug switches and the debug log tab of the console. InitDebugService() gives a
 * service its switch, which shows and writes the service's stored on/off value. SDKDebug::Log()
 * queues lines that become rows of the logs tab, where a row is visible only while its service's
 * switch is on. The list of services, the switches and the queue are static, so they are not tied
 * to one console object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "devtools/console/sdk_debugging_entry.h"
#include "devtools/console/sdk_debugging_log_entry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

using namespace console_test;
using Kestrova::Utils::Debug::SDKDebug;
using Service = SDKDebug::ServiceName;

class ContentSDKDebuggingTest : public ConsoleFixture {
 protected:
  void Open() {
    Start();
    Unlock();
  }
  ContentText& SdkLogs() { return *Window().content_sdk_debugging_logs; }
  SDKDebuggingEntry* Switch(Service service) {
    // The null test passes over empty handles in the static list. With a service registered twice,
    // the first switch is returned.
    for (const auto& entry : SDKDebuggingEntry::instances)
      if (entry && entry->filter == static_cast<int>(service)) return entry.get();
    return nullptr;
  }
  std::vector<bool> RowsShown(ContentText& tab) {
    std::vector<bool> shown;
    for (const auto& child : tab.transform_content_list->object().children()) shown.push_back(child->activeSelf());
    return shown;
  }
};

TEST_F(ContentSDKDebuggingTest, TheLogsTabShowsTheQueuedLinesOldestFirst) {
  SDKDebug::InitDebugService(Service::DeepLinking);
  Kestrova::SavedData::SetInt(SDKDebug::TestModeKey(Service::DeepLinking), 1);
  Open();
  // Logged before the tab is shown, so the lines wait in the queue; by the frame after
  // ShowCustomTab() they must be rows and the queue empty.
  for (const char* line : {"first", "second", "third"}) SDKDebug::Log(Service::DeepLinking, line);
  Window().ShowCustomTab(&SdkLogs().object());
  GameFrame();
  EXPECT_EQ(FirstLines(SdkLogs()), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(ContentSDKDebugging::logQueue.size(), 0u);
  for (const auto& child : SdkLogs().transform_content_list->object().children()) {
    EXPECT_TRUE(child->GetComponent<LogEntry>()->is_debug_log);
  }
  SDKDebug::Log(Service::DeepLinking, "while shown");
  GameFrame();
  EXPECT_EQ(FirstLines(SdkLogs()).back(), "while shown");
}

TEST_F(ContentSDKDebuggingTest, ASwitchShowsTheStoredStateAndWritesIt) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    const char* label;
  };
  // Written out instead of taken from TestModeKey(), so a changed key format, which would lose
  // stored choices, fails here.
  const std::string key = "SDKDebugging_OvikPulse_enabled";
  for (const Case& c : {Case{"absent", std::nullopt, "Disabled"}, Case{"0", 0, "Disabled"}, Case{"2", 2, "Disabled"},
                        Case{"1", 1, "Enabled"}}) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    Kestrova::SavedData::DeleteKey(key);
    if (c.stored) Kestrova::SavedData::SetInt(key, *c.stored);
    SDKDebug::InitDebugService(Service::OvikPulse);
    Start();
    SDKDebuggingEntry* entry = Switch(Service::OvikPulse);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->textTitle->text, "OvikPulse");
    EXPECT_EQ(entry->textButton->text, std::string(c.label));
    // Only a stored 1 counts as enabled: 2 shows "Disabled" and the press writes 1, while 1 leads
    // to 0. The default of -1 below tells a missing value from a written 0.
    const bool was = entry->isEnabled;
    entry->btn->onClick.Invoke();
    EXPECT_EQ(Kestrova::SavedData::GetInt(key, -1), was ? 0 : 1);
    EXPECT_EQ(entry->textButton->text, was ? "Disabled" : "Enabled");
    EXPECT_EQ(SDKDebug::IsServiceInTestMode(Service::OvikPulse), !was);
    engine::RemoveImmediate(&Dc().object());
    GameFrame();
  }
}

TEST_F(ContentSDKDebuggingTest, ServicesGetTheirRowsBeforeAndAfterTheTabExists) {
  SDKDebug::InitDebugService(Service::OvikTools);
  Start();
  SDKDebug::InitDebugService(Service::Subscription);
  SDKDebug::InitDebugService(Service::Subscription);  // twice: two rows
  std::vector<int> filters;
  for (const auto& entry : SDKDebuggingEntry::instances) filters.push_back(entry->filter);
  // Rows come in the order of registration, not by number: 9 is OvikTools, registered before the
  // start, and each 8 is a Subscription call after it.
  EXPECT_EQ(filters, (std::vector<int>{9, 8, 8}));
  EXPECT_EQ(ContentSDKDebugging::activated_debug_services,
            (std::vector<Service>{Service::OvikTools, Service::Subscription, Service::Subscription}));
}

TEST_F(ContentSDKDebuggingTest, ASwitchShowsAndHidesItsServicesRows) {
  SDKDebug::InitDebugService(Service::OvikTools);
  Open();
  // Logging while the switch is off still makes a row, only an inactive one, so a later toggle can
  // show it without a new line or frame.
  SDKDebug::Log(Service::OvikTools, "tools line");
  SDKDebug::Log(Service::Adverty, "no switch for this one");  // hidden
  Window().ShowCustomTab(&SdkLogs().object());
  GameFrame();
  EXPECT_EQ(RowsShown(SdkLogs()), (std::vector<bool>{false, false}));
  Switch(Service::OvikTools)->Toggle();
  EXPECT_EQ(RowsShown(SdkLogs()), (std::vector<bool>{true, false}));
  Switch(Service::OvikTools)->Toggle();
  EXPECT_EQ(RowsShown(SdkLogs()), (std::vector<bool>{false, false}));
  // Saving and copying count hidden rows too.
  EXPECT_NE(SdkLogs().GetContentText(true).find("no switch for this one"), std::string::npos);
}

}  // namespace
