#pragma once

#include <string>
#include <vector>

namespace Kestrova::Subscription::Account {

// The club's sign-in facade. So far it records the calls it receives; the sign-in providers and
// the back-end client join it with the club's accounts.
class Authentication {
 public:
  // "SignInSilently()", oldest first. Stands for the silent sign-in, not built yet, and goes when it
  // lands.
  static std::vector<std::string> recordedCalls;

  // Re-validates the stored account with the back end.
  static void SignInSilently() { recordedCalls.push_back("SignInSilently()"); }

  static void ResetForTests() { recordedCalls.clear(); }
};

}  // namespace Kestrova::Subscription::Account
