#pragma once

#include <functional>

#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace Vantor {

// The pulse of a coin or star that has landed on its bar: the object is placed at `at`, its local
// scale runs from 0.5 up to 0.625 and back twice at 1 per second, and the frame after its second return
// to 0.5 `onEnd` runs. Run it with StartRoutine on the bar.
engine::Routine LandingPulse(engine::Handle<engine::Object> target, engine::Vector3 at, std::function<void()> onEnd);

// One straight step of a flying coin or star toward `to` at `speed` units per second, with x advanced
// 1.75 times as far. False (and no move) once the x-y distance is 0.1 or less.
bool FlyStep(engine::Object& flyer, const engine::Vector3& to, float speed);

}  // namespace Vantor
