#pragma once

#include <string>
#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

namespace Kestrova::Subscription::Config {

// The club package's rows of versions: the package, then the Google services it wraps.
class KestrovaSubscriptionPackageVersions : public IOnPackageVersionAdd {
 public:
  static const std::vector<PackageVersion> packageVersions;
  void OnPackageVersionAdd() override;
  // The first row's version.
  static std::string GetPackageVersion();
};

}  // namespace Kestrova::Subscription::Config
