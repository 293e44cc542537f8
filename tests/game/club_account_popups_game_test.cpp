/*
 * Gives the shipped game one second to start, then opens the club's popups through their own
 * static calls or a button handler and reads the components that come back. The first test repeats
 * this for both screen shapes and ends with a toast. The second loads the club screen over the
 * running scene and presses its settings button in code. Both step more frames before reading the
 * game's error list, so errors raised after opening count too.
 */
#include <gtest/gtest.h>

#include <string>

#include "club/screens/delete_account_popup.h"
#include "club/screens/feedback_email_popup.h"
#include "club/screens/suggest_sign_in_popup.h"
#include "club/screens/toast_message_view.h"
#include "club/screens/toast_system.h"
#include "club/screens/user_settings_popup.h"
#include "club/ui/dynamic_layout_text.h"
#include "club/ui/top_header_bar.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shipped_game.h"

// On the shipped data: the account popups' templates in both orientations, the toast's template and
// the club screen's header bar, which opens the settings popup.

namespace {

using namespace Kestrova::Subscription::UI;

TEST(ClubAccountPopupsGameTest, TheShippedTemplatesAreWiredInBothOrientations) {
  ShippedGame game;
  auto& engine = game.engine();
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 30.0f);
  for (const bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    // The size must be set before Open, because it decides the template: 720 × 1280 has to give
    // the Portrait clone, 1280 × 720 the plain one.
    engine.screen().width = portrait ? 720 : 1280;
    engine.screen().height = portrait ? 1280 : 720;
    UserSettingsPopup* settings = UserSettingsPopup::Open().get();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->object().name(), portrait ? "UserSettingsPopupPortrait(Clone)" : "UserSettingsPopup(Clone)");
    EXPECT_TRUE(settings->deleteAccountButton && settings->bottomButtonHolder && settings->pseudoIDTextGroup &&
                settings->pseudoIDText);
    EXPECT_FALSE(settings->pseudoIDTextGroup->activeSelf()) << "nobody is signed in";
    EXPECT_TRUE(settings->bottomButtonHolder->activeSelf()) << "the feedback button stays";
    EXPECT_TRUE(DeleteAccountPopup::Open());
    EXPECT_TRUE(SuggestSignInPopup::Open());
    FeedbackEmailPopup* feedback = FeedbackEmailPopup::Open().get();
    ASSERT_TRUE(feedback);
    EXPECT_TRUE(feedback->checkbox && feedback->inputField && feedback->consentGroup && feedback->emailGroup &&
                feedback->rootMainGroupInitial && feedback->rootMainGroupAfter);
    // Both root groups have to be wired, but the second must still be hidden when the popup opens.
    EXPECT_FALSE(feedback->rootMainGroupAfter->object().activeSelf());
  }
  ToastSystem::Show("User ID copied!");
  ASSERT_TRUE(ToastSystem::currentView);
  // No frame runs between Show and this check, so Show has to create the view and set its text at
  // once.
  EXPECT_EQ(ToastSystem::currentView->text->MessageText(), "User ID copied!");
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30.0f);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST(ClubAccountPopupsGameTest, TheClubScreensHeaderBarOpensTheSettings) {
  ShippedGame game;
  auto& engine = game.engine();
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 30.0f);
  // Additive loading keeps the running scene. The five frames after it let the new scene's objects
  // arrive before the search.
  engine.scenes().LoadScene("Subscription_Screen", engine::LoadSceneMode::Additive);
  for (int i = 0; i < 5; ++i) engine.Step(1.0f / 30.0f);
  TopHeaderBar* bar = engine.FindComponentOfType<TopHeaderBar>();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->signOutButtonObject->activeSelf()) << "nobody is signed in";
  bar->SettingsButtonClicked();
  EXPECT_TRUE(engine.FindComponentOfType<UserSettingsPopup>());
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30.0f);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
