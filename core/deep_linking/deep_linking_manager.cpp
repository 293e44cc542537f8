/*
 * Leads an incoming link to one controller method. The link must match an enabled configured link;
 * its scheme and authority then select a handler list, and its route the first fitting handler in
 * it. OnCreate fills these tables before it adds the listener and dispatches the launching link,
 * because both depend on them. The static instance handle marks the live copy, and OnRemoved does
 * its cleanup for that copy alone.
 */
#include "core/deep_linking/deep_linking_manager.h"

#include <exception>

#include "core/deep_linking/uri_extensions.h"
#include "core/sdk_debug.h"
#include "engine/application.h"
#include "engine/class_registry.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/object.h"
#include "engine/uri.h"

namespace Kestrova::DeepLinking {

ENGINE_REGISTER_COMPONENT_AS(DeepLinkingManager, "Kestrova.DeepLinking.DeepLinkingManager");

engine::Handle<DeepLinkingManager> DeepLinkingManager::instance;

ENGINE_ON_STARTUP_RESET(&DeepLinkingManager::ResetForTests);

namespace {

using Kestrova::Utils::Debug::SDKDebug;

void Log(const std::string& message) { SDKDebug::Log(SDKDebug::ServiceName::DeepLinking, message); }

// Used for log messages: "Shop.Links" gives "Links", and a name without a dot stays whole.
std::string ShortName(const std::string& qualified) {
  const std::size_t dot = qualified.rfind('.');
  return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

// The class is marked as a controller: registered under its own name as an IDeepLinkController.
bool IsDeclaredController(const IDeepLinkController& controller) {
  const std::string name = controller.DeepLinkClassName();
  const auto* entry = engine::ClassRegistry::Global().Find(name);
  // The qualified name is compared too, so an entry that the lookup finds under a different full
  // name does not count.
  return entry && entry->qualified_name == name && entry->Implements(typeid(IDeepLinkController));
}

}  // namespace

void DeepLinkingManager::OnCreate() {
  // A later copy leaves before it registers anything, and OnRemoved ignores it because it is not
  // the instance, so the live copy keeps its listener.
  if (instance && instance.get() != this) {
    engine::Remove(&object());
    return;
  }
  instance = HandleAs<DeepLinkingManager>();

  SDKDebug::InitDebugService(SDKDebug::ServiceName::DeepLinking);
  deep_link_controller_instances_.clear();
  controller_routes_.clear();
  current_platform = "android";
  enabled_deep_links_.clear();
  if (deep_link_config) {
    for (const auto& platform : deep_link_config->platform_deep_link_data) {
      // Several enabled entries for the same platform add up, in the order of the asset.
      if (!platform.enabled || platform.platform != current_platform) continue;
      for (const auto& link : platform.deep_links)
        if (link.enabled) enabled_deep_links_.push_back(link);
    }
  }

  for (const auto& controller : controllers) RegisterController(controller);

  engine::Application& application = engine::GetApplication();
  // The listener holds a handle and tests it at each call, so it does not depend on this object
  // still existing.
  engine::Handle<DeepLinkingManager> self = instance;
  listener_id_ = application.AddDeepLinkListener([self](const std::string& url) {
    if (self) self->OnDeepLinkActivated(url);
  });
  // Only controllers registered above can receive the launching link; one added later through
  // RegisterController misses it.
  if (!application.absoluteURL.empty()) OnDeepLinkActivated(application.absoluteURL);

  engine::KeepAcrossLoads(&object());
}

void DeepLinkingManager::OnRemoved() {
  if (instance.get() != this) return;
  if (listener_id_ && engine::Engine::HasCurrent()) engine::GetApplication().RemoveDeepLinkListener(listener_id_);
  instance.reset();
}

void DeepLinkingManager::RegisterController(const engine::Handle<engine::Component>& controller_instance) {
  if (!controller_instance) {
    Log("[DeepLinking] Error! Cannot register a null controller");
    return;
  }
  DLControllerRef ref;
  ref.component = controller_instance;
  const auto* controller = ref.get();
  // A component that yields no controller is named by its own class in the log, and Register gives
  // it no routes.
  Register(std::move(ref), controller ? ShortName(controller->DeepLinkClassName()) : controller_instance->ClassName());
}

void DeepLinkingManager::RegisterController(const std::shared_ptr<IDeepLinkController>& controller_instance) {
  if (!controller_instance) {
    Log("[DeepLinking] Error! Cannot register a null controller");
    return;
  }
  DLControllerRef ref;
  ref.object = controller_instance;
  Register(std::move(ref), ShortName(controller_instance->DeepLinkClassName()));
}

void DeepLinkingManager::Register(DLControllerRef controller, const std::string& type_name) {
  for (const auto& known : deep_link_controller_instances_) {
    // Compares objects, not classes, so two controllers of one class can both register. References
    // that yield no controller are passed over here, and a repeated attempt gets the error below
    // instead of this warning.
    if (known.identity() == controller.identity() && known.get() != nullptr) {
      Log("[DeepLinking] Warning! Deep link controller of type '" + type_name + "' already registered");
      return;
    }
  }
  deep_link_controller_instances_.push_back(controller);
  IDeepLinkController* declared = controller.get();
  if (!declared || !IsDeclaredController(*declared)) {
    Log("[DeepLinking] Error! Cannot register controller. Class '" + type_name + "' is missing DLControllerAttribute");
    return;
  }
  DLRoutes routes;
  declared->DeclareRoutes(routes);
  // Controllers with the same scheme and authority share one list in registration order. Dispatch
  // takes the first fitting route, so the earlier controller wins when both declare it.
  auto& list = controller_routes_[declared->DLController()];
  for (const auto& handler : routes.handlers()) list.push_back({controller, handler.method, handler.route_attribute});
}

const std::vector<RouteMethodInstance>* DeepLinkingManager::RoutesOf(const DLControllerAttribute& mark) const {
  auto it = controller_routes_.find(mark);
  return it == controller_routes_.end() ? nullptr : &it->second;
}

void DeepLinkingManager::OnDeepLinkActivated(const std::string& url) {
  // Text that does not parse, a link that is not enabled and a link without a handler are all
  // dropped without a log entry.
  const auto link = engine::Uri::TryParse(url);
  if (!link) return;
  bool enabled = false;
  for (const auto& data : enabled_deep_links_) {
    if (data.Matches(*link)) {
      enabled = true;
      break;
    }
  }
  if (!enabled) return;
  const auto* handlers = RoutesOf(DLControllerAttribute::FromLink(*link));
  if (!handlers) return;
  const std::string route = TrimSlashes(link->AbsolutePath());
  for (const auto& handler : *handlers) {
    if (TrimSlashes(handler.route_attribute.route) != route) continue;
    const auto query = UriExtensions::ParseQueryString(*link);
    if (!query) return;  // a name given twice: the link is dropped
    Call(handler, *query);
    // The search ends at the first fitting route, even if Call finds the controller gone.
    return;
  }
}

void DeepLinkingManager::Call(const RouteMethodInstance& handler, const std::map<std::string, std::string>& query) {
  IDeepLinkController* controller = handler.class_instance.get();
  if (!controller) return;  // its component is gone
  std::vector<std::optional<std::string>> values;
  for (const auto& parameter : handler.method.parameters) {
    auto it = query.find(parameter.name);
    // Adds one entry per parameter so that positions stay aligned: for parameters item and count,
    // the query "item=5" gives "5" and none. Query names without a parameter are ignored.
    values.push_back(it == query.end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  // Keeps a handler's exception from reaching the code that delivered the link. A value that does
  // not convert is only logged through the callback, and the handler still runs.
  try {
    handler.method.invoke(*controller, values, [](const std::string& parameter, const std::string& type, const std::string& reason) {
      Log("[DeepLinking] Error! Provided parameter " + parameter + " cannot be converted to " + type + ". \nFull message: " + reason);
    });
  } catch (const std::exception& e) {
    Log("[DeepLinking] Error! Handler '" + handler.method.name + "' failed: " + e.what());
  } catch (...) {
    Log("[DeepLinking] Error! Handler '" + handler.method.name + "' failed");
  }
}

}  // namespace Kestrova::DeepLinking
