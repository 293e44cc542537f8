#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/install_referer_data.h"
#include "core/tools/i_ovik_tools_native_bridge.h"
#include "core/tools/utils.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_builder.h"
#include "engine/worker_task.h"

namespace Kestrova::Tools {

// The game's entry to the maker's native tools library: a key-value store kept by the native side
// (keys and values encrypted with the string cipher, read and written at once or through per-key
// queues of asynchronous operations), the device's app-set id, the install referrer (kept in the
// saved data after the first answer), memory figures, a package check, install tracking and an
// application-not-responding watchdog. The native side answers with engine messages
// ("OnReceiveNativeEvent") to this component's scene object.
//
// One live copy, placed in the first scene, survives scene loads; a later copy removes its object.
// The back end follows the platform: iOS, the editor, otherwise the device's native library.
// Main thread; only the cipher work of the asynchronous operations runs on worker tasks.
class OvikTools : public engine::Component {
  ENGINE_CLASS(OvikTools, engine::Component)

 public:
  static constexpr const char* EVENT_ON_RECEIVED_DEVICE_APP_SET_ID = "receivedDeviceAppSetId";
  static constexpr const char* EVENT_ON_RECEIVED_INSTALL_REFERER = "receivedInstallReferer";
  static constexpr const char* EVENT_ON_RECEIVED_VALUE_ASYNC = "receivedAsyncValue";
  static constexpr const char* EVENT_ON_RECEIVED_ANR = "receivedANR";
  // Real time an asynchronous operation waits for its native reply before it is dropped.
  static constexpr double ASYNC_REPLY_TIMEOUT_SECONDS = 10.0;

  using TextEvent = std::function<void(const std::optional<std::string>&)>;
  using RefererEvent = std::function<void(const Ads::InstallRefererData&)>;
  using ValueCallback = std::function<void(const std::string&)>;
  using ResultCallback = std::function<void(bool)>;

  static engine::Handle<OvikTools> instance;
  static std::shared_ptr<IOvikToolsNativeBridge> ovikTools;
  static bool isInitialized;

  // Events; a user may replace or combine them.
  static TextEvent onReceivedDeviceAppSetId;
  static RefererEvent onReceivedInstallReferer;
  static TextEvent onReceivedANR;

  static void Describe(engine::ComponentBuilder<OvikTools>& d) {
    d.Method("OnReceiveNativeEvent", &OvikTools::OnReceiveNativeEvent);
  }

  // The back end of the running platform.
  static std::shared_ptr<IOvikToolsNativeBridge> CreateBackEnd();

  void Init();
  void SetDebugMode(bool enabled);
  void SetPlatformName(const std::string& platform_name);
  void SetProductionAppId(const std::string& app_id);

  // The synchronous store: keys and values go to the native side encrypted.
  void SetValue(const std::string& key, const std::string& value);
  // The default on any failure (including a stored text that does not decrypt).
  std::string GetValue(const std::string& key, const std::string& default_value);
  void RemoveValue(const std::string& key);

  bool ContainsDataInPackage(const std::string& data);
  // The answer comes as onReceivedDeviceAppSetId.
  void RequestDeviceId();
  // A stored referrer answers at once; otherwise the native side is asked and its answer (stored
  // when it parses) comes as onReceivedInstallReferer.
  void RequestInstallReferer();
  void TrackSubscriptionInstall(const std::string& tracking_url);
  void TrackSubscriptionClick(const std::string& ad_bundle_id, const std::string& referrer);
  std::string EncryptAES256(const std::string& data);
  std::string DecryptAES256(const std::string& data);
  // Megabytes; -1 when the native side is not reachable.
  int GetCurrentlyUsedMemory();
  int GetTotalAvailableMemory();
  std::optional<std::string> GetSharedPrefValue(const std::string& key);
  std::optional<std::string> GetSharedStoragePath();

  // Queued per key: operations on one key run one at a time in call order, other keys side by
  // side. A read calls back with the decrypted value (the default when it does not decrypt); a
  // read whose reply does not come within ASYNC_REPLY_TIMEOUT_SECONDS is dropped without a call.
  // A write calls back true once its reply came, false when it failed or was dropped.
  void GetValueAsync(const std::string& key, ValueCallback callback, const std::string& default_value);
  void SetValueAsync(const std::string& key, const std::string& value, ResultCallback callback = {});

  // The engine message of the native side: a JSON object {"key": event, "value": payload}.
  void OnReceiveNativeEvent(const std::string& key_value_pair);
  // Dispatches one native event; nothing it runs throws out of it.
  static void TryInvokeEvent(const std::optional<std::string>& event_key,
                             const std::optional<std::string>& event_value);

  // Cipher work on a worker task: the empty text (encryption) or the default (decryption) on any
  // failure.
  static engine::Task<std::string> EncryptAsync(const std::string& text);
  static engine::Task<std::string> DecryptAsync(const std::string& text, const std::string& default_value);

  // Looking in (tests and the developer tools).
  static std::size_t PendingOperationCount(const std::string& key);
  static std::size_t ReceivedAsyncValueCount();
  // Cipher tasks run on the calling thread and are done at once, so frame counts are exact.
  static void SetInlineTasksForTests(bool inline_tasks);
  // Waits for running cipher tasks and forgets every static.
  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisabled() override;
  void OnRemoved() override;

 private:
  struct Operation;

  bool IsLiveInstance() const;
  void Enqueue(const std::shared_ptr<Operation>& operation);
  static void DropPendingOperations();
  static void StartOperation(const std::shared_ptr<Operation>& operation);
  static void OnOperationEnded(const std::string& key);
  static void Fail(const Operation& operation, const std::string& why);
  static std::optional<std::optional<std::string>> TakeReply(const std::string& encrypted_key, const char* kind);
  static bool IsAwaited(const Utils::OvikToolsAsyncData& reply);
  static engine::Routine RunGet(std::shared_ptr<Operation> operation);
  static engine::Routine RunSet(std::shared_ptr<Operation> operation);
  static void LogError(const std::string& line);

  static std::map<std::string, std::deque<std::shared_ptr<Operation>>> pending_operations;
  static std::optional<std::vector<Utils::OvikToolsAsyncData>> receivedAsyncValues;
  static bool inline_tasks_;
};

}  // namespace Kestrova::Tools
