#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input.h"
#include "engine/scene_event.h"
#include "framework/bars_container.h"
#include "framework/coin_system.h"
#include "framework/legacy_data_import.h"
#include "framework/level_up_system.h"
#include "road_fixture.h"
#include "templates/play/template25.h"
#include "templates/play/template39.h"

using Kestrova::Ads::AdServices;
using Vantor::GameManager;
using Vantor::Template;

namespace {

class GameManagerTest : public RoadTest {};

TEST_F(GameManagerTest, DesignAreaForTheScreen) {
  struct Case {
    int w, h;
    float border, ratio;
  };
  for (const Case c : {Case{2048, 1536, 0, 2}, Case{2400, 1080, 341.3333f, 1.40625f}}) {
    GameManager::SetSize(c.w, c.h);
    EXPECT_NEAR(GameManager::border_x, c.border, 1e-3f) << c.w;
    EXPECT_FLOAT_EQ(GameManager::ratio, c.ratio) << c.w;
  }
  GameManager::SetSize(1080, 2400);  // portrait: no borders, the ratio stays
  EXPECT_EQ(GameManager::border_x, 0);
  EXPECT_FLOAT_EQ(GameManager::ratio, 1.40625f);

  engine->screen().width = 2400;
  engine->screen().height = 1080;
  ASSERT_FALSE(Kestrova::SavedData::HasKey(Vantor::LegacyDataImport::DONE_KEY));
  Open("Scene1");
  EXPECT_TRUE(GameManager::hasInstance);
  EXPECT_NEAR(GameManager::border_x, 341.3333f, 1e-3f);
  // The manager's start ran the one-time legacy import, which marks itself done.
  EXPECT_EQ(Kestrova::SavedData::GetInt(Vantor::LegacyDataImport::DONE_KEY, 0), 1);
}

// Which ad location the way out of a scene asks for, by the scene and its template.
TEST_F(GameManagerTest, InterstitialDecision) {
  WriteScene("Plain", SceneJson("Template49", "5", "Scene2", false));
  WriteScene("NoAd", SceneJson("Template49", "6", "Scene2", true));
  WriteScene("Video", SceneJson("Template39", "7", "Scene2", true));
  WriteScene("Branch", SceneJson("Template25", "8", "Scene2", true));
  struct Case {
    std::string scene;
    std::string target;
    std::string request;  // empty: no ad asked for
  };
  const Case cases[] = {
      {"Intro", "Map", "ShowAd(start)"},  // build index 0
      {"Map", "Scene1", "ShowAd(start)"},  // the main map, although its template has no transition
      {"Scene1", "Scene2", "ShowAd(between_scenes)"},
      {"Scene1", "", "ShowAd(between_scenes),ShowAd(forced)"},  // an empty name: back to the map after the ad step
      {"Plain", "Scene2", ""},  // no transition
      {"NoAd", "Scene2", ""},   // dontShowAdInScene
      {"Video", "Scene2", ""},  // exactly the rewarded-coins video scene
      {"Branch", "Scene2", ""},  // exactly a map
  };
  for (const Case& c : cases) {
    Fresh();
    auto hook = AdsOn(false);
    Open(c.scene);
    if (c.scene == "NoAd") Template::activeInstance->dontShowAdInScene = true;
    GameManager::LoadScene(c.target);
    std::vector<std::string> asked;
    for (const auto& r : hook->requests)
      if (r.rfind("ShowAd", 0) == 0) asked.push_back(r);
    std::string joined;
    for (const auto& r : asked) joined += (joined.empty() ? "" : ",") + r;
    EXPECT_EQ(joined, c.request) << c.scene;
    // No ad shown: the road goes on at once (the intro has no manager to activate the load).
    if (c.scene == "Intro") continue;
    ASSERT_TRUE(GameManager::s_currentSceneOperation) << c.scene;
    EXPECT_TRUE(GameManager::s_isLoadingScene) << c.scene;
    GameFrames(40);
    EXPECT_EQ(Active(), c.target.empty() ? "Map" : c.target) << c.scene;
  }
}

TEST_F(GameManagerTest, MapQueueAndLastMapScene) {
  Open("Map");  // a Template25 on the main camera
  auto* map = dynamic_cast<Vantor::Template25*>(Template::activeInstance.get());
  ASSERT_NE(map, nullptr);
  using Queue = std::vector<int>;
  struct Case {
    std::optional<Queue> before;
    int opened;
    Queue after;
  };
  for (const Case& c : {Case{std::nullopt, 1, {1}}, Case{Queue{1, 5}, 9, {1, 5, 9}}, Case{Queue{1, 5, 7, 9}, 7, {1, 5, 7}},
                        Case{Queue{1, 5}, 1, {1}}}) {
    GameManager::s_mapSceneQueue = c.before;
    Vantor::CoinSystem::totalEarnedCoinsInBranch = 40;
    GameManager::TryRebuildMapQueueWith(c.opened);
    EXPECT_EQ(GameManager::s_mapSceneQueue, c.after) << c.opened;
    EXPECT_EQ(Vantor::CoinSystem::totalEarnedCoinsInBranch, 0) << c.opened;
  }
  map->randomBranch = true;
  GameManager::s_mapSceneQueue = Queue{1, 5};
  Vantor::CoinSystem::totalEarnedCoinsInBranch = 40;
  GameManager::TryRebuildMapQueueWith(9);
  EXPECT_EQ(GameManager::s_mapSceneQueue, (Queue{1, 5}));
  EXPECT_EQ(Vantor::CoinSystem::totalEarnedCoinsInBranch, 40);

  // lastMapScene from the current build index (the map is build index 1, Scene1 build index 2).
  struct Last {
    std::optional<Queue> queue;
    std::string in;
    int expected;
  };
  for (const Last& c : {Last{std::nullopt, "Map", 1}, Last{Queue{}, "Scene1", 1}, Last{Queue{1, 2}, "Scene1", 1},
                        Last{Queue{1, 5}, "Scene1", 5}, Last{Queue{2}, "Scene1", 1}}) {
    GameManager::s_mapSceneQueue = c.queue;
    if (Active() != c.in) Open(c.in);
    EXPECT_EQ(GameManager::lastMapScene(), c.expected) << c.in;
  }
  GameManager::s_mapSceneQueue = Queue{1, 5, 7};
  GameManager::RemoveMapQueueFrom(5, true);  // outside: nothing
  GameManager::RemoveMapQueueFrom(1, true);
  EXPECT_EQ(GameManager::s_mapSceneQueue, (Queue{1}));
  EXPECT_TRUE(GameManager::IsFirstMap(1));
  EXPECT_FALSE(GameManager::IsFirstMap(5));
}

// Fade to opaque, the ad, the load held until 90 % and the fade's end, activation, reveal.
TEST_F(GameManagerTest, AFullSceneChange) {
  Open("Scene1");
  GameFrames(40);  // the first reveal
  ASSERT_TRUE(GameManager::instance->fadeOverlay);
  EXPECT_EQ(Overlay().alpha(), 0);
  auto hook = AdsOn(true, 5);

  GameManager::LoadScene("Scene2");
  EXPECT_EQ(GameManager::instance->lastSceneID, "2");
  EXPECT_EQ(Overlay().mode(), Vantor::SceneFadeOverlay::Mode::IN);
  EXPECT_EQ(hook->requests.back(), "ShowAd(between_scenes)");
  EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
  EXPECT_FALSE(GameManager::s_currentSceneOperation);  // nothing loads while the ad shows

  GameFrames(5);  // the ad closes in the fifth step; the continuation starts the load
  ASSERT_TRUE(GameManager::s_currentSceneOperation);
  EXPECT_TRUE(GameManager::s_isLoadingScene);
  EXPECT_TRUE(Kestrova::SavedData::HasKey("2"));  // the timestamp of the scene being left
  EXPECT_FALSE(Kestrova::SavedData::HasKey("3"));

  // The load reaches 0.9 within a few frames but waits for the fade (0.5 s = 30 frames).
  int frame = 5;
  while (Active() == "Scene1" && frame < 100) {
    GameFrame();
    ++frame;
    if (Overlay().mode() == Vantor::SceneFadeOverlay::Mode::IN) {
      EXPECT_TRUE(GameManager::s_isLoadingScene) << frame;
    }
  }
  EXPECT_GE(frame, 31);
  EXPECT_LE(frame, 33);
  EXPECT_EQ(Active(), "Scene2");
  EXPECT_EQ(Template::activeInstance->sceneID, "3");
  GameFrame();
  EXPECT_EQ(Overlay().mode(), Vantor::SceneFadeOverlay::Mode::OUT);  // the reveal
  GameFrames(40);
  EXPECT_EQ(Overlay().alpha(), 0);
  EXPECT_EQ(engine->FindComponentsOfType<GameManager>().size(), 1u);  // the new scene's copy went
}

TEST_F(GameManagerTest, BackOnTheMainMapQuitsAfterTheAdStep) {
  Open("Map");
  auto hook = AdsOn(true, 3);
  engine->input().PressKey(engine::KeyCode::Escape);
  GameFrame();
  engine->input().ReleaseKey(engine::KeyCode::Escape);
  EXPECT_EQ(hook->requests.back(), "ShowAd(forced)");
  EXPECT_EQ(Overlay().mode(), Vantor::SceneFadeOverlay::Mode::IN);
  EXPECT_FALSE(engine->quitRequested());
  GameFrames(2);
  EXPECT_TRUE(engine->quitRequested());

  // From a play scene Back goes to the map, without an ad when none can be shown.
  Fresh();
  AdsOn(false);
  Open("Scene1");
  GameManager::instance->useBetweenScenesInsteadOfBranchEnd = true;
  GameManager::LoadLastMapScene();
  GameManager::LoadLastMapScene();  // a second request while the first load runs is dropped
  GameFrames(40);
  EXPECT_EQ(Active(), "Map");
}

TEST_F(GameManagerTest, ALaterScenesManagerRemovesItselfAndHandsOverItsLevelSettings) {
  WriteScene("Levels", SceneJson("Template49", "4", "", true,
                                 R"(, "levelUpEnabled": true, "levelUpScore": 120, "levelIncrementType": "app_data_type_level_linear", "nextLevelScoreLinear": 30)"));
  Open("Scene1");
  GameManager* live = GameManager::instance.get();
  auto levels = engine::Object::Create("levels");
  KeepAcrossLoads(levels.get());
  auto* system = levels->AddComponent<Vantor::LevelUpSystem>();
  GameManager::LoadScene("Levels");
  GameFrames(40);
  ASSERT_EQ(Active(), "Levels");
  EXPECT_EQ(GameManager::instance.get(), live);
  EXPECT_EQ(engine->FindComponentsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(system->levelUpScore, 120);
  EXPECT_EQ(system->levelIncrementType, "app_data_type_level_linear");
  EXPECT_EQ(system->nextLevelScoreLinear, 30);
  EXPECT_FALSE(live->levelUpEnabled);  // the live manager's own settings stay

  // Next scene with an empty nextScene: "Reward" once the bar is full, else the map.
  WriteScene("Reward", SceneJson("Template49", "9", "", true));
  live->levelUpEnabled = true;
  system->hasRewardScene = true;
  system->experience = 119;
  GameManager::LoadNextScene();
  GameFrames(40);
  EXPECT_EQ(Active(), "Map");
  GameManager::LoadScene("Levels");
  GameFrames(40);
  system->experience = 120;
  GameManager::LoadNextScene();
  GameFrames(40);
  EXPECT_EQ(Active(), "Reward");
}

// Every manager sets up the bars: the first one makes "Systems Container" and places the bars the game
// switches on; a later scene's manager (which removes itself) finds the kept container and makes none.
TEST_F(GameManagerTest, TheManagerSetsUpTheBarsContainerOnce) {
  const std::string switches = R"(, "coinsEnabled": true, "levelUpEnabled": true, "levelUpScore": 10)";
  const std::string bars = R"(, {"name": "coin bar", "components": [{"type": "CoinSystem"}]},
      {"name": "level bar", "components": [{"type": "LevelUpSystem"}]})";
  WriteScene("Bars", SceneJson("Template49", "4", "Scene2", true, switches, bars));
  WriteScene("MoreBars", SceneJson("Template49", "5", "", true, switches));
  Open("Bars");
  auto containers = engine->FindComponentsOfType<Vantor::BarsContainer>(true);
  ASSERT_EQ(containers.size(), 1u);
  Vantor::BarsContainer* container = containers.front();
  EXPECT_EQ(container->object().name(), "Systems Container");
  const auto at = container->object().transform().position();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.y, 3.5f);
  EXPECT_FLOAT_EQ(at.z, -9.01f);
  EXPECT_EQ(container->state, Vantor::BarsContainer::COINS_ENABLED | Vantor::BarsContainer::LEVEL_UP_ENABLED);
  ASSERT_TRUE(container->coinsBar && container->progressBar);
  auto placed = [&](engine::Object& bar, float x) {
    EXPECT_EQ(bar.transform().parent(), &container->object().transform()) << bar.name();
    EXPECT_FLOAT_EQ(bar.transform().localPosition().x, x) << bar.name();
  };
  placed(container->coinsBar->object(), -0.8f);
  placed(container->progressBar->object(), 0.8f);

  GameManager::LoadScene("MoreBars");
  GameFrames(40);
  ASSERT_EQ(Active(), "MoreBars");
  containers = engine->FindComponentsOfType<Vantor::BarsContainer>(true);
  ASSERT_EQ(containers.size(), 1u);
  EXPECT_EQ(containers.front(), container);
  ASSERT_TRUE(container->coinsBar && container->progressBar);
  placed(container->coinsBar->object(), -0.8f);
  placed(container->progressBar->object(), 0.8f);
}

// Scene data binds "ActivateObjects" with a bool: it switches the listed objects, never one named
// "camera" or "GameManager".
TEST_F(GameManagerTest, SceneDataSwitchesTheListedObjects) {
  WriteScene("Switches", SceneJson("Template49", "4", "", true,
                                   R"(, "objectsToActivate": [{"ref": "lamp"}, {"ref": "cam"}, {"ref": "gm"}])",
                                   R"(, {"name": "lamp", "id": "lamp"}, {"name": "camera", "id": "cam"},
                                      {"name": "GameManager", "id": "gm"})"));
  Open("Switches");
  engine::Object* manager = &GameManager::instance->object();
  std::vector<engine::Object*> listed;
  for (const auto& handle : GameManager::instance->objectsToActivate) listed.push_back(handle.get());
  ASSERT_EQ(listed.size(), 3u);
  ASSERT_TRUE(listed[0] && listed[1] && listed[2]);
  for (const bool active : {false, true}) {
    engine::detail::InvokeSceneCall({manager->handle(), "", "ActivateObjects", engine::MethodArg(active)}, engine::MethodArg(active));
    EXPECT_EQ(listed[0]->activeSelf(), active);
    EXPECT_TRUE(listed[1]->activeSelf());
    EXPECT_TRUE(listed[2]->activeSelf());
  }
}

// A silent mono 8-bit WAV of `seconds` at 1000 samples a second.
std::string SilentWav(int seconds) {
  const std::uint32_t samples = 1000u * static_cast<std::uint32_t>(seconds);
  std::string wav = "RIFF";
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
  auto u16 = [&](std::uint16_t v) { wav += static_cast<char>(v & 0xff); wav += static_cast<char>(v >> 8); };
  u32(36 + samples);
  wav += "WAVEfmt ";
  u32(16); u16(1); u16(1); u32(1000); u32(1000); u16(1); u16(8);
  wav += "data";
  u32(samples);
  wav.append(samples, static_cast<char>(128));
  return wav;
}

TEST_F(GameManagerTest, TheSoundtrackGoesOnAcrossScenes) {
  game.Write("game/resources/theme.wav", SilentWav(30));
  game.Write("game/resources/other.wav", SilentWav(30));
  auto withSoundtrack = [](std::string json, const std::string& field) {
    return json.replace(json.find(R"("transition")"), 0, field + ", ");
  };
  WriteScene("SoundA", withSoundtrack(SceneJson("Template49", "30", "SoundB", true), R"("soundtrack": "theme")"));
  WriteScene("SoundB", withSoundtrack(SceneJson("Template49", "31", "SoundC", true), R"("soundtracks": ["theme", "other"])"));
  WriteScene("SoundC", withSoundtrack(SceneJson("Template49", "32", "", true), R"("soundtracks": ["other"])"));
  Open("SoundA");
  GameFrame();
  auto& list = GameManager::instance->soundtracks;
  ASSERT_EQ(list.size(), 1u);
  auto first = list[0];
  ASSERT_TRUE(first && first->isPlaying());
  GameFrames(60);
  const float at = first->time();

  GameManager::LoadScene("SoundB");
  GameFrames(40);
  ASSERT_EQ(Active(), "SoundB");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].get(), first.get());  // the same source, not restarted
  EXPECT_GT(first->time(), at);
  EXPECT_TRUE(list[1]->isPlaying());
  EXPECT_EQ(list[1]->clip->name(), "other");

  GameManager::LoadScene("SoundC");
  GameFrames(40);
  ASSERT_EQ(Active(), "SoundC");
  EXPECT_FALSE(first);  // a clip this scene does not play goes
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->clip->name(), "other");
  EXPECT_EQ(GameManager::instance->object().GetComponents<engine::AudioSource>().size(), 1u);
}

TEST_F(GameManagerTest, ALoadWithoutTemplateStartsWithoutATimestamp) {
  Open("Intro");
  auto manager = engine::Object::Create("GameManager");
  manager->AddComponent<GameManager>();
  GameManager::StartSceneLoading("Map", false, false);
  GameManager::StartSceneLoading("Scene1", false, false);  // dropped: a load is running
  EXPECT_FALSE(Kestrova::SavedData::HasKey(""));
  GameFrames(10);
  EXPECT_EQ(Active(), "Map");
  GameManager::StartSceneLoading("Map", false, false);  // already active
  EXPECT_TRUE(GameManager::s_currentSceneOperation->isDone());
}

}  // namespace
