#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/console/debug_log.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"

namespace engine {
class Prefab;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

class LogEntry;

// A console text tab (Logs, Versions, SDK Debugging Logs): a scrolling list of rows that folds a
// message repeated in a row into one counter, keeps at most `rows_limit` rows and can save or copy
// its text.
class ContentText : public engine::Component {
  ENGINE_CLASS(ContentText, engine::Component)

 public:
  engine::Handle<engine::RectTransform> transform_content_list;
  std::shared_ptr<engine::Prefab> log_entry_template;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::RectTransform> rt;
  engine::Handle<engine::Text> stop_button_text;
  // Row colours by index; for captured messages the severity (error 0 ... exception 4).
  std::vector<engine::Color> log_colors;
  int rows_limit = 50;
  bool isSDKLogs = false;
  int shouldScrollDown = 0;
  std::optional<DebugLog> lastDebugLog;
  engine::Handle<LogEntry> lastLogEntry;

  static void Describe(engine::ComponentBuilder<ContentText>& d);

  // A new row; `filter` >= 0 marks it as the SDK log row of that service. None without a template.
  LogEntry* AddLog(const std::string& text, int color, int filter);
  void AddLog(const DebugLog& _log);
  // Makes a captured-style message of the text (severity log) and hands it to the console window.
  static void PrintLog(const std::string& _text);

  // The full texts of every live row (all tabs) whose SDK-log mark equals `debug`, each followed by
  // a line break, oldest first.
  std::string GetContentText(bool debug) const;
  // The ad settings and state as Logs rows first, then GetContentText(false).
  std::string GetLogsText();
  void SaveLogs(bool debug_logs);
  void CopyLogs(bool debug_logs);
  void ChangePauseState();
  void ClearWarningIndicator();

  // The text a captured message's row shows.
  static std::string RowText(const DebugLog& _log);
  // The file a save writes ("_<identifier>_HH:mm_logs.txt" or "_sdk_logs.txt" in the persistent folder).
  static std::string SaveFilePath(bool debug_logs);

 protected:
  void OnFrame() override;
  void OnEnabled() override;

 private:
  void DrainSDKLogs();
  void ScrollToBottom();
  engine::Color ColorAt(int index) const;
};

}  // namespace Kestrova::Utils::Debug::Console
