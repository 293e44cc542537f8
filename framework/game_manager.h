#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_location_keyword.h"
#include "engine/async_operation.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "framework/level_up_system.h"
#include "framework/scene_fade_overlay.h"

namespace Vantor {

// The scene-flow component of every scene but the intro. The first one created is the live manager:
// it survives scene loads and runs the scene road: which scene follows, the interstitial on the way,
// the asynchronous load behind the fade overlay and the reveal, the queue of maps the player went
// through, Back (quits on the main map), display cutouts, the side borders and the soundtrack. The
// managers of later scenes remove themselves at once but still hand their scene's level settings to
// the level system.
class GameManager : public engine::Component {
  ENGINE_CLASS(GameManager, engine::Component)

 public:
  static constexpr int default_width = 1024;
  static constexpr int default_height = 768;
  static constexpr const char* MASK_OBJECT_NAME = "mask";
  // The object made for the bars when the scene has no container.
  static constexpr const char* SYSTEMS_CONTAINER_NAME = "Systems Container";
  // The level bar's own kinds of thresholds, the values of `levelIncrementType`.
  static constexpr const char* TYPE_LEVEL_EXPONENTIAL = LevelUpSystem::TYPE_LEVEL_EXPONENTIAL;
  static constexpr const char* TYPE_LEVEL_LINEAR = LevelUpSystem::TYPE_LEVEL_LINEAR;

  // Settings of the manager object.
  bool coinsEnabled = false;
  bool levelUpEnabled = false;
  bool timerEnabled = false;
  bool transitionEnabled = true;
  int levelUpScore = 0;
  std::string levelIncrementType;
  float nextLevelScoreExponential = 0;
  int nextLevelScoreLinear = 0;
  int game_id = 0;
  bool useBetweenScenesInsteadOfBranchEnd = false;
  // The objects the scene data's "ActivateObjects" call (with a bool) switches.
  std::vector<engine::Handle<engine::Object>> objectsToActivate;

  // Run time, on the live manager.
  std::string lastSceneID;  // sceneID of the template active when the last LoadScene started
  std::vector<engine::ScreenRect> cutouts;
  std::vector<engine::Handle<engine::AudioSource>> soundtracks;
  engine::Handle<engine::Object> leftBorder;
  engine::Handle<engine::Object> rightBorder;
  engine::Handle<SceneFadeOverlay> fadeOverlay;  // none: every fade is skipped
  bool scene_loaded = false;  // the scene being activated is revealed once its activation is done

  // Shared state.
  static engine::Handle<GameManager> instance;
  // Set once the live manager has finished its initialisation.
  static bool hasInstance;
  // Extra width of each side of the 1024 x 768 design area, in design units.
  static float border_x;
  // Screen pixels per design unit.
  static float ratio;
  static std::shared_ptr<engine::AsyncOperation> s_currentSceneOperation;
  static bool s_isLoadingScene;  // a load was started and its activation is still held
  // Build indices of the maps of the current way through the game, oldest first; none until first used.
  static std::optional<std::vector<int>> s_mapSceneQueue;

  static void Describe(engine::ComponentBuilder<GameManager>& d);

  // ---- Operations on the live manager ----
  static void LoadNextScene();
  static void LoadScene(const std::string& name);
  static void LoadLastMapScene();
  static void ReloadScene();
  static void TryLoadSceneViaTemplate(const std::string& name);
  static void StartSceneLoading(const std::string& name, bool allowOvertake, bool allowReload);
  static void StartSceneLoading(int buildIndex, bool allowOvertake, bool allowReload);
  // The common tail of both: `load` starts the engine's load and answers its operation (or none).
  static void StartSceneLoading(const std::function<std::shared_ptr<engine::AsyncOperation>()>& load,
                                bool allowOvertake);
  // The ad location of going back to the map.
  static const Kestrova::Ads::AdLocationKeyword& GetKeyword();
  static void TryRebuildMapQueueWith(int buildIndex);
  static void RemoveMapQueueFrom(int index, bool including);
  // Build index of the map to go back to.
  static int lastMapScene();
  static bool IsFirstMap(int buildIndex);
  // The one-time import of the earlier version's data, for the live manager's game_id.
  static void CopyAIRVersionData();

  // ---- Instance operations ----
  void SetTransition(bool active);
  void ForceFadeIn(bool fadeIn);
  void ForceOverlayAlpha(float alpha);
  void ActivateObjects(const std::vector<engine::Handle<engine::Object>>& objects, bool active);
  // The form scene data binds to: ActivateObjects(objectsToActivate, active).
  void ActivateListedObjects(bool active) { ActivateObjects(objectsToActivate, active); }
  void DontDestroyObj(const std::string& objectName);
  void SetBorders();
  void PlaySoundtrack();

  // The design area for a screen of w x h pixels.
  static void SetSize(int w, int h);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Init();
  void FindFadeOverlay();
  // Asks for an ad at `location`; the continuation runs at once when none is shown.
  static void ShowAdThen(const Kestrova::Ads::AdLocationKeyword& location, std::function<void(bool)> continuation);
  static int ActiveBuildIndex();
  static std::string ActiveSceneName();
  bool m_cutoutsSeen = false;
};

}  // namespace Vantor
