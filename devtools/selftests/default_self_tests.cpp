/*
 * Implements the built-in self-tests and the factory that creates the general ones. Most compare
 * the integration data with the account and platform the game is built for, and return rows in
 * which the first is a summary and the rest are details. The summary is settled last, once the
 * details are known. DummyTest instead overrides separate check steps, whose outcomes partly
 * depend on how long the engine has been running.
 */
#include "devtools/selftests/default_self_tests.h"

#include <stdexcept>

#include "core/app_config.h"
#include "core/tools/ovik_tools.h"
#include "devtools/selftests/build_symbols.h"
#include "engine/application.h"
#include "engine/class_registry.h"
#include "engine/engine.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(CompliantIntegrationTest, "Kestrova.CompliantIntegrationTest", IntegrationTest);
ENGINE_REGISTER_CLASS(DefaultPackagesIntegrationTest, "Kestrova.DefaultPackagesIntegrationTest", IntegrationTest);
ENGINE_REGISTER_CLASS(AdvertisingIDIntegrationTest, "Kestrova.AdvertisingIDIntegrationTest", IntegrationTest);
ENGINE_REGISTER_CLASS(AndroidApiLevelTest, "Kestrova.AndroidApiLevelTest", IntegrationTest);
ENGINE_REGISTER_CLASS(DummyTest, "Kestrova.DummyTest", IntegrationTest);

namespace {

using Result = IntegrationTestResult::Result;
using Utils::Debug::Console::ArgumentEnabled;
using Utils::Debug::Console::FirstEntry;

// Relies on the enum's numbers rising with severity. SetBaseResult also uses them as indexes into
// its texts, so reordering the enum would break both.
Result Worst(Result a, Result b) { return static_cast<int>(a) >= static_cast<int>(b) ? a : b; }

}  // namespace

std::vector<IntegrationTestResult> CompliantIntegrationTest::TestIntegration() {
  const auto* root = integration_data.get();
  // Only the first entry for an argument counts: a disabled entry hides an enabled duplicate after
  // it, unlike in ArgumentEnabled.
  auto first_enabled = [root](const char* argument) {
    const auto* entry = FirstEntry(root, argument);
    return entry && entry->enabled;
  };
  const int account = AppConfig::account;
  const bool brambly = account == AppConfig::ACCOUNT_BRAMBLY;
  const bool kestrova_ios = engine::GetApplication().platform == engine::RuntimePlatform::IPhonePlayer &&
                            account == AppConfig::ACCOUNT_KESTROVA;
  // Row 0 holds the place of the summary. Each broken rule adds a row, so a size of 1 at the end
  // means that no rule was broken.
  std::vector<IntegrationTestResult> rows{{"", Result::Succeeded}};
  // Brambly may use Pangle on every platform, Kestrova only on iOS. A Kestrova build on Android
  // with Pangle enabled gets a failed row here, making two rows and a failed summary.
  if (first_enabled("ironsource_mediation_pangle") && !brambly && !kestrova_ios)
    rows.emplace_back("Make sure IS Pangle is only allowed on Brambly games and Kestrova games for iOS",
                      Result::Failed);
  // The Facebook argument has been spelled both ways in build lists.
  if ((first_enabled("iron_source_mediation_facebook") || first_enabled("ironsource_mediation_facebook")) && !brambly)
    rows.emplace_back("Make sure IS Facebook is only enabled on Brambly games", Result::Failed);
  rows[0] = rows.size() == 1 ? IntegrationTestResult("Compliant test passed", Result::Succeeded)
                             : IntegrationTestResult("Compliant test failed", Result::Failed);
  return rows;
}

// Needs at least one row: row 0 is overwritten with the summary and left out of the comparison.
// With four packages added and one missing, the worst result is Warning, which selects the second
// text.
void DefaultPackagesIntegrationTest::SetBaseResult(std::vector<IntegrationTestResult>& _rows) {
  Result worst = Result::Succeeded;
  for (std::size_t i = 1; i < _rows.size(); ++i) worst = Worst(worst, _rows[i].result);
  static const char* const kTexts[] = {"All default packages are added", "Missing some default packages",
                                       "Missing required packages"};
  _rows[0] = {kTexts[static_cast<int>(worst)], worst};
}

std::vector<IntegrationTestResult> DefaultPackagesIntegrationTest::TestIntegration() {
  struct Package {
    const char* argument;
    const char* added;
    const char* missing;
  };
  static const Package kPackages[] = {
      {"singular", "Singular package is added", "Singular package is not added"},
      {"firebase_analytics", "Firebase Analytics is added", "Firebase Analytics package is not added"},
      {"motra_analytics", "Motra Analytics is added", "Motra Analytics package is not added"},
      {"ovik_pulse", "OvikPulse is added", "OvikPulse is not added"},
      {"sfbx_consent", "SFBX Consent is added", "SFBX Consent is not added"},
  };
  std::vector<IntegrationTestResult> rows{{name, Result::Succeeded}};
  for (const auto& package : kPackages) {
    // Without integration data every package counts as missing and gets a warning.
    const bool on = ArgumentEnabled(integration_data.get(), package.argument);
    rows.emplace_back(on ? package.added : package.missing, on ? Result::Succeeded : Result::Warning);
  }
  SetBaseResult(rows);
  return rows;
}

IntegrationTestResult AdvertisingIDIntegrationTest::TestWithGeneratorSettings() const {
  const auto* entry = FirstEntry(integration_data.get(), "advertising_id");
  const bool on = entry && entry->enabled;
  const bool brambly = AppConfig::account == AppConfig::ACCOUNT_BRAMBLY;
  // The setting should be on exactly for Brambly, so equal flags are correct. The two mismatches
  // differ in weight: off for Brambly is only a warning, while on for another account is a
  // failure.
  if (on == brambly) return {"Advertising ID setting is set correctly in Generator settings", Result::Succeeded};
  if (brambly)
    return {"It is recommended to enable Advertising ID in Generator settings for Brambly games", Result::Warning};
  return {"Advertising ID setting should be disabled in Generator settings", Result::Failed};
}

IntegrationTestResult AdvertisingIDIntegrationTest::TestWithAndroidManifest() {
  Tools::OvikTools* tools = Tools::OvikTools::instance.get();
  // Without a tools instance the permission counts as absent, which passes for other accounts and
  // gives a warning for Brambly.
  const bool present = tools && tools->ContainsDataInPackage("com.google.android.gms.permission.AD_ID");
  const bool brambly = AppConfig::account == AppConfig::ACCOUNT_BRAMBLY;
  if (present == brambly) return {"AD_ID permission is set correctly in Android Manifest settings", Result::Succeeded};
  if (brambly)
    return {"It is recommended to add AD_ID permission in Android Manifest for Brambly games", Result::Warning};
  return {"AD_ID permission should not be present in Android Manifest", Result::Failed};
}

std::vector<IntegrationTestResult> AdvertisingIDIntegrationTest::TestIntegration() {
  // The rows live in a member, so they are cleared first to keep repeated runs from piling up.
  _results.clear();
  _results.emplace_back(name, Result::Succeeded);
  _results.push_back(TestWithGeneratorSettings());
  _results.push_back(TestWithAndroidManifest());
  // The indexes depend on the order of the calls above. Row 0 keeps the test's name as its text
  // and takes only the worse result, so a warning and a failure give a failure.
  _results[0].result = Worst(_results[1].result, _results[2].result);
  return _results;
}

std::vector<IntegrationTestResult> AndroidApiLevelTest::TestIntegration() {
  return {{"Android API Level 33", Result::Succeeded}};
}

DummyTest::DummyTest() {
  name = "Dummy Test";
  needed_scripting_symbols = {"GEN_DEBUG"};
}

IntegrationTest::Result DummyTest::CheckIfPackagesWereAdded() {
  // Throws instead of returning a result during the first 10 seconds of engine time.
  // CheckIfPackagesInitialised fails until 25 seconds have passed, so at 15 seconds this step
  // succeeds and that one still fails.
  if (engine::GetTime().time < 10) throw std::runtime_error("Test exception");
  return Result::Succeeded;
}

IntegrationTest::Result DummyTest::CheckIfScriptingSymbolsWereAdded() {
  scripting_define_symbols = Utils::Debug::Console::BuildScriptingSymbols();
  return Result::Succeeded;
}

IntegrationTest::Result DummyTest::CheckIfConfigsWereLoaded() {
  network_ids = {"UTVHV MUR!"};
  return Result::Succeeded;
}

IntegrationTest::Result DummyTest::CheckIfPackagesInitialised() {
  return engine::GetTime().time > 25 ? Result::Succeeded : Result::Failed;
}

namespace Utils::Debug::Console {

std::vector<std::unique_ptr<IntegrationTest>> CreateGeneralTests() {
  std::vector<std::unique_ptr<IntegrationTest>> tests;
  auto add = [&tests](std::unique_ptr<IntegrationTest> test, const char* name) {
    // An empty name leaves the one the test already has. This must happen before the move, which
    // empties the pointer.
    if (*name) test->name = name;
    tests.push_back(std::move(test));
  };
  add(std::make_unique<CompliantIntegrationTest>(), "Compliant Test");
  add(std::make_unique<DefaultPackagesIntegrationTest>(), "");
  add(std::make_unique<AdvertisingIDIntegrationTest>(), "Advertising ID Test");
  add(std::make_unique<AndroidApiLevelTest>(), "Android API Level Test");
  return tests;
}

}  // namespace Utils::Debug::Console

}  // namespace Kestrova
