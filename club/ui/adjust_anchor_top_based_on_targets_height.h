#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// Keeps `local` directly below a stack of elements whose heights change: on every enable and every
// frame its anchored position is (0, −the sum of the targets' heights).
class AdjustAnchorTopBasedOnTargetsHeight : public engine::Component {
  ENGINE_CLASS(AdjustAnchorTopBasedOnTargetsHeight, engine::Component)

 public:
  engine::Handle<engine::RectTransform> local;
  std::vector<engine::Handle<engine::RectTransform>> targets;
  engine::Handle<engine::Canvas> canvas;

  static void Describe(engine::ComponentBuilder<AdjustAnchorTopBasedOnTargetsHeight>& d);

 protected:
  void OnEnabled() override { Adjust(); }
  void OnFrame() override { Adjust(); }

 private:
  void Adjust();
};

}  // namespace Kestrova::Subscription::UI
