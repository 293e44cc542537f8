/*
 * Holds the version rows of the two Firebase packages and hands each list to the debug console.
 * Both classes are registered by name together with the IOnPackageVersionAdd interface, and their
 * callbacks do the handing over.
 */
#include "ads/firebase_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(FirebaseAnalyticsPackageVersions, "Kestrova.FirebaseAnalyticsPackageVersions",
                      IOnPackageVersionAdd);
ENGINE_REGISTER_CLASS(FirebaseCorePackageVersions, "Kestrova.FirebaseCorePackageVersions", IOnPackageVersionAdd);

// These rows are plain text that nothing here compares with the SDKs, so they have to be edited
// whenever a package is updated.
const std::vector<PackageVersion> FirebaseAnalyticsPackageVersions::versions{
    PackageVersion("Kestrova FirebaseAnalytics", "2.0.4", PackageVersion::Date{2023, 10, 23}),
    PackageVersion("Firebase Analytics Motra SDK", "11.5.0"),
};

const std::vector<PackageVersion> FirebaseCorePackageVersions::versions{
    PackageVersion("Kestrova Firebase", "2.0.2", PackageVersion::Date{2023, 10, 13}),
    PackageVersion("Google Firebase Motra SDK", "11.5.0"),
    PackageVersion("com.google.firebase:firebase-analytics", "21.3.0"),
    PackageVersion("com.google.firebase:firebase-common", "20.3.3"),
    PackageVersion("com.google.android.gms:play-services-base", "18.2.0"),
};

void FirebaseAnalyticsPackageVersions::OnPackageVersionAdd() {
  // The console gets the address of the static list, which lives until the program ends.
  Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions);
}

void FirebaseCorePackageVersions::OnPackageVersionAdd() {
  Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions);
}

}  // namespace Kestrova
