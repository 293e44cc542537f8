#pragma once

// Implemented by exactly one class of every package (default-constructible), registered in the
// class registry as an IOnPackageVersionAdd; OnPackageVersionAdd hands the package's rows of
// versions to DebugConsole::AddSDKVersion.
class IOnPackageVersionAdd {
 public:
  virtual ~IOnPackageVersionAdd() = default;
  virtual void OnPackageVersionAdd() = 0;
};
