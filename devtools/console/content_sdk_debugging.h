#pragma once

#include <memory>
#include <vector>

#include "core/sdk_debug.h"
#include "devtools/console/sdk_log_queue.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Prefab;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// The console's "SDK Debugging" tab: one switch row per registered debug service. Its statics (the
// SDK log queue and the registered services) live from the start of the run, before the console.
class ContentSDKDebugging : public engine::Component {
  ENGINE_CLASS(ContentSDKDebugging, engine::Component)

 public:
  // The live tab; none until Init.
  static engine::Handle<ContentSDKDebugging> instance;
  // SDK log lines not yet shown, newest at index 0.
  static SDKLogQueue logQueue;
  // Every service registered so far, in registration order (a service registered twice is listed
  // twice). Main thread.
  static std::vector<SDKDebug::ServiceName> activated_debug_services;

  std::shared_ptr<engine::Prefab> entryTemplate;
  engine::Handle<engine::RectTransform> tList;
  engine::Handle<engine::ScrollRect> scroll_rect;

  static void Describe(engine::ComponentBuilder<ContentSDKDebugging>& d);

  // Adds the service to the list, and its row at once when the tab exists.
  static void InitDebugService(SDKDebug::ServiceName _service_name);
  // Called once by the console: the first tab becomes `instance` and gets a row per service so far;
  // a further one removes itself.
  void Init();

  static void ResetForTests();

 protected:
  void OnEnabled() override;
  void OnRemoved() override;

 private:
  void CreateEntry(SDKDebug::ServiceName _service_name);
};

}  // namespace Kestrova::Utils::Debug::Console
