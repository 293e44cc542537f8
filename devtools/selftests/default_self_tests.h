#pragma once

#include <memory>
#include <vector>

#include "core/integration_test.h"

namespace Kestrova {

// Ad-network choices allowed per account.
class CompliantIntegrationTest : public IntegrationTest {
 public:
  std::vector<IntegrationTestResult> TestIntegration() override;
};

// The default packages are listed: a Warning row for each one that is not.
class DefaultPackagesIntegrationTest : public IntegrationTest {
 public:
  DefaultPackagesIntegrationTest() { name = "Default Packages Test"; }
  std::vector<IntegrationTestResult> TestIntegration() override;
  // The head row: the worst result of the rows after it.
  static void SetBaseResult(std::vector<IntegrationTestResult>& _rows);
};

// The advertising-id build setting and the AD_ID permission against the account.
class AdvertisingIDIntegrationTest : public IntegrationTest {
 public:
  std::vector<IntegrationTestResult> TestIntegration() override;
  IntegrationTestResult TestWithGeneratorSettings() const;
  static IntegrationTestResult TestWithAndroidManifest();

 private:
  std::vector<IntegrationTestResult> _results;
};

// A fixed report of the Android API level.
class AndroidApiLevelTest : public IntegrationTest {
 public:
  std::vector<IntegrationTestResult> TestIntegration() override;
};

// An example package test: throws below 10 s of game time and is initialised after 25 s.
class DummyTest : public IntegrationTest {
 public:
  DummyTest();
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

namespace Utils::Debug::Console {
// The general self-tests every run starts with, in run order, named.
std::vector<std::unique_ptr<IntegrationTest>> CreateGeneralTests();
}  // namespace Utils::Debug::Console

}  // namespace Kestrova
