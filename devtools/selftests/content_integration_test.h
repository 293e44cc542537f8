#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/integration_test_result.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Prefab;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

class IntegrationTestEntry;

// The console's "Integration tests" tab: one coloured entry per self-test of the run, the block of
// scripting-symbol rows, and the time until the next attempt.
class ContentIntegrationTest : public engine::Component {
  ENGINE_CLASS(ContentIntegrationTest, engine::Component)

 public:
  using Result = IntegrationTestResult::Result;
  // The key of the scripting-symbol block; tests are keyed by their place in the run (0, 1, ...).
  static constexpr int kSymbolBlockKey = -1;

  engine::Handle<engine::RectTransform> transform_content_list;
  std::shared_ptr<engine::Prefab> entry_template;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::RectTransform> rt;
  engine::Handle<engine::Text> status;
  std::vector<engine::Handle<IntegrationTestEntry>> integration_test_entries;
  // Built on first use and reused for every entry.
  std::optional<std::string> sb;
  std::optional<std::map<Result, std::string>> logColors;

  static void Describe(engine::ComponentBuilder<ContentIntegrationTest>& d);

  void UpdateTimer(float _time);
  // Shows the rows as the entry of `_key`, created on the key's first use.
  void UpdateTestResult(const std::vector<IntegrationTestResult>& _rows, int _key);
  const std::string& GetFullText(const std::vector<IntegrationTestResult>& _rows);
  void AppendText(const std::string& _text, Result _result);

  // "All integration tests passed" at -1 or below, else the countdown rounded to 2 places.
  static std::string TimerText(float _time);
  // Eight upper-case hex digits, RGBA.
  static const char* ColorOf(Result _result);

 protected:
  void OnEnabled() override;

 private:
  IntegrationTestEntry* EntryFor(int _key);
  std::map<int, engine::Handle<IntegrationTestEntry>> keyed_entries_;
};

}  // namespace Kestrova::Utils::Debug::Console
