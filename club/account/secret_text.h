#pragma once

#include <string>
#include <string_view>

namespace Kestrova::Subscription::Account {

// How a credential (pseudo id, token, auth code) appears in a log line: its first 4 characters and
// "…", so two values can be told apart without the value being readable. A text of 8 characters
// or fewer shows half of itself at most.
std::string MaskSecret(std::string_view secret);

}  // namespace Kestrova::Subscription::Account
