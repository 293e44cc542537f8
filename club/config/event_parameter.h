#pragma once

#include <string>
#include <utility>

namespace Kestrova::Subscription::Config {

// One parameter of a club analytics event.
struct EventParameter {
  EventParameter(std::string key_, std::string value_) : key(std::move(key_)), value(std::move(value_)) {}

  std::string key;
  std::string value;
};

}  // namespace Kestrova::Subscription::Config
