/*
 * Gives the debug console the version numbers of the Kidoz connector and SDK when called through
 * the package-version interface it is registered with.
 */
#include "ads/kidoz_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(KidozPackageVersions, "Kestrova.KidozPackageVersions", IOnPackageVersionAdd);

const std::vector<PackageVersion> KidozPackageVersions::versions{
    PackageVersion("Kestrova Kidoz", "2.0.1", PackageVersion::Date{2023, 10, 24}),
    PackageVersion("Kidoz SDK", "8.9.7"),
};

// The list is static, so the address stays valid after the call.
void KidozPackageVersions::OnPackageVersionAdd() { Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions); }

}  // namespace Kestrova
