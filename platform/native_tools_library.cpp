/*
 * Serves the game's native tool calls from scripted values and a small JSON-backed text store, and
 * sends the results back as messages to a scene object. Answer routes each call: some return their
 * value directly, while the request and async calls go through Reply, which applies the method's
 * ReplyScript. Messages go to the name given by setEventObjectName, so that call has to come
 * before the first reply. One non-recursive mutex guards all state. Reply and StoredValue lock it
 * themselves and must be called without it, whereas LoadStore and SaveStore expect the caller to
 * hold it.
 */
#include "platform/native_tools_library.h"

#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "platform/frame_delay.h"

ENGINE_REGISTER_CLASS(platform::NativeToolsLibrary, platform::NativeToolsLibrary::kClassName, engine::NativeClass)

namespace platform {

using engine::NativeArg;
using engine::NativeValue;

namespace {

// An absent text becomes JSON null, which the receiver can tell from an empty string.
nlohmann::json TextOrNull(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// The process's resident memory in megabytes (-1 when /proc cannot tell).
int ResidentMegabytes() {
  // The first two fields of statm are the total and the resident size, both counted in pages. With
  // 4096-byte pages, 25600 resident pages give 100 megabytes.
  std::ifstream in("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(in >> pages >> resident)) return -1;
  const long pageSize = sysconf(_SC_PAGESIZE);
  return static_cast<int>(resident * (pageSize > 0 ? pageSize : 4096) / (1024 * 1024));
}

// The machine's memory in megabytes (MemTotal; -1 when /proc cannot tell).
int MemTotalMegabytes() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kilobytes = 0;
  std::string unit;
  // Each pass reads a name, a number and a unit. A MemTotal of 8000000 kB gives 7812, as the
  // division drops the remainder.
  while (in >> key >> kilobytes >> unit)
    if (key == "MemTotal:") return static_cast<int>(kilobytes / 1024);
  return -1;
}

}  // namespace

NativeToolsLibrary::NativeToolsLibrary() : RecordingNativeClass(kClassName) {}

void NativeToolsLibrary::ScriptReply(const std::string& method, ReplyScript script) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces the method's whole script, so fields left at their defaults switch earlier settings
  // off.
  replies_[method] = script;
}

void NativeToolsLibrary::SetInstallReferrer(std::optional<std::string> referrer) {
  std::lock_guard<std::mutex> lock(mutex_);
  referrer_ = std::move(referrer);
}

void NativeToolsLibrary::SetDeviceId(std::optional<std::string> device_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  device_id_ = std::move(device_id);
}

void NativeToolsLibrary::SetPackageData(std::set<std::string> data) {
  std::lock_guard<std::mutex> lock(mutex_);
  package_data_ = std::move(data);
}

void NativeToolsLibrary::SetMemory(int used_megabytes, int total_megabytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  used_memory_ = used_megabytes;
  total_memory_ = total_megabytes;
}

void NativeToolsLibrary::SetSharedPrefsValue(const std::string& key, std::optional<std::string> value) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (value) {
    shared_prefs_[key] = std::move(*value);
  } else {
    shared_prefs_.erase(key);
  }
}

std::string NativeToolsLibrary::EventObjectName() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return event_object_;
}

void NativeToolsLibrary::ReportAnr(const std::string& report) {
  engine::NativeBridge* bridge = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bridge = bridge_;
  }
  // The bridge is known once a call has reached Answer; before that the report is dropped. Reply
  // takes the mutex again, hence the copy in its own block above. The report obeys a ReplyScript
  // stored under "anr".
  if (bridge) Reply(*bridge, "anr", "receivedANR", report);
}

void NativeToolsLibrary::SendRawMessage(const std::string& text) {
  engine::NativeBridge* bridge = nullptr;
  std::string target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bridge = bridge_;
    target = event_object_;
  }
  // Goes straight to the bridge, so neither the key and value wrapping nor any ReplyScript
  // applies.
  if (bridge) bridge->SendMessage(target, kMessageMethod, text);
}

std::filesystem::path NativeToolsLibrary::StoreFile() const {
  return engine::Engine::Current().options().appFolder / kStoreFile;
}

void NativeToolsLibrary::LoadStore() {
  // The file is read once per object. Later changes made to it from outside go unseen, and the
  // next save overwrites them.
  if (store_) return;
  store_file_ = StoreFile();
  // The store exists from here on, so a missing or unreadable file leaves it empty instead of
  // unset.
  store_.emplace();
  std::ifstream in(store_file_);
  if (!in) return;
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // check below.
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (!data.is_object()) return;
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (it->is_string()) (*store_)[it.key()] = it->get<std::string>();
  }
}

// Writes the whole map, and dereferences store_ unchecked, so LoadStore must have run first.
void NativeToolsLibrary::SaveStore() {
  nlohmann::json data = nlohmann::json::object();
  for (const auto& [key, value] : *store_) data[key] = value;
  std::filesystem::create_directories(store_file_.parent_path());
  // The text goes to a neighbouring file that then replaces the store by rename, so a write cut
  // short leaves the previous store in place. The inner block closes the stream, and so flushes
  // it, before the rename.
  const auto temp = store_file_.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << data.dump();
  }
  std::filesystem::rename(temp, store_file_);
}

std::optional<std::string> NativeToolsLibrary::StoredValue(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  LoadStore();
  auto it = store_->find(key);
  if (it == store_->end()) return std::nullopt;
  return it->second;
}

std::map<std::string, std::string> NativeToolsLibrary::StoredValues() {
  std::lock_guard<std::mutex> lock(mutex_);
  LoadStore();
  return *store_;
}

void NativeToolsLibrary::Reply(engine::NativeBridge& bridge, const std::string& method, const std::string& event,
                               const std::optional<std::string>& value) {
  ReplyScript script;
  std::string target;
  {
    // Script and target are copied under the lock, so renaming the event object later does not
    // redirect a reply already on its way.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = replies_.find(method);
    if (it != replies_.end()) script = it->second;
    target = event_object_;
  }
  if (script.drop) return;
  // The ordered variant keeps "key" ahead of "value" in the text; the plain json type would sort
  // by name.
  nlohmann::ordered_json message;
  message["key"] = event;
  message["value"] = TextOrNull(value);
  const std::string text = message.dump();
  const int copies = script.duplicate ? 2 : 1;
  auto send = [&bridge, target, text, copies] {
    for (int i = 0; i < copies; ++i) bridge.SendMessage(target, kMessageMethod, text);
  };
  // This path ignores delay_frames, while the number of copies holds for both paths.
  if (script.from_native_thread) {
    RunOnNativeThread(send);
    return;
  }
  // The bridge delivers a message in the next frame; each delay frame posts once more first.
  PostAfterFrames(engine::Engine::Current().dispatcher(), script.delay_frames, std::move(send));
}

void NativeToolsLibrary::ReplyAsync(engine::NativeBridge& bridge, const std::string& method,
                                    const std::string& operation, const std::string& key,
                                    const std::optional<std::string>& value) {
  nlohmann::ordered_json reply;
  reply["operation"] = operation;
  reply["key"] = key;
  reply["value"] = TextOrNull(value);
  // The reply is JSON packed as text inside the outer message's "value", so the receiver parses
  // twice: first the event, then operation, key and value.
  Reply(bridge, method, "receivedAsyncValue", reply.dump());
}

std::optional<NativeValue> NativeToolsLibrary::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                      const engine::NativeArgs& args, bool) {
  {
    // Kept for ReportAnr and SendRawMessage, which are called from outside without a bridge at
    // hand.
    std::lock_guard<std::mutex> lock(mutex_);
    bridge_ = &bridge;
  }
  if (method == "getInstance") return NativeValue(Instance());
  if (method == "setEventObjectName") {
    std::lock_guard<std::mutex> lock(mutex_);
    event_object_ = NativeArg<std::string>(args, 0);
    return NativeValue{};
  }
  if (method == "init" || method == "initAnrWatchdog" || method == "setDebugMode" || method == "setPlatformName" ||
      method == "setProductionAppId" || method == "trackSubscriptionInstall" || method == "trackSubscriptionClick")
    return NativeValue{};  // recorded by the base
  if (method == "setValue" || method == "removeValue") {
    std::lock_guard<std::mutex> lock(mutex_);
    // Loading first keeps the entries already on disk, since the save rewrites the file from the
    // map.
    LoadStore();
    if (method == "setValue") {
      (*store_)[NativeArg<std::string>(args, 0)] = NativeArg<std::string>(args, 1);
    } else {
      store_->erase(NativeArg<std::string>(args, 0));
    }
    SaveStore();
    return NativeValue{};
  }
  if (method == "getValue") return NativeValue(StoredValue(NativeArg<std::string>(args, 0)).value_or(NativeArg<std::string>(args, 1)));
  if (method == "containsDataInPackage") {
    std::lock_guard<std::mutex> lock(mutex_);
    return NativeValue(package_data_.count(NativeArg<std::string>(args, 0)) > 0);
  }
  if (method == "requestDeviceId") {
    // The value is copied out in a block of its own because Reply locks the same mutex. The later
    // request for the referrer follows the same pattern.
    std::optional<std::string> id;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      id = device_id_;
    }
    Reply(bridge, method, "receivedDeviceAppSetId", id);
    return NativeValue{};
  }
  if (method == "requestInstallReferer") {
    std::optional<std::string> referrer;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      referrer = referrer_;
    }
    Reply(bridge, method, "receivedInstallReferer", referrer);
    return NativeValue{};
  }
  if (method == "getValueAsync") {
    const std::string key = NativeArg<std::string>(args, 0);
    // The lookup happens now and not at delivery, so a write made while the reply is delayed does
    // not alter it.
    const std::string value = StoredValue(key).value_or(NativeArg<std::string>(args, 1));
    ReplyAsync(bridge, method, "get", key, value);
    return NativeValue{};
  }
  if (method == "setValueAsync" || method == "removeValueAsync") {
    const std::string key = NativeArg<std::string>(args, 0);
    const std::string value = NativeArg<std::string>(args, 1);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      LoadStore();
      if (method == "setValueAsync") {
        (*store_)[key] = value;
      } else {
        store_->erase(key);
      }
      // Saved before the reply is sent, so a listener that reads the key on receiving it finds the
      // change in place.
      SaveStore();
    }
    if (method == "setValueAsync") {
      ReplyAsync(bridge, method, "set", key, value);
    } else {
      // A removal reports null as its value, whether or not the key existed.
      ReplyAsync(bridge, method, "remove", key, std::nullopt);
    }
    return NativeValue{};
  }
  if (method == "getCurrentlyUsedMemory" || method == "getTotalAvailableMemory") {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool used = method == "getCurrentlyUsedMemory";
    const std::optional<int>& fixed = used ? used_memory_ : total_memory_;
    // A figure from SetMemory wins, even -1; otherwise the one for the requested kind is measured
    // afresh on each call.
    return NativeValue(static_cast<std::int32_t>(fixed ? *fixed : used ? ResidentMegabytes() : MemTotalMegabytes()));
  }
  if (method == "getSharedPrefsValue") {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = shared_prefs_.find(engine::NativeArg<std::string>(args, 0));
    return it != shared_prefs_.end() ? NativeValue(it->second) : NativeValue{};
  }
  // No branch knew the method. This differs from the empty NativeValue that handled calls without
  // a result return.
  return std::nullopt;
}

}  // namespace platform
