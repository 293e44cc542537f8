#pragma once

#include "engine/component.h"
#include "engine/type_builder.h"

namespace Kestrova::Ads {

// Shows the panel ad at "start_panel" when its scene starts, asking again every frame until a real
// panel unit is ready, and hides it when the component goes.
class PanelAdController : public engine::Component {
  ENGINE_CLASS(PanelAdController, engine::Component)

 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_WAITING = 1;
  static constexpr int STATE_SHOWING = 2;

  static void Describe(engine::ComponentBuilder<PanelAdController>& d) {
    d.Field("animationOnClose", &PanelAdController::animationOnClose)
        .Field("autoShow", &PanelAdController::autoShow)
        .Field("autoClose", &PanelAdController::autoClose)
        .Method("Show", &PanelAdController::Show)
        .Method("Hide", &PanelAdController::Hide);
  }

  void Show();
  void Hide();

  bool animationOnClose = false;
  bool autoShow = true;
  bool autoClose = true;
  int state = STATE_DISABLED;
  bool printLogs = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;
};

}  // namespace Kestrova::Ads
