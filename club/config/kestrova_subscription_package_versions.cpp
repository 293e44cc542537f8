/*
 * Hands the debug console a pointer to a static table of package versions and answers version
 * queries from the same table.
 */
#include "club/config/kestrova_subscription_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova::Subscription::Config {

ENGINE_REGISTER_CLASS(KestrovaSubscriptionPackageVersions, "Kestrova.Subscription.KestrovaSubscriptionPackageVersions",
                      IOnPackageVersionAdd);

// GetPackageVersion reads the front row, so the club package has to stay first and the list must
// not become empty.
const std::vector<PackageVersion> KestrovaSubscriptionPackageVersions::packageVersions{
    PackageVersion("Kestrova Subscription", "2.0.21", PackageVersion::Date{2024, 1, 2}),
    PackageVersion("Google Play Services", "18.0.0"),
};

void KestrovaSubscriptionPackageVersions::OnPackageVersionAdd() {
  Utils::Debug::Console::DebugConsole::AddSDKVersion(&packageVersions);
}

std::string KestrovaSubscriptionPackageVersions::GetPackageVersion() { return packageVersions.front().version; }

}  // namespace Kestrova::Subscription::Config
