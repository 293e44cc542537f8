#pragma once

#include <string>

#include "core/deep_linking/dl_controller_attribute.h"
#include "core/deep_linking/dl_routes.h"

namespace Kestrova::DeepLinking {

// An object that handles deep links. A class is a controller when it is registered in the class
// registry under its qualified name as an IDeepLinkController (in its .cpp):
//   ENGINE_REGISTER_CLASS(ShopLinks, "Game.ShopLinks", Kestrova::DeepLinking::IDeepLinkController);
// and names itself, its mark (authority, optional scheme) and its handlers in its body:
//   DL_CONTROLLER("Game.ShopLinks", "shop")
//   void DeclareRoutes(DLRoutes& routes) override { ... }
class IDeepLinkController {
 public:
  virtual ~IDeepLinkController() = default;
  // The qualified name the class is registered under.
  virtual std::string DeepLinkClassName() const = 0;
  // The scheme and authority of the links it handles.
  virtual DLControllerAttribute DLController() const = 0;
  virtual void DeclareRoutes(DLRoutes& routes) = 0;
};

}  // namespace Kestrova::DeepLinking

#define DL_CONTROLLER(qualified_name, ...)                                                       \
 public:                                                                                         \
  std::string DeepLinkClassName() const override { return qualified_name; }                     \
  ::Kestrova::DeepLinking::DLControllerAttribute DLController() const override {                 \
    return ::Kestrova::DeepLinking::DLControllerAttribute(__VA_ARGS__);                          \
  }                                                                                              \
                                                                                                 \
 private:
