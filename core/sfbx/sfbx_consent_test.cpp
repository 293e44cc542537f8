/*
 * Reports the consent wrapper's current state as four result rows. It reads the state without
 * starting the wrapper, so a run before Init shows the flags as False.
 */
#include "core/sfbx/sfbx_consent_test.h"

#include "core/sfbx/sfbx_wrapper.h"
#include "engine/class_registry.h"

ENGINE_REGISTER_CLASS(Kestrova::SFBXConsentTest, "Kestrova.SFBXConsentTest", Kestrova::IntegrationTest);

namespace Kestrova {

namespace {
const char* Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

std::vector<IntegrationTestResult> SFBXConsentTest::TestIntegration() {
  using R = IntegrationTestResult::Result;
  auto& wrapper = SFBX::SFBXWrapper::Instance();
  // Shared by the first and third rows; not being ready is a warning, not a failure.
  const R initialized = wrapper.noticeInitialized ? R::Succeeded : R::Warning;
  return {
      IntegrationTestResult(name, initialized),
      IntegrationTestResult(
          std::string("Consent should be requested in current country: ") + Flag(wrapper.countryNotRequested),
          wrapper.countryNotRequested ? R::Succeeded : R::Warning),
      IntegrationTestResult(std::string("SFBX Initialized: ") + Flag(wrapper.noticeInitialized), initialized),
      IntegrationTestResult(std::string("Consent Collected: '") + Flag(wrapper.ConsentCollected()) + "'", R::Succeeded),
  };
}

}  // namespace Kestrova
