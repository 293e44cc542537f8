/*
 * Decides which A/B test and variant a player gets, and restores that choice on later runs. Init
 * has to come first: on a first run it leaves the state at STATE_INITIALIZING, and AssignTest then
 * hands over to Assign once a configuration is there. On later runs Init reads the saved values
 * and AssignTest returns at once. The result lives in static fields and is announced through
 * SetState, so fields and saved data are filled before the state turns STATE_ENABLED.
 */
#include "core/ab_testing.h"

#include <algorithm>
#include <memory>
#include <random>

#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/random_source.h"

namespace Kestrova {

int ABTesting::state_ = ABTesting::STATE_DISABLED;
Utils::Event<int> ABTesting::OnStateChanged{"ABTesting.OnStateChanged"};
int ABTesting::test_id = 0;
int ABTesting::variant_id = 0;
std::optional<std::string> ABTesting::variant_parameters;
std::function<ABTesting::RandomDraw()> ABTesting::make_random_;

namespace {

ABTesting::RandomDraw MakeDefaultRandom() {
  auto& source = engine::Engine::Current().service_random();
  // Two draws are combined, the first shifted up by 30 bits, so the seed spans about 60 bits
  // instead of 30.
  const auto seed = (static_cast<std::uint64_t>(source.Range(0, 1 << 30)) << 30) ^
                    static_cast<std::uint64_t>(source.Range(0, 1 << 30));
  // The generator is shared because std::function copies its target: copies of the draw continue
  // one sequence instead of repeating it.
  auto generator = std::make_shared<std::mt19937_64>(seed);
  return [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
}

}  // namespace

void ABTesting::SetState(int value) {
  if (state_ == value) return;
  // Stored before the event is raised, so a listener that reads state() already gets the new
  // value.
  state_ = value;
  OnStateChanged.Invoke(value);
}

void ABTesting::Init() {
  if (SavedData::first_run) {
    SetState(STATE_INITIALIZING);
    return;
  }
  test_id = SavedData::GetInt(KEY_AB_TEST_ID, 0);
  // An id of 0 stands for "no test", so a test with that id would not be restored here.
  if (test_id == 0) {
    SetState(STATE_DISABLED);
    return;
  }
  // The whole assignment is in place before the listeners hear of it.
  variant_id = SavedData::GetInt(KEY_AB_TEST_VARIANT_ID, 0);
  variant_parameters = SavedData::GetString(KEY_AB_TEST_VARIANT_PARAMETERS, std::nullopt);
  SetState(STATE_ENABLED);
}

void ABTesting::AssignTest() {
  if (state_ != STATE_INITIALIZING) return;
  try {
    Assign();
  } catch (const std::exception& e) {
    engine::GetLog().Error(std::string("ABTesting.AssignTest: ") + e.what());
    SetState(STATE_DISABLED);
  }
}

void ABTesting::Assign() {
  if (!AppConfig::settings || AppConfig::settings->ab_tests.tests.empty()) {
    SetState(STATE_DISABLED);
    return;
  }
  const RandomDraw draw = make_random_ ? make_random_() : MakeDefaultRandom();
  const double r = draw();
  // Each eligible test owns a slice of [0, 1) as wide as its percentage, which is therefore a
  // fraction. With shares 0.2 and 0.3, r = 0.35 passes the first test (sum 0.2) and lands in the
  // second (sum 0.5), while r = 0.6 ends without a test. Tests closed to the country add nothing
  // to the sum.
  double sum = 0.0;
  for (const AppConfigABTest& test : AppConfig::settings->ab_tests.tests) {
    if (!CountriesStringHasCurrentCountry(test.enabled_countries)) continue;
    if (!test.variants || test.variants->empty()) {
      // No variant to place the player in: the test takes no share.
      engine::GetLog().Warning("ABTesting: test " + std::to_string(test.test_id) + " has no variants, skipped");
      continue;
    }
    sum += test.percentage;
    if (r >= sum) continue;
    const int count = static_cast<int>(test.variants->size());
    // A second draw picks the variant evenly: with 3 variants, 0.7 gives 2.1 and so index 2. The
    // clamp keeps the index in the list even if a replaced generator returns 1.0.
    const int index = std::clamp(static_cast<int>(draw() * count), 0, count - 1);
    const AppConfigABTestVariant& variant = (*test.variants)[static_cast<std::size_t>(index)];
    test_id = test.test_id;
    variant_id = variant.variant_id;
    variant_parameters = variant.parameters;
    SavedData::SetInt(KEY_AB_TEST_ID, test_id);
    SavedData::SetInt(KEY_AB_TEST_VARIANT_ID, variant_id);
    SavedData::SetString(KEY_AB_TEST_VARIANT_PARAMETERS, variant.parameters);
    SetState(STATE_ENABLED);
    engine::GetLog().Log("ABTesting selected test: " + std::to_string(test_id) + ", variant: " +
                          std::to_string(variant_id));
    return;
  }
  SetState(STATE_DISABLED);
}

bool ABTesting::CountriesStringHasCurrentCountry(const std::string& countries) {
  if (countries == "ALL") return true;
  const std::string country = AppConfig::info ? AppConfig::info->country : std::string();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = countries.find(';', start);
    // Compares whole items in place. For "US;DE" it checks "US" (start 0, end 2), then "DE" (start
    // 3, up to the end of the text); "US" does not match an item "USA".
    if (countries.compare(start, end == std::string::npos ? std::string::npos : end - start, country) == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

void ABTesting::SetRandomForTests(std::function<RandomDraw()> make) { make_random_ = std::move(make); }

void ABTesting::ResetForTests() {
  // Written directly rather than through SetState, so no listener hears of the reset.
  state_ = STATE_DISABLED;
  OnStateChanged.Clear();
  test_id = 0;
  variant_id = 0;
  variant_parameters.reset();
  make_random_ = nullptr;
}

ENGINE_ON_STARTUP_RESET(&ABTesting::ResetForTests);

}  // namespace Kestrova
