#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// One entry of the "Integration tests" tab: a test's rows, shown as their first line or in full;
// a tap switches between the two.
class IntegrationTestEntry : public engine::Component {
  ENGINE_CLASS(IntegrationTestEntry, engine::Component)

 public:
  static constexpr std::size_t kShortTextLimit = 100;

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::RectTransform> rt;
  std::string full_text;
  std::string short_text;
  bool show_full = false;

  static void Describe(engine::ComponentBuilder<IntegrationTestEntry>& d);

  void Init(const std::string& _text);
  // The tap.
  void Toggle();

  // The text up to its first line break (the whole text when it has none or begins with one),
  // cut to kShortTextLimit characters.
  static std::string ShortText(const std::string& _text);

 protected:
  void OnFirstFrame() override;

 private:
  void FitHeight();
};

}  // namespace Kestrova::Utils::Debug::Console
