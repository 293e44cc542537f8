/*
 * Supplies the debug console with the versions of this ad package and its two native SDKs when the
 * package version hook runs.
 */
#include "ads/super_awesome_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(SuperAwesomePackageVersions, "Kestrova.SuperAwesomePackageVersions", IOnPackageVersionAdd);

// Static storage keeps the list in place after the hook returns, which matters because its address
// is handed over.
const std::vector<PackageVersion> SuperAwesomePackageVersions::versions{
    PackageVersion("Kestrova SuperAwesome", "2.0.2", PackageVersion::Date{2023, 10, 24}),
    PackageVersion("SuperAwesome (Motra) SDK", "9.1.0"),
    PackageVersion("SuperAwesome (Android) SDK", "9.1.0"),
};

void SuperAwesomePackageVersions::OnPackageVersionAdd() {
  Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions);
}

}  // namespace Kestrova
