#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/deep_linking/deep_link_config_object.h"
#include "core/deep_linking/deep_link_data.h"
#include "core/deep_linking/dl_controller_attribute.h"
#include "core/deep_linking/route_method_instance.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace Kestrova::DeepLinking {

// Receives the links the application is opened with or reached by, accepts those enabled in the
// configuration for the current platform, and calls the handler that a registered controller
// declares for the link's route with the link's query parameters bound by name. One live copy,
// surviving scene loads; a later copy removes its object. Logs on the DeepLinking channel of
// SDKDebug. Main thread.
class DeepLinkingManager : public engine::Component {
  ENGINE_CLASS(DeepLinkingManager, engine::Component)

 public:
  static engine::Handle<DeepLinkingManager> instance;

  // Scene data.
  std::shared_ptr<DeepLinkConfigObject> deep_link_config;
  std::vector<engine::Handle<engine::Component>> controllers;

  std::string current_platform = "android";

  void RegisterController(const engine::Handle<engine::Component>& controller_instance);
  void RegisterController(const std::shared_ptr<IDeepLinkController>& controller_instance);
  // Handles one link text (the engine's deep-link event; the launching link at start).
  void OnDeepLinkActivated(const std::string& url);

  const std::vector<DeepLinkData>& enabled_deep_links() const { return enabled_deep_links_; }
  const std::vector<RouteMethodInstance>* RoutesOf(const DLControllerAttribute& mark) const;

  static void ResetForTests() { instance.reset(); }

  static void Describe(engine::ComponentBuilder<DeepLinkingManager>& d) {
    d.Field("deep_link_config", &DeepLinkingManager::deep_link_config).Field("controllers", &DeepLinkingManager::controllers);
  }

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  void Register(DLControllerRef controller, const std::string& type_name);
  void Call(const RouteMethodInstance& handler, const std::map<std::string, std::string>& query);

  std::vector<DeepLinkData> enabled_deep_links_;
  std::vector<DLControllerRef> deep_link_controller_instances_;
  std::unordered_map<DLControllerAttribute, std::vector<RouteMethodInstance>, DLControllerAttributeHash> controller_routes_;
  int listener_id_ = 0;
};

}  // namespace Kestrova::DeepLinking
