/*
 * Keeps a text in step with the sign-in provider by polling Authentication's static value on each
 * frame, so it needs no sign-in event. OnFrame picks the moment and ProviderText turns the number
 * into words without touching any state.
 */
#include "club/config/subscription_tab_text_update.h"

#include "club/account/authentication.h"
#include "devtools/console/debug_console.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::Config {

ENGINE_REGISTER_COMPONENT(SubscriptionTabTextUpdate);

void SubscriptionTabTextUpdate::Describe(engine::ComponentBuilder<SubscriptionTabTextUpdate>& d) {
  d.Field("textTitle", &SubscriptionTabTextUpdate::textTitle);
}

std::string SubscriptionTabTextUpdate::ProviderText(int provider) {
  using Account::Authentication;
  const char* name = "Error";
  if (provider == Authentication::AUTHENTICATED_NONE)
    name = "None";
  else if (provider == Authentication::AUTHENTICATED_WITH_GOOGLE)
    name = "Google";
  else if (provider == Authentication::AUTHENTICATED_WITH_APPLE)
    name = "Apple";
  return std::string("Authentication provider: ") + name;
}

void SubscriptionTabTextUpdate::OnFrame() {
  using Kestrova::Utils::Debug::Console::DebugConsole;
  const DebugConsole* console = DebugConsole::instance.get();
  // With no console, or a hidden one, the text keeps its last value; it catches up on the first
  // frame that finds the console active.
  if (console == nullptr || !console->console_active()) return;
  if (engine::Text* title = textTitle.get())
    title->SetText(ProviderText(Account::Authentication::authentication_provider));
}

}  // namespace Kestrova::Subscription::Config
