/*
 * Shows one text on a label, short or full, and sizes its rectangle to fit. Init stores both forms
 * and wires the button; each tap flips show_full, swaps the text and then refits the height.
 */
#include "devtools/selftests/integration_test_entry.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(IntegrationTestEntry);

void IntegrationTestEntry::Describe(engine::ComponentBuilder<IntegrationTestEntry>& d) {
  d.Field("button", &IntegrationTestEntry::button)
      .Field("text", &IntegrationTestEntry::text)
      .Field("rt", &IntegrationTestEntry::rt)
      .Field("show_full", &IntegrationTestEntry::show_full);
}

std::string IntegrationTestEntry::ShortText(const std::string& _text) {
  const std::size_t brk = _text.find('\n');
  // "A\nB" gives "A", while "\nB" keeps the whole text, since cutting at 0 would leave nothing to
  // show.
  std::string line = brk == std::string::npos || brk == 0 ? _text : _text.substr(0, brk);
  if (line.size() > kShortTextLimit) line.resize(kShortTextLimit);
  return line;
}

void IntegrationTestEntry::Init(const std::string& _text) {
  full_text = _text;
  short_text = ShortText(_text);
  if (engine::Text* label = text.get()) label->SetText(show_full ? full_text : short_text);
  if (engine::Button* tap = button.get()) {
    // Keeps a repeated Init from adding a second listener, which would toggle twice per tap and
    // leave the text unchanged.
    tap->onClick.RemoveAllListeners();
    tap->onClick.AddListener([this] { Toggle(); });
  }
}

void IntegrationTestEntry::Toggle() {
  show_full = !show_full;
  if (engine::Text* label = text.get()) label->SetText(show_full ? full_text : short_text);
  // Comes after SetText because the height is measured from the label's current text.
  FitHeight();
}

void IntegrationTestEntry::OnFirstFrame() { FitHeight(); }

void IntegrationTestEntry::FitHeight() {
  engine::Text* label = text.get();
  engine::RectTransform* rect = rt.get();
  if (label && rect) rect->SetSizeWithCurrentAnchors(1, label->preferredHeight() + 8);
}

}  // namespace Kestrova::Utils::Debug::Console
