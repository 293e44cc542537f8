#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// One row of a console text tab: shows the first line of its text (cut to 100 characters) and the
// whole text when clicked, counts repeats and copies its text to the clipboard.
class LogEntry : public engine::Component {
  ENGINE_CLASS(LogEntry, engine::Component)

 public:
  static constexpr std::size_t kShortTextLength = 100;

  // Every live row of every tab, in creation order (a row joins in Init and leaves when removed).
  static std::vector<engine::Handle<LogEntry>> instances;

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> copy_button_text;
  engine::Handle<engine::Text> counter_text;
  engine::Handle<engine::RectTransform> rt;
  engine::Handle<engine::Text> text;

  std::string full_text;
  std::string short_text;
  bool is_debug_log = false;
  bool show_full = false;
  int counter = 1;

  static void Describe(engine::ComponentBuilder<LogEntry>& d);

  void Init(const std::string& _text);
  void Init(const std::string& _text, const engine::Color& _color);
  void IncreaseCounter();
  void UpdateText(const std::string& _text);
  void CopyToClipboard();
  // The row's click: full text or first line.
  void ToggleText();
  void RestoreCopyLabel();

  // The first line of a text (the whole text when it has no break or starts with one), cut to
  // 100 characters with "..." after it when the line has 100 characters or more.
  static std::string ShortText(const std::string& _text);

  static void ResetForTests() { instances.clear(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  void FitHeight();
  int clickListener_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
