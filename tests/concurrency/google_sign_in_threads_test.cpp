#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "club/club_backend_fixture.h"
#include "engine/clock.h"
#include "engine/native_proxy.h"

namespace {

using Kestrova::Subscription::Account::UserData;
using Kestrova::Subscription::Config::SubscriptionDataConfig;

// The plug-in answers on its own threads while the main thread polls, and a thread of the test
// keeps answering through the listeners of sign-ins that have ended: every sign-in takes its own
// answer once, and the late ones are dropped.
class GoogleSignInThreadsTest : public ClubBackendTest {};

TEST_F(GoogleSignInThreadsTest, AnswersFromOtherThreadsReachOnlyTheWaitingSignIn) {
  CreateAccountSide();
  SubscriptionDataConfig::isLoadedFromServer = true;
  Step();
  ASSERT_TRUE(GoogleSignInWrapper::initialized);
  int signedIn = 0;
  Authentication::UserSignedInSuccessfully.Add(
      [&signedIn](const std::string&, const std::optional<UserData>&) { ++signedIn; });
  const std::string lateToken = Plugin::IdToken(kClientId, engine->clock().UtcNow().ToUnixSeconds() + 600,
                                                "0123456789abcdef0123456789abcdef", "p@x");
  constexpr int kSignIns = 4;
  std::atomic<bool> stop{false};
  std::vector<std::shared_ptr<engine::NativeProxy>> ended;
  std::thread late;
  for (int i = 0; i < kSignIns; ++i) {
    Authentication::SignIn();
    ASSERT_TRUE(StepUntil([&] { return signedIn == i + 1; }));
    if (i == 0) {
      const auto listener = std::dynamic_pointer_cast<engine::NativeProxy>(
          engine::NativeArg<engine::NativeObjectRef>(GooglePlugin()->CallsTo("signIn").at(0).args, 1));
      late = std::thread([listener, lateToken, &stop] {
        for (int n = 0; !stop.load() && n < 20000; ++n)
          listener->Invoke("onSignedIn", {"late-" + std::to_string(n), std::string("p@x"), lateToken});
      });
    }
  }
  stop = true;
  late.join();
  EXPECT_EQ(signedIn, kSignIns);
  EXPECT_EQ(FormsTo("refreshGoogleToken").size(), static_cast<std::size_t>(kSignIns));
}

}  // namespace
