/*
 * Fills the self-test tab from result rows. UpdateTestResult finds or creates the entry for a key,
 * has GetFullText join the rows into one rich-text string, and keeps the view at the bottom if it
 * was already near it. The string buffer and the colour table are shared by all entries, so text
 * is built for one entry at a time.
 */
#include "devtools/selftests/content_integration_test.h"

#include <charconv>
#include <cmath>

#include "devtools/selftests/integration_test_entry.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentIntegrationTest);

void ContentIntegrationTest::Describe(engine::ComponentBuilder<ContentIntegrationTest>& d) {
  d.Field("transform_content_list", &ContentIntegrationTest::transform_content_list)
      .Field("entry_template", &ContentIntegrationTest::entry_template)
      .Field("scrollRect", &ContentIntegrationTest::scrollRect)
      .Field("rt", &ContentIntegrationTest::rt)
      .Field("status", &ContentIntegrationTest::status);
}

std::string ContentIntegrationTest::TimerText(float _time) {
  if (_time <= -1) return "All integration tests passed";
  // Half to even at two places, in the shortest form; a value that rounds to zero shows "0".
  double rounded = std::nearbyint(static_cast<double>(_time) * 100.0) / 100.0;
  // This also catches negative zero, which would otherwise print with a minus sign: -0.004 rounds
  // to it.
  if (rounded == 0) rounded = 0;
  char buffer[64];
  // to_chars writes no terminating null, so the string is built from the returned end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded).ptr;
  return "Time till next attempt: " + std::string(buffer, end);
}

const char* ContentIntegrationTest::ColorOf(Result _result) {
  switch (_result) {
    case Result::Failed:
      return "FF0000FF";
    case Result::Warning:
      return "FFEB04FF";
    case Result::Succeeded:
      break;
  }
  return "00FF00FF";
}

void ContentIntegrationTest::UpdateTimer(float _time) {
  if (engine::Text* label = status.get()) label->SetText(TimerText(_time));
}

void ContentIntegrationTest::AppendText(const std::string& _text, Result _result) {
  if (!logColors) {
    logColors.emplace();
    for (Result r : {Result::Succeeded, Result::Warning, Result::Failed}) (*logColors)[r] = ColorOf(r);
  }
  if (!sb) sb.emplace().reserve(256);
  *sb += "<color=#";
  *sb += (*logColors)[_result];
  *sb += ">";
  *sb += _text;
  *sb += "</color>\n";
}

const std::string& ContentIntegrationTest::GetFullText(const std::vector<IntegrationTestResult>& _rows) {
  if (!sb) sb.emplace().reserve(256);
  // AppendText only adds to the buffer, so it is emptied first. The returned reference is
  // overwritten by the next call and must be used or copied before then.
  sb->clear();
  for (const auto& row : _rows) AppendText(row.text, row.result);
  return *sb;
}

IntegrationTestEntry* ContentIntegrationTest::EntryFor(int _key) {
  // An entry whose handle has gone empty is created anew and replaces the old one under its key.
  // The null returns below mean that nothing can be shown, and UpdateTestResult then does nothing.
  if (auto found = keyed_entries_.find(_key); found != keyed_entries_.end() && found->second)
    return found->second.get();
  engine::RectTransform* list = transform_content_list.get();
  if (!entry_template || !list) return nullptr;
  engine::Handle<engine::Object> made = engine::Instantiate(*entry_template, &list->object());
  IntegrationTestEntry* entry = made ? made->GetComponent<IntegrationTestEntry>() : nullptr;
  if (!entry) return nullptr;
  auto handle = entry->HandleAs<IntegrationTestEntry>();
  integration_test_entries.push_back(handle);
  keyed_entries_[_key] = handle;
  return entry;
}

void ContentIntegrationTest::UpdateTestResult(const std::vector<IntegrationTestResult>& _rows, int _key) {
  IntegrationTestEntry* entry = EntryFor(_key);
  if (!entry) return;
  entry->Init(GetFullText(_rows));
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* zone = rt.get();
  if (!scroll || !zone) return;
  const float height = zone->rect().height;
  // Follows the newest text only if the reader is within a small distance of the bottom, where the
  // position is 0: a zone 400 high gives a limit of 0.1. Someone who has scrolled further up is
  // left in place.
  if (height > 0 && scroll->verticalNormalizedPosition() <= 40.0f / height) {
    if (engine::RectTransform* list = transform_content_list.get())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // This comes after the rebuild, so that the bottom is that of the list including the new text.
    scroll->SetVerticalNormalizedPosition(0);
  }
}

void ContentIntegrationTest::OnEnabled() {
  if (engine::RectTransform* list = transform_content_list.get())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->SetNormalizedPosition({0, 0});
}

}  // namespace Kestrova::Utils::Debug::Console
