#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class CanvasGroup;
}

namespace Kestrova::Subscription::Catalogue {

// The bar of a video's buttons: it fades in and out, and takes taps only while shown.
class VideoControlsBar : public engine::Component {
  ENGINE_CLASS(VideoControlsBar, engine::Component)

 public:
  static constexpr float kFadeTime = 0.35f;

  engine::Handle<engine::CanvasGroup> canvasGroup;
  int showAnimationID = -1;

  static void Describe(engine::ComponentBuilder<VideoControlsBar>& d);

  bool Shown() const { return shown_; }
  // Fades to shown or hidden, cutting short a fade under way; taps are taken or let through at once.
  void Show(bool show);
  // Flips Shown (a button binding for trying the bar out).
  void ToggleShow();

 private:
  bool shown_ = true;
};

}  // namespace Kestrova::Subscription::Catalogue
