#pragma once

#include <memory>

#include "core/deep_linking/dl_method.h"
#include "core/deep_linking/dl_route_attribute.h"
#include "core/deep_linking/i_deep_link_controller.h"
#include "engine/object.h"
#include "engine/handle.h"

namespace Kestrova::DeepLinking {

// A registered controller: a component of the scene (held by handle) or a plain object.
struct DLControllerRef {
  engine::Handle<engine::Component> component;
  std::shared_ptr<IDeepLinkController> object;

  // The controller, or null once its component is gone (or when it is no controller).
  IDeepLinkController* get() const {
    if (object) return object.get();
    return dynamic_cast<IDeepLinkController*>(component.get());
  }
  // What identifies the registered object (its address while it lives).
  const void* identity() const {
    if (object) return object.get();
    return component.get();
  }
};

// One route handler: the controller, its method and the method's route mark.
struct RouteMethodInstance {
  DLControllerRef class_instance;
  DLMethod method;
  DLRouteAttribute route_attribute;
};

}  // namespace Kestrova::DeepLinking
