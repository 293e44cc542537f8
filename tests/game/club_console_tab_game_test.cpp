/*
 * Runs the shipped intro for ten frames, then goes from the console singleton to the club's tab
 * and collects its rows in the order the tab returns them. The list is compared whole, so a
 * missing, extra, repeated or moved row fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/config/subscription_tab_button_script.h"
#include "club/config/subscription_tab_text_update.h"
#include "devtools/console/console.h"
#include "devtools/console/debug_console.h"
#include "engine/object.h"
#include "shipped_game.h"

// The shipped intro hands the club's Subscription tab to the console: the provider header and one
// row per switch the club configuration reads.

namespace {

using Kestrova::Subscription::Config::SubscriptionTabButtonScript;
using Kestrova::Subscription::Config::SubscriptionTabTextUpdate;
using Kestrova::Utils::Debug::Console::DebugConsole;

TEST(ClubConsoleTabGameTest, TheIntroAddsTheSubscriptionTabWithEverySwitch) {
  ShippedGame game;
  for (int i = 0; i < 10; ++i) game.engine().Step(1.0f / 60.0f);
  ASSERT_TRUE(DebugConsole::instance);
  ASSERT_TRUE(DebugConsole::instance->console);
  engine::Object* tab = nullptr;
  // Entries of custom_tabs can be null and are skipped. Without a match tab stays null, and the
  // assert stops the test before it is used.
  for (const auto& candidate : DebugConsole::instance->console->custom_tabs)
    if (candidate && candidate->name() == "Tab-Subscription") tab = candidate.get();
  ASSERT_NE(tab, nullptr);
  // Passing true takes in inactive children as well, so the tab need not be showing.
  EXPECT_NE(tab->GetComponentInChildren<SubscriptionTabTextUpdate>(true), nullptr);
  std::vector<std::string> switches;
  for (const SubscriptionTabButtonScript* row : tab->GetComponentsInChildren<SubscriptionTabButtonScript>(true)) {
    switches.push_back(row->settings_value);
    // The switch's key is the failure message, since a row with an empty label could not be told
    // apart otherwise.
    EXPECT_FALSE(row->setting_name.empty()) << row->settings_value;
  }
  EXPECT_EQ(switches,
            (std::vector<std::string>{"override", "local_enabled", "video_ads", "interstitial_ads", "panel_ads",
                                      "enabled_on_android", "enabled_on_amazon", "enabled_on_ios",
                                      "hide_in_subscription_panel", "ui_tracking_enabled"}));
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
