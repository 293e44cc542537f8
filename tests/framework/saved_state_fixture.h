#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/culture_info.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/scene_lock_data.h"
#include "framework/scene_status_list.h"
#include "framework_fixture.h"

// The framework fixture with a loaded saved-data store and the invariant culture.
class SavedStateTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::CultureInfo::SetCurrentCulture(std::make_shared<const engine::CultureInfo>(
        engine::CultureInfo::InvariantCulture()));
    Kestrova::SavedData::Init();
  }

  // Copies a file or folder of the game's shipped data ("resources/Sounds") into the test's game.
  void CopyShipped(const std::string& relative) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "GAME_SOURCE_DIR is not set";
    const auto from = std::filesystem::path(source) / "game" / relative;
    const auto to = game.path() / "game" / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive |
                                        std::filesystem::copy_options::overwrite_existing);
  }
};
