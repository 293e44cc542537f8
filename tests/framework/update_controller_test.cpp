#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/stored_settings.h"
#include "engine/object.h"
#include "framework/legacy_data_import.h"
#include "framework/saved_assets.h"
#include "framework/update_controller.h"
#include "saved_state_fixture.h"
#include "sol_writer.h"

using Kestrova::SavedData;
using Vantor::UpdateController;

namespace {

namespace fs = std::filesystem;

class UpdateControllerTest : public SavedStateTest {
 protected:
  std::map<std::string, std::string> Stored() const {
    return std::map<std::string, std::string>(SavedData::pairs->begin(), SavedData::pairs->end());
  }
  void RunController() {
    engine::Object::Create("update")->AddComponent<UpdateController>();
    Frames(1);
  }
  // A device of the earlier version with coins, a daily-reward streak, the import done and more.
  void FillDevice() {
    SavedData::SetInt("coins", 120);
    SavedData::SetInt("NextDay", 738000);
    SavedData::SetInt("DaysInARow", 4);
    SavedData::SetInt("AIR_data_loaded", 1);
    SavedData::SetInt("Scene1_completed", 1);
    SavedData::SetString("resource_7_offset_x", "0.25");
    SavedData::SetJSON("AdsPerMinute", R"({"enabled":true})");
  }
};

TEST_F(UpdateControllerTest, ResetKeepsExactlyTheCoinsTheStreakAndTheImportMark) {
  FillDevice();
  RunController();
  const std::map<std::string, std::string> expected{{"coins", "120"},    {"update_completed", "1"}, {"NextDay", "738000"},
                                                    {"DaysInARow", "4"}, {"AIR_data_loaded", "1"}};
  EXPECT_EQ(Stored(), expected);
  // The kept values are mirrored again after the stored settings were wiped.
  EXPECT_EQ(engine->storedSettings().GetString("coins", ""), "120");
  EXPECT_FALSE(engine->storedSettings().HasKey("Scene1_completed"));

  // Later starts leave the data alone.
  SavedData::SetInt("Scene1_completed", 1);
  RunController();
  EXPECT_EQ(SavedData::GetInt("Scene1_completed", 0), 1);
}

TEST_F(UpdateControllerTest, FreshDeviceGetsZerosAndNoInventedImportMark) {
  SavedData::SetString("player_name", "Ada");
  RunController();
  const std::map<std::string, std::string> expected{
      {"coins", "0"}, {"update_completed", "1"}, {"NextDay", "0"}, {"DaysInARow", "0"}};
  EXPECT_EQ(Stored(), expected);
  EXPECT_FALSE(SavedData::HasKey(Vantor::LegacyDataImport::DONE_KEY));
}

// The earlier version's data is still on the device after the update: with the mark kept, the
// import at the next start does not write it over the current data.
TEST_F(UpdateControllerTest, KeptImportMarkStopsASecondImport) {
  constexpr const char* kId = "com.kestrova.vorina";
  engine->application().identifier = std::string("air.") + kId;
  Kestrova::AppConfig::platform_name = "ios";
  const fs::path store = fs::path(engine->application().persistentDataPath).parent_path() / "Library/Application Support" / kId /
                         "Local Store" / "#SharedObjects";
  fs::create_directories(store);
  std::ofstream(store / "global.sol", std::ios::binary) << SolWriter().Int("coins", 999).Bytes("global");

  FillDevice();
  RunController();
  Vantor::LegacyDataImport::CopyAIRVersionData(7);
  EXPECT_EQ(SavedData::GetInt("coins", 0), 120);
}

}  // namespace
