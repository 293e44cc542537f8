#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "club/account/authentication.h"
#include "club/account/database_connector.h"
#include "club/account/google_sign_in_wrapper.h"
#include "club/account/login_with_amazon_wrapper.h"
#include "club/account/sign_in_with_apple_wrapper.h"
#include "shipped_game.h"

// The shipped intro brings the club's three account singletons, and the sign-in facade learns the
// device id from the stand-in tools library. The Apple and Amazon sign-ins it carries too leave the
// Android build.

namespace {

using Kestrova::Subscription::Account::Authentication;
using Kestrova::Subscription::Account::DatabaseConnector;
using Kestrova::Subscription::Account::GoogleSignInWrapper;
using Kestrova::Subscription::Account::SignInWithAppleWrapper;

TEST(ClubAccountGameTest, TheIntroStartsTheAccountSingletonsAndTheDeviceIdArrives) {
  ShippedGame game;
  auto& engine = game.engine();
  std::mutex mutex;
  std::vector<std::string> lines;
  engine.log().AddListener([&](engine::LogType, const std::string& message, const std::string&) {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(message);
  });
  for (int i = 0; i < 60 * 10 && !Authentication::device_id; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(Authentication::instance);
  EXPECT_TRUE(DatabaseConnector::instance);
  EXPECT_TRUE(GoogleSignInWrapper::instance);
  EXPECT_FALSE(SignInWithAppleWrapper::instance);
  EXPECT_FALSE(Kestrova::LoginWithAmazonWrapper::instance);
  EXPECT_EQ(engine::Object::Find("SignInWithAppleWrapper"), nullptr);
  EXPECT_EQ(engine::Object::Find("LoginWithAmazonWrapper"), nullptr);
  ASSERT_TRUE(Authentication::device_id.has_value());
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Device ID: " + *Authentication::device_id), lines.end());
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
