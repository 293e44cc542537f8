/*
 * Keeps one blocker popup in the static Current, which Open hands to OpenReused. Disable only
 * switches its object off, so the handle stays valid for the next Open.
 */
#include "club/screens/blocker_popup.h"

#include "club/screens/reused_popup.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(BlockerPopup);

engine::Handle<BlockerPopup> BlockerPopup::Current;
ENGINE_ON_STARTUP_RESET([] { BlockerPopup::Current = {}; });

bool BlockerPopup::IsOpened() { return IsReusedOpen(Current); }

void BlockerPopup::Open() { OpenReused(Current, kTemplateName); }

void BlockerPopup::Disable() {
  if (BlockerPopup* popup = Current.get()) popup->object().SetActive(false);
}

void BlockerPopup::OnRemoved() {
  // Removing some other instance must not clear the current one.
  if (Current.get() == this) Current = {};
}

}  // namespace Kestrova::Subscription::UI
