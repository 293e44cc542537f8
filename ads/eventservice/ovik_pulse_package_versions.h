#pragma once

#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

namespace Kestrova::OvikPulsePackage {

// The event service client's row of versions; its version also gives the package's major and
// minor numbers copied into every event.
class OvikPulsePackageVersions : public IOnPackageVersionAdd {
 public:
  static const std::vector<PackageVersion> versions;
  void OnPackageVersionAdd() override;

  // The first and the second "."-piece of the first row's version as integers (0 when missing).
  static int GetMajorVersion();
  static int GetMinorVersion();
};

}  // namespace Kestrova::OvikPulsePackage
