#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/pointer/pointer_down_handler.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/object_alignment.h"
#include "framework/object_sub_type.h"
#include "framework/scene_status_list.h"

class CustomAnimation;

namespace Kestrova::Particles {
class ParticlePresetController;
}

namespace Kestrova::ScriptedAnimations {
class ScriptedAnimationController;
}

namespace Vantor {

class ToolLock;
class LockObject;

// The interactive object of every scene: backgrounds, characters, props, buttons, draggables, tools,
// layers and status icons. Its settings come from scene data. It keeps a logical transform of its own
// (position, rotation, scale) and writes it to its scene object every frame; code moves play objects
// through that logical transform.
class PlayObj : public engine::Component,
                public engine::PointerDownHandler,
                public engine::PointerClickHandler,
                public engine::PointerUpHandler,
                public engine::BeginDragHandler,
                public engine::DragHandler {
  ENGINE_CLASS(PlayObj, engine::Component)

 public:
  // Events raised on the object; the numbers also key its animation, particle and sound slots.
  // 10 to 15 have no names.
  enum class Event : int {
    NONE = 0,
    HOLD = 1,
    TOUCH_START = 2,
    TOUCH_END = 3,
    START = 4,
    END = 5,
    IDLE = 6,
    CLICK = 7,
    CORRECT = 8,
    WRONG = 9,
    INTERACTIVE = 16,
    ON_SNAP = 17,
    ON_ERASE = 18,
    CODE_ANI = 19,
    PERFECT = 20,
  };

  // One sound of an object, a tool or a template. Shared by reference: copies of an object share it.
  struct ApixSound {
    std::shared_ptr<engine::AudioClip> audioClip;  // none: the record plays nothing
    float audioVoulme = 1;
    bool soundEndCheck = false;  // the framework's check for playing audio counts this sound
    bool loop = false;
    engine::Handle<engine::AudioSource> source;  // made on the main camera's object at first play

    static void Describe(engine::RecordBuilder<ApixSound>& d) {
      d.Field("audioClip", &ApixSound::audioClip)
          .Field("audioVoulme", &ApixSound::audioVoulme)
          .Field("soundEndCheck", &ApixSound::soundEndCheck)
          .Field("loop", &ApixSound::loop);
    }
  };

  enum class VisibilityAction : int { Show = 0, Hide = 1 };

  struct ImageChangeRule {
    std::string sceneTitle;
    SceneStatusList::SceneStatus onSceneStatus = SceneStatusList::SceneStatus::NONE;
    std::shared_ptr<engine::Sprite> newImage;
    static void Describe(engine::RecordBuilder<ImageChangeRule>& d) {
      d.Field("sceneTitle", &ImageChangeRule::sceneTitle)
          .Field("onSceneStatus", &ImageChangeRule::onSceneStatus)
          .Field("newImage", &ImageChangeRule::newImage);
    }
  };

  struct ImageChangeRuleDependingOnStatus {
    std::string statusBar;
    int value = 0;  // percent
    std::shared_ptr<engine::Sprite> image;
    static void Describe(engine::RecordBuilder<ImageChangeRuleDependingOnStatus>& d) {
      d.Field("statusBar", &ImageChangeRuleDependingOnStatus::statusBar)
          .Field("value", &ImageChangeRuleDependingOnStatus::value)
          .Field("image", &ImageChangeRuleDependingOnStatus::image);
    }
  };

  struct ActionWhenReachingSpecificStatusValue {
    std::string statusBar;
    int isHigherThan = 0;  // percent
    VisibilityAction action = VisibilityAction::Show;
    static void Describe(engine::RecordBuilder<ActionWhenReachingSpecificStatusValue>& d) {
      d.Field("statusBar", &ActionWhenReachingSpecificStatusValue::statusBar)
          .Field("isHigherThan", &ActionWhenReachingSpecificStatusValue::isHigherThan)
          .Field("action", &ActionWhenReachingSpecificStatusValue::action);
    }
  };

  struct ShowIfStatusIsOfSpecificValueStruct {
    std::string statusBar;
    int isEqualTo = 0;  // percent
    VisibilityAction action = VisibilityAction::Show;
    static void Describe(engine::RecordBuilder<ShowIfStatusIsOfSpecificValueStruct>& d) {
      d.Field("statusBar", &ShowIfStatusIsOfSpecificValueStruct::statusBar)
          .Field("isEqualTo", &ShowIfStatusIsOfSpecificValueStruct::isEqualTo)
          .Field("action", &ShowIfStatusIsOfSpecificValueStruct::action);
    }
  };

  struct SetStatusBarAmountOnClick {
    std::string statusBar;
    int amount = 0;  // percent
    static void Describe(engine::RecordBuilder<SetStatusBarAmountOnClick>& d) {
      d.Field("statusBar", &SetStatusBarAmountOnClick::statusBar).Field("amount", &SetStatusBarAmountOnClick::amount);
    }
  };

  struct StatusIncreaseOnCorrectAction {
    int amount = 0;  // percent
    std::string statusBarID;
    static void Describe(engine::RecordBuilder<StatusIncreaseOnCorrectAction>& d) {
      d.Field("amount", &StatusIncreaseOnCorrectAction::amount)
          .Field("statusBarID", &StatusIncreaseOnCorrectAction::statusBarID);
    }
  };

  struct PayCoinsForStatusOnClickStruct {
    int statusAmount = 0;  // percent
    int coinsAmount = 0;
    std::string statusBarID;
    static void Describe(engine::RecordBuilder<PayCoinsForStatusOnClickStruct>& d) {
      d.Field("statusAmount", &PayCoinsForStatusOnClickStruct::statusAmount)
          .Field("coinsAmount", &PayCoinsForStatusOnClickStruct::coinsAmount)
          .Field("statusBarID", &PayCoinsForStatusOnClickStruct::statusBarID);
    }
  };

  struct ShowOrHideOtherObjectOnClick {
    std::string ObjectID;
    VisibilityAction action = VisibilityAction::Show;
    static void Describe(engine::RecordBuilder<ShowOrHideOtherObjectOnClick>& d) {
      d.Field("ObjectID", &ShowOrHideOtherObjectOnClick::ObjectID).Field("action", &ShowOrHideOtherObjectOnClick::action);
    }
  };

  struct PlayDBAnimationForOtherObject {
    enum class Action : int {
      On_Hold = 0,
      Click = 1,
      Hide = 2,
      Idle = 3,
      On_Scene_Restart = 4,
      Custom_Ani = 5,
      Show = 6,
      Touch_End = 7,
      Touch_Start = 8,
      NOT_IMPLEMENTED = 9,
    };
    std::string objectID;
    Action action = Action::On_Hold;
    std::string animation;  // skeleton animation name
    static void Describe(engine::RecordBuilder<PlayDBAnimationForOtherObject>& d) {
      d.Field("objectID", &PlayDBAnimationForOtherObject::objectID)
          .Field("action", &PlayDBAnimationForOtherObject::action)
          .Field("animation", &PlayDBAnimationForOtherObject::animation);
    }
  };

  // ---- Sounds ----
  std::shared_ptr<ApixSound> startSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> idleSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> clickSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> touchStartSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> touchEndSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> endSound = std::make_shared<ApixSound>();
  bool toggleIdleSoundOnClick = false;

  // ---- Identity and role ----
  int subtype = ObjectSubType::TYPE_IMAGE;
  std::string objectID;
  int imgID = 0;
  ObjectAlignment alignment = ObjectAlignment::ALIGN_NONE;
  std::string sceneLink;
  bool reloadSceneOnClick = false;
  bool isButton = false;
  bool isGUIElement = false;
  bool tapThrough = false;
  bool hideInPhoto = false;
  bool isCloned = false;
  engine::Handle<engine::AudioSource> audioSource;
  bool visible = true;
  bool hiddenObject = false;

  // ---- Touch state ----
  bool inputAllowed = true;
  float touchDistance = 0;
  bool dragging = false;
  bool isTouching = false;
  std::function<void()> onClick;
  std::vector<engine::Handle<PlayObj>> touchTransferList;
  std::vector<ShowOrHideOtherObjectOnClick> ShowOrHideOtherObjectsOnClick;

  // ---- Logical transform ----
  engine::Vector3 m_position{0, 0, 0};
  engine::Vector3 m_eulerAngles{0, 0, 0};  // degrees
  engine::Vector3 m_scale{0, 0, 0};
  engine::Vector3 originalLocalPosition{0, 0, 0};
  bool disablePositionOverrideByAnimation = false;

  // ---- Controllers and renderers (looked up on the object) ----
  bool m_hasAnimator = false;
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> m_animationController;
  engine::Handle<Kestrova::Particles::ParticlePresetController> m_particleController;
  bool m_hasParticleController = false;
  engine::Handle<CustomAnimation> customAnimation;  // looked up at creation
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
  engine::Handle<engine::SpriteRenderer> m_spriteRenderer;
  engine::Handle<engine::Renderer> m_meshRenderer;  // the object's renderer that is not a sprite renderer

  // ---- Locks ----
  bool lockedWithAd = false;
  int lockedWithCoins = 0;
  int lockedWithLevel = 0;
  bool lockIsConsumable = false;
  engine::Handle<ToolLock> toolLock;
  engine::Handle<LockObject> m_lock;
  engine::Handle<engine::Object> sceneLock;
  engine::Handle<engine::SpriteRenderer> sceneLockSprite;

  // ---- Smart image and smart drawing ----
  bool dontInitSmart = false;
  int smartObjectID = 0;
  bool doNotApplySmartOffset = false;
  bool createdBySmart = false;
  bool shouldDrawIntoSmart = false;
  std::string drawIntoSmartByID;
  bool overrideSmartDraw = false;

  // ---- Scene-completion actions and frame change ----
  std::vector<std::string> actionOnSceneCompleteSCENES;
  std::vector<std::string> actionOnSceneCompleteACTIONS;
  std::string changeFrameOnScene;
  int changeFrameIndex = 0;  // 1-based
  float goToFirstFrameAfterMinutes = 0;
  bool loopInitAnimation = false;

  // ---- Saved-status rules ----
  std::vector<ImageChangeRule> imageChangeRules;
  std::vector<ActionWhenReachingSpecificStatusValue> actionsOnStatusChange;
  std::vector<ShowIfStatusIsOfSpecificValueStruct> showIfStatusIsOfSpecificValue;
  std::vector<ImageChangeRuleDependingOnStatus> ImageChangeWhenStatusIsHigherThan;
  std::vector<SetStatusBarAmountOnClick> setStatusBarAmountOnClick;
  std::vector<StatusIncreaseOnCorrectAction> statusIncreaseOnCorrectAction;
  std::vector<PayCoinsForStatusOnClickStruct> payCoinsForStatusOnClick;

  // ---- Skeleton animations ----
  std::vector<std::string> PlayAnimationFromSpineACTION;
  std::vector<std::string> PlayAnimationFromSpineFRAME;
  std::vector<PlayDBAnimationForOtherObject> PlayDBAnimationForOtherObjects;

  // ---- Press spring ----
  engine::AnimationCurve springCurve;
  float animationSpeed = 4;
  float amplitude = -0.2f;
  float animationTime = 0;
  float lastScale = 0;
  float scaleVelocity = 0;
  float clickScale = 0;

  static void Describe(engine::ComponentBuilder<PlayObj>& d);
  static void DescribeOwnMembers(engine::OwnMemberBuilder<PlayObj>& m);

  // The logical transform; a write shows on the scene object at the next frame step.
  const engine::Vector3& position() const { return m_position; }
  void SetPosition(const engine::Vector3& value) { m_position = value; }
  const engine::Vector3& eulerAngles() const { return m_eulerAngles; }
  void SetEulerAngles(const engine::Vector3& value) { m_eulerAngles = value; }
  const engine::Vector3& scale() const { return m_scale; }
  void SetScale(const engine::Vector3& value) { m_scale = value; }
  // Whether the logical transform has been taken from the scene object (at the first frame); before
  // that, moving the scene object moves where the play object starts.
  bool logicalTransformTaken() const { return m_logicalTransformTaken; }
  float rotation2D() const { return m_eulerAngles.z; }
  void SetRotation2D(float degrees) { m_eulerAngles.z = degrees; }

  // Whether the object has a scripted-animation controller (looked up again until one is found).
  bool hasAnimator();
  // The controller found by hasAnimator; null before or without one.
  Kestrova::ScriptedAnimations::ScriptedAnimationController* scriptedAnimator() const;

  // Scripted-animation slots of the controller; nothing without one.
  void PlaySlotAnimation(Event slot);
  void StopSlotAnimation(Event slot);
  void PauseSlotAnimation(Event slot);
  void ResumeSlotAnimation(Event slot);
  // The controller's completed percentage of the slot; 100 without a controller.
  int AnimationSlotCompletedPercentage(Event slot);
  bool HasAnimationSlot(Event key);

  // Whether the object has particle slots; looked up again until one is found.
  bool hasParticleController();

  // ---- Particle slots (do nothing without particle slots on the object) ----
  void PlayParticle(Event key);
  void StopParticle(Event key);
  void LoopParticle(Event key);
  // Whether the emitter of the key's slot spawns; false without a slot or an emitter for the key.
  bool ParticleIsPlaying(Event key);

  // ---- Events and status ----
  // Raises one event: input feedback, the scripted-animation slot, the custom animation, the particle
  // slot, the status rules of CORRECT and the skeleton animation, in that order. Plays no sound.
  void TriggerEvent(Event key);
  // Buttons only: TOUCH_START marks the object touched, TOUCH_END clears it.
  void TryEnableInputFeedback(Event key);
  // The CORRECT rules without the event.
  void CorrectAction() { IncreaseStatusBarOnCorrectAction(); }
  // Every `statusIncreaseOnCorrectAction` rule: the status rises by amount / 100, clamped to 0..1.
  void IncreaseStatusBarOnCorrectAction();

  // ---- Skeleton animations (nothing without a skeleton component) ----
  // A random one of the animation names listed for the action word; "" when none is listed.
  std::string GetAnimationName(const std::string& key);
  // Sets the animation on track 0 without looping; false for "" or without a skeleton.
  bool SetSkeletonAnimation(const std::string& key);
  // Queues the animation on track 0 after the current one.
  void AddSkeletonAnimationToQueue(const std::string& key, bool loop);
  void PauseSkeletonAnimation(bool pause);

  // ---- End queries ----
  // False while a non-looping slot other than START, IDLE and INTERACTIVE plays on an active object,
  // and while the object's custom animation plays.
  bool AnimationsEnded();
  bool SoundAndAnimationsEnded();
  bool audioIsPlaying() const;

  // ---- Pointer handlers ----
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerClick(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnBeginDrag(engine::PointerEventData& event) final;
  void OnDrag(engine::PointerEventData& event) final;

  // ---- Visibility, colliders, touches ----
  // Keeps `visible`, switches the sprite (else mesh) renderer and then the whole scene object.
  void SetVisible(bool value);
  void EnableColliders(bool enable);
  void EnableTouches(bool enable) { inputAllowed = enable; }

  // ---- Alignment and cutouts ----
  // Only ALIGN_LEFT and ALIGN_RIGHT move the object, by the design area's border.
  void SetAlignment(ObjectAlignment type);
  // Buttons with a sprite: moves the logical position off the cutouts (none: the screen's). The last
  // cutout in the list decides.
  void CarryFromNotch(const std::vector<engine::ScreenRect>* cutouts = nullptr);
  // How far the button (screen rectangle btnMin..btnMax) must move to clear the notch; 0 when apart.
  static float OverlapWidth(const engine::Vector3& btnMin, const engine::Vector3& btnMax,
                            const engine::ScreenRect& notch);
  // Loads the active scene again and asks the game manager to fade its overlay out.
  void ReloadScene();

  // ---- Sounds ----
  void PlaySound(const std::shared_ptr<ApixSound>& audio, bool forceSound, bool loop);
  static void PauseSound(const std::shared_ptr<ApixSound>& audio);
  static void ResumeSound(const std::shared_ptr<ApixSound>& audio);
  // Pauses a playing idle sound, resumes a paused one.
  void PauseIdleSound();
  // Pauses or resumes the idle sound to match whether the object is shown.
  void SyncIdleSoundWithActive(bool shown);

  // ---- Click-time rules ----
  bool PayCoinsForStatusOnClick();
  void SetStatusAmountOnClick();
  void ShowOrHideOtherObject();
  bool PlaySpineAnimationForOtherObject(PlayDBAnimationForOtherObject::Action action, const std::string& id,
                                        bool loop);
  void StopSpineAnimationForOtherObject(PlayDBAnimationForOtherObject::Action action, const std::string& id);

  // ---- Scene links, smart images, completion actions and status rules ----
  // The link that stands for the club screen.
  static constexpr const char* CLUB_LINK = "scene_lock";
  // Shown by an offline club link when the club's texts have not stored their own.
  static constexpr const char* NO_CONNECTION_TEXT_KEY = "localized_no_connection_text";
  static constexpr const char* NO_CONNECTION_FALLBACK_TEXT = "Please check your Internet connection!";

  // Shows, hides, locks or unlocks the object by the completion of the scenes its rules name.
  void ActionWhenSceneIsCompleted();
  // Shows the picture the player made of this object in an earlier scene, with its stored offset.
  void InitSmart();
  // The sprite becomes the rule's image when the rule's scene is completed.
  void TryApplyImageChangeRule(const ImageChangeRule& rule);
  // Visibility by whether each status is above its threshold; the last rule wins.
  void ShowHideOnStat();
  // The sprite of the highest passed status threshold.
  void ChangeImageDependingOnStatusValue();
  // Visibility by whether each status equals (or once equalled) its value.
  void ShowOrHideByStatus();
  // Picks the skeleton animation that shows the look saved by an earlier scene.
  void InitChangeFrame();
  // Opens `sceneLink`: another scene, or the club screen for "scene_lock".
  void LoadSceneLink();
  // LoadSceneLink, called by name after the object's lock badge was lifted.
  void TryOpenSceneLink() { LoadSceneLink(); }

  // Writes the logical transform to the scene object now.
  void UpdatePosition() { ApplyTransformValues(); }
  // Writes the logical transform plus the summed offsets of the scripted animations (stepping the
  // controller first, once per frame) to the scene object.
  void ApplyTransformValues();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  // The frame step: writes the logical transform, then keeps the tool's lock badge on the object.
  void OnFrame() override;
  // The press spring of buttons.
  void OnLateFrame() override;

 private:
  // The frame whose animations were stepped: writing the transform twice in a frame (UpdatePosition)
  // must not advance the animations twice.
  std::int64_t m_animatedFrame = -1;
  bool m_logicalTransformTaken = false;
};

}  // namespace Vantor
