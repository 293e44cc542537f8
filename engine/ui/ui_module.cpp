/*
 * Runs the layout twice a frame, routes the wheel and holds the input focus. The early layout
 * comes before RouteScroll, so the scroll raycast sees current rectangles; the late one picks up
 * changes made in between. Marked rectangles and the focused field are kept as handles and looked
 * up at use.
 */
#include "engine/ui/ui_module.h"

#include <exception>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer/pointer_events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_render_module.h"
#include "engine/ui/ui_scroll_handler.h"

namespace engine {

UiModule::UiModule(Engine& engine) : engine_(engine) {
  engine.GetModule<PointerEvents>().SetUiHitTest([this](const Vector2& p) { return HitTest(p); });
  engine.GetModule<UiRenderModule>();
}

void UiModule::OnEarlyFrame() {
  UpdateLayouts();
  RouteScroll();
}

void UiModule::OnLateFrameUpdate() { UpdateLayouts(); }

void UiModule::UpdateLayouts() {
  for (Canvas* canvas : UiRaycaster::RootCanvases(engine_)) {
    canvas->UpdateRoot();
    if (RectTransform* rt = canvas->GetComponent<RectTransform>()) {
      rt->Apply();
      LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
  }
  // Taken out before the loop, so a rectangle marked during a rebuild lands in the emptied list
  // and waits for the next UpdateLayouts. A handle that no longer yields a RectTransform is
  // skipped.
  auto marked = std::move(marked_);
  marked_.clear();
  for (auto& h : marked)
    if (auto* rt = dynamic_cast<RectTransform*>(h.get())) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void UiModule::MarkForRebuild(RectTransform& rect) {
  for (auto& h : marked_)
    if (h.get() == &rect) return;
  marked_.push_back(rect.handle());
}

Handle<Object> UiModule::HitTest(const Vector2& screen) {
  Graphic* g = UiRaycaster::Raycast(engine_, screen);
  return g ? g->object().handle() : Handle<Object>();
}

void UiModule::RouteScroll() {
  const PointerPosition scroll = engine_.input().mouseScrollDelta();
  if (scroll.x == 0 && scroll.y == 0) return;
  const PointerPosition mouse = engine_.input().mousePosition();
  Graphic* hit = UiRaycaster::Raycast(engine_, Vector2(mouse.x, mouse.y));
  // Climbs from the hit object to the first one with an enabled handler; each enabled handler
  // there gets its own event, and objects higher up get none.
  for (Object* o = hit ? &hit->object() : nullptr; o; o = o->parent()) {
    bool any = false;
    // A copy of the list, because OnScroll may add or remove components.
    for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components())) {
      auto* handler = dynamic_cast<UiScrollHandler*>(c.get());
      if (!handler || !c->isActiveAndEnabled()) continue;
      // Set before the call, so a handler that throws still ends the climb.
      any = true;
      PointerEventData e;
      e.pointerId = PointerEventData::kMousePointerId;
      e.position = Vector2(mouse.x, mouse.y);
      e.delta = Vector2(scroll.x, scroll.y);
      e.current = hit->object().handle();
      try {
        handler->OnScroll(e);
      } catch (...) {
        engine_.ReportException(std::string(c->ClassName()) + ".OnScroll", std::current_exception());
      }
    }
    if (any) return;
  }
}

void UiModule::TypeText(const std::string& utf8) {
  if (InputField* field = focusedInputField()) field->TypeText(utf8);
}

InputField* UiModule::focusedInputField() const {
  auto* field = dynamic_cast<InputField*>(focused_.get());
  // A disabled field keeps its place in focused_ and is returned again once enabled.
  return field && field->isActiveAndEnabled() ? field : nullptr;
}

void UiModule::SetFocusedInputField(InputField* field) {
  focused_ = field ? field->handle() : Handle<Component>();
}

}  // namespace engine
