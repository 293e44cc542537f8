/*
 * Checks the on/off indicators: their defaults, the number each one keeps in SavedData, and the
 * events raised on a change. Controllers are reached through the static IndicatorManager and keep
 * what they read from the store at first use. A test that puts a value into the store by hand
 * therefore has to reset the manager before asking for the controller.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core_fixture.h"
#include "engine/stored_settings.h"

using Kestrova::SavedData;
using Kestrova::Indicators::IndicatorController;
using Kestrova::Indicators::IndicatorManager;
using Kestrova::Indicators::IndicatorType;

class IndicatorsTest : public CoreTest {
 protected:
  // The store is initialised before a test can touch a controller, because controllers take their
  // starting state from it.
  void SetUp() override {
    CoreTest::SetUp();
    SavedData::Init();
  }
  IndicatorController& Music() { return IndicatorManager::GetController(IndicatorType::Music); }
  IndicatorController& Sounds() { return IndicatorManager::GetController(IndicatorType::Sounds); }
};

TEST_F(IndicatorsTest, AFreshInstallHasEveryToggleOfferedAndOn) {
  ASSERT_EQ(IndicatorManager::indicators().size(), 3u);
  for (const auto& [type, controller] : IndicatorManager::indicators()) {
    EXPECT_TRUE(controller->Enabled());
    EXPECT_TRUE(controller->Value());
  }
  EXPECT_EQ(Music().saved_data_key, "OvikIndicator_Music");
  EXPECT_EQ(IndicatorManager::GetController(IndicatorType::Vibration).saved_data_key, "OvikIndicator_Vibration");
  // 7 matches none of the three indicators; the cast compiles, so the refusal has to come at run
  // time.
  EXPECT_THROW(IndicatorManager::GetController(static_cast<IndicatorType>(7)), std::invalid_argument);
}

TEST_F(IndicatorsTest, ChangesAreStoredAndRaisedOnce) {
  std::vector<bool> values, enabled;
  Music().AddOnValueChanged([&](bool v) { values.push_back(v); });
  Music().AddOnEnabledChanged([&](bool v) { enabled.push_back(v); });
  Music().SetValue(false);
  // The stored number adds 1 for enabled and 2 for on. Music is enabled but off, giving 1; Sounds
  // below is disabled but still on, giving 2.
  EXPECT_EQ(SavedData::GetString("OvikIndicator_Music", ""), "1");
  EXPECT_EQ(values, std::vector<bool>{false});
  // Saving clears the modification flag, so a flag that is still false after the repeated SetValue
  // proves that nothing was written.
  SavedData::Save();
  ASSERT_FALSE(SavedData::has_modifications);
  Music().SetValue(false);  // no change: nothing written, nothing raised
  EXPECT_FALSE(SavedData::has_modifications);
  EXPECT_EQ(values.size(), 1u);
  EXPECT_TRUE(enabled.empty());

  Sounds().SetEnabled(false);
  EXPECT_EQ(SavedData::GetInt("OvikIndicator_Sounds", 0), 2);
  EXPECT_TRUE(Sounds().Value());
}

TEST_F(IndicatorsTest, UnsubscribedHandlersAreNotCalled) {
  int calls = 0;
  const auto id = Music().AddOnValueChanged([&](bool) { ++calls; });
  Music().RemoveOnValueChanged(id);
  Music().SetValue(false);
  EXPECT_EQ(calls, 0);
}

TEST_F(IndicatorsTest, AStoredZeroIsNeitherOfferedNorOn) {
  // A stored 0 has neither part set. That differs from a missing key, which gives a toggle that is
  // enabled and on.
  SavedData::SetInt("OvikIndicator_Vibration", 0);
  IndicatorManager::ResetForTests();  // the controllers read the store at their first use
  auto& vibration = IndicatorManager::GetController(IndicatorType::Vibration);
  EXPECT_FALSE(vibration.Enabled());
  EXPECT_FALSE(vibration.Value());
}
