/*
 * Samples the pointer in an endless routine and, through a callback in `ToolMethods`, turns each
 * touched strand by the latest sampled direction while the comb is active.
 */
#include "templates/play/template52_comb.h"

#include "engine/component_registry.h"
#include "templates/play/template52_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52Comb);

void Template52Comb::OnFirstFrame() {
  Template52Tool::OnFirstFrame();
  ToolMethods += [this](Template52Layer& strand) { Comb(strand); };
  StartRoutine(SampleDirection());
}

void Template52Comb::Comb(Template52Layer& strand) {
  if (active) strand.RotateAroundPivot(direction);
}

engine::Routine Template52Comb::SampleDirection() {
  while (true) {
    co_await engine::WaitSeconds{DIRECTION_PERIOD};
    const engine::Vector3 now = PointerWorldPoint();
    const engine::Vector2 at(now.x, now.y);
    // Old minus new, because RotateAroundPivot faces the opposite way: a stroke from (0, 0) to (3,
    // 0) gives (-1, 0) and turns strands towards +x.
    direction = (oldPos - at).Normalized();
    oldPos = at;
  }
}

}  // namespace Vantor
