/*
 * Turns each browser operation into a static call on a Java class, found by name through the
 * engine's native bridge. Display options are converted to a Java object for each call that takes
 * them. The operations get the class name from BridgeClass(), which throws when the constructor
 * left it empty. Events travel the other way, through the listener proxy that the constructor
 * registers and this object keeps.
 */
#include "core/iabrowser/ovik_in_app_browser_android.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

namespace Kestrova::IABrowser {

OvikInAppBrowserAndroid::OvikInAppBrowserAndroid(std::weak_ptr<IOvikInAppBrowserListener> listener) {
  engine::Engine& engine = engine::Engine::Current();
  // Returning here leaves both the class name empty and the proxy null, so creating the object in
  // the editor succeeds and the first operation is what throws.
  if (engine.application().isEditor()) return;
  bridge_class = BRIDGE_CLASS;
  proxy_ = std::make_unique<OvikInAppBrowserListenerProxy>(std::move(listener), engine);
  // The proxy is stored in the member before its native object is handed over, so it is fully
  // wired when the library can first call it.
  engine.nativeBridge().CallStatic(bridge_class, "setDelegate", engine::NativeObjectRef(proxy_->proxy()));
}

const std::string& OvikInAppBrowserAndroid::BridgeClass() const {
  // This covers queries too: in the editor IsInAppBrowserOpened throws instead of answering false.
  if (bridge_class.empty()) throw engine::NativeException("OvikInAppBrowserAndroid - no bridge class in the editor");
  return bridge_class;
}

void OvikInAppBrowserAndroid::OpenURL(const std::string& url, const DisplayOptions& options) {
  auto& bridge = engine::GetNativeBridge();
  bridge.CallStatic(BridgeClass(), "openURL", url, options.ToAndroidJavaObject(bridge));
}

void OvikInAppBrowserAndroid::OpenLocalFile(const std::string& file_name, const DisplayOptions& options) {
  auto& bridge = engine::GetNativeBridge();
  bridge.CallStatic(BridgeClass(), "openURL", std::string(ASSET_URL_PREFIX) + file_name,
                    options.ToAndroidJavaObject(bridge));
}

void OvikInAppBrowserAndroid::LoadHTML(const std::string& html, const DisplayOptions& options) {
  auto& bridge = engine::GetNativeBridge();
  bridge.CallStatic(BridgeClass(), "loadHTML", html, options.ToAndroidJavaObject(bridge));
}

void OvikInAppBrowserAndroid::CloseBrowser() { engine::GetNativeBridge().CallStatic(BridgeClass(), "closeBrowser"); }

void OvikInAppBrowserAndroid::ExecuteJS(const std::string& js_command) {
  engine::GetNativeBridge().CallStatic(BridgeClass(), "executeJS", js_command);
}

void OvikInAppBrowserAndroid::ClearCache() { engine::GetNativeBridge().CallStatic(BridgeClass(), "clearCache"); }

void OvikInAppBrowserAndroid::SetDisplayOptions(const DisplayOptions& options) {
  auto& bridge = engine::GetNativeBridge();
  bridge.CallStatic(BridgeClass(), "setDisplayOptions", options.ToAndroidJavaObject(bridge));
}

bool OvikInAppBrowserAndroid::IsInAppBrowserOpened() {
  return engine::GetNativeBridge().CallStatic<bool>(BridgeClass(), "isInAppBrowserOpened");
}

}  // namespace Kestrova::IABrowser
