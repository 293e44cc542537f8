#pragma once

#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

// The consent package's rows of versions: the package, then the SDK it wraps.
class SFBXConsentPackageVersions : public IOnPackageVersionAdd {
 public:
  static const std::vector<PackageVersion> versions;
  void OnPackageVersionAdd() override;
};
