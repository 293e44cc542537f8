#pragma once

#include <string>

#include "engine/handle.h"

namespace Kestrova::Subscription::UI {

class ToastMessageView;

// Shows one short message over the screen at a time: a new one replaces the old at once.
class ToastSystem {
 public:
  // Under the club's popup templates.
  static constexpr const char* PREFAB_NAME = "ToastMessagePrefab";

  static engine::Handle<ToastMessageView> currentView;

  // Under the first canvas of the open scenes; without the template or a canvas, nothing (logged).
  static void Show(const std::string& message);

  static void ResetForTests() { currentView = {}; }
};

}  // namespace Kestrova::Subscription::UI
