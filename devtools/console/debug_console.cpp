/*
 * Runs a hidden console window and the way into it. OnCreate claims the static instance and builds
 * the tabs; OnFirstFrame registers the built-in commands, listens to the input field and reopens a
 * console that was left open. From then on OnFrame watches for the tap gesture and times out the
 * unlock field, and onInputFieldChange treats entered text as an unlock word or a command,
 * depending on console_open. That flag also routes log messages: HandleLogs passes them to the
 * window while it is open and otherwise queues them for Show to replay.
 */
#include "devtools/console/debug_console.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cmath>
#include <limits>

#include "core/package_versions.h"
#include "core/saved_data.h"
#include "devtools/console/action_button.h"
#include "devtools/console/console.h"
#include "devtools/console/console_format.h"
#include "devtools/console/content_ab.h"
#include "devtools/console/content_ads.h"
#include "devtools/console/content_general.h"
#include "devtools/console/content_sdk_debugging.h"
#include "devtools/console/content_stats.h"
#include "devtools/console/content_text.h"
#include "devtools/console/input.h"
#include "devtools/performance/frame_rate.h"
#include "devtools/selftests/content_integration_test.h"
#include "devtools/snapshots/content_saved_data.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(DebugConsole);

engine::Handle<DebugConsole> DebugConsole::instance;
bool DebugConsole::console_open = false;
BoundedLogQueue<DebugLog> DebugConsole::logsQueue(DebugConsole::kLogsQueueLimit);

namespace {
// The log the capture is subscribed to (one subscription per engine).
engine::Logger* g_registered_log = nullptr;
// Meaningful only while g_registered_log is set; the two are assigned and cleared together.
int g_log_listener = 0;
// This and kDroppedColor are indexes into the log_colors of the Logs tab, where an index past the
// end gives white.
constexpr int kCommandColor = 3;
constexpr int kDroppedColor = 2;
}  // namespace

ENGINE_ON_STARTUP_RESET(&DebugConsole::ResetForTests);

void DebugConsole::Describe(engine::ComponentBuilder<DebugConsole>& d) {
  d.Field("input", &DebugConsole::input)
      .Field("console", &DebugConsole::console)
      .Field("input_field", &DebugConsole::input_field)
      .Field("consoleContainer", &DebugConsole::consoleContainer)
      .Field("txtGameInfo", &DebugConsole::txtGameInfo)
      .Field("content_ads_template", &DebugConsole::content_ads_template)
      .Field("content_versions_template", &DebugConsole::content_versions_template)
      .Field("content_logs_template", &DebugConsole::content_logs_template)
      .Field("content_stats_template", &DebugConsole::content_stats_template)
      .Field("content_sdk_debugging_template", &DebugConsole::content_sdk_debugging_template)
      .Field("content_sdk_debugging_logs_template", &DebugConsole::content_sdk_debugging_logs_template)
      .Field("content_integration_tests_template", &DebugConsole::content_integration_tests_template)
      .Field("content_saved_data_template", &DebugConsole::content_saved_data_template)
      .Field("content_general_template", &DebugConsole::content_general_template)
      .Field("content_ab_template", &DebugConsole::content_ab_template)
      .Method("Show", &DebugConsole::Show)
      .Method("Close", &DebugConsole::Close);
}

// ---- Statics ----

engine::Handle<engine::Object> DebugConsole::AddTab(const std::string& _name, const engine::Prefab& _tab) {
  // The statics go through instance on every call, so they can be called before the console exists
  // or after it is gone. In that case, or without a window, the returned handle is empty.
  DebugConsole* self = instance.get();
  Console* window = self ? self->console.get() : nullptr;
  return window ? window->AddTab(_name, _tab) : engine::Handle<engine::Object>();
}

void DebugConsole::RemoveTab(const std::string& _name) {
  DebugConsole* self = instance.get();
  if (Console* window = self ? self->console.get() : nullptr) window->RemoveTab(_name);
}

void DebugConsole::AddSDKVersion(const std::vector<PackageVersion>* _package_versions) {
  if (!_package_versions) return;
  std::string row;
  for (const auto& version : *_package_versions) row += version.ToString() + "\n";
  DebugConsole* self = instance.get();
  if (Console* window = self ? self->console.get() : nullptr) window->LogVersion(row);
}

void DebugConsole::UpdateLastAdInfo(const std::string& _ad_network, const std::string& _ad_type, bool _reward_given) {
  // The buffer is shared with UpdateGameInfo, so both clear it before building. The result is
  // copied to last_ad_info, which keeps the text even when there is no Ads tab to show it.
  sb.clear();
  sb += "Last completed ad info:\n";
  sb += "Ad network: " + _ad_network + "\n";
  sb += "Ad type: " + _ad_type + "\n";
  sb += std::string("Reward given: ") + (_reward_given ? "True" : "False") + "\n";
  last_ad_info = sb;
  Console* window = console.get();
  if (ContentAds* ads = window ? window->content_ads.get() : nullptr) ads->UpdateLastAdInfo(last_ad_info);
}

// Replacing in place keeps names unique within a list, which is why Find can stop at its first
// match.
void DebugConsole::Store(std::vector<DebugConsoleCommand>& list, DebugConsoleCommand command) {
  for (auto& existing : list)
    if (existing.command == command.command) {
      existing = std::move(command);
      return;
    }
  list.push_back(std::move(command));
}

// The pointer refers into the list and may dangle once Store adds to that list, so use it before
// anything can register a command. Matching is exact and case-sensitive.
const DebugConsoleCommand* DebugConsole::Find(const std::vector<DebugConsoleCommand>& list, const std::string& name) {
  for (const auto& command : list)
    if (command.command == name) return &command;
  return nullptr;
}

void DebugConsole::AddCommand(const std::string& _name, const std::string& _description,
                              DebugConsoleCommand::CommandCallback _callback, bool _enable_on_locked_console) {
  DebugConsole* self = instance.get();
  if (!self) return;
  // A command for the locked console is stored in both lists, so it works in either state. The
  // callback is copied here and moved on the next line, so the two calls must stay in this order.
  Store(self->command_list, {_name, _description, _callback});
  if (_enable_on_locked_console) Store(self->locked_command_list, {_name, _description, std::move(_callback)});
}

void DebugConsole::RegisterLogs() {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& engine = engine::Engine::Current();
  // The logger's address identifies the engine. A second call for the same engine returns here,
  // since a second listener would deliver each message twice.
  if (g_registered_log == &engine.log()) return;
  g_registered_log = &engine.log();
  // Lines written on workers reach the console on the main thread, in order.
  g_log_listener =
      engine.log().AddMainThreadListener([](engine::LogType type, const std::string& message,
                                            const std::string& stackTrace) { HandleLogs(message, stackTrace, type); });
}

void DebugConsole::HandleLogs(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  DebugLog log(logString, stackTrace, DebugLog::SeverityOf(type));
  DebugConsole* self = instance.get();
  Console* window = self ? self->console.get() : nullptr;
  // Both conditions are needed: with the console marked open but no window to take the message, it
  // is still kept in the queue.
  if (console_open && window)
    window->HandleLog(log);
  else
    logsQueue.Insert(std::move(log));
}

std::string DebugConsole::UnlockDigest(const std::string& _text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives an empty string, which IsUnlockWord then turns down by its length.
  if (EVP_Digest(_text.data(), _text.size(), digest, &length, EVP_sha512(), nullptr) != 1) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0xA3 gives 'a' (10) and then '3'. The 64 bytes of
    // SHA-512 thus become 128 digits.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

bool DebugConsole::IsUnlockWord(const std::string& _text) {
  if (!engine::Engine::HasCurrent()) return false;
  // The setting is compared as text, so it must hold lower-case digits as UnlockDigest writes
  // them. The length test below turns down a missing or shortened setting before CRYPTO_memcmp
  // reads key.size() bytes from both strings.
  const std::string key = engine::Engine::Current().gameSettings().GetString(kKeySetting);
  const std::string digest = UnlockDigest(_text);
  // The lengths are public (128 digits); only the digits are compared in constant time.
  if (key.size() != 128 || digest.size() != key.size()) return false;
  return CRYPTO_memcmp(digest.data(), key.data(), key.size()) == 0;
}

int DebugConsole::FramesPerSecond(double unscaled_delta_time) { return FrameRate::FromFrameTime(unscaled_delta_time); }

void DebugConsole::ResetForTests() {
  // The stored pointer is compared with the current engine's log before it is used, because its
  // own engine may already be gone. Clearing it afterwards lets RegisterLogs subscribe again.
  if (g_registered_log && engine::Engine::HasCurrent() && g_registered_log == &engine::Engine::Current().log())
    g_registered_log->RemoveListener(g_log_listener);
  // Otherwise the subscription went with its engine.
  g_registered_log = nullptr;
  g_log_listener = 0;
  instance = {};
  console_open = false;
  logsQueue.Clear();
}

// ---- Hooks ----

void DebugConsole::OnCreate() {
  // A second console removes itself and leaves the first one in place. OnFirstFrame and OnFrame
  // repeat the instance check, so a duplicate whose hooks still run does nothing in them.
  if (instance && instance.get() != this) {
    engine::Remove(this);
    return;
  }
  // The instance is set before the tabs are built, so code reached from here on can already find
  // the console through the statics. The tabs must exist before their Init calls below, which go
  // through the handles that CreateDefaultTabs fills in.
  instance = HandleAs<DebugConsole>();
  CreateDefaultTabs();
  if (Console* window = console.get()) {
    if (ContentGeneral* general = window->content_general.get()) general->Init();
    if (ContentSDKDebugging* tab = window->content_sdk_debugging.get()) tab->Init();
  }
  PackageVersions::Init();
}

void DebugConsole::CreateDefaultTabs() {
  Console* window = console.get();
  if (!window) return;
  // A tab without a template is skipped and its handle stays empty, which is why users of these
  // handles test them first.
  auto add = [window](const char* name, const std::shared_ptr<engine::Prefab>& tab) {
    return tab ? window->AddTab(name, *tab) : engine::Handle<engine::Object>();
  };
  // The second argument only carries the component type for the lambda to deduce; the null
  // pointers passed for it are never dereferenced. A tab that lacks the component also gives an
  // empty handle.
  auto component = [](const engine::Handle<engine::Object>& tab, auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    T* found = tab ? tab->GetComponent<T>() : nullptr;
    return found ? found->template HandleAs<T>() : engine::Handle<T>();
  };
  window->content_ads = component(add("Ads", content_ads_template), static_cast<ContentAds*>(nullptr));
  window->content_versions = component(add("Versions", content_versions_template), static_cast<ContentText*>(nullptr));
  window->content_logs = component(add("Logs", content_logs_template), static_cast<ContentText*>(nullptr));
  window->content_stats = component(add("Stats", content_stats_template), static_cast<ContentStats*>(nullptr));
  window->content_sdk_debugging =
      component(add("SDK Debugging", content_sdk_debugging_template), static_cast<ContentSDKDebugging*>(nullptr));
  window->content_sdk_debugging_logs =
      component(add("SDK Debugging Logs", content_sdk_debugging_logs_template), static_cast<ContentText*>(nullptr));
  window->content_integration_tests = component(add("Integration tests", content_integration_tests_template),
                                                static_cast<ContentIntegrationTest*>(nullptr));
  window->content_saved_data =
      component(add("Saved Data", content_saved_data_template), static_cast<ContentSavedData*>(nullptr));
  window->content_general = component(add("General", content_general_template), static_cast<ContentGeneral*>(nullptr));
  window->content_ab = component(add("A/B", content_ab_template), static_cast<ContentAB*>(nullptr));
}

void DebugConsole::OnFirstFrame() {
  if (instance.get() != this) return;
  AddCommand(
      "close", "Closes console", [this](const std::string& text) { Close(text); }, false);
  AddCommand(
      "help", "List of all commands", [this](const std::string& text) { ListAllCommands(text); }, false);
  if (engine::InputField* field = input_field.get())
    endEditListener_ = field->onEndEdit.AddListener([this](const std::string& text) { onInputFieldChange(text); });
  // The state is reset before the saved state is looked at, because Show returns at once when
  // console_open is already true.
  console_open = false;
  input_active = false;
  input_timeout = 0;
  if (Console* window = console.get()) ShowObject(&window->object(), false);
  if (Input* field = input.get()) field->SetActive(false);
  // Show stores 1 and Close stores 0, so a value above 0 means the console was open when the last
  // run ended. It reopens without the unlock word, and the field is shown for commands.
  if (SavedData::GetInt(KEY_SAVED_STATE, 0) > 0) {
    Show();
    ShowUnlockField();
  }
}

void DebugConsole::OnFrame() {
  if (instance.get() != this) return;
  if (console_open) UpdateGameInfo();
  TryShow();
  // The countdown runs only while the field waits for an unlock. Once the console opens it stops,
  // so the field then stays until Close. Unscaled time keeps it running when the game's time scale
  // is 0.
  if (input_active && !console_open) {
    input_timeout -= engine::GetTime().unscaledDeltaTime;
    if (input_timeout <= 0) Close();
  }
}

void DebugConsole::OnRemoved() {
  if (engine::InputField* field = input_field.get()) field->onEndEdit.RemoveListener(endEditListener_);
  // A removed duplicate must not clear the state of the live console. The second test covers a
  // handle that already reads as empty by the time this hook runs.
  if (instance.get() == this || !instance) {
    instance = {};
    console_open = false;
  }
}

// ---- The gesture, the field and the window ----

void DebugConsole::TryShow() {
  if (input_active) return;
  if (ActionButton::actions_couted < CLICK_THRESHOLD) return;
  // The press count is cleared so that the same seven presses can't trigger the gesture again
  // after the field has timed out.
  ActionButton::Reset();
  // This has to come before input_active is set, because ShowUnlockField does nothing while that
  // flag is true.
  ShowUnlockField();
  input_active = true;
  input_timeout = INPUT_ACTIVATION_LIMIT;
}

void DebugConsole::ShowUnlockField() {
  if (input_active) return;
  if (Input* field = input.get()) field->SetActive(true);
}

void DebugConsole::onInputFieldChange(const std::string& _entered) {
  // A copy: the event's text is the field's own, emptied here.
  const std::string _text = _entered;
  // The field is emptied without notifying, so clearing it doesn't raise another event from here.
  if (engine::InputField* field = input_field.get()) field->SetTextWithoutNotify("");
  // The word ends at the first space: "help me" gives "help", and text without a space is taken
  // whole. A leading space gives an empty word. Callbacks receive the full text and read their own
  // arguments from it.
  const std::string word = _text.substr(0, _text.find(' '));
  if (console_open) {
    if (word.empty()) return;
    const DebugConsoleCommand* command = Find(command_list, word);
    if (!command) {
      AddLogsRow("Command '" + word + "' not found, use 'help' to get all commands", kCommandColor);
      return;
    }
    // A copy: the callback may register commands.
    const DebugConsoleCommand::CommandCallback callback = command->commandCallback;
    if (callback) callback(_text);
    return;
  }
  // The whole text is tested here, not just its first word, so a trailing space makes the unlock
  // word fail. It is tested before the locked commands and so wins over a command of the same
  // name.
  if (IsUnlockWord(_text)) {
    Show();
    return;
  }
  if (const DebugConsoleCommand* command = Find(locked_command_list, word)) {
    const DebugConsoleCommand::CommandCallback callback = command->commandCallback;
    if (callback) callback(_text);
    return;
  }
  // Text that is neither the unlock word nor a locked command, an empty entry included, hides the
  // field, and the tap gesture has to be made again.
  Close();
}

void DebugConsole::ShowObject(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void DebugConsole::Show() {
  if (console_open) return;
  ShowObject(consoleContainer.get(), true);
  // Set before the queue is replayed, so a message logged during the replay goes to the window
  // instead of back into the queue.
  console_open = true;
  Console* window = console.get();
  if (window) ShowObject(&window->object(), true);
  SavedData::SetInt(KEY_SAVED_STATE, 1);
  // The notice comes before the replay because the dropped messages are older than those kept.
  // After 5200 messages with the console closed, it reads "200 messages dropped" and the newest
  // 5000 follow.
  if (const std::size_t dropped = logsQueue.TakeDropped(); dropped > 0)
    AddLogsRow(std::to_string(dropped) + " messages dropped", kDroppedColor);
  for (DebugLog& log : logsQueue.DrainOldestFirst())
    if (window) window->HandleLog(log);
}

// Also called by the timeout and after a wrong entry, when the window was never open, so it resets
// the whole state without checking console_open first.
void DebugConsole::Close(const std::string&) {
  ActionButton::Reset();
  input_active = false;
  console_open = false;
  ShowObject(consoleContainer.get(), false);
  if (Console* window = console.get()) ShowObject(&window->object(), false);
  if (Input* field = input.get()) field->SetActive(false);
  SavedData::SetInt(KEY_SAVED_STATE, 0);
}

void DebugConsole::AddLogsRow(const std::string& text, int color) {
  Console* window = console.get();
  // The row goes straight to the Logs tab, past HandleLog, and takes no part in the folding of
  // repeated messages. The filter of -1 makes it an ordinary row, so it is included when logs are
  // saved or copied.
  if (ContentText* logs = window ? window->content_logs.get() : nullptr) logs->AddLog(text, color, -1);
}

void DebugConsole::ListAllCommands(const std::string&) {
  std::string text = "List of all available commands:";
  // The line break leads each entry, so the text ends without one. Reading command_list is enough,
  // since AddCommand puts commands for the locked console there too.
  for (const auto& command : command_list) text += "\n'" + command.command + "' - " + command.description;
  AddLogsRow(text, kCommandColor);
}

void DebugConsole::UpdateGameInfo() {
  engine::Text* label = txtGameInfo.get();
  if (!label) return;
  engine::Engine& engine = engine::Engine::Current();
  // Built once and then reused, since this method runs on every frame while the console is open.
  if (application_text.empty())
    application_text = "Game ID: " + engine.application().identifier + ", v:" + engine.application().version + "\n";
  sb.clear();
  sb += application_text;
  sb += "Scene ID: ";
  sb += engine.scenes().activeScene().name();
  sb += "\nCurrent time: ";
  sb += ConsoleFormat::DateTimeText(engine.clock().Now());
  sb += "   FPS: ";
  sb += std::to_string(FramesPerSecond(engine.time().unscaledDeltaTime));
  label->SetText(sb);
}

}  // namespace Kestrova::Utils::Debug::Console
