#pragma once

#include <string>

#include "engine/component.h"

namespace Vantor {

// Reports, when the player presses the scene's next button, which tool was used most often and which
// was used longest.
class FacepaintEventTracker : public engine::Component {
  ENGINE_CLASS(FacepaintEventTracker, engine::Component)

 public:
  // The event value that stands for none.
  static constexpr int NO_VALUE = -2147483647 - 1;

  std::string girlName;
  std::string toolType;

  static void Describe(engine::ComponentBuilder<FacepaintEventTracker>& d) {
    d.Field("girlName", &FacepaintEventTracker::girlName)
        .Field("toolType", &FacepaintEventTracker::toolType)
        .Method("TrackMostUsedTool", &FacepaintEventTracker::TrackMostUsedTool);
  }

  void TrackMostUsedTool();

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
