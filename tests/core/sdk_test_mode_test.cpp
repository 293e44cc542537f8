/*
 * Checks that a service's test mode is read from an integer in the saved data under a key built
 * from the service's name. SavedData::Init runs before any read or write here.
 */
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "core_fixture.h"

namespace {

using Kestrova::SavedData;
using Kestrova::Utils::Debug::SDKDebug;

TEST_F(CoreTest, AServiceIsInTestModeOnlyForTheStoredOne) {
  SavedData::Init();
  EXPECT_EQ(SDKDebug::TestModeKey(SDKDebug::ServiceName::OvikPulse), "SDKDebugging_OvikPulse_enabled");
  EXPECT_FALSE(SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::OvikPulse));  // missing key

  // Just the exact value 1 switches the mode on; other non-zero values such as 2 and -1 count as
  // off.
  const std::vector<std::pair<int, bool>> cases{{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [stored, on] : cases) {
    SavedData::SetInt("SDKDebugging_OvikPulse_enabled", stored);
    EXPECT_EQ(SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::OvikPulse), on) << stored;
  }
  // Per service: another service's switch stays off.
  EXPECT_FALSE(SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::DeepLinking));
  // A string stored under the key also reads as off.
  SavedData::SetString("SDKDebugging_DeepLinking_enabled", "on");
  EXPECT_FALSE(SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::DeepLinking));
}

}  // namespace
