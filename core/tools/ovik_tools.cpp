/*
 * Keeps one live component with a platform back end, forwards plain calls to it at once and runs
 * asynchronous reads and writes as routines. Each asynchronous call becomes an Operation in the
 * queue of its key, and only the head of a queue runs, so operations on one key keep their order.
 * The routine encrypts on the worker pool, calls the back end and polls receivedAsyncValues, which
 * OnReceiveNativeEvent fills; OnOperationEnded then starts the next one. The shared statics belong
 * to the main thread, and just the cipher work leaves it.
 */
#include "core/tools/ovik_tools.h"

#include <exception>
#include <stdexcept>

#include "core/app_config.h"
#include "core/cryptography/aes.h"
#include "core/sdk_debug.h"
#include "core/tools/ovik_tools_android.h"
#include "core/tools/ovik_tools_dummy.h"
#include "core/tools/ovik_tools_ios.h"
#include "core/utils/platform_utils.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/worker_pool.h"

namespace Kestrova::Tools {

ENGINE_REGISTER_COMPONENT_AS(OvikTools, "Kestrova.Tools.OvikTools");

using Cryptography::AES;
using AsyncData = Utils::OvikToolsAsyncData;

// One queued asynchronous operation on a key.
struct OvikTools::Operation {
  enum class Kind { Get, Set };
  Kind kind = Kind::Get;
  std::string key;
  std::string value;          // the value to write (Set)
  std::string default_value;  // Get
  ValueCallback on_value;
  ResultCallback on_result;
  // Replies are matched by this key, because the native side never sees the plain one.
  std::string encrypted_key;
  // True from the native call until its reply or the timeout; replies outside that span are not
  // kept.
  bool awaiting_reply = false;

  // Must equal the operation name in the native reply, since TakeReply and IsAwaited compare the
  // two.
  const char* ReplyKind() const { return kind == Kind::Get ? AsyncData::EVENT_GET : AsyncData::EVENT_SET; }
  const char* Where() const { return kind == Kind::Get ? "OvikTools::GetValueAsync" : "OvikTools::SetValueAsync"; }
};

engine::Handle<OvikTools> OvikTools::instance;
std::shared_ptr<IOvikToolsNativeBridge> OvikTools::ovikTools;
bool OvikTools::isInitialized = false;
OvikTools::TextEvent OvikTools::onReceivedDeviceAppSetId;
OvikTools::RefererEvent OvikTools::onReceivedInstallReferer;
OvikTools::TextEvent OvikTools::onReceivedANR;
std::map<std::string, std::deque<std::shared_ptr<OvikTools::Operation>>> OvikTools::pending_operations;
// Has no value until Init, which Enqueue takes as a sign that operations cannot run yet.
std::optional<std::vector<Utils::OvikToolsAsyncData>> OvikTools::receivedAsyncValues;
bool OvikTools::inline_tasks_ = false;

namespace {

// Created at first use and shared by all cipher tasks.
engine::WorkerPool& Pool() {
  static engine::WorkerPool pool(2);
  return pool;
}

double Now() { return engine::Engine::Current().time().realtimeExact; }

std::string TimeoutText() { return std::to_string(static_cast<int>(OvikTools::ASYNC_REPLY_TIMEOUT_SECONDS)) + " s"; }

// An exception_ptr cannot be looked into, so it is thrown again to reach its text. The last
// handler takes thrown values that are no std::exception.
std::string What(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

template <class F>
engine::Task<std::string> RunCipher(bool inline_task, F work) {
  if (!inline_task) return engine::RunTask(Pool(), std::move(work));
  // The inline path does the work on the calling thread, so the task is finished on return and the
  // routines need no frame to wait for it.
  auto state = std::make_shared<engine::task_detail::State<std::string>>(&Pool());
  engine::task_detail::RunInto<std::string>(state, work);
  return engine::Task<std::string>(state);
}

}  // namespace

void OvikTools::LogError(const std::string& line) {
  // Without an engine there is no log to write to, and the line is dropped.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().log().Error(line);
}

// Whatever is neither an iPhone nor the editor gets the Android back end.
std::shared_ptr<IOvikToolsNativeBridge> OvikTools::CreateBackEnd() {
  const engine::Application& application = engine::Engine::Current().application();
  if (application.platform == engine::RuntimePlatform::IPhonePlayer) return std::make_shared<OvikToolsIOS>();
  if (application.isEditor()) return std::make_shared<OvikToolsDummy>();
  return std::make_shared<OvikToolsAndroid>();
}

bool OvikTools::IsLiveInstance() const { return instance.get() == this; }

// The first component becomes the live one. Back end and handle must be set before Init, which
// uses the back end and lets Enqueue accept work. A later component on another object has that
// object removed; one on the same object is left alone, since removal would take the live one with
// it.
void OvikTools::OnCreate() {
  if (!instance) {
    ovikTools = CreateBackEnd();
    instance = HandleAs<OvikTools>();
    Init();
    engine::KeepAcrossLoads(&object());
  } else if (&instance->object() != &object()) {
    engine::Remove(&object());
  }
}

void OvikTools::OnFirstFrame() {
  // A duplicate can still get here before its removal and must not set up the debug service again.
  if (!IsLiveInstance()) return;
  try {
    using Kestrova::Utils::Debug::SDKDebug;
    SDKDebug::InitDebugService(SDKDebug::ServiceName::OvikTools);
    if (SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::OvikTools)) SetDebugMode(true);
  } catch (...) {
    LogError("OvikTools::OnFirstFrame - " + What(std::current_exception()));
  }
}

void OvikTools::OnDisabled() {
  // An inactive object runs no routines: the queued operations would never end.
  if (IsLiveInstance() && !object().activeInHierarchy()) DropPendingOperations();
}

void OvikTools::OnRemoved() {
  // A duplicate leaves without touching the queues of the live component. An empty handle does not
  // stop the cleanup.
  if (!IsLiveInstance() && instance) return;
  DropPendingOperations();
  // Blocks until the cipher work already handed to the pool has ended.
  Pool().WaitIdle();
}

// The routines of the queued operations end with this component: their writes report false,
// their reads are dropped.
void OvikTools::DropPendingOperations() {
  // Moved out first, because a callback below may call SetValueAsync and would change the map
  // during the loop.
  auto queues = std::move(pending_operations);
  // A moved-from map is valid but its content is unspecified, hence the clear.
  pending_operations.clear();
  for (auto& [key, queue] : queues) {
    for (auto& operation : queue) {
      if (operation->kind == Operation::Kind::Set && operation->on_result) {
        try {
          operation->on_result(false);
        } catch (...) {
          LogError("OvikTools::SetValueAsync - the callback failed: " + What(std::current_exception()));
        }
      }
    }
  }
}

void OvikTools::Init() {
  receivedAsyncValues.emplace();
  try {
    ovikTools->Init(object().name());
  } catch (...) {
    LogError("OvikTools::Init - " + What(std::current_exception()));
  }
  // A failed native Init is logged and does not stop the setup: both names are still sent and
  // isInitialized still becomes true.
  SetPlatformName(Kestrova::Utils::PlatformUtils::GetCurrentPlatformName());
  SetProductionAppId(AppConfig::production_app_id);
  isInitialized = true;
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().log().Log("OvikTools initialised; native events go to " + object().name());
}

// Every forwarding call: without a back end, or when the native call fails, the fallback (logged).
#define OVIK_TOOLS_FORWARD(where, fallback, call)              \
  do {                                                         \
    if (!ovikTools) return fallback;                           \
    try {                                                      \
      return call;                                             \
    } catch (...) {                                            \
      LogError(std::string(where) + " - " + What(std::current_exception())); \
      return fallback;                                         \
    }                                                          \
  } while (false)

// The empty second argument turns the fallback into a bare return, as a void method needs.
void OvikTools::SetDebugMode(bool enabled) { OVIK_TOOLS_FORWARD("OvikTools::SetDebugMode", , ovikTools->SetDebugMode(enabled)); }

void OvikTools::SetPlatformName(const std::string& platform_name) {
  OVIK_TOOLS_FORWARD("OvikTools::SetPlatformName", , ovikTools->SetPlatformName(platform_name));
}

void OvikTools::SetProductionAppId(const std::string& app_id) {
  OVIK_TOOLS_FORWARD("OvikTools::SetProductionAppId", , ovikTools->SetProductionAppId(app_id));
}

// Encryption happens inside the guarded call, so if it fails nothing is written. It must give the
// same text for the same key each time, or GetValue and RemoveValue could not find the entry.
void OvikTools::SetValue(const std::string& key, const std::string& value) {
  OVIK_TOOLS_FORWARD("OvikTools::SetValue", , ovikTools->SetValue(AES::Encrypt(key), AES::Encrypt(value)));
}

// Failures are not logged here. The default goes to the back end in plain form; if it comes back
// for a missing key and Decrypt refuses it, the handler still returns that default.
std::string OvikTools::GetValue(const std::string& key, const std::string& default_value) {
  if (!ovikTools) return default_value;
  try {
    return AES::Decrypt(ovikTools->GetValue(AES::Encrypt(key), default_value));
  } catch (...) {
    return default_value;
  }
}

void OvikTools::RemoveValue(const std::string& key) {
  OVIK_TOOLS_FORWARD("OvikTools::RemoveValue", , ovikTools->RemoveValue(AES::Encrypt(key)));
}

bool OvikTools::ContainsDataInPackage(const std::string& data) {
  OVIK_TOOLS_FORWARD("OvikTools::ContainsDataInPackage", false, ovikTools->ContainsDataInPackage(data));
}

void OvikTools::RequestDeviceId() { OVIK_TOOLS_FORWARD("OvikTools::RequestDeviceId", , ovikTools->RequestDeviceId()); }

// A saved referrer is answered during this call, so the listener must be set beforehand. Otherwise
// the answer comes later as a native event through TryInvokeEvent.
void OvikTools::RequestInstallReferer() {
  std::optional<Ads::InstallRefererData> stored;
  if (Ads::InstallRefererData::TryGetFromSavedData(stored)) {
    try {
      if (onReceivedInstallReferer) onReceivedInstallReferer(*stored);
    } catch (...) {
      LogError("OvikTools::RequestInstallReferer - " + What(std::current_exception()));
    }
    // Reached even if the listener threw, so a failing listener does not bring a second answer
    // from the native side.
    return;
  }
  OVIK_TOOLS_FORWARD("OvikTools::RequestInstallReferer", , ovikTools->RequestInstallReferer());
}

void OvikTools::TrackSubscriptionInstall(const std::string& tracking_url) {
  OVIK_TOOLS_FORWARD("OvikTools::TrackSubscriptionInstall", , ovikTools->TrackSubscriptionInstall(tracking_url));
}

void OvikTools::TrackSubscriptionClick(const std::string& ad_bundle_id, const std::string& referrer) {
  OVIK_TOOLS_FORWARD("OvikTools::TrackSubscriptionClick", , ovikTools->TrackSubscriptionClick(ad_bundle_id, referrer));
}

// Uses the back end's cipher, not the AES class that protects keys and values elsewhere in this
// class. Empty text means failure.
std::string OvikTools::EncryptAES256(const std::string& data) {
  OVIK_TOOLS_FORWARD("OvikTools::EncryptAES256", std::string(), ovikTools->encryptAES256(data));
}

std::string OvikTools::DecryptAES256(const std::string& data) {
  OVIK_TOOLS_FORWARD("OvikTools::DecryptAES256", std::string(), ovikTools->decryptAES256(data));
}

// A result of -1 means there is no reading, which keeps it apart from 0.
int OvikTools::GetCurrentlyUsedMemory() {
  OVIK_TOOLS_FORWARD("OvikTools::GetCurrentlyUsedMemory", -1, ovikTools->GetCurrentlyUsedMemory());
}

int OvikTools::GetTotalAvailableMemory() {
  OVIK_TOOLS_FORWARD("OvikTools::GetTotalAvailableMemory", -1, ovikTools->GetTotalAvailableMemory());
}

// Key and result pass unencrypted, unlike those of GetValue.
std::optional<std::string> OvikTools::GetSharedPrefValue(const std::string& key) {
  OVIK_TOOLS_FORWARD("OvikTools::GetSharedPrefValue", std::nullopt, ovikTools->GetSharedPrefsValue(key));
}

std::optional<std::string> OvikTools::GetSharedStoragePath() {
  OVIK_TOOLS_FORWARD("OvikTools::GetSharedStoragePath", std::nullopt, ovikTools->GetSharedStoragePath());
}

#undef OVIK_TOOLS_FORWARD

// The text is captured by value because the work can outlast this call. A failure becomes empty
// text, which RunGet and RunSet test for.
engine::Task<std::string> OvikTools::EncryptAsync(const std::string& text) {
  return RunCipher(inline_tasks_, [text]() -> std::string {
    try {
      return AES::Encrypt(text);
    } catch (...) {
      return {};
    }
  });
}

engine::Task<std::string> OvikTools::DecryptAsync(const std::string& text, const std::string& default_value) {
  return RunCipher(inline_tasks_, [text, default_value]() -> std::string {
    try {
      return AES::Decrypt(text);
    } catch (...) {
      return default_value;
    }
  });
}

void OvikTools::GetValueAsync(const std::string& key, ValueCallback callback, const std::string& default_value) {
  auto operation = std::make_shared<Operation>();
  operation->kind = Operation::Kind::Get;
  operation->key = key;
  operation->default_value = default_value;
  operation->on_value = std::move(callback);
  // A read without a callback would have no effect, so it is refused. A write without one is still
  // carried out.
  if (!operation->on_value) {
    LogError("OvikTools::GetValueAsync - no callback given for '" + key + "'");
    return;
  }
  Enqueue(operation);
}

void OvikTools::SetValueAsync(const std::string& key, const std::string& value, ResultCallback callback) {
  auto operation = std::make_shared<Operation>();
  operation->kind = Operation::Kind::Set;
  operation->key = key;
  operation->value = value;
  operation->on_result = std::move(callback);
  Enqueue(operation);
}

// A call refused here never enters a queue, and its callback runs before this method returns.
void OvikTools::Enqueue(const std::shared_ptr<Operation>& operation) {
  if (!IsLiveInstance() || !ovikTools || !receivedAsyncValues) {
    Fail(*operation, "the native tools are not initialised");
    return;
  }
  auto& queue = pending_operations[operation->key];
  queue.push_back(operation);
  // Only an operation that finds its queue empty starts now. For two writes and a read on one key,
  // the first write starts and each of the others waits for the one before it; other keys run
  // alongside.
  if (queue.size() == 1) StartOperation(operation);
}

void OvikTools::StartOperation(const std::shared_ptr<Operation>& operation) {
  OvikTools* live = instance.get();
  // Routines need an active object. Without one the operation fails and OnOperationEnded calls
  // back here for the next, so the whole queue is worked off, each operation with its own failure.
  if (!live || !live->object().activeInHierarchy()) {
    Fail(*operation, "the native tools object is gone");
    OnOperationEnded(operation->key);
    return;
  }
  live->StartRoutine(operation->kind == Operation::Kind::Get ? RunGet(operation) : RunSet(operation));
}

// Removes the head without checking which operation it is, so it must be called exactly once for
// each started operation, after its last use of the queue. A queue that has been dropped meanwhile
// is ignored.
void OvikTools::OnOperationEnded(const std::string& key) {
  auto it = pending_operations.find(key);
  if (it == pending_operations.end()) return;
  if (!it->second.empty()) it->second.pop_front();
  if (it->second.empty()) {
    // Empty queues are erased so that the map does not grow with every key ever used.
    pending_operations.erase(it);
    return;
  }
  StartOperation(it->second.front());
}

// A failure before the native call: the read answers its default, the write false.
void OvikTools::Fail(const Operation& operation, const std::string& why) {
  LogError(std::string(operation.Where()) + " - '" + operation.key + "': " + why);
  try {
    if (operation.kind == Operation::Kind::Get) {
      if (operation.on_value) operation.on_value(operation.default_value);
    } else if (operation.on_result) {
      operation.on_result(false);
    }
  } catch (...) {
    LogError(std::string(operation.Where()) + " - the callback failed: " + What(std::current_exception()));
  }
}

// The outer optional tells whether a reply was found, the inner one whether it carried a value.
// Without the two levels a reply with no value would look like none and the wait would go on.
std::optional<std::optional<std::string>> OvikTools::TakeReply(const std::string& encrypted_key, const char* kind) {
  if (!receivedAsyncValues) return std::nullopt;
  auto& replies = *receivedAsyncValues;
  for (auto it = replies.begin(); it != replies.end(); ++it) {
    if (it->key == encrypted_key && it->operation == kind) {
      // Copied before the erase, which destroys the element.
      std::optional<std::string> value = it->value;
      replies.erase(it);
      return value;
    }
  }
  return std::nullopt;
}

// Looks at the heads alone, because the operations behind them have not started. Key and kind must
// both fit, so a late write reply is not taken for the answer to a read.
bool OvikTools::IsAwaited(const Utils::OvikToolsAsyncData& reply) {
  if (!reply.key || !reply.operation) return false;
  for (const auto& [key, queue] : pending_operations) {
    if (queue.empty()) continue;
    const Operation& head = *queue.front();
    if (head.awaiting_reply && head.encrypted_key == *reply.key && *reply.operation == head.ReplyKind()) return true;
  }
  return false;
}

// Encrypts the key, asks the back end, waits for the reply, decrypts it and calls back. The shared
// pointer keeps the operation alive across the frames, even if its queue is dropped. Each way out
// calls OnOperationEnded, without which later operations on the key would never start.
engine::Routine OvikTools::RunGet(std::shared_ptr<Operation> operation) {
  auto encrypting = EncryptAsync(operation->key);
  while (!encrypting.IsDone()) co_await engine::WaitFrame{};
  operation->encrypted_key = encrypting.ResultOr(std::string());
  // Empty text is how EncryptAsync reports failure; going on would ask for an entry with an empty
  // key.
  if (operation->encrypted_key.empty()) {
    Fail(*operation, "the key could not be encrypted");
    OnOperationEnded(operation->key);
    co_return;
  }
  try {
    ovikTools->GetValueAsync(operation->encrypted_key, operation->default_value);
  } catch (...) {
    Fail(*operation, What(std::current_exception()));
    OnOperationEnded(operation->key);
    co_return;
  }
  operation->awaiting_reply = true;
  const double started = Now();
  std::optional<std::optional<std::string>> reply;
  for (;;) {
    // The reply is looked for before the clock, so one that has arrived still counts when the time
    // is up.
    reply = TakeReply(operation->encrypted_key, AsyncData::EVENT_GET);
    if (reply) break;
    // Unlike the failures above, a timeout does not call on_value, so a caller must not count on
    // an answer to each read.
    if (Now() - started >= ASYNC_REPLY_TIMEOUT_SECONDS) {
      operation->awaiting_reply = false;
      LogError("OvikTools::GetValueAsync - no reply to the get operation within " + TimeoutText() +
               "; the read is dropped");
      OnOperationEnded(operation->key);
      co_return;
    }
    co_await engine::WaitFrame{};
  }
  operation->awaiting_reply = false;
  co_await engine::WaitFrame{};
  // A reply without a value is decrypted as empty text; if decryption throws, the default is the
  // result.
  auto decrypting = DecryptAsync(reply->value_or(std::string()), operation->default_value);
  while (!decrypting.IsDone()) co_await engine::WaitFrame{};
  co_await engine::WaitFrame{};
  try {
    // The operation is still at the head of its queue here, so a call on the same key from inside
    // the callback is queued behind it and started by OnOperationEnded. An exception is caught so
    // that this step is still reached.
    operation->on_value(decrypting.ResultOr(operation->default_value));
  } catch (...) {
    LogError("OvikTools::GetValueAsync - the callback failed: " + What(std::current_exception()));
  }
  OnOperationEnded(operation->key);
}

// Follows the same course as RunGet, with two differences: the value is encrypted too, and a
// timeout is reported to the callback.
engine::Routine OvikTools::RunSet(std::shared_ptr<Operation> operation) {
  auto encrypting_key = EncryptAsync(operation->key);
  // Both tasks are started before the wait, so they can run side by side on the pool.
  auto encrypting_value = EncryptAsync(operation->value);
  while (!encrypting_key.IsDone() || !encrypting_value.IsDone()) co_await engine::WaitFrame{};
  operation->encrypted_key = encrypting_key.ResultOr(std::string());
  const std::string encrypted_value = encrypting_value.ResultOr(std::string());
  // If either text is missing, nothing is sent, so no entry is written with half its data.
  if (operation->encrypted_key.empty() || encrypted_value.empty()) {
    Fail(*operation, "the key or the value could not be encrypted");
    OnOperationEnded(operation->key);
    co_return;
  }
  try {
    ovikTools->SetValueAsync(operation->encrypted_key, encrypted_value);
  } catch (...) {
    Fail(*operation, What(std::current_exception()));
    OnOperationEnded(operation->key);
    co_return;
  }
  operation->awaiting_reply = true;
  const double started = Now();
  bool replied = false;
  for (;;) {
    if (TakeReply(operation->encrypted_key, AsyncData::EVENT_SET)) {
      replied = true;
      break;
    }
    // Leaves the loop instead of the routine, because the callback still has to get its false.
    // That false means unconfirmed: the native side may have written the value without a reply in
    // time.
    if (Now() - started >= ASYNC_REPLY_TIMEOUT_SECONDS) break;
    co_await engine::WaitFrame{};
  }
  operation->awaiting_reply = false;
  if (replied) {
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
  } else {
    LogError("OvikTools::SetValueAsync - no reply to the set operation within " + TimeoutText() +
             "; the write is dropped");
  }
  try {
    if (operation->on_result) operation->on_result(replied);
  } catch (...) {
    LogError("OvikTools::SetValueAsync - the callback failed: " + What(std::current_exception()));
  }
  OnOperationEnded(operation->key);
}

// Takes the JSON text of a native event. Text that cannot be parsed is logged and dropped, so no
// exception reaches the sender, and an event without a key is ignored.
void OvikTools::OnReceiveNativeEvent(const std::string& key_value_pair) {
  if (key_value_pair.empty()) return;
  Utils::OvikToolsEventData data;
  try {
    data = Utils::ParseEventJson(key_value_pair);
  } catch (...) {
    LogError("Failed invoking '' event. " + What(std::current_exception()));
    return;
  }
  if (data.key) TryInvokeEvent(data.key, data.value);
}

// Chooses the listener by key and catches what it throws. An asynchronous reply calls no listener:
// it is stored, and the waiting routine takes it when it next runs.
void OvikTools::TryInvokeEvent(const std::optional<std::string>& event_key,
                               const std::optional<std::string>& event_value) {
  const std::string key = event_key.value_or(std::string());
  try {
    if (key == EVENT_ON_RECEIVED_DEVICE_APP_SET_ID) {
      if (onReceivedDeviceAppSetId) onReceivedDeviceAppSetId(event_value);
    } else if (key == EVENT_ON_RECEIVED_INSTALL_REFERER) {
      // A referrer that does not parse still answers the listeners, with an empty record that is
      // not stored, so that a later valid referrer is taken.
      Ads::InstallRefererData record;
      // The inner handler covers the construction alone. If that throws, the assignment does not
      // happen and record keeps its default state for the listeners.
      try {
        record = Ads::InstallRefererData(event_value);
      } catch (const std::invalid_argument& e) {
        engine::Engine::Current().log().Warning(std::string("OvikTools - the install referrer is not valid: ") +
                                                e.what());
      }
      if (onReceivedInstallReferer) onReceivedInstallReferer(record);
    } else if (key == EVENT_ON_RECEIVED_VALUE_ASYNC) {
      AsyncData reply = Utils::ParseAsyncJson(event_value.value_or(std::string()));
      // Replies that no running operation waits for (second replies, late replies of dropped
      // operations, the operations nobody waits for) are dropped.
      if (receivedAsyncValues && IsAwaited(reply)) receivedAsyncValues->push_back(std::move(reply));
    } else if (key == EVENT_ON_RECEIVED_ANR) {
      if (onReceivedANR) onReceivedANR(event_value);
    } else {
      engine::Engine::Current().log().Warning("Event not registered. Received Key = " + key +
                                              ", Values = " + event_value.value_or(std::string()) + ".");
    }
  } catch (const std::out_of_range&) {
    LogError("Failed invoking '" + key + "' event. Too few event arguments provided.");
  } catch (...) {
    LogError("Failed invoking '" + key + "' event. " + What(std::current_exception()));
  }
}

// Counts the running operation too, so 1 means that nothing waits behind it. The lookup uses find
// because operator[] would create an empty queue.
std::size_t OvikTools::PendingOperationCount(const std::string& key) {
  auto it = pending_operations.find(key);
  return it == pending_operations.end() ? 0 : it->second.size();
}

std::size_t OvikTools::ReceivedAsyncValueCount() { return receivedAsyncValues ? receivedAsyncValues->size() : 0; }

void OvikTools::SetInlineTasksForTests(bool inline_tasks) { inline_tasks_ = inline_tasks; }

// Waits for the pool first, so that no cipher work from before runs on into the new state. Unlike
// DropPendingOperations it discards waiting writes without calling their callbacks.
void OvikTools::ResetForTests() {
  Pool().WaitIdle();
  instance.reset();
  ovikTools.reset();
  isInitialized = false;
  onReceivedDeviceAppSetId = {};
  onReceivedInstallReferer = {};
  onReceivedANR = {};
  pending_operations.clear();
  receivedAsyncValues.reset();
  inline_tasks_ = false;
}

ENGINE_ON_STARTUP_RESET(&OvikTools::ResetForTests);

}  // namespace Kestrova::Tools
