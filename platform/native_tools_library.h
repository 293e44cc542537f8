#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/main_thread_dispatcher.h"
#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the maker's native tools library. Its bridge class answers (static methods, also
// reachable through the object that getInstance hands back):
//   getInstance(activity) -> bridge object;  setEventObjectName(name);  init(activity, context);
//   initAnrWatchdog(int);  setDebugMode(bool);  setPlatformName(text);  setProductionAppId(text);
//   setValue(key, value);  getValue(key, default) -> stored text or the default;  removeValue(key);
//   containsDataInPackage(text) -> bool;  requestDeviceId();  requestInstallReferer();
//   trackSubscriptionInstall(url);  trackSubscriptionClick(bundle_id, referrer);
//   getValueAsync(key, default);  setValueAsync(key, value);  removeValueAsync(key);
//   getCurrentlyUsedMemory() -> int;  getTotalAvailableMemory() -> int;  getSharedPrefsValue(key) -> text.
// The key-value store lives in "native_tools_store.json" of the application's folder. Answers
// reach the named scene object as "OnReceiveNativeEvent" messages {"key": event, "value": payload}
// on a later frame; asynchronous store replies carry {"operation", "key", "value"} as the payload.
// Replies can be scripted per method: extra frames of delay, dropped, sent twice, sent from a
// native thread; a method can be made to fail (ScriptFailure of the base).
class NativeToolsLibrary : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.kestrova.standin.NativeTools";
  static constexpr const char* kStoreFile = "native_tools_store.json";
  static constexpr const char* kMessageMethod = "OnReceiveNativeEvent";

  struct ReplyScript {
    int delay_frames = 0;  // frames after the first later frame
    bool drop = false;
    bool duplicate = false;
    bool from_native_thread = false;
  };

  NativeToolsLibrary();

  // The reply behaviour of a method ("getValueAsync", "requestDeviceId", ...).
  void ScriptReply(const std::string& method, ReplyScript script);
  void SetInstallReferrer(std::optional<std::string> referrer);
  void SetDeviceId(std::optional<std::string> device_id);
  void SetPackageData(std::set<std::string> data);
  // Fixed figures (megabytes; -1 for a device that does not tell); until set, the answers are the
  // process's resident size (/proc/self/statm) and the machine's MemTotal (/proc/meminfo).
  void SetMemory(int used_megabytes, int total_megabytes);
  // The shared preference under `key`; none removes it.
  void SetSharedPrefsValue(const std::string& key, std::optional<std::string> value);
  // Sends an application-not-responding report, as the watchdog does.
  void ReportAnr(const std::string& report);
  // Sends any message text to the event object (malformed ones included).
  void SendRawMessage(const std::string& text);

  std::string EventObjectName() const;
  std::optional<std::string> StoredValue(const std::string& key);
  std::map<std::string, std::string> StoredValues();
  std::filesystem::path StoreFile() const;

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  void Reply(engine::NativeBridge& bridge, const std::string& method, const std::string& event,
             const std::optional<std::string>& value);
  void ReplyAsync(engine::NativeBridge& bridge, const std::string& method, const std::string& operation,
                  const std::string& key, const std::optional<std::string>& value);
  void LoadStore();
  void SaveStore();

  mutable std::mutex mutex_;
  engine::NativeBridge* bridge_ = nullptr;
  std::string event_object_;
  std::map<std::string, ReplyScript> replies_;
  std::optional<std::string> referrer_ = "utm_source=google-play&utm_medium=organic";
  std::optional<std::string> device_id_ = "standin-device-app-set-id";
  std::set<std::string> package_data_;
  std::optional<int> used_memory_;
  std::optional<int> total_memory_;
  std::map<std::string, std::string> shared_prefs_;
  std::optional<std::map<std::string, std::string>> store_;
  std::filesystem::path store_file_;
};

}  // namespace platform
