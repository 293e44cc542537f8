#pragma once

#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Vantor {

// The intro's loading bar: a filled image with a percent text on the same object. Every frame until
// it is done it raises its change event with the whole percent and shows the value; once the value
// has reached 1 it raises its done event in the next frame, once, and then drops its handlers.
class ProgressBar : public engine::Component {
  ENGINE_CLASS(ProgressBar, engine::Component)

 public:
  using ValueChange = Kestrova::Utils::Event<float>;
  using ProgressDone = Kestrova::Utils::Event<>;

  ValueChange OnChangeEvent{"ProgressBar.OnChangeEvent"};
  ProgressDone OnDoneEvent{"ProgressBar.OnDoneEvent"};

  static void Describe(engine::ComponentBuilder<ProgressBar>&) {}

  // Reading and writing the value raises nothing.
  float Value() const { return m_value; }
  void SetValue(float value) { m_value = value; }
  bool isDone() const { return m_isDone; }

  int OnChange(ValueChange::Listener handler) { return OnChangeEvent.Add(std::move(handler)); }
  int OnDone(ProgressDone::Listener handler) { return OnDoneEvent.Add(std::move(handler)); }

  // One frame step (also run by the loader at its creation, to draw the bar at once).
  void Step();

 protected:
  void OnCreate() override;
  void OnFrame() override { Step(); }

 private:
  void FindParts();

  engine::Handle<engine::Image> m_fillImage;
  engine::Handle<engine::Text> m_fillText;
  bool m_partsFound = false;
  float m_value = 0;
  bool m_isDone = false;
};

}  // namespace Vantor
