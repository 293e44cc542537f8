/*
 * Holds the version rows of the house-ad client and passes them to the debug console when the
 * version hook is called.
 */
#include "ads/ovikads/ovik_ads_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova::OvikAdsPackage {

ENGINE_REGISTER_CLASS(OvikAdsPackageVersions, "Kestrova.OvikAdsPackage.OvikAdsPackageVersions", IOnPackageVersionAdd);

const std::vector<PackageVersion> OvikAdsPackageVersions::packageVersions{
    PackageVersion("Kestrova OvikAds", "2.0.10", PackageVersion::Date{2023, 11, 17}),
    PackageVersion("Google Exoplayer SDK", "2.12.1"),
    PackageVersion("Android GIF Drawable", "1.2.24"),
};

void OvikAdsPackageVersions::OnPackageVersionAdd() {
  // Passes the address of a static list, so the pointer remains valid after this call returns.
  Kestrova::Utils::Debug::Console::DebugConsole::AddSDKVersion(&packageVersions);
}

}  // namespace Kestrova::OvikAdsPackage
