#pragma once

#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

namespace Kestrova {

// The Firebase analytics package's rows of versions.
class FirebaseAnalyticsPackageVersions : public IOnPackageVersionAdd {
 public:
  static constexpr const char* VERSION_IOS_FIREBASE_ANALYTICS_SDK = "10.15.0";
  static const std::vector<PackageVersion> versions;
  void OnPackageVersionAdd() override;
};

// The Firebase core package's rows of versions.
class FirebaseCorePackageVersions : public IOnPackageVersionAdd {
 public:
  static constexpr const char* VERSION_IOS_FIREBASE_SDK = "10.15.0";
  static const std::vector<PackageVersion> versions;
  void OnPackageVersionAdd() override;
};

}  // namespace Kestrova
