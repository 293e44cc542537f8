#pragma once

#include <vector>

#include "core/integration_test.h"

namespace Kestrova {

// The consent package's self-test: whether consent is requested in this country, whether the
// connector is ready, and whether consent was collected.
class SFBXConsentTest : public IntegrationTest {
 public:
  SFBXConsentTest() { name = "SFBXConsent"; }
  std::vector<IntegrationTestResult> TestIntegration() override;
};

}  // namespace Kestrova
