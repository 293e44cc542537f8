/*
 * Holds the version rows of the attribution connector and passes them to the debug console when
 * the version hook is called.
 */
#include "ads/singular_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(SingularPackageVersions, "Kestrova.SingularPackageVersions", IOnPackageVersionAdd);

// Only the first row, the connector's own, carries a date.
const std::vector<PackageVersion> SingularPackageVersions::versions{
    PackageVersion("Kestrova RededizaDovi", "2.0.4", PackageVersion::Date{2023, 10, 23}),
    PackageVersion("Motra Singular Plugin", "4.1.1-KIDS"),
    PackageVersion("Singular SDK", "12.0.6"),
};

void SingularPackageVersions::OnPackageVersionAdd() { Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions); }

}  // namespace Kestrova
