#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "core/iabrowser/ovik_in_app_browser.h"
#include "core_fixture.h"
#include "engine/application.h"
#include "engine/native_bridge.h"
#include "platform/in_app_browser_library.h"

// The core with a fresh in-app browser facade over the stand-in library, whose asset folder is the
// game's own (it holds the shipped pages).
class BrowserTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    const char* source = std::getenv("GAME_SOURCE_DIR");
    engine->application().streamingAssetsPath = std::string(source ? source : ".") + "/game/streaming_assets";
  }
  void TearDown() override {
    if (auto library = Library()) library->JoinThreads();
    CoreTest::TearDown();
  }
  std::shared_ptr<platform::InAppBrowserLibrary> Library() {
    return engine->nativeBridge().FindClassAs<platform::InAppBrowserLibrary>(platform::InAppBrowserLibrary::kClassName);
  }
  // Lets the library's threads finish, then runs a frame so their callbacks reach the game.
  void Settle(int frames = 1) {
    Library()->JoinThreads();
    Frames(frames);
  }
};
