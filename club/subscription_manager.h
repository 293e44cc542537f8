#pragma once

#include <string>

namespace Kestrova::Subscription::SubscriptionManager {

// The club's scene names. So far only the club screen's name is given.
class SubscriptionManager {
 public:
  // "Subscription_Screen", or "Subscription_Screen_Portrait" on a screen narrower than it is tall;
  // evaluated at each read.
  static std::string SUBSCRIPTION_SCENE_NAME();
};

}  // namespace Kestrova::Subscription::SubscriptionManager
