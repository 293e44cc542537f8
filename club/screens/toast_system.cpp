/*
 * Show removes the toast on screen, copies the template under a canvas and hands the message to
 * the copy's view, which from then on times and removes itself. currentView is the only link
 * between calls: it lets the next Show find a toast that is still up.
 */
#include "club/screens/toast_system.h"

#include <exception>
#include <vector>

#include "club/screens/subscription_popup.h"
#include "club/screens/toast_message_view.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

engine::Handle<ToastMessageView> ToastSystem::currentView;
ENGINE_ON_STARTUP_RESET(&ToastSystem::ResetForTests);

void ToastSystem::Show(const std::string& message) {
  // Immediate removal keeps the old toast from sharing the screen with the new one.
  if (ToastMessageView* shown = currentView.get()) engine::RemoveImmediate(&shown->object());
  // Cleared up front, so the early returns below leave no handle to the removed toast.
  currentView = {};
  try {
    auto& current = engine::Engine::Current();
    auto prefab =
        current.resources().Load<engine::Prefab>(std::string(SubscriptionPopup::kTemplateFolder) + PREFAB_NAME);
    if (!prefab) return;
    const std::vector<engine::Canvas*> canvases = current.GetModule<engine::CanvasList>().items();
    if (canvases.empty()) {
      current.log().Warning("ToastSystem.Show: no canvas to show the toast on");
      return;
    }
    engine::Handle<engine::Object> toast = engine::Instantiate(*prefab, &canvases.front()->object());
    ToastMessageView* view = toast ? toast->GetComponentInChildren<ToastMessageView>(true) : nullptr;
    if (!view) {
      // Without a view nothing would ever fade this copy out, so it is removed here.
      if (toast) engine::RemoveImmediate(toast.get());
      current.log().Warning("ToastSystem.Show: the toast template has no ToastMessageView");
      return;
    }
    currentView = view->HandleAs<ToastMessageView>();
    view->Setup(message);
  } catch (const std::exception& e) {
    // A toast that fails with a standard exception costs the caller nothing but a log line.
    currentView = {};
    engine::GetLog().Warning(std::string("ToastSystem.Show: ") + e.what());
  }
}

}  // namespace Kestrova::Subscription::UI
