#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace Vantor {

class PlayObj;

// Passes the touches of its play object on to other play objects: a click on it clicks every target,
// and the primary pointer's press, hold and release anywhere on the screen raise the matching events
// on every target. Without targets or without a play object on its object it switches itself off.
class ToggleObjectsOnClick : public engine::Component {
  ENGINE_CLASS(ToggleObjectsOnClick, engine::Component)

 public:
  std::vector<engine::Handle<PlayObj>> targets;
  engine::Handle<PlayObj> m_playObj;  // the play object on this object, found at the first frame

  static void Describe(engine::ComponentBuilder<ToggleObjectsOnClick>& d);

  void AddTarget(engine::Handle<PlayObj> target);
  // Raises CLICK on every target, in list order.
  void ToggleObjects();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
