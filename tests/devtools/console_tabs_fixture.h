#pragma once

#include <string>

#include "console_fixture.h"
#include "devtools/console/content_ab.h"
#include "devtools/console/content_ads.h"
#include "devtools/console/content_general.h"
#include "devtools/console/content_stats.h"
#include "engine/ui/text.h"

// The shipped console, started, with its default tabs. `Frame` steps the engine alone, so the states
// a test gives the configuration and the ad services stay as it set them.
class ConsoleTabsFixture : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    CopyShipped("resources/Popups");
  }
  console_test::ContentAds& Ads() { return *Window().content_ads; }
  console_test::ContentStats& Stats() { return *Window().content_stats; }
  console_test::ContentGeneral& General() { return *Window().content_general; }
  console_test::ContentAB& AB() { return *Window().content_ab; }
  // Opens the window, shows the tab (hiding the others) and runs a frame.
  void Show(engine::Component& tab) {
    Dc().Show();
    Window().ShowCustomTab(&tab.object());
    Frame();
  }
  void Frame() { engine->Step(1.0f / 60.0f); }
  static std::string TextOf(const engine::Handle<engine::Text>& label) { return label ? label->text : "<none>"; }
};
