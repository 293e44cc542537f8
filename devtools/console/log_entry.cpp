/*
 * Runs one console row. Init stores the full text, derives its short form and adds the row to the
 * shared list; a click swaps the two texts, and removal takes the row off the list. The height
 * follows the label's preferred height, set on the first frame and again after a toggle. Copying
 * takes the full text, whichever form is shown.
 */
#include "devtools/console/log_entry.h"

#include <algorithm>

#include "engine/clipboard.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(LogEntry);

std::vector<engine::Handle<LogEntry>> LogEntry::instances;

ENGINE_ON_STARTUP_RESET(&LogEntry::ResetForTests);

void LogEntry::Describe(engine::ComponentBuilder<LogEntry>& d) {
  d.Field("button", &LogEntry::button)
      .Field("copy_button_text", &LogEntry::copy_button_text)
      .Field("counter_text", &LogEntry::counter_text)
      .Field("rt", &LogEntry::rt)
      .Field("text", &LogEntry::text)
      .Method("CopyToClipboard", &LogEntry::CopyToClipboard)
      .Method("ToggleText", &LogEntry::ToggleText)
      .Method("RestoreCopyLabel", &LogEntry::RestoreCopyLabel);
}

std::string LogEntry::ShortText(const std::string& _text) {
  const std::size_t lineBreak = _text.find('\n');
  // A break at index 0 would leave an empty first line, so the whole text is kept then. "ab\ncd"
  // gives "ab".
  const std::string line = lineBreak == std::string::npos || lineBreak == 0 ? _text : _text.substr(0, lineBreak);
  // Characters are code points: a cut never splits one.
  std::size_t characters = 0, end = 0;
  while (end < line.size() && characters < kShortTextLength) {
    // Steps over one lead byte and then its UTF-8 continuation bytes (10xxxxxx), so a two-byte
    // letter moves end by 2 but characters by 1.
    ++end;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  if (characters < kShortTextLength) return line;
  return line.substr(0, end) + "...";
}

void LogEntry::OnCreate() {
  if (engine::Button* b = button.get()) clickListener_ = b->onClick.AddListener([this] { ToggleText(); });
}

void LogEntry::Init(const std::string& _text) { Init(_text, engine::Color::White()); }

void LogEntry::Init(const std::string& _text, const engine::Color& _color) {
  // Sweeps out handles whose rows are gone, so that the shared list does not gather dead entries.
  std::erase_if(instances, [](const engine::Handle<LogEntry>& h) { return !h; });
  instances.push_back(HandleAs<LogEntry>());
  full_text = _text;
  short_text = ShortText(_text);
  const engine::Screen& screen = engine::GetScreen();
  const bool portrait = screen.width < screen.height;
  if (engine::Text* label = text.get()) {
    if (portrait) label->fontSize = 12;
    label->SetText(short_text);
    label->color = _color;
  }
  if (portrait)
    if (engine::RectTransform* rect = rt.get()) rect->SetSizeWithCurrentAnchors(0, rect->rect().width * 0.7f);
}

void LogEntry::OnFirstFrame() { FitHeight(); }

void LogEntry::FitHeight() {
  engine::RectTransform* rect = rt.get();
  engine::Text* label = text.get();
  // A preferred height of 14 gives a row of 24. With either part missing the size is left alone.
  if (rect && label) rect->SetSizeWithCurrentAnchors(1, label->preferredHeight() + 10);
}

void LogEntry::ToggleText() {
  show_full = !show_full;
  if (engine::Text* label = text.get()) label->SetText(show_full ? full_text : short_text);
  FitHeight();
}

void LogEntry::IncreaseCounter() {
  engine::Text* label = counter_text.get();
  if (!label) return;
  // The counter starts at 1 for the message itself, so the first repeat shows 2.
  ++counter;
  label->SetText(std::to_string(counter));
}

void LogEntry::UpdateText(const std::string& _text) {
  full_text = _text;
  if (show_full)
    if (engine::Text* label = text.get()) label->SetText(full_text);
}

void LogEntry::CopyToClipboard() {
  if (engine::Text* label = copy_button_text.get()) label->SetText("Coppied!");
  engine::Engine::Current().GetModule<engine::Clipboard>().SetText(full_text);
  // Drops a restore still pending from an earlier copy, which would reset the label too soon:
  // copies at 0 and 2 restore it at 5, not at 3.
  CancelInvoke("RestoreCopyLabel");
  Invoke("RestoreCopyLabel", 3.0f);
}

void LogEntry::RestoreCopyLabel() {
  if (engine::Text* label = copy_button_text.get()) label->SetText("Copy");
}

void LogEntry::OnRemoved() {
  // The listener captures this, so it has to leave the button before the row goes, or a later
  // click would call into a removed row.
  if (engine::Button* b = button.get()) b->onClick.RemoveListener(clickListener_);
  std::erase_if(instances, [this](const engine::Handle<LogEntry>& h) { return !h || h.get() == this; });
}

}  // namespace Kestrova::Utils::Debug::Console
