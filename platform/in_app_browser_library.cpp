/*
 * Plays the part of a native browser by keeping its state in memory and reporting page loads to a
 * listener. Answer routes the game's calls; Open works out the page or its error, stores the
 * result and passes the fitting callbacks to Deliver, which runs them, holds them or hands them to
 * another thread. The game has to set a delegate first, since callbacks without one are dropped.
 * state_mutex_ guards the state and is released before listener code runs, so the listener can
 * call back in.
 */
#include "platform/in_app_browser_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/application.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"

ENGINE_REGISTER_CLASS(platform::InAppBrowserLibrary, platform::InAppBrowserLibrary::kClassName, engine::NativeClass)

namespace platform {

namespace {

// The display options are a plain data class.
class DisplayOptionsClass : public engine::NativeClass {};

// False means the file could not be opened; an empty file still counts as read, with empty
// content. Binary mode keeps the bytes unchanged.
bool ReadFile(const std::filesystem::path& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  content = text.str();
  return true;
}

}  // namespace

}  // namespace platform

// Stands at global scope, so the namespace is closed and reopened around it. The class in the
// unnamed namespace can still be named through platform:: within this source file.
ENGINE_REGISTER_CLASS(platform::DisplayOptionsClass, platform::InAppBrowserLibrary::kDisplayOptionsClass,
                      engine::NativeClass)

namespace platform {

InAppBrowserLibrary::InAppBrowserLibrary() : RecordingNativeClass(kClassName) {}

void InAppBrowserLibrary::SetCallbackTiming(Timing timing) {
  std::lock_guard<std::mutex> lock(state_mutex_);
  timing_ = timing;
}

// Swapping the list out lets the callbacks run without the lock; a batch that they cause to be
// held waits for the next release. The result counts batches, so a page load with three callbacks
// counts as one.
std::size_t InAppBrowserLibrary::ReleaseCallbacks() {
  std::vector<std::function<void()>> held;
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    held.swap(held_callbacks_);
  }
  for (auto& callback : held) callback();
  return held.size();
}

void InAppBrowserLibrary::ScriptLoadError(const std::string& url_prefix, const std::string& error) {
  std::lock_guard<std::mutex> lock(state_mutex_);
  if (error.empty()) {
    load_errors_.erase(url_prefix);
  } else {
    load_errors_[url_prefix] = error;
  }
}

bool InAppBrowserLibrary::IsOpen() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return open_;
}

InAppBrowserLibrary::Options InAppBrowserLibrary::CurrentOptions() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return options_;
}

InAppBrowserLibrary::Page InAppBrowserLibrary::CurrentPage() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return page_;
}

std::shared_ptr<engine::NativeObject> InAppBrowserLibrary::Delegate() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return delegate_;
}

void InAppBrowserLibrary::UserCloses() { Close(); }

void InAppBrowserLibrary::PageCallsBack(const std::string& callback) { Deliver({{"onBrowserJSCallback", {callback}}}); }

// A value that holds no object gives both options as false.
InAppBrowserLibrary::Options InAppBrowserLibrary::ReadOptions(const engine::NativeValue& value) {
  Options options;
  const auto object = engine::FromNativeValue<engine::NativeObjectRef>(value);
  if (!object) return options;
  options.navigation_enabled = engine::FromNativeValue<bool>(object->GetField("navigation_enabled"));
  options.input_html_tags_enabled = engine::FromNativeValue<bool>(object->GetField("input_html_tags_enabled"));
  return options;
}

std::optional<engine::NativeValue> InAppBrowserLibrary::Answer(engine::NativeBridge& bridge,
                                                              const std::string& method,
                                                              const engine::NativeArgs& args, bool) {
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    bridge_ = &bridge;
  }
  if (method == "setDelegate") {
    std::lock_guard<std::mutex> lock(state_mutex_);
    delegate_ = engine::NativeArg<engine::NativeObjectRef>(args, 0);
    return engine::NativeValue{};
  }
  if (method == "openURL") {
    Open(engine::NativeArg<std::string>(args, 0), {}, args, false);
    return engine::NativeValue{};
  }
  if (method == "loadHTML") {
    Open({}, engine::NativeArg<std::string>(args, 0), args, true);
    return engine::NativeValue{};
  }
  if (method == "setDisplayOptions") {
    std::lock_guard<std::mutex> lock(state_mutex_);
    options_ = ReadOptions(args.empty() ? engine::NativeValue{} : args[0]);
    return engine::NativeValue{};
  }
  if (method == "closeBrowser") {
    Close();
    return engine::NativeValue{};
  }
  if (method == "isInAppBrowserOpened") return engine::NativeValue{IsOpen()};
  if (method == "executeJS" || method == "clearCache") return engine::NativeValue{};
  return std::nullopt;
}

// A failed load still opens the browser, with the page's loaded flag false. Options passed here
// replace the ones in force, and leaving them out resets both to false. onBrowserHttpResponse goes
// out for web addresses that load; HTML text and local files have no status.
void InAppBrowserLibrary::Open(const std::string& url, const std::string& html, const engine::NativeArgs& args,
                               bool is_html) {
  Page page;
  page.url = url;
  std::string error;
  std::string status;
  if (is_html) {
    page.content = html;
  } else if (url.rfind(kAssetPrefix, 0) == 0) {
    const auto path = std::filesystem::path(engine::GetApplication().streamingAssetsPath) /
                      url.substr(std::string(kAssetPrefix).size());
    if (!ReadFile(path, page.content)) error = "net::ERR_FILE_NOT_FOUND";
  } else {
    std::lock_guard<std::mutex> lock(state_mutex_);
    // The map is sorted, so a longer matching prefix comes after a shorter one and wins: with "ab"
    // and "abc" scripted, "abcd" gets the error of "abc". A scripted error also takes precedence
    // over missing internet.
    for (const auto& [prefix, scripted] : load_errors_) {
      if (url.rfind(prefix, 0) == 0) error = scripted;
    }
    if (error.empty() &&
        engine::GetApplication().internetReachability == engine::NetworkReachability::NotReachable) {
      error = "net::ERR_INTERNET_DISCONNECTED";
    }
    if (error.empty()) status = "200";
  }
  page.loaded = error.empty();
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    open_ = true;
    options_ = ReadOptions(args.size() > 1 ? args[1] : engine::NativeValue{});
    page_ = page;
  }
  std::vector<Callback> callbacks{{"onBrowserStartedLoading", {url}}};
  if (!status.empty()) callbacks.push_back({"onBrowserHttpResponse", {url, status}});
  if (error.empty()) {
    callbacks.push_back({"onBrowserFinishedLoading", {url}});
  } else {
    callbacks.push_back({"onBrowserFinishedLoadingWithError", {url, error}});
  }
  Deliver(std::move(callbacks));
}

// Checking and clearing open_ under one lock makes two closes in a row report onBrowserClosed
// once. The options stay as they were.
void InAppBrowserLibrary::Close() {
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    if (!open_) return;
    open_ = false;
    page_ = Page{};
  }
  Deliver({{"onBrowserClosed", {}}});
}

// Delegate, bridge and timing are fixed when the batch is made, so a held batch goes to the
// delegate of that moment even if another is set before the release. The bridge is kept as a plain
// pointer and has to outlive the batch.
void InAppBrowserLibrary::Deliver(std::vector<Callback> callbacks) {
  std::shared_ptr<engine::NativeObject> delegate;
  engine::NativeBridge* bridge = nullptr;
  Timing timing;
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    delegate = delegate_;
    bridge = bridge_;
    timing = timing_;
  }
  if (!delegate || !bridge) return;
  // One batch runs in order on one thread, as the library reports one page load.
  auto call = [delegate, bridge, callbacks = std::move(callbacks)] {
    for (const auto& [method, args] : callbacks) delegate->Invoke(*bridge, method, args);
  };
  switch (timing) {
    case Timing::Immediately:
      call();
      break;
    case Timing::Held: {
      std::lock_guard<std::mutex> lock(state_mutex_);
      held_callbacks_.push_back(std::move(call));
      break;
    }
    case Timing::OtherThread:
      RunOnNativeThread(std::move(call));
      break;
  }
}

}  // namespace platform
