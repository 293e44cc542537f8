/*
 * Lists the registered debug services as rows, whichever comes first, service or tab.
 * InitDebugService records each service in a static list and adds a row if a tab is live; Init
 * replays that list for the services registered earlier. Either way a registration leads to one
 * row in the tab.
 */
#include "devtools/console/content_sdk_debugging.h"

#include "devtools/console/sdk_debugging_entry.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentSDKDebugging);

engine::Handle<ContentSDKDebugging> ContentSDKDebugging::instance;
SDKLogQueue ContentSDKDebugging::logQueue;
std::vector<SDKDebug::ServiceName> ContentSDKDebugging::activated_debug_services;

ENGINE_ON_STARTUP_RESET(&ContentSDKDebugging::ResetForTests);

void ContentSDKDebugging::Describe(engine::ComponentBuilder<ContentSDKDebugging>& d) {
  d.Field("entryTemplate", &ContentSDKDebugging::entryTemplate)
      .Field("tList", &ContentSDKDebugging::tList)
      .Field("scroll_rect", &ContentSDKDebugging::scroll_rect);
}

void ContentSDKDebugging::InitDebugService(SDKDebug::ServiceName _service_name) {
  if (ContentSDKDebugging* tab = instance.get()) tab->CreateEntry(_service_name);
  activated_debug_services.push_back(_service_name);
}

void ContentSDKDebugging::Init() {
  if (instance && instance.get() != this) {
    // A further tab leaves before touching `instance` or making rows.
    engine::Remove(this);
    return;
  }
  instance = HandleAs<ContentSDKDebugging>();
  for (SDKDebug::ServiceName service : activated_debug_services) CreateEntry(service);
}

void ContentSDKDebugging::CreateEntry(SDKDebug::ServiceName _service_name) {
  engine::RectTransform* list = tList.get();
  // The service stays in the static list even when no row can be made.
  if (!entryTemplate || !list) return;
  engine::Handle<engine::Object> row = engine::Instantiate(*entryTemplate, &list->object());
  if (auto* entry = row ? row->GetComponent<SDKDebuggingEntry>() : nullptr)
    entry->Init(static_cast<int>(_service_name));
}

void ContentSDKDebugging::OnEnabled() {
  if (engine::ScrollRect* scroll = scroll_rect.get()) scroll->SetHorizontalNormalizedPosition(0);
}

void ContentSDKDebugging::OnRemoved() {
  // A further tab removing itself must not clear the first tab's handle; a handle that no longer
  // resolves is reset as well.
  if (instance.get() == this || !instance) instance = {};
}

void ContentSDKDebugging::ResetForTests() {
  instance = {};
  logQueue.Clear();
  activated_debug_services.clear();
}

}  // namespace Kestrova::Utils::Debug::Console
