#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/ad_location_keyword.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace Vantor {

// The scene-flow component of every scene but the intro: the first one created is the live manager,
// survives scene loads and runs the scene road. So far the live manager registers itself and computes
// the design area, and the operations others call record their calls; the road itself (loading,
// interstitials, the map queue, fades, cutouts, soundtracks) joins it with the scene road.
class GameManager : public engine::Component {
  ENGINE_CLASS(GameManager, engine::Component)

 public:
  static constexpr int default_width = 1024;
  static constexpr int default_height = 768;
  static constexpr const char* MASK_OBJECT_NAME = "mask";
  static constexpr const char* TYPE_LEVEL_EXPONENTIAL = "app_data_type_level_exponential";
  static constexpr const char* TYPE_LEVEL_LINEAR = "app_data_type_level_linear";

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

  // Run time, on the live manager.
  std::string lastSceneID;
  std::vector<engine::ScreenRect> cutouts;
  std::vector<engine::Handle<engine::AudioSource>> soundtracks;
  engine::Handle<engine::Object> leftBorder;
  engine::Handle<engine::Object> rightBorder;
  bool scene_loaded = false;

  // Shared state.
  static engine::Handle<GameManager> instance;
  // Set once the live manager has finished its initialisation.
  static bool hasInstance;
  // Extra width of each side of the 1024 x 768 design area, in design units.
  static float border_x;
  // Screen pixels per design unit.
  static float ratio;
  static bool s_isLoadingScene;
  // Build indices of the maps of the current way through the game, oldest first; none until first used.
  static std::optional<std::vector<int>> s_mapSceneQueue;

  // The calls of the road's operations, oldest first: "LoadNextScene()", "LoadScene(name)", ...
  static std::vector<std::string> recordedCalls;

  static void Describe(engine::ComponentBuilder<GameManager>& d);

  // ---- Operations on the live manager ----
  static void LoadNextScene();
  static void LoadScene(const std::string& name);
  static void LoadLastMapScene();
  static void ReloadScene();
  static void TryLoadSceneViaTemplate(const std::string& name);
  static void StartSceneLoading(const std::string& name, bool allowOvertake, bool allowReload);
  static void StartSceneLoading(int buildIndex, bool allowOvertake, bool allowReload);
  // The ad location of going back to the map.
  static const Kestrova::Ads::AdLocationKeyword& GetKeyword();
  static void TryRebuildMapQueueWith(int buildIndex);
  static void RemoveMapQueueFrom(int index, bool including);
  static int lastMapScene();
  static bool IsFirstMap(int buildIndex);

  // ---- Instance operations ----
  void SetTransition(bool active);
  void ForceFadeIn(bool fadeIn);
  void ForceOverlayAlpha(float alpha);
  void ActivateObjects(const std::vector<engine::Handle<engine::Object>>& objects, bool active);
  void DontDestroyObj(const std::string& objectName);
  void SetBorders();
  void PlaySoundtrack();

  // The design area for a screen of w x h pixels.
  static void SetSize(int w, int h);

  // The one-time import of the earlier version's data, for this manager's game_id.
  void CopyAIRVersionData();

  static void ResetForTests();

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
