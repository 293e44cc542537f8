#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// A switch row of the SDK Debugging tab: turns one service's debug mode on or off (stored as
// "SDKDebugging_<service>_enabled", 1 or 0) and shows or hides that service's SDK log rows.
class SDKDebuggingEntry : public engine::Component {
  ENGINE_CLASS(SDKDebuggingEntry, engine::Component)

 public:
  // Every row created so far, in creation order.
  static std::vector<engine::Handle<SDKDebuggingEntry>> instances;

  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textButton;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Image> img;
  int filter = -1;
  bool isEnabled = false;

  static void Describe(engine::ComponentBuilder<SDKDebuggingEntry>& d);

  void Init(int _filter);
  // The switch's click.
  void Toggle();

  static void ResetForTests() { instances.clear(); }

 private:
  void ShowState();
};

}  // namespace Kestrova::Utils::Debug::Console
