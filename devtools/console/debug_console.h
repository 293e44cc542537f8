#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/package_version.h"
#include "devtools/console/bounded_log_queue.h"
#include "devtools/console/debug_console_command.h"
#include "devtools/console/debug_log.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {
class InputField;
class Prefab;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

class Console;
class Input;

// The hidden developer console. Seven presses in a row on its tap area show the unlock field for
// 15 s of unscaled time; the unlock word typed there opens the window, which then takes commands and
// stays open across restarts until closed. Every engine message from the start of the run is kept
// for its Logs tab. One instance; other packages reach it through the statics.
class DebugConsole : public engine::Component {
  ENGINE_CLASS(DebugConsole, engine::Component)

 public:
  static constexpr const char* KEY_SAVED_STATE = "debug_console_enabled";
  static constexpr int CLICK_THRESHOLD = 7;
  static constexpr double INPUT_ACTIVATION_LIMIT = 15;
  // The game setting holding the unlock digest: 128 lower-case hex digits, the SHA-512 of the word.
  static constexpr const char* kKeySetting = "debug_console_key";
  // Messages kept while the window is closed; older ones are dropped (and counted).
  static constexpr std::size_t kLogsQueueLimit = 5000;

  // The live console; none before its creation hook or without a console.
  static engine::Handle<DebugConsole> instance;
  static bool console_open;
  // Engine messages captured while the window is closed, newest first.
  static BoundedLogQueue<DebugLog> logsQueue;

  engine::Handle<Input> input;
  engine::Handle<Console> console;
  engine::Handle<engine::InputField> input_field;
  engine::Handle<engine::Object> consoleContainer;
  engine::Handle<engine::Text> txtGameInfo;
  std::shared_ptr<engine::Prefab> content_ads_template;
  std::shared_ptr<engine::Prefab> content_versions_template;
  std::shared_ptr<engine::Prefab> content_logs_template;
  std::shared_ptr<engine::Prefab> content_stats_template;
  std::shared_ptr<engine::Prefab> content_sdk_debugging_template;
  std::shared_ptr<engine::Prefab> content_sdk_debugging_logs_template;
  std::shared_ptr<engine::Prefab> content_integration_tests_template;
  std::shared_ptr<engine::Prefab> content_saved_data_template;
  std::shared_ptr<engine::Prefab> content_general_template;
  std::shared_ptr<engine::Prefab> content_ab_template;

  // Commands of the open window and of the closed one, in registration order (a name registered
  // again keeps its place and takes the new description and callback).
  std::vector<DebugConsoleCommand> command_list;
  std::vector<DebugConsoleCommand> locked_command_list;
  bool input_active = false;
  double input_timeout = 0;
  std::string application_text;
  // The game-info and last-ad texts are built here.
  std::string sb;
  // The last completed ad's text, also shown on the Ads tab.
  std::string last_ad_info;

  static void Describe(engine::ComponentBuilder<DebugConsole>& d);

  // Deprecated: the same as console_open.
  bool console_active() const { return console_open; }

  static engine::Handle<engine::Object> AddTab(const std::string& _name, const engine::Prefab& _tab);
  static void RemoveTab(const std::string& _name);
  // A missing list is ignored; otherwise every row's text followed by a line break, as one
  // Versions row (nothing without a console).
  static void AddSDKVersion(const std::vector<PackageVersion>* _package_versions);
  void UpdateLastAdInfo(const std::string& _ad_network, const std::string& _ad_type, bool _reward_given);
  // Nothing without a console.
  static void AddCommand(const std::string& _name, const std::string& _description,
                         DebugConsoleCommand::CommandCallback _callback, bool _enable_on_locked_console);
  // Subscribes the capture to the current engine's log (once per engine); run before any scene.
  static void RegisterLogs();
  static void HandleLogs(const std::string& logString, const std::string& stackTrace, engine::LogType type);

  void Show();
  // The argument is ignored (so that it serves as a command).
  void Close(const std::string& _command = {});
  void ShowUnlockField();
  void TryShow();
  // The entered text, at the end of an edit of the field.
  void onInputFieldChange(const std::string& _entered);
  void ListAllCommands(const std::string& _full_command);
  // Refreshes the game-info line.
  void UpdateGameInfo();

  // 128 lower-case hex digits of the SHA-512 of the text's bytes.
  static std::string UnlockDigest(const std::string& _text);
  // Whether the text's digest is the game's KEY (compared in constant time; no KEY, no match).
  static bool IsUnlockWord(const std::string& _text);
  // The game-info FPS: 0 for a frame time of 0 or less, clamped to the int range.
  static int FramesPerSecond(double unscaled_delta_time);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  static void Store(std::vector<DebugConsoleCommand>& list, DebugConsoleCommand command);
  static const DebugConsoleCommand* Find(const std::vector<DebugConsoleCommand>& list, const std::string& name);
  void CreateDefaultTabs();
  void ShowObject(engine::Object* object, bool shown);
  void AddLogsRow(const std::string& text, int color);
  int endEditListener_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
