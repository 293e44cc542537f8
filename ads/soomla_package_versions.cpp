/*
 * Holds the version rows of the ad-quality connector and passes them to the debug console when the
 * version hook is called.
 */
#include "ads/soomla_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(SoomlaPackageVersions, "Kestrova.SoomlaPackageVersions", IOnPackageVersionAdd);

// The SDK rows take their numbers from the header's Android constants, so change a version there.
const std::vector<PackageVersion> SoomlaPackageVersions::versions{
    PackageVersion("Kestrova Soomla", "2.0.1", PackageVersion::Date{2023, 10, 16}),
    PackageVersion("com.ironsource:adqualitysdk", VERSION_ANDROID_AD_QUALITY_SDK),
    PackageVersion("com.ironsource.motra:adqualitysdk", VERSION_ANDROID_MOTRA_AD_QUALITY_SDK),
};

void SoomlaPackageVersions::OnPackageVersionAdd() { Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions); }

}  // namespace Kestrova
