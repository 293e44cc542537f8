#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

class PlayObj;

// A parallax layer: after every frame its play object moves sideways by the target's movement
// since the last frame, scaled by 1 / (1 - rate / 100). With rate 50 the layer moves twice as far
// as the target, with 0 as far, with -100 half as far.
class Foreground : public engine::Component {
  ENGINE_CLASS(Foreground, engine::Component)

 public:
  engine::Handle<engine::Object> target;  // the object whose x is followed
  float rate = 0;                         // percent

  // Run time.
  engine::Handle<PlayObj> play_obj;
  float lastTargetX = 0;

  static void Describe(engine::ComponentBuilder<Foreground>& d) {
    d.Field("target", &Foreground::target).Field("rate", &Foreground::rate);
  }

 protected:
  void OnCreate() override;
  void OnLateFrame() override;
};

}  // namespace Vantor
