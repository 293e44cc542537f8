/*
 * Adds the intro package's fixed version entry to the debug console's list when the version hook
 * is called.
 */
#include "framework/kestrova_intro_anima2d_package_versions.h"

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Vantor {

ENGINE_REGISTER_CLASS(KestrovaIntroAnima2DPackageVersions, "Vantor.KestrovaIntroAnima2DPackageVersions",
                      IOnPackageVersionAdd);

const std::vector<PackageVersion> KestrovaIntroAnima2DPackageVersions::packageVersions{
    PackageVersion("Kestrova Intro Anima2D", "2.0.5", PackageVersion::Date{2023, 9, 1}),
};

void KestrovaIntroAnima2DPackageVersions::OnPackageVersionAdd() {
  // Passes the list by address; it has static lifetime, so the pointer outlives the call.
  Kestrova::Utils::Debug::Console::DebugConsole::AddSDKVersion(&packageVersions);
}

}  // namespace Vantor
