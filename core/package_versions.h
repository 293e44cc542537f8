#pragma once

// Collects the rows of versions of every package for the developer console.
class PackageVersions {
 public:
  // Creates every registered IOnPackageVersionAdd (in qualified-name order) and calls its
  // OnPackageVersionAdd. A provider that fails is logged and the walk goes on.
  static void Init();
};
