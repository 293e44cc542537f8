/*
 * Delivers an event's scene-wired call to the target's components by method name, and reports
 * exceptions to the engine instead of letting them reach the caller.
 */
#include "engine/ui/ui_value_event.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace engine::detail {

void InvokeSceneCall(const SceneEventCall& call, const MethodArg& arg) {
  Object* target = call.target.get();
  if (!target) return;
  // Copied because a called method may change the component list; IsRemoved then skips those
  // removed by an earlier call.
  for (const auto& c : std::vector<std::shared_ptr<Component>>(target->components())) {
    if (c->IsRemoved()) continue;
    const auto* info = ComponentRegistry::Get().InfoOf(*c);
    // An empty type matches any registered component, so several may be called.
    if (!info || (!call.type.empty() && info->name != call.type)) continue;
    const auto* m = info->FindMethod(call.method);
    if (!m) continue;
    try {
      m->call(*c, arg);
    } catch (...) {
      Engine::Current().ReportException(std::string(c->ClassName()) + "." + call.method, std::current_exception());
    }
  }
}

void ReportListenerFailure(std::exception_ptr failure) {
  Engine::Current().ReportException("event listener", std::move(failure));
}

}  // namespace engine::detail
