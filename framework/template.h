#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "animation/particle_preset_controller.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "framework/play_obj.h"
#include "framework/scene_status_list.h"
#include "framework/template_base.h"

namespace Vantor {

// The base of every scene template: the component on a scene's main camera that sets the scene up,
// wires its standard buttons, runs its play logic in subclasses and ends it: the end sounds and
// animations play, the smart objects are rendered, the scene is recorded as completed and the game
// manager loads the next scene. One template is active at a time.
class Template : public TemplateBase {
  ENGINE_CLASS(Template, TemplateBase)

 public:
  static constexpr int STAT_ENABLED = 0;
  static constexpr int STAT_RESTART = 1;
  static constexpr int STAT_EXIT = 2;
  static constexpr int STAT_ABOUT = 3;
  static constexpr int STAT_COMPLETED = 4;
  static constexpr int STAT_FAILED = 5;
  static constexpr int STAT_OPEN_MORE_APPS = 7;
  static constexpr int STAT_DISAPPEARING = 8;
  static constexpr int STAT_WAITING_NEXT = 9;
  static constexpr int STAT_RATE_POP_UP = 10;
  static constexpr int STAT_TIMEOUT = 11;
  static constexpr int STAT_PURCHASE_LIVE = 12;
  static constexpr int STAT_SHOWING_VIDEO_AD = 13;
  static constexpr int STAT_FREEZE = 14;
  static constexpr int STAT_SKIP = 15;
  static constexpr int STAT_PAUSED = 16;
  // Templates number their own phases from here.
  static constexpr int STAT_TEMPLATE_PHASES = 100;

  struct RedirectRule {
    std::string sceneTitle;
    SceneStatusList::SceneStatus onSceneStatus = SceneStatusList::SceneStatus::NONE;
    std::string redirectSceneTitle;
    static void Describe(engine::RecordBuilder<RedirectRule>& d) {
      d.Field("sceneTitle", &RedirectRule::sceneTitle)
          .Field("onSceneStatus", &RedirectRule::onSceneStatus)
          .Field("redirectSceneTitle", &RedirectRule::redirectSceneTitle);
    }
  };

  struct StatusIncreaseOnCorrectAction {
    int amount = 0;  // percent points
    std::string statusBarID;
    static void Describe(engine::RecordBuilder<StatusIncreaseOnCorrectAction>& d) {
      d.Field("amount", &StatusIncreaseOnCorrectAction::amount)
          .Field("statusBarID", &StatusIncreaseOnCorrectAction::statusBarID);
    }
  };

  // The active template; cleared when any template is removed.
  static engine::Handle<Template> activeInstance;

  int state = STAT_ENABLED;
  std::vector<RedirectRule> redirectRules;
  std::vector<std::string> randomScenes;
  bool dontShowAdInScene = false;
  std::vector<engine::Handle<engine::Object>> itemsToDrawInSmart;
  std::vector<StatusIncreaseOnCorrectAction> statusIncreaseOnCorrectAction;

  // Run time.
  std::string goToScene;
  bool clickedHome = false;
  std::vector<engine::Handle<PlayObj>> objects;
  std::vector<engine::Handle<PlayObj>> buttons;
  engine::Handle<PlayObj> btnHome;
  engine::Handle<PlayObj> btnPause;
  engine::Handle<PlayObj> btnContinue;
  engine::Handle<engine::Object> pauseScreen;
  // The particle slots of the scene's "template_particles" object, when there is one.
  engine::Handle<Kestrova::Particles::ParticlePresetController> templateParticlesController;
  bool coinsBarActive = false;
  bool levelupBarActive = false;
  bool isSmartObjectGenerated = false;

  static void Describe(engine::ComponentBuilder<Template>& d) {
    d.Field("redirectRules", &Template::redirectRules)
        .Field("randomScenes", &Template::randomScenes)
        .Field("dontShowAdInScene", &Template::dontShowAdInScene)
        .Field("itemsToDrawInSmart", &Template::itemsToDrawInSmart)
        .Field("statusIncreaseOnCorrectAction", &Template::statusIncreaseOnCorrectAction)
        .Method("OnPauseButtonClick", &Template::OnPauseButtonClick)
        .Method("OnContinueButtonClick", &Template::OnContinueButtonClick)
        .Method("OnHomeButtonClick", &Template::OnHomeButtonClick)
        .Method("OnNextButtonCLick", &Template::OnNextButtonCLick);
  }

  // Virtual operations, in slot order (the engine hooks OnCreate, OnFirstFrame and OnFrame are the
  // first, fourth and last; an override calls the base first).
  virtual void TryApplyRedirect(const RedirectRule& rule);
  virtual void CheckSkip();
  virtual void OnSceneFadeInEnd();
  virtual void GenerateSmartObj();
  virtual std::vector<engine::Handle<engine::Object>> GetItemsDrawToSmartList(const std::string& filter);
  virtual void OnPauseButtonClick();
  virtual void OnContinueButtonClick();
  virtual void OnHomeButtonClick();
  virtual void OnNextButtonCLick();
  virtual void PlayEndAnimationsAndSounds();
  virtual bool SoundsAndAnimationsEndedIn();

  // True when the active template's exact class (a subclass does not count) is one of Ts.
  template <class... Ts>
  static bool ActiveTypeIs() {
    const Template* active = activeInstance.get();
    return active && ((typeid(*active) == typeid(Ts)) || ...);
  }
  // The active template's `transition` / `dontShowAdInScene`; false without one.
  static bool UseTransition();
  static bool DontShowAd();

  // Plays the particle slot of an event key on the scene's template particles, when there are any.
  void PlayTemplateEffect(PlayObj::Event key);

  // The coin counter's picture and text shown or hidden.
  void EnableCoinsBar(bool enable);
  // Every child of the level bar activated or deactivated.
  void EnableLevelUpBar(bool enable);
  // The coin bar as EnableCoinsBar; the level bar is left as it is.
  void EnableAllBars(bool enable);
  // nextScene becomes one of `randomScenes`, when there are any.
  void SetRandomNextScene();
  // Every root object of the active scene but "camera" (de)activated; then every audio source whose
  // clip is not `soundtrack` stopped.
  void SetObjectsActive(bool active);
  // Switches the game manager's soundtrack to this scene's clips; a clip that already plays goes on.
  void ChangeSoundtrack();
  // STAT_TIMEOUT, and the scene's completion for the scene locks.
  void TimeOut();
  // Raises the status values of `statusIncreaseOnCorrectAction` (percent points, kept in 0..1).
  void IncreaseStatusBarOnCorrectAction();

  static void ResetForTests() { activeInstance.reset(); }

 protected:
  // The last steps of every smart-object list: entries gone or inactive are dropped, the children
  // of an entry that are not listed themselves are detached and removed, and smart objects that
  // draw themselves have their own renderers switched off.
  static void TidySmartList(std::vector<engine::Handle<engine::Object>>& items);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;
};

}  // namespace Vantor
