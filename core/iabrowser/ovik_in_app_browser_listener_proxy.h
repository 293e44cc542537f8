#pragma once

#include <memory>

#include "core/iabrowser/i_ovik_in_app_browser_listener.h"

namespace engine {
class Engine;
class NativeProxy;
}  // namespace engine

namespace Kestrova::IABrowser {

// Our implementation of the browser library's listener interface. The library calls it on a thread
// of its own; every callback is posted to the engine's main thread and reaches the listener there
// (when the listener still exists and no reset happened in between), so nothing of the game is
// touched off the main thread.
class OvikInAppBrowserListenerProxy {
 public:
  static constexpr const char* JAVA_INTERFACE = "com.ovik.inappbrowser.OvikInAppBrowserListener";

  OvikInAppBrowserListenerProxy(std::weak_ptr<IOvikInAppBrowserListener> listener, engine::Engine& engine);

  // The object handed to the library.
  const std::shared_ptr<engine::NativeProxy>& proxy() const { return proxy_; }

  // Callbacks posted before this call are dropped.
  static void ResetForTests();

 private:
  std::shared_ptr<engine::NativeProxy> proxy_;
};

}  // namespace Kestrova::IABrowser
