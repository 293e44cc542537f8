#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace engine {
class InputField;
class Prefab;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::OvikPulsePackage {

class EventConfig;

// The console's "OvikPulse" tab: the pseudo id (copied on a click), the sampling value with a field
// to override it, and one entry per event rule of the configuration in force, as downloaded. The
// entries are built once per tab, when a configuration is there; the id and the value refresh on
// every enable and at initialization. Main thread.
class OvikPulseTabController : public engine::Component {
  ENGINE_CLASS(OvikPulseTabController, engine::Component)

 public:
  static constexpr float kCopiedLabelSeconds = 1.0f;

  engine::Handle<engine::InputField> percentageInputField;
  std::shared_ptr<engine::Prefab> eventEntry;  // a console log entry
  engine::Handle<engine::RectTransform> eventContentsParent;
  engine::Handle<engine::Text> userIDText;
  bool eventsAdded = false;

  static void Describe(engine::ComponentBuilder<OvikPulseTabController>& d);

  void OnInitialized();
  // Bound to the user-id control: copies the id and says so for a second.
  void OnClickUserId();
  // Bound to the percentage field: the typed value (0 when it is no number), clamped to [0, 1].
  void SetCurrentValue();

  // The entry text of one rule, every line ended by a line break.
  static std::string EventText(const EventConfig& rule);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void GenerateCurrentEventsText();
  void CreateEventEntry(const EventConfig& rule);
  void SetUserIdText(const std::string& text);
  engine::Routine RestoreUserIdText();
  int initializedListener_ = 0;
};

}  // namespace Kestrova::OvikPulsePackage
