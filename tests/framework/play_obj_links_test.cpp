/*
 * Checks what a play object does with its `sceneLink`. A link of "scene_lock" depends on the
 * loaded subscription configuration and the network: it opens a club screen beside the running
 * scene, shows a warning popup or does nothing. Other links end up in `goToScene` of the active
 * template. The configuration flags are static, so a test sets the ones it relies on before
 * following the link. Scenes are checked after a frame has run.
 */
#include <string>
#include <vector>

#include "club/config/subscription_data_config.h"
#include "core/saved_data.h"
#include "engine/animation/animator.h"
#include "engine/application.h"
#include "engine/object.h"
#include "engine/text/text_mesh.h"
#include "framework/lock_object.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/warning_popup.h"
#include "road_fixture.h"

using Kestrova::SavedData;
using Kestrova::Subscription::Config::SubscriptionDataConfig;
using Vantor::PlayObj;

namespace {

// The popup starts in the looping "hidden" state, so finding it in "no_videos_available_warning"
// later proves that the link started the warning.
constexpr const char* kController = R"({"defaultState": "hidden", "states": [
    {"name": "hidden", "length": 1, "loop": true},
    {"name": "no_videos_available_warning", "length": 0.5},
    {"name": "no_videos_available_close", "length": 0.5}]})";

class PlayObjLinksTest : public RoadTest {
 protected:
  // The scene files only have to exist before a test loads them by name. The two club scenes hold
  // a single object each, because the tests only ask whether the scene is loaded. "Offline" wires
  // the popup to its label and animator by reference.
  void SetUp() override {
    RoadTest::SetUp();
    game.Write("game/resources/warning.controller.json", kController);
    WriteScene("Subscription_Screen", R"([{"name": "club"}])");
    WriteScene("Subscription_Screen_Portrait", R"([{"name": "club portrait"}])");
    WriteScene("Offline", R"([{"name": "warning", "id": "warning", "components": [
        {"type": "Animator", "controller": "warning"},
        {"type": "WarningPopup", "textMesh": {"ref": "warning/label"}, "animator": {"ref": "warning"}}],
      "children": [{"name": "label", "components": [{"type": "TextMesh", "text": "No videos"}]}]}])");
  }
  // The returned reference stays usable because the object owns the component. The link is set
  // after the component is added, which is early enough since it is read when the link is
  // followed.
  PlayObj& Link(const std::string& link) {
    auto o = engine::Object::Create("door");
    auto* play = o->AddComponent<PlayObj>();
    play->sceneLink = link;
    return *play;
  }
  void Offline() { engine->application().internetReachability = engine::NetworkReachability::NotReachable; }
  static bool Loaded(engine::Engine& e, const std::string& scene) { return e.scenes().GetSceneByName(scene) != nullptr; }
};

// A reload is expected only when a `SubscriptionDataConfig` component exists and the data did not
// come from the server: "cached only" reloads, while "no component" has nothing to run the reload.
// Opening depends on `isLoaded` alone, so "cached only" opens at once and reloads as well, and
// "not loaded" starts a reload but opens nothing.
TEST_F(PlayObjLinksTest, ClubLinkOnlineOpensTheClubOverTheGameOnceItsConfigurationIsThere) {
  struct Case {
    const char* label;
    bool fromServer;
    bool component;
    bool loaded;
    bool portrait;
    bool reloads;
    const char* opens;  // null: nothing
  };
  const std::vector<Case> cases = {
      {"cached only", false, true, true, false, true, "Subscription_Screen"},
      {"from the server", true, true, true, false, false, "Subscription_Screen"},
      {"no component", false, false, true, false, false, "Subscription_Screen"},
      {"portrait", true, true, true, true, false, "Subscription_Screen_Portrait"},
      {"not loaded", false, true, false, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fresh();
    // Orientation follows from the screen size: 1080 by 1920 is higher than wide and selects the
    // portrait scene.
    engine->screen().width = c.portrait ? 1080 : 1920;
    engine->screen().height = c.portrait ? 1920 : 1080;
    Open("Scene1");
    if (c.component) engine::Object::Create("club config")->AddComponent<SubscriptionDataConfig>();
    SubscriptionDataConfig::isLoadedFromServer = c.fromServer;
    SubscriptionDataConfig::isLoaded = c.loaded;
    // As after a download that ended: a reload starts a new one, which waits for the configuration.
    SubscriptionDataConfig::isCurrentlyLoading = false;
    Link("scene_lock").LoadSceneLink();
    GameFrame();
    EXPECT_EQ(SubscriptionDataConfig::isCurrentlyLoading, c.reloads);
    EXPECT_TRUE(Loaded(*engine, "Scene1"));  // loaded over the running scene
    // Both club scenes are checked in each case, so opening the wrong one fails as well. The null
    // test comes first because building a `std::string` from a null pointer is undefined.
    EXPECT_EQ(Loaded(*engine, "Subscription_Screen"), c.opens && std::string(c.opens) == "Subscription_Screen");
    EXPECT_EQ(Loaded(*engine, "Subscription_Screen_Portrait"),
              c.opens && std::string(c.opens) == "Subscription_Screen_Portrait");
  }
}

// The popup takes its text from the saved "localized_no_connection_text", with an English sentence
// as the fallback.
TEST_F(PlayObjLinksTest, ClubLinkOfflineShowsTheNoConnectionWarning) {
  struct Case {
    const char* label;
    const char* stored;  // null: none
    std::string shown;
  };
  for (const Case& c : {Case{"no stored text", nullptr, "Please check your Internet connection!"},
                        Case{"empty stored text", "", "Please check your Internet connection!"},
                        Case{"club's text", "Keine Verbindung", "Keine Verbindung"}}) {
    SCOPED_TRACE(c.label);
    // Saved data outlasts a loop pass, so the key is removed first; otherwise a text from an
    // earlier case could stand in for the missing one.
    SavedData::DeleteKey("localized_no_connection_text");
    if (c.stored) SavedData::SetString("localized_no_connection_text", c.stored);
    engine->scenes().LoadScene("Offline");
    GameFrame();
    Offline();
    // With the configuration marked as loaded, the lost connection is the only reason left for the
    // club staying closed.
    SubscriptionDataConfig::isLoaded = true;
    Link("scene_lock").TryOpenSceneLink();
    GameFrame();
    auto* popup = engine->FindComponentOfType<Vantor::WarningPopup>();
    EXPECT_EQ(popup->object().GetComponentInChildren<engine::TextMesh>(true)->text, c.shown);
    EXPECT_EQ(popup->animator->currentStateName(), "no_videos_available_warning");
    EXPECT_FALSE(Loaded(*engine, "Subscription_Screen"));
  }
}

// "Scene1" provides no warning popup here, so this covers the offline path with nothing to show:
// the call must return normally and leave the running scene loaded.
TEST_F(PlayObjLinksTest, ClubLinkOfflineWithoutAPopupDoesNothing) {
  Open("Scene1");
  Offline();
  SubscriptionDataConfig::isLoaded = true;
  Link("scene_lock").LoadSceneLink();
  GameFrame();
  EXPECT_FALSE(Loaded(*engine, "Subscription_Screen"));
  EXPECT_TRUE(Loaded(*engine, "Scene1"));
}

// The empty link goes first, because `goToScene` keeps the last requested name and would no longer
// be empty after "Scene2".
TEST_F(PlayObjLinksTest, OtherLinksGoThroughTheActiveTemplate) {
  Open("Scene1");
  Link("").LoadSceneLink();
  EXPECT_EQ(Vantor::Template::activeInstance->goToScene, "");
  Link("Scene2").LoadSceneLink();
  EXPECT_EQ(Vantor::Template::activeInstance->goToScene, "Scene2");
}

// The door's link waits for two things: the lock being lifted and the unlock animation having run.
// The lock costs one ad, so a single credited watch lifts it.
TEST_F(PlayObjLinksTest, LiftedLockOpensTheLinkAfterItsUnlockAnimation) {
  AdsOn(true);
  WriteScene("Locked", SceneJson("Template49", "4", "", true, "", R"(,
      {"name": "door", "components": [{"type": "SpriteRenderer"}, {"type": "Vantor.PlayObj", "sceneLink": "Scene2"}],
       "children": [{"name": "lock", "components": [{"type": "LockObject", "m_lockType": 1, "ad_lock_id": "door_ad",
                     "price_ads": 1, "consumable": true}],
                     "children": [{"name": "NONE"}, {"name": "AD"}, {"name": "COINS"}, {"name": "LEVEL"}]}]})"));
  Open("Locked");
  auto* lock = engine->FindComponentOfType<Vantor::LockObject>(true);
  ASSERT_NE(lock, nullptr);
  auto& active = *Vantor::Template::activeInstance;
  // One second of frames passes while locked, longer than the whole wait after unlocking, so time
  // alone cannot be what opens the link.
  for (int i = 0; i < 60; ++i) GameFrame();
  ASSERT_TRUE(lock->isLocked());
  EXPECT_EQ(active.goToScene, "");
  lock->SetAdWatch(true);
  // At 60 frames a second, 36 frames are 0.6 s and the link must still be unopened. Six more make
  // 0.7 s, by which time it must have been followed, so the delay lies between the two.
  for (int i = 0; i < 36; ++i) GameFrame();  // 0.6 s
  EXPECT_EQ(active.goToScene, "");
  for (int i = 0; i < 6; ++i) GameFrame();
  EXPECT_EQ(active.goToScene, "Scene2");
}

}  // namespace
