#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace Kestrova::Utils::Debug::Console {

// The mark of an SDK log row: its service number, which the service's switch row follows to show
// or hide it.
class SDKDebuggingLogEntry : public engine::Component {
  ENGINE_CLASS(SDKDebuggingLogEntry, engine::Component)

 public:
  // The live marks, in creation order.
  static std::vector<engine::Handle<SDKDebuggingLogEntry>> instances;

  int filter = -1;

  // Shows the row when a switch row of the service is on, hides it otherwise (also without one).
  void Init(int _filter);

  static void ResetForTests() { instances.clear(); }

 protected:
  void OnRemoved() override;
};

}  // namespace Kestrova::Utils::Debug::Console
