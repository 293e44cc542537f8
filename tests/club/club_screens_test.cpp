/*
 * Drives the club's sounds, scene names and screens through the engine and checks what is shown,
 * which callbacks fire and which analytics events go out. SetUp prepares scenes, translations and
 * a fixed date, then gathers events in `tracked`, which the tests count over their whole run. The
 * screen tests share one path: a static Open asks for a scene, OpenedScreen steps frames until its
 * component exists, the test acts on that component, and Unloaded steps until the scene has gone.
 * Component pointers belong to the loaded scene, so a test fetches a new one after each reopening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "club/config/subscription_firebase_analytics.h"
#include "club/screens/amazon_sign_in_button_view.h"
#include "club/screens/parental_gate_input_display_controller.h"
#include "club/screens/sign_in_button_view.h"
#include "club/screens/sign_in_group.h"
#include "club/screens/sound_so.h"
#include "club/screens/subscription_sound_manager.h"
#include "club/screens/subscription_utils.h"
#include "club/screens/warning_header_popup.h"
#include "club_backend_fixture.h"
#include "club_scenes_fixture.h"
#include "core/app_config.h"
#include "engine/audio/audio_source.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using namespace Kestrova::Subscription::UI;
using Kestrova::Subscription::Config::SubscriptionDataConfig;
using Kestrova::Subscription::Config::SubscriptionFirebaseAnalytics;

namespace {

// The club's screens over the account side, the Google Sign-In stand-in and the loopback club back
// end; the remote configuration was updated in 2024.
class ClubScreensTest : public WithClubScenes<ClubBackendTest> {
 protected:
  // The base SetUp has to run first, because the lines after it use the `game` and `engine` it
  // provides.
  void SetUp() override {
    WithClubScenes<ClubBackendTest>::SetUp();
    WriteClubScenes();
    // This text is what the failed sign-in test later expects on the warning banner.
    game.Write("game/resources/SubscriptionLocalizationSettings.asset.json",
               R"({"class": "SubscriptionLocalizationSettings", "fields": {"default_translations":
                  {"could_not_sign_in_warning_v2": "Signing in did not work."}}})");
    // Clearing the cache after the write makes the next load read the asset just written, even if
    // an earlier load had cached another.
    engine->resources().ClearCache();
    // A fixed date keeps the gate's year at 2024, so the birth years in the tests give the same
    // ages whenever they run.
    Kestrova::AppConfig::info->updated_readable = "2024-03-15 10:00:00";
    // The handler captures `this`, so it may run only while the fixture lives.
    SubscriptionFirebaseAnalytics::TrackedEvent.Add([this](const std::string& event) { tracked.push_back(event); });
  }
  // Waits for the scene and the component together, since a loaded scene alone does not prove that
  // its component can be found. Returns null when the limit of 60 runs out, so callers assert on
  // the result before using it.
  template <class T>
  T* OpenedScreen(const std::string& scene) {
    if (!StepUntil([&] { return Loaded(scene) && engine->FindComponentOfType<T>(); }, 60)) return nullptr;
    return engine->FindComponentOfType<T>();
  }
  bool Unloaded(const std::string& scene) {
    return StepUntil([&] { return !Loaded(scene); }, 60);
  }
  // Presses one number button per character without stepping a frame. `digits` must hold decimal
  // digits only, because `c - '0'` turns '7' into 7 but any other character into a meaningless
  // button number.
  static void Type(Gate* gate, const std::string& digits) {
    for (char c : digits) gate->NumberButtonClicked(c - '0');
  }
  static Plugin::Reply Outcome(Plugin::Outcome outcome) {
    Plugin::Reply reply;
    reply.outcome = outcome;
    return reply;
  }
  // Reads the gate's cells from left to right: a cell whose dot is active counts as empty and
  // gives ".", any other gives its text. Three digits typed as 200 therefore read "200.".
  static std::string Shown(Gate* gate) {
    std::string cells;
    for (const auto& view : gate->inputDisplayController->views)
      cells += view->dot->object().activeSelf() ? "." : view->text->text;
    return cells;
  }

  // Events in the order they were raised; a test starts with an empty list, as gtest builds a new
  // fixture for each.
  std::vector<std::string> tracked;

  static std::shared_ptr<SoundSO> Sound(SubscriptionSound kind, float volume, float pitch = 1) {
    auto asset = std::make_shared<SoundSO>();
    asset->sound = kind;
    asset->audioClip = std::make_shared<engine::AudioClip>("clip", 1.0f);
    asset->volume = volume;
    asset->pitch = pitch;
    return asset;
  }
  // Builds an object with both components and links them by hand. The object owns the manager, so
  // the returned pointer dies with it; a test that expects the manager to go away takes a handle
  // instead.
  SubscriptionSoundManager* SoundManager(std::vector<std::shared_ptr<SoundSO>> sounds) {
    auto object = engine::Object::Create("Sounds");
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* manager = object->AddComponent<SubscriptionSoundManager>();
    manager->audioSource = source->HandleAs<engine::AudioSource>();
    manager->sounds = std::move(sounds);
    return manager;
  }
};

// All sounds share one AudioSource: a play sets its volume and pitch and adds a one-shot, so the
// source's fields show which asset was played last.
TEST_F(ClubScreensTest, ClubSoundsPlayTheFirstAssetOfTheirKindOverEachOther) {
  auto click = Sound(SubscriptionSound::ButtonClick, 0.4f, 1.2f);
  SubscriptionSoundManager* manager =
      SoundManager({Sound(SubscriptionSound::Wrong, 0.7f, 0.9f), click, Sound(SubscriptionSound::Wrong, 0.1f)});
  engine::AudioSource* source = manager->audioSource.get();
  // Two Wrong assets are in the list, at 0.7 and 0.1, and the volume tells which one was picked.
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Wrong);
  EXPECT_EQ(source->oneShotsPlaying(), 1);
  EXPECT_FLOAT_EQ(source->volume, 0.7f) << "the first Wrong of the list";
  // Playing the asset directly goes through the same manager, so its 0.4 and 1.2 replace the
  // values left by Wrong while the first one-shot goes on.
  click->Play();
  EXPECT_EQ(source->oneShotsPlaying(), 2) << "the second plays over the first";
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1.2f);
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Cheer);
  EXPECT_EQ(source->oneShotsPlaying(), 2) << "no Cheer in the list";

  // The handle turns false once the manager is destroyed, where a raw pointer would dangle. The
  // step gives the removal time to take effect.
  engine::Handle<SubscriptionSoundManager> second = SoundManager({})->HandleAs<SubscriptionSoundManager>();
  Step();
  EXPECT_FALSE(second) << "a later manager removes itself";
  EXPECT_EQ(SubscriptionSoundManager::instance.get(), manager);
}

TEST_F(ClubScreensTest, ClubSoundsAreSilentWhenMutedPausedOrWithoutAManager) {
  auto wrong = Sound(SubscriptionSound::Wrong, 0.7f);
  // Played before the log size is read, so anything this call by kind may report stays out of the
  // comparison; the call by asset below must add no line.
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Wrong);
  const std::size_t lines = LogSize();
  SubscriptionSoundManager::PlaySound(wrong.get());  // no manager: nothing, and nothing reported
  EXPECT_EQ(LogSize(), lines);

  SubscriptionSoundManager* manager = SoundManager({wrong});
  struct Case {
    const char* label;
    bool muted, paused;
  };
  // Each case sets both flags, so the second one also lifts the mute of the first and tests the
  // paused listener alone.
  for (const Case& c : {Case{"muted", true, false}, Case{"listener paused", false, true}}) {
    SCOPED_TRACE(c.label);
    SubscriptionUtils::SetSubscriptionSoundsMuted(c.muted);
    engine->audioListener().pause = c.paused;
    SubscriptionSoundManager::PlaySound(SubscriptionSound::Wrong);
    wrong->Play();
    EXPECT_EQ(manager->audioSource->oneShotsPlaying(), 0);
  }
  SubscriptionUtils::SetSubscriptionSoundsMuted(false);
  engine->audioListener().pause = false;
  // A null asset is ignored, which leaves the single one-shot below to come from `wrong->Play()`.
  SubscriptionSoundManager::PlaySound(nullptr);
  wrong->Play();
  EXPECT_EQ(manager->audioSource->oneShotsPlaying(), 1);
}

TEST_F(ClubScreensTest, SceneNamesFollowTheOrientationAndTheLoadedTestsTheirOwn) {
  struct Case {
    int width, height;
    const char* suffix;
  };
  // The suffix needs a width strictly below the height: 1080 by 1920 is portrait, while the square
  // 1080 by 1080 takes the plain names.
  for (const Case& c : {Case{1080, 1920, "_Portrait"}, Case{1920, 1080, ""}, Case{1080, 1080, ""}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine->screen().width = c.width;
    engine->screen().height = c.height;
    EXPECT_EQ(Scenes::SUBSCRIPTION_SCENE_NAME(), std::string("Subscription_Screen") + c.suffix);
    EXPECT_EQ(Scenes::PARENTAL_GATE_SCENE(), std::string("Parental_Gate_Screen") + c.suffix);
    EXPECT_EQ(Scenes::SIGN_IN_SCREEN_SCENE(), std::string("Signin_Screen") + c.suffix);
    EXPECT_EQ(Scenes::SUBSCRIPTION_GAMES_SCENE_NAME(), std::string("Subscription_Games_Screen") + c.suffix);
    // Checked in all three sizes: the portrait name is recognised whatever the current
    // orientation.
    EXPECT_TRUE(Scenes::IsSubscriptionScene("Signin_Screen_Portrait"));
  }
  // The comparison is case-sensitive.
  EXPECT_FALSE(Scenes::IsSubscriptionScene("signin_screen"));
  EXPECT_FALSE(Scenes::IsSubscriptionScene("Map"));

  // The screen still has the square size of the last case, so the sign-in scene asked for is the
  // one without a suffix. The portrait twin does not match it, yet it counts as some club scene
  // being open.
  engine->scenes().LoadScene("Signin_Screen_Portrait", engine::LoadSceneMode::Additive);
  EXPECT_FALSE(Scenes::SignInSceneOpened()) << "landscape: only the portrait twin is loaded";
  EXPECT_TRUE(Scenes::SubscriptionScenesOpened());
  // Changing the size alone flips the answer, because the name is worked out at the time of the
  // call.
  engine->screen().width = 1080;
  engine->screen().height = 1920;
  EXPECT_TRUE(Scenes::SignInSceneOpened());
  engine->scenes().UnloadSceneAsync("Signin_Screen_Portrait");
  Step();
  EXPECT_FALSE(Scenes::SubscriptionScenesOpened());
  // The scene is empty and the screen is portrait by now, so it is the loaded scene's name, in
  // either orientation, that counts.
  WriteScene("Subscription_Games_Screen", "[]");
  engine->scenes().LoadScene("Subscription_Games_Screen", engine::LoadSceneMode::Additive);
  EXPECT_TRUE(Scenes::SubscriptionScenesOpened()) << "the game detail screen counts";
}

TEST_F(ClubScreensTest, TheClubScreenSlidesInAndOutAndStaysUnderTheGate) {
  // The blocker goes up at once and covers the wait for the scene; it must be down again when the
  // screen is there.
  Scenes::Open();
  EXPECT_TRUE(BlockerPopup::IsOpened());
  auto* club = OpenedScreen<Scenes>("Subscription_Screen");
  ASSERT_NE(club, nullptr);
  EXPECT_FALSE(BlockerPopup::IsOpened());
  EXPECT_EQ(Scenes::instance.get(), club);
  // Raising the blocker here would leave it up, as no new screen would arrive to take it down.
  Scenes::Open();
  EXPECT_FALSE(BlockerPopup::IsOpened()) << "an open club screen is not opened again";
  Step();
  EXPECT_LT(club->rootRectTransform->anchoredPosition().y, 0.0f) << "sliding in";
  // The screen starts below its resting place, with a negative y, and fifteen more steps are
  // enough to bring it to exactly 0.
  for (int i = 0; i < 15; ++i) Step();
  EXPECT_FLOAT_EQ(club->rootRectTransform->anchoredPosition().y, 0);

  Gate::Open(nullptr);
  ASSERT_NE(OpenedScreen<Gate>("Parental_Gate_Screen"), nullptr);
  // A close is refused while the gate lies on top. Twenty steps outlast the slide seen above, so a
  // close that had started would have had time to show.
  Scenes::CloseSubscriptionScene();
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_TRUE(Loaded("Subscription_Screen")) << "refused under the gate";
  engine->FindComponentOfType<Gate>()->Close();
  ASSERT_TRUE(Unloaded("Parental_Gate_Screen"));
  Scenes::CloseSubscriptionScene();
  ASSERT_TRUE(Unloaded("Subscription_Screen"));
  EXPECT_FALSE(Scenes::instance);
  EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "closed_subscription_panel"), 2);
}

// The age is 2024 minus the typed year, with both ends included: 2006 gives 18 and 1904 gives 120,
// which pass, while 2007 gives 17 and 1903 gives 121, which fail. A year in the future (2030, age
// -6) and 0000 (age 2024) fall outside the range as well.
TEST_F(ClubScreensTest, TheGateTakesAgesFrom18To120AndAFailureTakesTheClubScreenAway) {
  struct Case {
    const char* year;
    bool passes;
  };
  for (const Case& c : {Case{"2006", true}, Case{"2007", false}, Case{"1904", true}, Case{"1903", false},
                        Case{"2030", false}, Case{"0000", false}}) {
    SCOPED_TRACE(c.year);
    Scenes::Open();
    ASSERT_NE(OpenedScreen<Scenes>("Subscription_Screen"), nullptr);
    std::vector<bool> heard;
    // The callback writes to a local of this iteration, so the gate has to be finished with it
    // before the loop goes on.
    Gate::Open([&heard](bool passed) { heard.push_back(passed); });
    Gate* gate = OpenedScreen<Gate>("Parental_Gate_Screen");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->currentYear, 2024);
    // The fourth digit decides within the button press, which is why the answer is checked without
    // a step in between.
    Type(gate, c.year);
    EXPECT_EQ(heard, std::vector<bool>{c.passes});
    gate->Close();
    EXPECT_EQ(heard.size(), 1u) << "the close after the decision calls no one";
    ASSERT_TRUE(Unloaded("Parental_Gate_Screen"));
    EXPECT_EQ(Loaded("Subscription_Screen"), c.passes) << "a failed gate takes the club screen with it";
    // After a failure the club screen is already gone. After a pass it has to be closed here, or
    // the next Open would find it still up.
    if (c.passes) {
      Scenes::CloseSubscriptionScene();
      ASSERT_TRUE(Unloaded("Subscription_Screen"));
    }
  }
  // 2006 and 1904 pass; the other four years fail.
  EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "parental_gate_success"), 2);
  EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "parental_gate_failed"), 4);
}

TEST_F(ClubScreensTest, TheGateShowsItsDigitsTakesFourAndCallsItsFirstOpenerOnce) {
  std::vector<std::string> heard;
  Gate::Open([&heard](bool passed) { heard.push_back(passed ? "first:true" : "first:false"); });
  Gate* gate = OpenedScreen<Gate>("Parental_Gate_Screen");
  ASSERT_NE(gate, nullptr);
  // Ignored while the gate is up, so "second" must not turn up in any later check of `heard`.
  Gate::Open([&heard](bool) { heard.push_back("second"); });
  EXPECT_EQ(Shown(gate), "....");
  // Deleting from an empty entry changes nothing. Further down, 200 loses its last digit to become
  // 20, and 19 completes it to 2019.
  gate->DeleteButtonClicked();
  Type(gate, "200");
  EXPECT_EQ(Shown(gate), "200.");
  gate->DeleteButtonClicked();
  Type(gate, "19");
  EXPECT_EQ(Shown(gate), "2019");
  EXPECT_EQ(heard, std::vector<std::string>{"first:false"}) << "2019: 5 years old";
  // The entry stays at four digits, and no second decision is made. The gate then unloads without
  // a call to Close.
  Type(gate, "9");
  EXPECT_EQ(gate->inputYear, "2019") << "a fifth digit is not taken";
  ASSERT_TRUE(Unloaded("Parental_Gate_Screen"));

  Gate::Open([&heard](bool passed) { heard.push_back(passed ? "close:true" : "close:false"); });
  gate = OpenedScreen<Gate>("Parental_Gate_Screen");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(Shown(gate), "....") << "a new opening starts empty";
  // Closing without a decision answers false, and the second Close finds the callback already
  // used.
  gate->Close();
  gate->Close();
  ASSERT_TRUE(Unloaded("Parental_Gate_Screen"));
  EXPECT_EQ(heard, (std::vector<std::string>{"first:false", "close:false"}));
}

TEST_F(ClubScreensTest, TheSignInScreenStartsOnlyWithTheToggleOnAndOnlyOnce) {
  CreateAccountSide();
  // The flag is set before the step, after which authentication is expected to be initialised; the
  // sign-in below relies on that.
  SubscriptionDataConfig::isLoadedFromServer = true;
  Step();
  ASSERT_TRUE(Authentication::isInit);
  // A sign-in that does not finish holds the screen in its running state, so the checks at the end
  // can look at it.
  GooglePlugin()->ScriptSignIn(Outcome(Plugin::Outcome::Never));
  std::vector<bool> heard;
  SignInScreen::Open([&heard](bool signedIn) { heard.push_back(signedIn); });
  EXPECT_TRUE(BlockerPopup::IsOpened());
  SignInScreen* screen = OpenedScreen<SignInScreen>("Signin_Screen");
  ASSERT_NE(screen, nullptr);
  Step();
  SignInButtonView* google = screen->signInButtons[0].get();
  EXPECT_FALSE(google->Clickable()) << "the toggle starts off";
  EXPECT_FALSE(google->button->interactable);

  // Called past the disabled button, so it is the screen itself that refuses: no plugin call and
  // no event.
  screen->SignIn();
  EXPECT_EQ(GooglePlugin()->CallCount("signIn"), 0u);
  EXPECT_TRUE(tracked.empty());
  // Each change is tracked, off as well as on, which makes three events. The toggle ends up on, as
  // the press below needs.
  screen->privacyAndTermsToggle->SetIsOn(true);
  screen->privacyAndTermsToggle->SetIsOn(false);
  screen->privacyAndTermsToggle->SetIsOn(true);
  EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "sign_in_privacy_checked"), 3);
  EXPECT_TRUE(google->button->interactable);

  // The first start comes through the button and the second through the method; both meet the same
  // running flag, so the plugin is called once.
  google->button->Press();
  screen->SignIn();
  EXPECT_EQ(GooglePlugin()->CallCount("signIn"), 1u) << "a second start while the first runs does nothing";
  EXPECT_TRUE(screen->signInInProgress);
  EXPECT_FALSE(google->button->interactable);
  EXPECT_FALSE(screen->privacyAndTermsToggle->interactable);
  EXPECT_TRUE(LoadingPopup::IsOpened());
  EXPECT_TRUE(heard.empty());
}

TEST_F(ClubScreensTest, AFailedSignInWarnsAndASuccessClosesTheScreenWithTrue) {
  CreateAccountSide();
  SubscriptionDataConfig::isLoadedFromServer = true;
  Step();
  GooglePlugin()->ScriptSignIn(Outcome(Plugin::Outcome::Faulted));
  std::vector<bool> heard;
  SignInScreen::Open([&heard](bool signedIn) { heard.push_back(signedIn); });
  SignInScreen* screen = OpenedScreen<SignInScreen>("Signin_Screen");
  ASSERT_NE(screen, nullptr);
  screen->privacyAndTermsToggle->SetIsOn(true);
  screen->SignIn();
  // Waits for the flag rather than for a callback, because a failure calls no one and leaves the
  // screen open.
  ASSERT_TRUE(StepUntil([&] { return !screen->signInInProgress; }));
  auto* banner = engine->FindComponentOfType<WarningHeaderPopup>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text->text, "Signing in did not work.");
  EXPECT_TRUE(screen->privacyAndTermsToggle->interactable);
  EXPECT_TRUE(screen->signInButtons[0]->Clickable()) << "ready for another try";
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Loaded("Signin_Screen"));

  // The same open screen tries again. Success unloads it, so `screen` is not touched until a new
  // opening replaces it.
  GooglePlugin()->ScriptSignIn(Outcome(Plugin::Outcome::User));
  screen->SignIn();
  ASSERT_TRUE(StepUntil([this] { return !Loaded("Signin_Screen"); }));
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(AuthenticationData::signed_in());
  // Counts the forms of both attempts together: the faulted one adds none.
  EXPECT_EQ(FormsTo("signInWithGoogle").size(), 1u);

  SignInScreen::Open([&heard](bool signedIn) { heard.push_back(signedIn); });
  screen = OpenedScreen<SignInScreen>("Signin_Screen");
  ASSERT_NE(screen, nullptr);
  // Closing without a sign-in answers false, even though the user is signed in from before.
  screen->Close();
  ASSERT_TRUE(Unloaded("Signin_Screen"));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ClubScreensTest, TheAmazonButtonRecoloursAndShowsItsForegroundOnlyWhileClickable) {
  auto object = engine::Object::Create("amazon");
  auto* button = object->AddComponent<engine::Button>();
  auto* view = object->AddComponent<AmazonSignInButtonView>();
  view->button = button->HandleAs<engine::Button>();
  // Makes a child object with an image for each part, so that the view's handles refer to separate
  // images.
  auto part = [&object](const char* name) {
    return engine::Object::Create(name, object.get())->AddComponent<engine::Image>()->HandleAs<engine::Image>();
  };
  view->backgroundImage = part("background");
  view->iconImage = part("icon");
  view->enabledForegroundImage = part("foreground");
  view->enabledBackgroundColor = engine::Color(1, 0.6f, 0, 1);
  // Turning it on before off shows that the colours and the foreground are set back, not merely
  // left at their defaults.
  for (bool clickable : {true, false}) {
    SCOPED_TRACE(clickable);
    view->SetClickableState(clickable);
    EXPECT_EQ(button->interactable, clickable);
    // Green is the telling channel here, since the enabled colour has a red of 1 just as white
    // does.
    EXPECT_EQ(view->backgroundImage->color.g, clickable ? 0.6f : 1.0f);
    EXPECT_EQ(view->iconImage->color.r, clickable ? 0.0f : 1.0f) << "black while clickable, else white";
    EXPECT_EQ(view->enabledForegroundImage->object().activeSelf(), clickable);
  }
}

TEST_F(ClubScreensTest, TheSignInGroupShowsForAnyoneButASignedInNamedUser) {
  struct Case {
    bool signedIn, anonymous, shown;
  };
  Scenes::Open();
  ASSERT_NE(OpenedScreen<Scenes>("Subscription_Screen"), nullptr);
  auto* group = engine->FindComponentOfType<SignInGroup>(true);
  ASSERT_NE(group, nullptr);
  // Of the four combinations only signed in without being anonymous hides the group. The last case
  // brings it back, with the anonymous flag ignored while signed out. The setters take effect at
  // once, without a step.
  for (const Case& c :
       {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(std::to_string(c.signedIn) + std::to_string(c.anonymous));
    AuthenticationData::SetSignedIn(c.signedIn);
    AuthenticationData::SetAnonymousUser(c.anonymous);
    EXPECT_EQ(group->object().activeSelf(), c.shown);
  }
  AuthenticationData::SetSignedIn(false);
  group->SignInButtonClicked();
  Gate* gate = OpenedScreen<Gate>("Parental_Gate_Screen");
  ASSERT_NE(gate, nullptr);
  group->SignInButtonClicked();  // the gate is up: nothing
  EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "clicked_sign_in_panel"), 1);
  // 1990 gives an age of 34, which passes the gate.
  Type(gate, "1990");
  EXPECT_NE(OpenedScreen<SignInScreen>("Signin_Screen"), nullptr) << "the passed gate leads to the sign-in screen";
}

}  // namespace
