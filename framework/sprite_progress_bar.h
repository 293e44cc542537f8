#pragma once

#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"

namespace Vantor {

// The countdown bar of timed mini-games: a mask moved along local x from -2.247 (empty) to 0 (full).
// Every frame until done it reports the progress as a whole percentage; once the value has reached 1
// it reports done on the next frame, once, and then drops every subscriber of both events. The owner
// sets `Value` (it is not clamped).
class SpriteProgressBar : public engine::Component {
  ENGINE_CLASS(SpriteProgressBar, engine::Component)

 public:
  using ValueChange = engine::CallbackList<float>::Callback;
  using ProgressDone = engine::CallbackList<>::Callback;

  static constexpr float PROGRESS_BAR_START_VALUE = -2.247f;
  static constexpr float PROGRESS_BAR_END_VALUE = 0.0f;

  // The mask object (its transform moves).
  engine::Handle<engine::Object> progressBarMask;
  engine::Vector3 maskPosition{0, 0, 0};

  engine::CallbackList<float> OnChangeEvent;
  engine::CallbackList<> OnDoneEvent;

  static void Describe(engine::ComponentBuilder<SpriteProgressBar>& d) {
    d.Field("progressBarMask", &SpriteProgressBar::progressBarMask).Method("ResetTimer", &SpriteProgressBar::ResetTimer);
  }

  float Value() const { return m_value; }
  void SetValue(float value) { m_value = value; }
  bool IsDone() const { return m_isDone; }

  // Subscribe; the ids remove the subscriber again.
  int OnChange(ValueChange method) { return OnChangeEvent.Add(std::move(method)); }
  int OnDone(ProgressDone method) { return OnDoneEvent.Add(std::move(method)); }
  void RemoveOnChange(int id) { OnChangeEvent.Remove(id); }
  void RemoveOnDone(int id) { OnDoneEvent.Remove(id); }

  // Runs again from 0; subscribers dropped at the end must subscribe again.
  void ResetTimer();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float m_value = 0;
  bool m_isDone = false;
};

}  // namespace Vantor
