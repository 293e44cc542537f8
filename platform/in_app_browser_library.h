#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/native_object.h"
#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the maker's native in-app browser library. Static methods of its bridge class:
//   setDelegate(listener)                      the listener proxy (kListenerInterface)
//   openURL(url, options)                      options: a kDisplayOptionsClass object with the
//   loadHTML(html, options)                    boolean fields "navigation_enabled" and
//   setDisplayOptions(options)                 "input_html_tags_enabled"
//   closeBrowser(), executeJS(js), clearCache()
//   isInAppBrowserOpened() -> bool
// It keeps whether it is open and the options in force, and answers its listener with the six
// callbacks onBrowserStartedLoading(url), onBrowserHttpResponse(url, status_code),
// onBrowserFinishedLoading(url), onBrowserFinishedLoadingWithError(url, error),
// onBrowserJSCallback(callback) and onBrowserClosed(). By default the callbacks come from a thread of
// the library; tests can hold them until ReleaseCallbacks, or have them delivered at once.
//
// Pages: "file:///android_asset/<path>" is read from the application's streaming-assets folder (a
// missing file fails with "net::ERR_FILE_NOT_FOUND"). Any other address loads with status "200",
// unless the device has no internet (then "net::ERR_INTERNET_DISCONNECTED") or the test scripted an
// error for it.
class InAppBrowserLibrary : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.ovik.inappbrowser.OvikInAppBrowserBridge";
  static constexpr const char* kDisplayOptionsClass = "com.ovik.inappbrowser.DisplayOptions";
  static constexpr const char* kListenerInterface = "com.ovik.inappbrowser.OvikInAppBrowserListener";
  static constexpr const char* kAssetPrefix = "file:///android_asset/";

  struct Options {
    bool navigation_enabled = false;
    bool input_html_tags_enabled = false;
    bool operator==(const Options&) const = default;
  };
  // What the browser shows.
  struct Page {
    std::string url;       // as asked for ("" for HTML text)
    std::string content;   // the local file's or the HTML text's content ("" for web pages)
    bool loaded = false;   // finished loading without an error
  };

  InAppBrowserLibrary();

  // How the callbacks are delivered (OtherThread by default).
  void SetCallbackTiming(Timing timing);
  // Delivers the callbacks held so far, in order; returns how many ran.
  std::size_t ReleaseCallbacks();
  // Later loads of addresses starting with `url_prefix` fail with `error` ("" removes the entry).
  void ScriptLoadError(const std::string& url_prefix, const std::string& error);

  bool IsOpen() const;
  Options CurrentOptions() const;
  Page CurrentPage() const;
  std::shared_ptr<engine::NativeObject> Delegate() const;

  // The player closes the browser with its own close button.
  void UserCloses();
  // The page's script calls back into the game.
  void PageCallsBack(const std::string& callback);

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  using Callback = std::pair<std::string, engine::NativeArgs>;
  // Calls the listener's methods in order, according to the timing.
  void Deliver(std::vector<Callback> callbacks);
  void Open(const std::string& url, const std::string& content, const engine::NativeArgs& args, bool html);
  void Close();
  static Options ReadOptions(const engine::NativeValue& value);

  mutable std::mutex state_mutex_;
  bool open_ = false;
  Options options_;
  Page page_;
  std::shared_ptr<engine::NativeObject> delegate_;
  engine::NativeBridge* bridge_ = nullptr;
  Timing timing_ = Timing::OtherThread;
  std::vector<std::function<void()>> held_callbacks_;
  std::map<std::string, std::string> load_errors_;
};

}  // namespace platform
