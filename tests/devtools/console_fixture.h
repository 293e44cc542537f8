#pragma once

#include <string>
#include <vector>

#include "devtools/console/console.h"
#include "devtools/console/content_sdk_debugging.h"
#include "devtools/console/content_text.h"
#include "devtools/console/debug_console.h"
#include "devtools/console/input.h"
#include "devtools/console/log_entry.h"
#include "engine/game_settings.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "framework/saved_state_fixture.h"

namespace console_test {
using namespace Kestrova::Utils::Debug::Console;
}

// The saved-state fixture with the game's shipped console (its prefabs) and a test unlock KEY: the
// SHA-512 of "word".
class ConsoleFixture : public SavedStateTest {
 protected:
  static constexpr const char* kWord = "word";
  // The middle of the hidden tap area (the top-right corner of the 1024 × 768 screen) and of the
  // unlock field.
  static constexpr float kTapX = 990, kTapY = 735;

  void SetUp() override {
    SavedStateTest::SetUp();
    CopyShipped("resources/Console");
    CopyShipped("resources/Fonts");
    // The self-test list ships with the console (its runner reads it).
    CopyShipped("resources/Kestrova");
    UseKey();
  }
  // A second console on the same engine starts from nothing (each engine starts clean by itself).
  static void ResetConsole() {
    console_test::DebugConsole::ResetForTests();
    console_test::ContentSDKDebugging::ResetForTests();
  }
  void UseKey() {
    engine->gameSettings().SetOverride("default_font", "Fonts/DejaVuSans");
    engine->gameSettings().SetOverride(console_test::DebugConsole::kKeySetting,
                                       console_test::DebugConsole::UnlockDigest(kWord));
  }

  // The shipped console, through its creation hook and first frame.
  console_test::DebugConsole& Start() {
    console_test::DebugConsole::RegisterLogs();
    engine::Instantiate(*engine->resources().Load<engine::Prefab>("Console/DebugConsole"));
    GameFrame();
    return *console_test::DebugConsole::instance;
  }
  console_test::DebugConsole& Dc() { return *console_test::DebugConsole::instance; }
  console_test::Console& Window() { return *Dc().console; }
  console_test::ContentText& Logs() { return *Window().content_logs; }
  engine::InputField& Field() { return *Dc().input_field; }
  bool FieldShown() { return Dc().input->object().activeSelf(); }

  // The full texts of a text tab's rows, oldest first.
  static std::vector<std::string> Rows(console_test::ContentText& tab) {
    std::vector<std::string> texts;
    for (const auto& child : tab.transform_content_list->object().children())
      if (auto* row = child->GetComponent<console_test::LogEntry>(); row && !child->IsRemoved())
        texts.push_back(row->full_text);
    return texts;
  }
  // Only the first line of every row (captured messages carry the scene and time after it).
  static std::vector<std::string> FirstLines(console_test::ContentText& tab) {
    std::vector<std::string> lines;
    for (const auto& text : Rows(tab)) lines.push_back(text.substr(0, text.find('\n')));
    return lines;
  }

  void Press(float x, float y) {
    engine->input().SetPointer(0, x, y, true);
    GameFrame();
    engine->input().SetPointer(0, x, y, false);
    GameFrame();
  }
  void TapArea(int times) {
    for (int i = 0; i < times; ++i) Press(kTapX, kTapY);
  }
  // Types the text into the field and ends the edit (an empty text: focus and leave).
  void Enter(const std::string& text) {
    Field().ActivateInputField();
    Field().TypeText(text);
    Field().SendKey(engine::KeyCode::Return);
    if (Field().isFocused()) Field().DeactivateInputField();
  }
  void Unlock() {
    TapArea(console_test::DebugConsole::CLICK_THRESHOLD);
    Enter(kWord);
  }
  void Seconds(double seconds, float dt = 0.1f) {
    for (double t = 0; t < seconds - 1e-9; t += dt) GameFrame(dt);
  }
};
