/*
 * Gives the developer console the address of a static one-row version table. PackageVersions::Init
 * reaches this class through the registry entry below and calls its only method.
 */
#include "core/kestrova_base_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(KestrovaBasePackageVersions, "Kestrova.KestrovaBasePackageVersions", IOnPackageVersionAdd);

const std::vector<PackageVersion> KestrovaBasePackageVersions::versions{
    PackageVersion("Kestrova Base", "2.0.74", PackageVersion::Date{2024, 1, 2}),
};

void KestrovaBasePackageVersions::OnPackageVersionAdd() { Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions); }

}  // namespace Kestrova
