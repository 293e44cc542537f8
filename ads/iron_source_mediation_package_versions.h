#pragma once

#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

namespace Kestrova {

// The mediation connector's rows of versions: the connector, the SDK and its network adapters.
class IronSourceMediationPackageVersions : public IOnPackageVersionAdd {
 public:
  static const std::vector<PackageVersion> versions;
  void OnPackageVersionAdd() override;
};

}  // namespace Kestrova
