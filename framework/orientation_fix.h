#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

// Shows the intro logo smaller on an upright portrait screen: its two parts get the scale 0.3 in x
// and y at the first frame.
class OrientationFix : public engine::Component {
  ENGINE_CLASS(OrientationFix, engine::Component)

 public:
  engine::Handle<engine::Object> owl;
  engine::Handle<engine::Object> ovik;

  static void Describe(engine::ComponentBuilder<OrientationFix>& d) {
    d.Field("owl", &OrientationFix::owl).Field("ovik", &OrientationFix::ovik);
  }

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
