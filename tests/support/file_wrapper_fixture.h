/*
 * Gives file tests a running engine, a fresh folder inside the game's path and a way to step
 * frames until a result arrives.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/file_operations.h"
#include "core/file_wrapper.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "support/frame_polling.h"

// An engine whose frames deliver the file results, over a folder of the test's own.
class FileWrapperTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = game.path() / "files";
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The hook is set through a static call, so it is cleared here to keep it from reaching the
    // next test.
    Kestrova::FileOperations::SetMidWriteHookForTests({});
    EngineTest::TearDown();
  }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }

  // Binary mode keeps line endings as written; a missing file reads as "".
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Steps frames until `done` holds.
  bool RunUntil(const std::function<bool()>& done) {
    return test_support::PollFrames(done, [this] { engine->Step(1.0f / 60.0f); });
  }

  std::filesystem::path folder;
};
