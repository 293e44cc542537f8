/*
 * Moves library callbacks from the library's thread to the engine's main thread. The constructor
 * registers one handler per Java method name; each handler posts a task, and the task unpacks the
 * arguments and calls the listener. Two checks run inside the task, not when the callback arrives:
 * whether a reset has happened since the proxy was made, and whether the listener still exists.
 */
#include "core/iabrowser/ovik_in_app_browser_listener_proxy.h"

#include <atomic>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/native_proxy.h"

namespace Kestrova::IABrowser {

namespace {

// Number of resets so far. It is atomic because it is shared by proxy creation, posted tasks and
// resets, which need not run on one thread.
std::atomic<int> generation_{0};

using Forward = std::function<void(IOvikInAppBrowserListener&, const engine::NativeArgs&)>;

}  // namespace

OvikInAppBrowserListenerProxy::OvikInAppBrowserListenerProxy(std::weak_ptr<IOvikInAppBrowserListener> listener,
                                                             engine::Engine& engine)
    : proxy_(std::make_shared<engine::NativeProxy>(JAVA_INTERFACE)) {
  // Handlers keep the engine as a plain pointer, so it must outlive any call the library makes.
  engine::Engine* owner = &engine;
  const int generation = generation_.load();
  auto wire = [this, owner, generation, listener](const char* method, Forward forward) {
    proxy_->On(method, [owner, generation, listener, forward](const engine::NativeArgs& args) {
      // The arguments are captured by value, since the task can run after the library's call has
      // returned.
      owner->dispatcher().Post([generation, listener, forward, args] {
        // A proxy made at generation 0 keeps that 0; after one reset the counter is 1, so its
        // waiting tasks end here.
        if (generation != generation_.load()) return;
        // The locked pointer keeps the listener alive until the forwarded call returns.
        if (auto target = listener.lock()) forward(*target, args);
      });
      return engine::NativeValue{};
    });
  };
  using engine::NativeArg;
  wire("onBrowserJSCallback", [](IOvikInAppBrowserListener& l, const engine::NativeArgs& a) {
    l.OnBrowserJSCallback(NativeArg<std::string>(a, 0));
  });
  wire("onBrowserFinishedLoading", [](IOvikInAppBrowserListener& l, const engine::NativeArgs& a) {
    l.OnBrowserFinishedLoading(NativeArg<std::string>(a, 0));
  });
  wire("onBrowserStartedLoading", [](IOvikInAppBrowserListener& l, const engine::NativeArgs& a) {
    l.OnBrowserStartedLoading(NativeArg<std::string>(a, 0));
  });
  // Arguments are read by position: the address is 0 and the status code is 1.
  wire("onBrowserHttpResponse", [](IOvikInAppBrowserListener& l, const engine::NativeArgs& a) {
    l.OnBrowserHttpResponse(NativeArg<std::string>(a, 0), NativeArg<std::string>(a, 1));
  });
  wire("onBrowserFinishedLoadingWithError", [](IOvikInAppBrowserListener& l, const engine::NativeArgs& a) {
    l.OnBrowserFinishedLoadingWithError(NativeArg<std::string>(a, 0), NativeArg<std::string>(a, 1));
  });
  wire("onBrowserClosed", [](IOvikInAppBrowserListener& l, const engine::NativeArgs&) { l.OnBrowserClosed(); });
}

void OvikInAppBrowserListenerProxy::ResetForTests() { ++generation_; }

}  // namespace Kestrova::IABrowser
