/*
 * Keeps the versions of the analytics connector and of the vendor's package in one static table,
 * and hands it to the debug console when called through the package-version interface.
 */
#include "ads/motra_analytics_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(MotraAnalyticsPackageVersions, "Kestrova.MotraAnalyticsPackageVersions", IOnPackageVersionAdd);

const std::vector<PackageVersion> MotraAnalyticsPackageVersions::versions{
    PackageVersion("Kestrova MotraAnalytics", "2.0.3", PackageVersion::Date{2023, 10, 11}),
    PackageVersion("com.motra.services.analytics", "4.0.1"),
};

// Passes the table's address, which stays valid.
void MotraAnalyticsPackageVersions::OnPackageVersionAdd() {
  Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions);
}

}  // namespace Kestrova
