#pragma once

#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/package_version.h"

namespace Kestrova {

// The ad-quality connector's rows of versions: the connector, then the SDKs it wraps.
class SoomlaPackageVersions : public IOnPackageVersionAdd {
 public:
  static constexpr const char* VERSION_ANDROID_AD_QUALITY_SDK = "7.14.2";
  static constexpr const char* VERSION_ANDROID_MOTRA_AD_QUALITY_SDK = "7.14.2";
  static constexpr const char* VERSION_IOS_AD_QUALITY_SDK = "7.14.2";
  static constexpr const char* VERSION_IOS_MOTRA_AD_QUALITY_SDK = "7.14.2";

  static const std::vector<PackageVersion> versions;
  void OnPackageVersionAdd() override;
};

}  // namespace Kestrova
