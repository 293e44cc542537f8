/*
 * Drives the in-app browser facade from both sides against a recording library class. Calls on the
 * facade must arrive in the library's call record with the right method and arguments, and reports
 * from the library must come back as events to handlers added on the facade. Reports start on
 * library threads, so a test joins those threads first and then runs frames or settles before it
 * looks at what the handlers saw. The facade is a shared instance, so one test replaces it on
 * purpose to see where a held report ends up. The last test checks the editor back end and the
 * dummy, neither of which may reach the library.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "browser_fixture.h"
#include "core/iabrowser/ovik_in_app_browser_dummy.h"

namespace {

using Kestrova::IABrowser::DisplayOptions;
using Kestrova::IABrowser::OvikInAppBrowser;
using platform::InAppBrowserLibrary;

// Reads the two flags back out of the native object at the given argument position. A null object
// gives default options, which equal the expected value of cases written with {}, so the caller
// asserts that the object exists before it compares.
DisplayOptions Options(const engine::NativeArgs& args, std::size_t index) {
  auto object = engine::NativeArg<engine::NativeObjectRef>(args, index);
  if (!object) return {};
  return {engine::FromNativeValue<bool>(object->GetField("navigation_enabled")),
          engine::FromNativeValue<bool>(object->GetField("input_html_tags_enabled"))};
}

// Each operation of the facade and the static call of the library's bridge class it makes.
TEST_F(BrowserTest, OperationsReachTheLibraryAsStaticCalls) {
  auto& browser = OvikInAppBrowser::instance();
  auto library = Library();
  ASSERT_TRUE(library);
  // Checked before the loop, because clearing the record for the first case would remove this
  // call.
  ASSERT_EQ(library->CallCount("setDelegate"), 1u) << "the listener proxy is handed over once";
  const DisplayOptions on{true, true};
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string method;
    // Left empty when the first argument is not a string to compare: setDisplayOptions passes an
    // object there, and the cache and close calls have no text to check.
    std::string first_arg;
    bool with_options;
    DisplayOptions options;
  };
  const std::vector<Case> cases = {
      {"url without options", [&] { browser.OpenURL("https://example.test/p"); }, "openURL", "https://example.test/p",
       true, {}},
      {"url with options", [&] { browser.OpenURL("https://example.test/q", on); }, "openURL", "https://example.test/q",
       true, on},
      {"local file", [&] { browser.OpenLocalFile("PrivacyPolicy/PrivacyPolicyNoWifi.html"); }, "openURL",
       "file:///android_asset/PrivacyPolicy/PrivacyPolicyNoWifi.html", true, {}},
      {"html", [&] { browser.LoadHTML("<b>hi</b>", DisplayOptions{true, false}); }, "loadHTML", "<b>hi</b>", true,
       {true, false}},
      {"display options", [&] { browser.SetDisplayOptions(DisplayOptions{false, true}); }, "setDisplayOptions", "",
       true, {false, true}},
      {"script", [&] { browser.ExecuteJS("go()"); }, "executeJS", "go()", false, {}},
      {"cache", [&] { browser.ClearCache(); }, "clearCache", "", false, {}},
      {"close", [&] { browser.CloseBrowser(); }, "closeBrowser", "", false, {}},
  };
  for (const auto& c : cases) {
    // Clearing per case lets the size check below prove that one operation makes exactly one
    // library call.
    library->ClearCalls();
    c.call();
    const auto calls = library->Calls();
    ASSERT_EQ(calls.size(), 1u) << c.name;
    EXPECT_EQ(calls[0].method, c.method) << c.name;
    if (!c.first_arg.empty()) {
      EXPECT_EQ(engine::NativeArg<std::string>(calls[0].args, 0), c.first_arg) << c.name;
    }
    if (c.with_options) {
      // The options object follows the URL or the HTML text at position 1, but setDisplayOptions
      // has no text in front of it, so there it sits at 0.
      const std::size_t index = c.method == "setDisplayOptions" ? 0 : 1;
      ASSERT_TRUE(engine::NativeArg<engine::NativeObjectRef>(calls[0].args, index)) << c.name;
      EXPECT_EQ(Options(calls[0].args, index), c.options) << c.name;
    }
  }
}

// The open state follows the library through open and close, and the page text proves that the
// asset was really read, not just that its path was passed on.
TEST_F(BrowserTest, TheLibraryKnowsWhetherItIsOpenAndShowsTheShippedPage) {
  auto& browser = OvikInAppBrowser::instance();
  EXPECT_FALSE(browser.IsInAppBrowserOpened());
  browser.OpenLocalFile("PrivacyPolicy/PrivacyPolicyNoWifi.html");
  EXPECT_TRUE(browser.IsInAppBrowserOpened());
  EXPECT_NE(Library()->CurrentPage().content.find("No internet connection"), std::string::npos);
  browser.CloseBrowser();
  EXPECT_FALSE(browser.IsInAppBrowserOpened());
  // A path with no page behind it is not an exception for the caller; it shows up as a page that
  // did not load.
  browser.OpenLocalFile("PrivacyPolicy/Missing.html");
  EXPECT_FALSE(Library()->CurrentPage().loaded);
}

// The library answers from its own thread; the events are raised on the main thread, in the frame
// after, in the library's order.
TEST_F(BrowserTest, CallbacksFromTheLibrarysThreadAreRaisedOnTheMainThread) {
  auto& browser = OvikInAppBrowser::instance();
  const auto main = std::this_thread::get_id();
  std::vector<std::string> seen;
  bool all_on_main = true;
  // Once one event arrives on another thread, all_on_main stays false, so a single wrong delivery
  // fails the test whatever follows it.
  auto note = [&](const std::string& what) {
    all_on_main = all_on_main && std::this_thread::get_id() == main;
    seen.push_back(what);
  };
  browser.BrowserStartedLoadingEvent.Add([&](const std::string& url) { note("started " + url); });
  browser.BrowserHttpResponseEvent.Add(
      [&](const std::string& url, const std::string& code) { note("http " + url + " " + code); });
  browser.BrowserFinishedLoadingEvent.Add([&](const std::string& url) { note("finished " + url); });
  browser.BrowserFinishedLoadingWithErrorEvent.Add(
      [&](const std::string& url, const std::string& error) { note("error " + url + " " + error); });
  browser.BrowserJSCallbackEvent.Add([&](const std::string& text) { note("js " + text); });
  browser.BrowserClosedEvent.Add([&] { note("closed"); });

  Library()->ScriptLoadError("https://down.test/", "net::ERR_NAME_NOT_RESOLVED");
  browser.OpenURL("https://up.test/");
  // With the library's threads finished, an empty list shows that the reports are queued for the
  // main thread, not that they are merely slow.
  Library()->JoinThreads();
  EXPECT_TRUE(seen.empty()) << "nothing before the main thread takes the callbacks";
  Frames(1);
  browser.OpenURL("https://down.test/x");
  Library()->JoinThreads();  // each report has a thread of its own
  // The joins around this call fix the order of the reports. Without them "js done" could be
  // queued ahead of the load error or behind the close.
  Library()->PageCallsBack("done");
  Library()->JoinThreads();
  Library()->UserCloses();
  Settle();

  // A good load gives started, http 200 and finished; a failed one gives started and error, with
  // neither an http nor a finished event.
  const std::vector<std::string> expected = {"started https://up.test/",   "http https://up.test/ 200",
                                             "finished https://up.test/",  "started https://down.test/x",
                                             "error https://down.test/x net::ERR_NAME_NOT_RESOLVED",
                                             "js done",                    "closed"};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(all_on_main);
}

// Handlers come and go on other threads while the callbacks are raised.
TEST_F(BrowserTest, HandlersCanBeAddedAndRemovedFromAnyThread) {
  auto& browser = OvikInAppBrowser::instance();
  std::atomic<int> closed{0};
  std::atomic<bool> stop{false};
  // Changes the same handler list that the main thread is raising from. An id is removed before
  // the flag is read again, so the thread leaves no handler behind when it ends.
  std::thread churn([&] {
    while (!stop) {
      const int id = browser.BrowserClosedEvent.Add([] {});
      browser.BrowserClosedEvent.Remove(id);
    }
  });
  const int id = browser.BrowserClosedEvent.Add([&] { ++closed; });
  for (int i = 0; i < 50; ++i) {
    browser.LoadHTML("<p>" + std::to_string(i) + "</p>");
    browser.CloseBrowser();
    Settle();
  }
  // Must be set before the join, or the loop in the other thread would not end.
  stop = true;
  churn.join();
  // 50 rounds with one close each: a lost or doubled event during the churn would change the sum.
  EXPECT_EQ(closed, 50);
  browser.BrowserClosedEvent.Remove(id);
  EXPECT_EQ(browser.BrowserClosedEvent.size(), 0u);
}

TEST_F(BrowserTest, CallbacksWithoutHandlersOrAfterAResetAreDropped) {
  OvikInAppBrowser::instance().OpenURL("https://up.test/");
  Settle();  // no handler: nothing happens
  int started = 0;
  Library()->SetCallbackTiming(platform::RecordingNativeClass::Timing::Held);
  OvikInAppBrowser::instance().OpenURL("https://up.test/again");
  // The report is held while its facade is dropped, and the handler is then added to the new
  // facade. A count of 0 shows that an old report is not passed on to the successor.
  OvikInAppBrowser::ResetForTests();
  OvikInAppBrowser::instance().BrowserStartedLoadingEvent.Add([&](const std::string&) { ++started; });
  Library()->ReleaseCallbacks();
  Frames(1);
  EXPECT_EQ(started, 0) << "a callback for the dropped facade reaches nobody";
}

TEST_F(BrowserTest, TheEditorsBackEndHasNoBridgeClassAndTheDummyDoesNothing) {
  // Set before the facade is first asked for; the missing setDelegate call below shows that no
  // listener was handed to the library.
  engine->application().platform = engine::RuntimePlatform::LinuxEditor;
  auto& browser = OvikInAppBrowser::instance();
  EXPECT_EQ(Library()->CallCount("setDelegate"), 0u);
  EXPECT_THROW(browser.OpenURL("https://up.test/"), engine::NativeException);

  Kestrova::IABrowser::OvikInAppBrowserDummy dummy;
  dummy.OpenURL("https://up.test/", {});
  EXPECT_FALSE(dummy.IsInAppBrowserOpened());
  // Covers both halves: the call that threw never got as far as the library, and the dummy made
  // none.
  EXPECT_TRUE(Library()->Calls().empty());
}

}  // namespace
