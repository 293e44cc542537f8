/*
 * A popup lives from template copy to faded removal: InstantiateTemplate makes the copy, enabling
 * it takes a canvas order, Show slides the holder in, and Close fades the group out and removes
 * the object at the end. OnClosed hangs on the disable and not on Close, so after a Close
 * listeners hear only once the fade has finished. IsClosing tells the two moments apart.
 */
#include "club/screens/subscription_popup.h"

#include "club/screens/screen_tweens.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_utils.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SubscriptionPopup);

void SubscriptionPopup::Describe(engine::ComponentBuilder<SubscriptionPopup>& d) {
  // The bound forwarders call the virtual methods, so a scene event reaches a derived popup's
  // override.
  d.Field("rootCanvas", &SubscriptionPopup::rootCanvas)
      .Field("holder", &SubscriptionPopup::holder)
      .Field("rootCanvasGroup", &SubscriptionPopup::rootCanvasGroup)
      .Method("Show", &SubscriptionPopup::ShowFromScene)
      .Method("OnClickClose", &SubscriptionPopup::OnClickCloseFromScene);
}

std::string SubscriptionPopup::GetPopupName(const std::string& name) {
  return SubscriptionManager::SubscriptionManager::IsPortrait() ? name + "Portrait" : name;
}

engine::Handle<engine::Object> SubscriptionPopup::InstantiateTemplate(const std::string& name) {
  auto prefab = engine::Engine::Current().resources().Load<engine::Prefab>(kTemplateFolder + name);
  if (!prefab) {
    engine::GetLog().Error("SubscriptionPopup.InstantiateTemplate: no popup template \"" + name + "\"");
    return {};
  }
  return engine::Instantiate(*prefab);
}

void SubscriptionPopup::OnEnabled() {
  // Each enable takes a fresh order, so a popup switched off and on again rises above those
  // enabled meanwhile: 200 for the first, 201 for the next.
  if (engine::Canvas* canvas = rootCanvas.get()) canvas->sortingOrder = SubscriptionUtils::TakeCanvasSortOrder();
}

void SubscriptionPopup::OnDisabled() { OnClosed.Invoke(); }

void SubscriptionPopup::Show() {
  if (engine::RectTransform* rect = holder.get()) SlideInFromBelow(*rect);
}

void SubscriptionPopup::OnClickClose() { Close(); }

void SubscriptionPopup::Close() {
  // -1 means no fade was ever started; a second Close during a running fade must not start
  // another.
  if (closingAnimID != -1 && engine::TweenModule::IsTweening(closingAnimID)) return;
  IsClosing = true;
  engine::CanvasGroup* group = rootCanvasGroup.get();
  if (!group) return;
  // Input is cut before the fade starts, so a fading popup takes no more clicks.
  group->interactable = false;
  group->blocksRaycasts = false;
  // The callback holds a handle, since the object may be removed by other means before the fade
  // ends.
  closingAnimID = FadeGroup(*group, 0)
                      .OnComplete([self = objectHandle()] {
                        if (engine::Object* object = self.get()) engine::Remove(object);
                      })
                      .id();
}

}  // namespace Kestrova::Subscription::UI
