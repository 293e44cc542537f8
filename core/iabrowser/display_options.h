#pragma once

#include "engine/native_object.h"

namespace engine {
class NativeBridge;
}

namespace Kestrova::IABrowser {

// How the in-app browser shows a page.
struct DisplayOptions {
  static constexpr const char* JAVA_CLASS = "com.ovik.inappbrowser.DisplayOptions";

  bool navigation_enabled = false;       // the player may follow links inside the page
  bool input_html_tags_enabled = false;  // the page's input tags work

  // Both off.
  static DisplayOptions GetDefaultOptions() { return DisplayOptions{}; }
  // A new display-options object of the browser library carrying both flags.
  engine::NativeObjectRef ToAndroidJavaObject(engine::NativeBridge& bridge) const;

  bool operator==(const DisplayOptions&) const = default;
};

}  // namespace Kestrova::IABrowser
