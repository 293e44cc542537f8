#pragma once

#include <memory>
#include <string>

#include "animation/scripted_animations/animation_frame.h"
#include "animation/scripted_animations/animation_settings.h"
#include "engine/class_registry.h"
#include "engine/data_asset.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace Kestrova::ScriptedAnimations {

// The base of every animation kind: a data asset configured by AnimationSettings that turns the
// progress of its frame into property values on every step. The base class animates nothing.
//
// Kinds are classes named "Animation_" + keyword, registered with SCRIPTED_ANIMATION_REGISTER under
// "Kestrova.ScriptedAnimations.Animation_" + keyword; Create makes them by short or qualified name.
class ScriptedAnimation : public engine::DataAsset {
  ENGINE_CLASS(ScriptedAnimation, engine::DataAsset)

 public:
  enum class PlaybackState : int { STOPPED = 0, PLAYING = 1, ACTIVE = 2, PAUSED = 3, FINISHED = 4 };
  using Event = AnimationSettings::Event;

  ScriptedAnimation();

  // The kind of that short ("Animation_fill") or qualified class name; null for an unknown name.
  static std::shared_ptr<ScriptedAnimation> Create(const std::string& className);
  // "Animation_" + keyword.
  static std::string ShortClassName(const std::string& keyword);
  // "Kestrova.ScriptedAnimations.Animation_" + keyword.
  static std::string QualifiedClassName(const std::string& keyword);

  // ---- Virtual operations ----
  // A new animation of the same kind with a copy of the settings and nothing else.
  virtual std::shared_ptr<ScriptedAnimation> Copy() const;
  // Restarts from 0 (stopping first), using up one cycle of the frame's count.
  virtual void StartPlayback(bool stayActive);
  virtual void Play() { m_state = PlaybackState::PLAYING; }
  virtual void Activate() { m_state = PlaybackState::ACTIVE; }
  // Binds the animation to an object: a new frame filled from the settings.
  virtual void Init(engine::Handle<engine::Object> mainTransform, engine::Handle<engine::Renderer> mainRenderer);
  // Poses the start without playing.
  virtual void Preheat();
  virtual void SetInitValues() {}
  virtual void SetStartValues() {}
  virtual void SetCycleValues() {}
  virtual void SetCycleEndValues() {}
  virtual void SetEndValues() {}
  // One step: delay, progress, the kind's properties, end of cycle. `force` is for the kinds.
  virtual void Animate(float deltaTime, bool force);
  // The kind writes its properties into the frame.
  virtual void PlayCurrentFrame(float deltaTime) { (void)deltaTime; }
  virtual void Stop();
  virtual void Pause() { m_state = PlaybackState::PAUSED; }

  // Makes the next end-of-cycle check end the cycle, and the playback unless it is endless.
  void ForceFinish();
  // 0 to 100 over the whole playback; an endless one reports its current cycle. Virtual: a kind may
  // count its progress otherwise (an inverted one may report it below 0).
  virtual int completedPercentage() const;
  void SetMode(AnimationFrame::Mode mode);
  // In mode FOLLOW only: the progress moves toward `value`.
  void SetFollowValue(float value);
  void SetMainTransform(engine::Handle<engine::Object> mainTransform) { m_mainTransform = std::move(mainTransform); }
  void SetMainRenderer(engine::Handle<engine::Renderer> mainRenderer) { m_mainRenderer = std::move(mainRenderer); }
  // A new frame, the debug flag and the settings (taken as they are).
  void CopyOver(std::shared_ptr<AnimationSettings> settings, bool debug);

  // ---- Accessors ----
  // Shared, not copied: one record may configure several animations.
  const std::shared_ptr<AnimationSettings>& settings() const { return m_settings; }
  void SetSettings(std::shared_ptr<AnimationSettings> settings) { m_settings = std::move(settings); }
  AnimationFrame* progress() const { return m_progress.get(); }
  PlaybackState state() const { return m_state; }
  void SetState(PlaybackState state) { m_state = state; }
  bool debugActive() const { return m_debugActive; }
  void SetDebugActive(bool active) { m_debugActive = active; }
  bool isPlaying() const { return m_state == PlaybackState::PLAYING; }
  bool isPaused() const { return m_state == PlaybackState::PAUSED; }
  bool isFinished() const { return m_state == PlaybackState::FINISHED; }
  // Whether a wait for the end of the animations waits for this one: by default while it plays.
  virtual bool countsAsPlaying() const { return isPlaying(); }
  bool stayActive() const { return stay_active; }
  AnimationFrame::Mode mode() const { return m_mode; }
  float speedModifier() const { return m_speedModifier; }
  // The bound object's transform and renderer; null when unbound or gone.
  engine::Transform* mainTransform() const;
  engine::Renderer* mainRenderer() const { return m_mainRenderer.get(); }

  // ---- Settings, read and written through ----
  float speed() const { return m_settings->speed(); }
  void SetSpeed(float v) { m_settings->SetSpeed(v); }
  float amount() const { return m_settings->amount(); }
  void SetAmount(float v) { m_settings->SetAmount(v); }
  float timeout() const { return m_settings->timeout(); }
  void SetTimeout(float v) { m_settings->SetTimeout(v); }
  float repeat() const { return m_settings->repeat(); }
  void SetRepeat(float v) { m_settings->SetRepeat(v); }
  const engine::Vector2& direction() const { return m_settings->direction(); }
  void SetDirection(const engine::Vector2& v) { m_settings->SetDirection(v); }
  const engine::Vector2& scale() const { return m_settings->scale(); }
  void SetScale(const engine::Vector2& v) { m_settings->SetScale(v); }
  const engine::Vector2& anchor() const { return m_settings->anchor(); }
  void SetAnchor(const engine::Vector2& v) { m_settings->SetAnchor(v); }
  bool inverted() const { return m_settings->invert(); }
  void SetInverted(bool v) { m_settings->SetInvert(v); }
  bool bounce() const { return m_settings->bounce(); }
  void SetBounce(bool v) { m_settings->SetBounce(v); }
  bool randomize() const { return m_settings->random_timeout(); }
  void SetRandomize(bool v) { m_settings->SetRandomTimeout(v); }
  bool startTimeout() const { return m_settings->start_timeout(); }
  void SetStartTimeout(bool v) { m_settings->SetStartTimeout(v); }
  Event slot() const { return m_settings->slot; }
  void SetSlot(Event key) { m_settings->slot = key; }

  static void Describe(engine::DataAssetBuilder<ScriptedAnimation>& d);

 protected:
  // What a kind's Copy does: a fresh `Kind` with a copy of the settings.
  template <class Kind>
  std::shared_ptr<ScriptedAnimation> CopyKind() const {
    auto copy = std::make_shared<Kind>();
    copy->m_settings = std::make_shared<AnimationSettings>(m_settings->Copy());
    return copy;
  }

  // A new frame in `mode` filled from the settings (speed, modifier, delay, count, bounce, invert).
  void MakeFrame(AnimationFrame::Mode mode);
  // The frame, the settings and the animation's own fields, all valid once an animation exists.
  AnimationFrame& frame() const { return *m_progress; }
  const AnimationSettings& config() const { return *m_settings; }

  // Passes the frame time left after the delay of the frame.
  float ApplyTimeoutFilter(float deltaTime);
  // Ends the cycle when its limit (or 0 on the way back) is reached; ends the playback after the last.
  void CheckProgress();
  // The delay before the next cycle and its start hook, while playing.
  void SetCycleTimeout();

  bool stay_active = false;
  std::shared_ptr<AnimationSettings> m_settings;
  engine::Handle<engine::Object> m_mainTransform;
  engine::Handle<engine::Renderer> m_mainRenderer;
  std::unique_ptr<AnimationFrame> m_progress;
  float m_speedModifier = 1;
  PlaybackState m_state = PlaybackState::STOPPED;
  bool m_debugActive = false;
  AnimationFrame::Mode m_mode = AnimationFrame::Mode::TIMELINE;
};

}  // namespace Kestrova::ScriptedAnimations

// SCRIPTED_ANIMATION_REGISTER(Kind, "Kestrova.ScriptedAnimations.Animation_<keyword>") at namespace
// scope in the kind's .cpp: creatable by name and loadable as a data asset.
#define SCRIPTED_ANIMATION_REGISTER(Kind, qualifiedName)                                       \
  ENGINE_REGISTER_CLASS(Kind, qualifiedName, ::Kestrova::ScriptedAnimations::ScriptedAnimation) \
  ENGINE_REGISTER_DATA_ASSET_AS(Kind, qualifiedName)
