/*
 * Keeps a scrolling list of text rows for one console tab. Captured messages come in through
 * AddLog(const DebugLog&), which either counts a repeat on the last row or creates a row from the
 * template, while a tab with isSDKLogs set pulls its lines from the shared queue in OnFrame and
 * OnEnabled. OnFrame also trims the list to rows_limit and finishes pending scrolls to the bottom.
 * Saving and copying don't read the list itself but the static LogEntry::instances, so their text
 * can include rows of other tabs.
 */
#include "devtools/console/content_text.h"

#include <filesystem>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "core/file_wrapper.h"
#include "devtools/console/console.h"
#include "devtools/console/console_format.h"
#include "devtools/console/content_sdk_debugging.h"
#include "devtools/console/debug_console.h"
#include "devtools/console/log_entry.h"
#include "devtools/console/sdk_debugging_log_entry.h"
#include "engine/application.h"
#include "engine/clipboard.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentText);

namespace {
// The list counts as "at the bottom" within this many units.
constexpr float kBottomZone = 40.0f;
// A new row sets shouldScrollDown to this, and OnFrame counts it down, so the view is put back at
// the bottom on three further frames after the immediate scroll.
constexpr int kScrollFrames = 3;
}  // namespace

void ContentText::Describe(engine::ComponentBuilder<ContentText>& d) {
  d.Field("transform_content_list", &ContentText::transform_content_list)
      .Field("log_entry_template", &ContentText::log_entry_template)
      .Field("scrollRect", &ContentText::scrollRect)
      .Field("rt", &ContentText::rt)
      .Field("stop_button_text", &ContentText::stop_button_text)
      .Field("log_colors", &ContentText::log_colors)
      .Field("rows_limit", &ContentText::rows_limit)
      .Field("isSDKLogs", &ContentText::isSDKLogs)
      .Method("SaveLogs", &ContentText::SaveLogs)
      .Method("CopyLogs", &ContentText::CopyLogs)
      .Method("ChangePauseState", &ContentText::ChangePauseState)
      .Method("ClearWarningIndicator", &ContentText::ClearWarningIndicator);
}

// An index outside log_colors, negative ones included, gives white, so a short or empty colour
// list still yields a usable row.
engine::Color ContentText::ColorAt(int index) const {
  if (index < 0 || index >= static_cast<int>(log_colors.size())) return engine::Color::White();
  return log_colors[static_cast<std::size_t>(index)];
}

// Returns null when the template, the list, the new object or its LogEntry is missing, so callers
// must test the result. The SDK mark and the filter component are set before the entry gets its
// text and colour.
LogEntry* ContentText::AddLog(const std::string& text, int color, int filter) {
  engine::RectTransform* parent = transform_content_list.get();
  if (!log_entry_template || !parent) return nullptr;
  engine::Handle<engine::Object> row = engine::Instantiate(*log_entry_template, &parent->object());
  LogEntry* entry = row ? row->GetComponent<LogEntry>() : nullptr;
  if (!entry) return nullptr;
  if (filter >= 0) {
    entry->is_debug_log = true;
    row->AddComponent<SDKDebuggingLogEntry>()->Init(filter);
  }
  entry->Init(text, ColorAt(color));

  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* zone = rt.get();
  const float height = zone ? zone->rect().height : 0.0f;
  // The position is a fraction with 0 at the bottom, so the zone is turned into a fraction of the
  // height of rt: at 400 units, 40 / 400 = 0.1, and a position of 0.08 follows the new row while
  // 0.5 leaves the reader where they are. The height test comes first to keep the division away
  // from zero.
  if (scroll && height > 0 && scroll->normalizedPosition().y <= kBottomZone / height) {
    ScrollToBottom();
    shouldScrollDown = kScrollFrames;
  }
  return entry;
}

std::string ContentText::RowText(const DebugLog& _log) {
  std::string text;
  text.reserve(_log.logString.size() + _log.stackTrace.size() + _log.sceneName.size() + 32);
  text += _log.logString;
  text += '\n';
  text += _log.stackTrace;
  text += _log.sceneName;
  text += '\n';
  text += ConsoleFormat::DateTimeText(_log.time);
  text += '\n';
  return text;
}

void ContentText::AddLog(const DebugLog& _log) {
  const std::string text = RowText(_log);
  LogEntry* last = lastLogEntry.get();
  // Only the message and the stack trace are compared. A repeat with another time, scene or
  // severity still folds, and the row then shows the text of the latest one. If the last row is
  // gone, the handle gives null and a new row is started.
  if (last && lastDebugLog && lastDebugLog->logString == _log.logString &&
      lastDebugLog->stackTrace == _log.stackTrace) {
    last->IncreaseCounter();
    last->UpdateText(text);
    return;
  }
  LogEntry* entry = AddLog(text, _log.type, -1);
  // When no row could be made the handle is emptied, so the next equal message tries for a row
  // again instead of being counted on an older one.
  lastLogEntry = entry ? entry->HandleAs<LogEntry>() : engine::Handle<LogEntry>();
  lastDebugLog = _log;
}

void ContentText::PrintLog(const std::string& _text) {
  DebugConsole* console = DebugConsole::instance.get();
  if (Console* window = console ? console->console.get() : nullptr)
    window->HandleLog(DebugLog(_text, "", DebugLog::kLog));
}

std::string ContentText::GetContentText(bool debug) const {
  std::string text;
  for (const auto& handle : LogEntry::instances) {
    const LogEntry* entry = handle.get();
    if (!entry || entry->is_debug_log != debug) continue;
    text += entry->full_text;
    text += '\n';
  }
  return text;
}

std::string ContentText::GetLogsText() {
  // The status lines are printed before the rows are read, since only rows that exist by then can
  // be part of the returned text. Without settings the three ad flags are left out, but the state
  // line is still printed.
  if (const auto& settings = AppConfig::settings) {
    auto flag = [](bool value) { return value ? std::string("True") : std::string("False"); };
    PrintLog("AppConfig.settings.ads_enabled: " + flag(settings->ads_enabled));
    PrintLog("AppConfig.settings.rewarded_ads_enabled: " + flag(settings->rewarded_ads_enabled));
    PrintLog("AppConfig.settings.interstitial_ads_enabled: " + flag(settings->interstitial_ads_enabled));
  }
  PrintLog("AdServices.state: " + std::to_string(Ads::AdServices::state()));
  return GetContentText(false);
}

std::string ContentText::SaveFilePath(bool debug_logs) {
  engine::Engine& engine = engine::Engine::Current();
  // For identifier "com.example.game" at 14:05 the name is "_com.example.game_14:05_logs.txt". The
  // time has no seconds, so two saves of the same kind within a minute get the same path.
  const std::string name = "_" + engine.application().identifier + "_" +
                           ConsoleFormat::HoursMinutes(engine.clock().Now()) + (debug_logs ? "_sdk_logs" : "_logs") +
                           ".txt";
  return (std::filesystem::path(engine.application().persistentDataPath) / name).string();
}

void ContentText::SaveLogs(bool debug_logs) {
  const std::string text = debug_logs ? GetContentText(true) : GetLogsText();
  const std::string path = SaveFilePath(debug_logs);
  // The path is captured by value because the callback may run after this method has returned.
  FileWrapper::WriteFileAsync(path, text, [path](FileTaskCode code) {
    engine::Logger& log = engine::GetLog();
    if (code == FileTaskCode::Success)
      log.Log("Logs were saved in: " + path);
    else
      log.Warning("Logs could not be saved in: " + path);
  });
}

void ContentText::CopyLogs(bool debug_logs) {
  const std::string text = debug_logs ? GetContentText(true) : GetLogsText();
  engine::Engine::Current().GetModule<engine::Clipboard>().SetText(text);
  engine::GetLog().Log("Logs were coppied");
}

void ContentText::ChangePauseState() {
  DebugConsole* console = DebugConsole::instance.get();
  Console* window = console ? console->console.get() : nullptr;
  if (!window) return;
  // The flag belongs to the console window, not to this tab. The label names what the next press
  // will do, so it reads "Pause Logs" while logs are active.
  window->logsActive = !window->logsActive;
  if (engine::Text* label = stop_button_text.get()) label->SetText(window->logsActive ? "Pause Logs" : "Continue Logs");
}

void ContentText::ClearWarningIndicator() {
  DebugConsole* console = DebugConsole::instance.get();
  if (Console* window = console ? console->console.get() : nullptr) window->ClearIndicator();
}

void ContentText::DrainSDKLogs() {
  // Taking a line removes it from the shared queue, so tabs without the flag must not drain it.
  // The service number becomes the row's filter, which is also what marks the row as an SDK log.
  if (!isSDKLogs) return;
  while (auto line = ContentSDKDebugging::logQueue.TakeOldest())
    AddLog(line->ConsoleText(), 0, static_cast<int>(line->service_name));
}

void ContentText::ScrollToBottom() {
  // The layout is rebuilt first so that position 0 refers to the list's height with its newest
  // rows.
  if (engine::RectTransform* list = transform_content_list.get())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->SetVerticalNormalizedPosition(0);
}

void ContentText::OnFrame() {
  if (engine::RectTransform* list = transform_content_list.get()) {
    // The first children go first: with 53 rows and a limit of 50, three are removed. Removal has
    // to be immediate, because the loop waits for childCount to fall. The test against 0 ends the
    // loop for a negative limit. SDK lines are drained afterwards, so the list can exceed the
    // limit until the next frame.
    engine::Object& parent = list->object();
    while (parent.childCount() > 0 && parent.childCount() > rows_limit) engine::RemoveImmediate(parent.GetChild(0));
  }
  DrainSDKLogs();
  if (shouldScrollDown > 0) {
    --shouldScrollDown;
    ScrollToBottom();
  }
}

void ContentText::OnEnabled() {
  // Lines that queued up while the tab was disabled are added before the scroll, so the view ends
  // below them.
  DrainSDKLogs();
  ScrollToBottom();
  shouldScrollDown = kScrollFrames;
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->SetHorizontalNormalizedPosition(0);
}

}  // namespace Kestrova::Utils::Debug::Console
