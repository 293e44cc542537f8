/*
 * Keeps handles to the enabled animated components and moves the active ones on once per frame.
 * Components join and leave through Add and Drop; handles to destroyed ones are swept out in Drop
 * and after the frame's pass.
 */
#include "engine/animation/animation_module.h"

#include <algorithm>

#include "engine/animation/animated.h"
#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

void AnimationModule::Add(Component& component) {
  for (auto& h : animated_)
    if (h.get() == &component) return;
  animated_.push_back(component.handle());
}

void AnimationModule::Drop(Component& component) {
  std::erase_if(animated_, [&](const Handle<Component>& h) { return !h || h.get() == &component; });
}

long long AnimationModule::CurrentFrame() {
  if (!Engine::HasCurrent() || !Engine::Current().inStep()) return -1;
  return Engine::Current().time().frameCount;
}

void AnimationModule::OnFrameUpdate() {
  const float dt = engine_.time().deltaTime;
  const long long frame = engine_.time().frameCount;
  // An event handler may enable or disable components and so change animated_, hence the loop over
  // a copy; a component added meanwhile waits for the next frame.
  auto current = animated_;
  for (auto& h : current) {
    Component* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* a = dynamic_cast<Animated*>(c)) {
      try {
        a->AdvanceAnimation(dt, frame);
      } catch (...) {
        engine_.ReportException(std::string(c->ClassName()) + " animation", std::current_exception());
      }
    }
  }
  std::erase_if(animated_, [](const Handle<Component>& h) { return !h; });
}

}  // namespace engine
