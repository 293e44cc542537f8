#pragma once

#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

namespace Vantor {

// The intro package's row of versions.
class KestrovaIntroAnima2DPackageVersions : public IOnPackageVersionAdd {
 public:
  static const std::vector<PackageVersion> packageVersions;
  void OnPackageVersionAdd() override;
};

}  // namespace Vantor
