#pragma once

#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

namespace Kestrova::OvikAdsPackage {

// The house-ad client's rows of versions.
class OvikAdsPackageVersions : public IOnPackageVersionAdd {
 public:
  static const std::vector<PackageVersion> packageVersions;
  void OnPackageVersionAdd() override;
};

}  // namespace Kestrova::OvikAdsPackage
