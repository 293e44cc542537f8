#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/native_bridge.h"
#include "engine/native_class.h"

namespace platform {

// One call a stand-in library received.
struct RecordedNativeCall {
  std::string method;
  engine::NativeArgs args;
  bool on_instance = false;  // an instance call on the library's bridge object
  std::thread::id thread;
};

// The base of the native library stand-ins: records every static and instance call, and can be
// scripted per method to answer a value, fail, or react (send a message, call a proxy) at once,
// later (held until ReleaseHeld) or from another thread. Unscripted calls go to Answer, which the
// stand-ins override with their library's behaviour.
class RecordingNativeClass : public engine::NativeClass {
 public:
  enum class Timing { Immediately, Held, OtherThread };
  using Reaction = std::function<void(engine::NativeBridge& bridge, const engine::NativeArgs& args)>;

  explicit RecordingNativeClass(std::string class_name);
  ~RecordingNativeClass() override;

  const std::string& ClassName() const { return class_name_; }

  void ScriptAnswer(const std::string& method, engine::NativeValue result);
  void ScriptFailure(const std::string& method, const std::string& message);
  void ScriptReaction(const std::string& method, Reaction reaction, Timing timing = Timing::Immediately);
  void ClearScript();

  // Runs the reactions held back so far (in order) and returns how many ran.
  std::size_t ReleaseHeld();
  // Waits for the reactions running on other threads.
  void JoinThreads();

  // The latest calls, oldest first: the record keeps at least the last engine::kRecordKeepsAtLeast
  // of them, so a library called every frame does not grow the game's memory.
  std::vector<RecordedNativeCall> Calls() const;
  std::vector<RecordedNativeCall> CallsTo(const std::string& method) const;
  // Every call of the method since the start or the last ClearCalls, also those the record dropped.
  std::size_t CallCount(const std::string& method) const;
  void ClearCalls();

  // The library's bridge object (what "getInstance" of a library usually hands back); its
  // calls are recorded and scripted like the static ones, marked as instance calls.
  engine::NativeObjectRef Instance();

  std::optional<engine::NativeValue> InvokeStatic(engine::NativeBridge& bridge, const std::string& method,
                                                  const engine::NativeArgs& args) override;
  // Instance calls of the bridge object land here.
  std::optional<engine::NativeValue> InvokeInstance(engine::NativeBridge& bridge, const std::string& method,
                                                    const engine::NativeArgs& args);

  // Runs `work` on a thread of the stand-in (joined by JoinThreads and on destruction): native
  // libraries answer from their own threads.
  void RunOnNativeThread(std::function<void()> work);

 protected:
  // The answer of an unscripted call; none means the library has no such method. The base knows
  // every method and answers nothing.
  virtual std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                                    const engine::NativeArgs& args, bool on_instance);

 private:
  struct Script {
    std::optional<engine::NativeValue> result;
    std::optional<std::string> failure;
    Reaction reaction;
    Timing timing = Timing::Immediately;
  };

  std::optional<engine::NativeValue> Handle(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance);

  std::string class_name_;
  mutable std::mutex mutex_;
  std::vector<RecordedNativeCall> calls_;
  std::map<std::string, std::size_t> call_counts_;
  std::map<std::string, Script> scripts_;
  std::vector<std::function<void()>> held_;
  std::vector<std::thread> threads_;
  engine::NativeObjectRef instance_;
};

}  // namespace platform
