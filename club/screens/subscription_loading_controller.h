#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/subscription_button_placement.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Kestrova::Subscription {

// The door into the club: opens the club screen over the running game. So far it records the requests
// it receives; the loading panel and the scene load join it with the club.
class SubscriptionLoadingController : public engine::Component {
  ENGINE_CLASS(SubscriptionLoadingController, engine::Component)

 public:
  using Callback = std::function<void()>;

  struct Request {
    bool check_if_enabled = false;
    bool has_scene_close_callback = false;
    bool has_pop_up_close_callback = false;
    SubscriptionButtonPlacement placement = SubscriptionButtonPlacement::none;
    std::string subPlacement;
  };
  // The TryToOpenSubscriptionScene calls, oldest first.
  std::vector<Request> requests;

  void TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close, Callback on_pop_up_close,
                                  SubscriptionButtonPlacement placement, const std::string& subPlacement);
};

}  // namespace Kestrova::Subscription
