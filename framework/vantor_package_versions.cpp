/*
 * Hands the framework's package name, version and date to the debug console when the
 * package-version callback runs.
 */
#include "framework/vantor_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Vantor {

ENGINE_REGISTER_CLASS(VantorPackageVersions, "Vantor.VantorPackageVersions", IOnPackageVersionAdd);

const std::vector<PackageVersion> VantorPackageVersions::packageVersions{
    PackageVersion("Kestrova Vantor", "2.0.7", PackageVersion::Date{2023, 12, 12}),
};

void VantorPackageVersions::OnPackageVersionAdd() {
  // Passes the list's address; its static storage keeps that address valid after the call.
  Kestrova::Utils::Debug::Console::DebugConsole::AddSDKVersion(&packageVersions);
}

}  // namespace Vantor
