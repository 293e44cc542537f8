/*
 * Registers a class that hands a fixed list of version rows to the debug console.
 */
#include "core/sfbx/sfbx_consent_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

ENGINE_REGISTER_CLASS(SFBXConsentPackageVersions, "SFBXConsentPackageVersions", IOnPackageVersionAdd);

const std::vector<PackageVersion> SFBXConsentPackageVersions::versions{
    PackageVersion("Kestrova SFBXConsent", "1.0.10", PackageVersion::Date{2023, 12, 18}),
    PackageVersion("SFBXConsent Android", "3.1.2"),
};

void SFBXConsentPackageVersions::OnPackageVersionAdd() {
  // Passes a pointer to the static list, whose storage does not depend on this object's lifetime.
  Kestrova::Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions);
}
