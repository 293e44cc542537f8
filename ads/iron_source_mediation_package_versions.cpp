/*
 * Holds a fixed table of package versions and hands it to the debug console when the registered
 * class gets its callback.
 */
#include "ads/iron_source_mediation_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(IronSourceMediationPackageVersions, "Kestrova.IronSourceMediationPackageVersions",
                      IOnPackageVersionAdd);

// The connector and its SDK come first, then each network's SDK followed by its adapter.
const std::vector<PackageVersion> IronSourceMediationPackageVersions::versions{
    PackageVersion("Kestrova IronSourceMediation", "2.0.15", PackageVersion::Date{2023, 12, 11}),
    PackageVersion("IronSource SDK", "7.5.2"),
    PackageVersion("AdMob SDK", "22.2.0"),
    PackageVersion("IS AdMob Adapter", "4.3.39"),
    PackageVersion("MotraAds SDK", "4.9.1"),
    PackageVersion("IS MotraAds Adapter", "4.3.33"),
    PackageVersion("Vungle SDK", "7.0.0"),
    PackageVersion("IS Vungle Adapter", "4.3.22"),
    PackageVersion("InMobi SDK", "10.5.9"),
    PackageVersion("IS InMobi Adapter", "4.3.19"),
};

void IronSourceMediationPackageVersions::OnPackageVersionAdd() {
  // The console gets the address of the static table, which outlives this object.
  Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions);
}

}  // namespace Kestrova
