/*
 * Opens the club's settings, account deletion and feedback popups against the loopback back end
 * and checks what they show, send and track. Each fixture writes the popup templates before
 * anything is opened, because Open loads them from the resources. Deletion runs from the
 * confirmation through the parental gate and a token to a post, and ends in a banner; feedback
 * checks the consent, then the address, then posts and changes to the thanks. The signed-in state
 * is shared through AuthenticationData, which tests set directly and popups follow. The address
 * rules are also tested alone, against a regular expression.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "account_popups_fixture.h"
#include "club/account/sign_in_with_apple_wrapper.h"
#include "club/config/subscription_data_config.h"
#include "club/screens/delete_account_popup.h"
#include "club/screens/email_address.h"
#include "club/screens/feedback_email_popup.h"
#include "club/screens/loading_popup.h"
#include "club/screens/toast_message_view.h"
#include "club/screens/toast_system.h"
#include "club/screens/user_settings_popup.h"
#include "club/ui/dynamic_layout_text.h"
#include "engine/application.h"
#include "engine/clipboard.h"
#include "engine/game_settings.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "platform/apple_sign_in_plugin.h"
#include "toast_template.h"

namespace {

using namespace Kestrova::Subscription::UI;
using Kestrova::Subscription::Account::SignInWithAppleWrapper;
using Kestrova::Subscription::Config::SubscriptionDataConfig;

// ---- The user settings popup -------------------------------------------------------------------

class UserSettingsPopupTest : public AccountPopupsTest {
 protected:
  void SetUp() override {
    AccountPopupsTest::SetUp();
    WritePopup(
        "UserSettingsPopup", "UserSettingsPopup",
        R"(, "deleteAccountButton": {"ref": "holder/buttons/delete"}, "bottomButtonHolder": {"ref": "holder/buttons"},
                  "pseudoIDTextGroup": {"ref": "holder/id"}, "pseudoIDText": {"ref": "holder/id/text", "type": "Text"},
                  "pseudoIDColor": [0, 0.4, 1, 1])",
        R"({"name": "id", "components": [{"type": "RectTransform"}], "children": [{"name": "text",
                   "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
                  {"name": "buttons", "components": [{"type": "RectTransform"}], "children": [{"name": "delete",
                   "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                   {"name": "frame", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    // The settings popup hands over to this one when Delete is tapped, so its template has to
    // exist too.
    WritePopup("DeleteAccountPopup", "DeleteAccountPopup");
    WriteToastTemplate(game);
    // WritePopup clears the cache itself, but the toast template was written after the last such
    // call.
    engine->resources().ClearCache();
  }
  struct View {
    bool deleteButton, buttonBar, id;
    std::string idText;
  };
  // Reads each object's own active flag. The delete button lies inside the button bar, so its
  // state in the hierarchy would be false whenever the bar is hidden and would tell nothing about
  // the button.
  static View Seen(UserSettingsPopup* popup) {
    return {popup->deleteAccountButton->activeSelf(), popup->bottomButtonHolder->activeSelf(),
            popup->pseudoIDTextGroup->activeSelf(), popup->pseudoIDText->text};
  }
};

TEST_F(UserSettingsPopupTest, TheUserIdAndTheDeleteButtonFollowTheAccount) {
  // The template's colour [0, 0.4, 1, 1] in hexadecimal: 0.4 × 255 = 102 = 66, which gives 0066FF
  // and FF for the alpha.
  const std::string shownId = std::string("<b>User ID:</b> <color=#0066FFFF>") + kPseudoId + "</color>";
  struct Case {
    const char* name;
    bool signedIn, anonymous;
    bool deleteButton, buttonBar, id;
  };
  // In the anonymous case the bar goes although its "frame" child is still there: that child has
  // no Button, so it does not count as something left to tap.
  const Case cases[] = {
      {"a provider's account", true, false, true, true, true},
      {"an anonymous account: no delete button, then no button bar", true, true, false, false, true},
      {"signed out", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The account is set before the popup opens, because its contents are read straight after Open
    // with no frame between.
    AuthenticationData::SetSignedIn(c.signedIn);
    AuthenticationData::SetAnonymousUser(c.anonymous);
    UserSettingsPopup* popup = UserSettingsPopup::Open().get();
    ASSERT_TRUE(popup);
    const View seen = Seen(popup);
    EXPECT_EQ(seen.deleteButton, c.deleteButton);
    EXPECT_EQ(seen.buttonBar, c.buttonBar);
    EXPECT_EQ(seen.id, c.id);
    if (c.id) {
      EXPECT_EQ(seen.idText, shownId);
    }
    engine::RemoveImmediate(&popup->object());
  }
}

TEST_F(UserSettingsPopupTest, SigningOutWhileOpenHidesTheIdAtOnceAndAClosedPopupNoLongerListens) {
  UserSettingsPopup* popup = UserSettingsPopup::Open().get();
  ASSERT_TRUE(popup && Seen(popup).id);
  AuthenticationData::SetSignedIn(false);
  // No frame has run since the sign-out, so the popup changes within the call that reports it.
  EXPECT_FALSE(Seen(popup).id);
  EXPECT_FALSE(Seen(popup).deleteButton);

  int closed = 0;
  popup->OnClosed.Add([&] { ++closed; });
  // Deactivating the object is enough to count as closing, and OnClosed is raised once for it.
  popup->object().SetActive(false);
  EXPECT_EQ(closed, 1);
  AuthenticationData::SetSignedIn(true);
  EXPECT_FALSE(Seen(popup).id) << "not listening while closed";
}

TEST_F(UserSettingsPopupTest, TappingTheIdCopiesItWithAToastAndDeleteHandsOverToTheConfirmation) {
  UserSettingsPopup* popup = UserSettingsPopup::Open().get();
  ASSERT_TRUE(popup);
  popup->OnClickPseudoID();
  // The clipboard gets the bare id, without the label and the colour tags of the text on screen.
  EXPECT_EQ(engine->GetModule<engine::Clipboard>().GetText(), kPseudoId);
  ToastMessageView* toast = ToastSystem::currentView.get();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->text->MessageText(), "User ID copied!");

  popup->OnClickDelete();
  // The popup is only on its way out at this point, as no frame has run since the tap; the
  // confirmation is already there beside it.
  EXPECT_TRUE(popup->IsClosing);
  EXPECT_TRUE(Find<DeleteAccountPopup>());
  EXPECT_TRUE(Tracked("delete_account_popup_opened"));
}

// ---- Account deletion --------------------------------------------------------------------------

class DeleteAccountPopupTest : public AccountPopupsTest {
 protected:
  void SetUp() override {
    AccountPopupsTest::SetUp();
    WritePopup("DeleteAccountPopup", "DeleteAccountPopup");
    // With the configuration marked as loaded, one step initializes the Google sign-in, which the
    // deletions below need for their token. The assertion stops a test here instead of letting it
    // fail later for want of a token.
    SubscriptionDataConfig::isLoadedFromServer = true;
    Step();
    ASSERT_TRUE(GoogleSignInWrapper::initialized);
  }
  // Opens the confirmation, confirms, answers the gate and waits for the banner (or a while).
  void ConfirmWithGate(const std::string& year) {
    // A failed assertion in this helper leaves only the helper. The calling test goes on and fails
    // at its own checks.
    DeleteAccountPopup* popup = DeleteAccountPopup::Open().get();
    ASSERT_TRUE(popup);
    popup->OnClickDelete();
    ASSERT_TRUE(AnswerGate(year));
    // The result is left unused on purpose: when the gate fails no banner comes, the wait runs
    // out, and the caller compares Banner() with "".
    StepUntil([&] { return !Banner().empty(); }, 300);
  }
};

TEST_F(DeleteAccountPopupTest, AConfirmedDeletionDeletesTheGoogleAccountWithAFreshTokenAndSignsOut) {
  ConfirmWithGate("1990");
  EXPECT_EQ(Banner(), "Your account is deleted.");
  const auto deletions = FormsTo("deleteGoogleUser");
  ASSERT_EQ(deletions.size(), 1u);
  EXPECT_EQ(deletions[0].at(0), (std::pair<std::string, std::string>("token", kAccessToken)));
  EXPECT_EQ(FormsTo("refreshGoogleToken").size(), 1u) << "the token comes from a fresh exchange";
  EXPECT_FALSE(AuthenticationData::signed_in());
  EXPECT_TRUE(Tracked("delete_account_popup_opened"));
  EXPECT_TRUE(Tracked("delete_account_popup_account_deleted"));
  EXPECT_FALSE(Tracked("sign_out_click")) << "not a sign-out by the user";
}

// Each case breaks one step of the chain and counts how far it got: a refused deletion has been
// posted once, while a missing token or a failed gate posts none. The user stays signed in every
// time.
TEST_F(DeleteAccountPopupTest, AFailedGateTokenOrDeletionLeavesTheUserSignedIn) {
  struct Case {
    const char* name;
    const char* year;
    const char* function;
    Reply reply;
    const char* banner;
    std::size_t deletions;
  };
  // In the gate case the back end would answer with success, so the missing post and banner can
  // only be due to the gate.
  const Case cases[] = {
      {"the back end answers false",
       "1990",
       "deleteGoogleUser",
       {200, R"({"status": "OK", "successfullyDeleted": false})"},
       "The account could not be deleted.",
       1},
      {"no token", "1990", "refreshGoogleToken", {200, ""}, "The account could not be deleted.", 0},
      {"the gate fails", "2020", "deleteGoogleUser", {200, R"({"status": "OK", "successfullyDeleted": true})"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets all replies back to success first, so that the reply changed by the case before does
    // not carry over; then one function gets this case's reply.
    AnswerSuccess();
    Answer(c.function, c.reply);
    // The recorded posts add up over the cases, so only the difference counts. The first case
    // leaves one deletion behind, and the second has to end with 1 - 1 = 0.
    const std::size_t before = FormsTo("deleteGoogleUser").size();
    ConfirmWithGate(c.year);
    EXPECT_EQ(Banner(), c.banner);
    EXPECT_EQ(FormsTo("deleteGoogleUser").size() - before, c.deletions);
    EXPECT_TRUE(AuthenticationData::signed_in());
    EXPECT_FALSE(Tracked("delete_account_popup_account_deleted"));
    // A banner left over would end the next case's wait at once and be read as its result.
    if (auto* banner = Find<WarningHeaderPopup>()) engine::RemoveImmediate(&banner->object());
    // The old gate has to be gone before the next case, or AnswerGate could find it and type the
    // year into it.
    StepUntil([&] { return !Loaded(Scenes::PARENTAL_GATE_SCENE()); }, 60);
  }
}

TEST_F(DeleteAccountPopupTest, CancelReportsTheCloseAndDeletesNothing) {
  DeleteAccountPopup* popup = DeleteAccountPopup::Open().get();
  ASSERT_TRUE(popup);
  popup->OnClickCancel();
  EXPECT_TRUE(Tracked("delete_account_popup_closed"));
  EXPECT_TRUE(popup->IsClosing);
  // Gives a gate or a request that was started by mistake some frames in which to show itself.
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_FALSE(Loaded(Scenes::PARENTAL_GATE_SCENE()));
  EXPECT_TRUE(Posts().empty());
}

TEST_F(DeleteAccountPopupTest, OnIOSTheAppleTokenGoesToTheAppleDeletion) {
  using Apple = platform::AppleSignInPlugin;
  engine->gameSettings().SetOverride("apple_sign_in_plugin_class", Apple::kClassName);
  // Platform and plug-in are chosen before the wrapper is created, so it starts out on iOS. The
  // Google sign-in was already initialized in SetUp, so the empty Google lists below show that the
  // platform decides which way the deletion goes.
  engine->application().platform = engine::RuntimePlatform::IPhonePlayer;
  engine::Object::Create("SignInWithAppleWrapper")->AddComponent<SignInWithAppleWrapper>();
  ConfirmWithGate("1990");
  EXPECT_EQ(Banner(), "Your account is deleted.");
  const auto deletions = FormsTo("deleteAppleUser");
  ASSERT_EQ(deletions.size(), 1u);
  // A default Reply carries the token that the plug-in answers with here.
  EXPECT_EQ(deletions[0].at(0), (std::pair<std::string, std::string>("token", *Apple::Reply{}.idToken)));
  EXPECT_TRUE(FormsTo("deleteGoogleUser").empty());
  EXPECT_TRUE(FormsTo("refreshGoogleToken").empty());
}

// ---- The feedback e-mail form ------------------------------------------------------------------

// The form's pattern as a regular expression, for short inputs only.
const std::regex& Pattern() {
  // Built once and kept. Implementations of std::regex may recurse for every character, so long
  // input could exhaust the stack. The part before the @ is either runs of allowed characters
  // joined by single dots or anything in quotes; the domain is either four numbers in brackets or
  // labels ending in at least two letters.
  static const std::regex pattern(
      R"(^(([^<>()[\]\\.,;:\s@\"]+(\.[^<>()[\]\\.,;:\s@\"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)",
      std::regex::ECMAScript);
  return pattern;
}

TEST(FeedbackEmailPopupTest, AddressesAreCheckedOverTheWholeInputAsThePatternSays) {
  struct Case {
    std::string address;
    bool valid;
  };
  const Case cases[] = {
      {"a@b.co", true},
      {"a@[1.2.3.4]", true},
      {"\"a b\"@x.com", true},
      {"\xC3\xA9@x.com", true},
      {"first.last-name@sub-1.example.org", true},
      {"\"a\"@b\"@x.com", true},
      {"a@localhost", false},
      {"a b@x.com", false},
      {"a@b@x.com", false},
      {"a..b@x.com", false},
      {".a@x.com", false},
      {"a@x.c", false},
      {"a@999.1.1.1", false},
      {"a@[1.2.3]", false},
      {"a@[1.2.3.4444]", false},
      {"a@b.co\n", false},
      {"\"a\nb\"@x.com", false},
      {"\"\"@x.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(EmailAddress::IsValid(c.address), c.valid);
    EXPECT_EQ(std::regex_match(c.address, Pattern()), c.valid) << "the table itself follows the pattern";
  }
}

TEST(FeedbackEmailPopupTest, LongInputIsRejectedWithoutDeepWork) {
  const std::string longLocal(100000, 'a');
  EXPECT_FALSE(EmailAddress::IsValid(longLocal + "@x.com"));
  // "@x.com" takes 6 characters, so with a limit of 254 the local part is 248 letters long, and
  // one more makes the 255 that are refused.
  const std::string justFits = std::string(EmailAddress::kMaxLength - 6, 'a') + "@x.com";
  EXPECT_TRUE(EmailAddress::IsValid(justFits));
  EXPECT_FALSE(EmailAddress::IsValid("a" + justFits)) << "255 characters";
  // Characters, not bytes: 124 two-byte letters and "@x.com" fit.
  std::string wide;
  for (int i = 0; i < 124; ++i) wide += "\xC3\xA9";
  EXPECT_TRUE(EmailAddress::IsValid(wide + "@x.com"));
}

class FeedbackFormTest : public AccountPopupsTest {
 protected:
  void SetUp() override {
    AccountPopupsTest::SetUp();
    // Submitting opens the loading popup, so its template is needed as well.
    Template("Popups/LoadingPopup",
             R"({"name": "LoadingPopup", "components": [{"type": "Canvas"}, {"type": "LoadingPopup"}]})");
    // The template starts out in the wrong state on purpose: the form is half transparent and the
    // thanks are active, so the opening test can see both being corrected. The groups' x of 100
    // and 200 are the resting places from which the shakes are measured.
    WritePopup(
        "FeedbackEmailPopup", "FeedbackEmailPopup",
        R"(, "rootMainGroupInitial": {"ref": "holder/form", "type": "CanvasGroup"},
           "rootMainGroupAfter": {"ref": "holder/thanks", "type": "CanvasGroup"},
           "consentGroup": {"ref": "holder/form/consent", "type": "RectTransform"},
           "emailGroup": {"ref": "holder/form/email", "type": "RectTransform"},
           "checkbox": {"ref": "holder/form/consent/box", "type": "Toggle"},
           "checkImage": {"ref": "holder/form/consent/box/check", "type": "Image"},
           "boxImage": {"ref": "holder/form/consent/box", "type": "Image"},
           "consentText": {"ref": "holder/form/consent/text", "type": "Text"},
           "inputField": {"ref": "holder/form/email", "type": "InputField"})",
        R"({"name": "form", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}], "children": [
             {"name": "consent", "components": [{"type": "RectTransform", "anchoredPosition": [100, 40]}], "children": [
               {"name": "box", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle", "isOn": false}],
                "children": [{"name": "check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
               {"name": "text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
             {"name": "email", "components": [{"type": "RectTransform", "anchoredPosition": [200, -40]}, {"type": "Image"},
               {"type": "InputField"}]}]},
           {"name": "thanks", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]})");
    // Opening belongs to the setup, so the opening event is already in `tracked` when a test
    // begins.
    popup = FeedbackEmailPopup::Open().get();
    ASSERT_TRUE(popup);
  }
  void Template(const std::string& name, const std::string& json) {
    game.Write("game/resources/" + name + ".prefab.json", json);
    engine->resources().ClearCache();
  }
  engine::RectTransform* Consent() { return popup->consentGroup.get(); }
  engine::RectTransform* Email() { return popup->emailGroup.get(); }
  // Submits, then follows both groups' x for `seconds`: the smallest x each reached.
  std::pair<float, float> SubmitAndWatch(float seconds) {
    popup->SubmitButtonClicked();
    return Watch(seconds);
  }
  // Steps by 10 ms and keeps the smallest x, since a shake is over again by the end and its final
  // position would not show it. The 1e-4 taken off the limit absorbs the rounding of the repeated
  // addition: 0.1 s gives ten steps and not an eleventh.
  std::pair<float, float> Watch(float seconds) {
    float consent = Consent()->anchoredPosition().x, email = Email()->anchoredPosition().x;
    for (float t = 0; t < seconds - 1e-4f; t += 0.01f) {
      engine->Step(0.01f);
      consent = std::min(consent, Consent()->anchoredPosition().x);
      email = std::min(email, Email()->anchoredPosition().x);
    }
    return {consent, email};
  }
  void Tick(bool on) { popup->checkbox->SetIsOn(on); }
  void Type(const std::string& address) { popup->inputField->SetText(address); }

  FeedbackEmailPopup* popup = nullptr;
};

TEST_F(FeedbackFormTest, OpensOnTheFormAndColoursTheConsentByTheBox) {
  EXPECT_TRUE(Tracked("feedback_email_popup_opened"));
  EXPECT_FLOAT_EQ(popup->rootMainGroupInitial->alpha, 1);
  EXPECT_FALSE(popup->rootMainGroupAfter->object().activeSelf());
  popup->UpdateUI();
  EXPECT_EQ(popup->checkImage->color, popup->consentNotGivenColor);
  Tick(true);
  // The box is already ticked and the colours come out as those for a given consent, so this call
  // takes the box as it stands and does not flip it.
  popup->ToggleConsentButtonClicked();
  EXPECT_EQ(popup->checkImage->color, popup->consentGivenColor);
  EXPECT_EQ(popup->boxImage->color, popup->consentGivenColor);
  EXPECT_EQ(popup->consentText->color, popup->consentGivenColor);
}

TEST_F(FeedbackFormTest, AMissingConsentShakesOnlyTheConsentGroupOnceAtATime) {
  // Consent and address are both wrong here, so the order of the checks shows in which group
  // moves.
  Type("not an address");
  popup->SubmitButtonClicked();
  auto reached = Watch(0.1f);
  popup->SubmitButtonClicked();  // during the shake
  // 0.1 s and 0.16 s make 0.26 s, just past one shake of 0.25 s. A shake restarted by the second
  // tap would last until 0.35 s and leave the group away from 100.
  const auto rest = Watch(0.16f);
  // The furthest point may lie in either of the two watches, so they are joined.
  reached = {std::min(reached.first, rest.first), std::min(reached.second, rest.second)};
  EXPECT_NEAR(reached.first, 50, 1) << "out to x - 50";
  EXPECT_FLOAT_EQ(Consent()->anchoredPosition().x, 100) << "back after 0.25 s: the second tap started nothing";
  EXPECT_FLOAT_EQ(reached.second, 200) << "the address is not checked yet";

  Tick(true);
  reached = SubmitAndWatch(0.3f);
  EXPECT_FLOAT_EQ(reached.first, 100);
  // The e-mail group rests at 200 and goes out by the same 50. The tolerance of 1 is there because
  // positions are read only every 10 ms and may miss the turning point.
  EXPECT_NEAR(reached.second, 150, 1) << "now the bad address shakes";
  EXPECT_FLOAT_EQ(Email()->anchoredPosition().x, 200);
  EXPECT_TRUE(FormsTo("addFeedbackEmail").empty());
}

TEST_F(FeedbackFormTest, AValidAddressIsSentAsTypedAndASuccessShowsTheThanks) {
  Tick(true);
  // Capitals in both halves show that the address is not lowered on its way to the back end.
  Type("Parent.Name@Example.co");
  popup->SubmitButtonClicked();
  EXPECT_TRUE(LoadingPopup::IsOpened());
  ASSERT_TRUE(StepUntil([] { return AuthenticationData::email_added(); }, 300));
  const auto posts = FormsTo("addFeedbackEmail");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].at(0), (std::pair<std::string, std::string>("emailToAdd", "Parent.Name@Example.co")));
  // The form is locked as soon as the address counts as added, while it is still on screen; the
  // 0.3 s that follow cover the change to the thanks.
  EXPECT_FALSE(popup->rootMainGroupInitial->interactable);
  Watch(0.3f);
  EXPECT_FALSE(popup->rootMainGroupInitial->object().activeSelf());
  EXPECT_TRUE(popup->rootMainGroupAfter->object().activeSelf());
  EXPECT_FLOAT_EQ(popup->rootMainGroupAfter->alpha, 1);
  EXPECT_TRUE(popup->object().activeInHierarchy()) << "the popup stays open";
  // The address is personal data, so no line of the log may hold it.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("Parent.Name@Example.co"), std::string::npos) << line;
}

TEST_F(FeedbackFormTest, AFailedSubmissionKeepsTheFormFilledIn) {
  Answer("addFeedbackEmail", {500, "down"});
  Tick(true);
  Type("a@b.co");
  popup->SubmitButtonClicked();
  // Both conditions are needed: the post arrives before its answer has been handled, and the
  // loading popup closes only after that.
  ASSERT_TRUE(StepUntil([this] { return !FormsTo("addFeedbackEmail").empty() && !LoadingPopup::IsOpened(); }, 300));
  // Longer than the 0.3 s in which a success changes to the thanks, so a change made by mistake
  // would be seen.
  Watch(0.5f);
  EXPECT_FALSE(AuthenticationData::email_added());
  EXPECT_TRUE(popup->rootMainGroupInitial->object().activeSelf());
  EXPECT_FALSE(popup->rootMainGroupAfter->object().activeSelf());
  EXPECT_EQ(popup->inputField->text(), "a@b.co");
}

}  // namespace
