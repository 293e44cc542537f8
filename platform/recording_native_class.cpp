/*
 * Logs each native call made on a class or its instance object, then answers it from a script or
 * from the subclass. Static and instance calls meet in Handle, which records the call, copies the
 * method's script under the lock and acts on the copy after releasing it. A failure comes first,
 * then the reaction, then the fixed result, and Answer is the fallback. Reactions can run at once,
 * wait for ReleaseHeld or run on a thread that JoinThreads later collects.
 */
#include "platform/recording_native_class.h"

#include "engine/bounded_record.h"

namespace platform {

namespace {

class RecordingInstance : public engine::NativeObject {
 public:
  RecordingInstance(const std::string& class_name, std::weak_ptr<engine::NativeClass> owner)
      : NativeObject(class_name), owner_(std::move(owner)) {}

  std::optional<engine::NativeValue> Invoke(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args) override {
    // The cast holds because Instance creates these objects with a RecordingNativeClass as owner.
    // The reference is weak since the owner keeps the instance in instance_; a strong one would
    // form a cycle and neither would be freed.
    auto owner = std::static_pointer_cast<RecordingNativeClass>(owner_.lock());
    if (!owner) throw engine::NativeException(ClassName() + " - the native library is gone");
    return owner->InvokeInstance(bridge, method, args);
  }

 private:
  std::weak_ptr<engine::NativeClass> owner_;
};

}  // namespace

RecordingNativeClass::RecordingNativeClass(std::string class_name) : class_name_(std::move(class_name)) {}

RecordingNativeClass::~RecordingNativeClass() { JoinThreads(); }

void RecordingNativeClass::ScriptAnswer(const std::string& method, engine::NativeValue result) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Result, failure and reaction are separate fields of one entry, so setting one keeps the others
  // until ClearScript.
  scripts_[method].result = std::move(result);
}

void RecordingNativeClass::ScriptFailure(const std::string& method, const std::string& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_[method].failure = message;
}

void RecordingNativeClass::ScriptReaction(const std::string& method, Reaction reaction, Timing timing) {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_[method].reaction = std::move(reaction);
  scripts_[method].timing = timing;
}

void RecordingNativeClass::ClearScript() {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_.clear();
}

std::size_t RecordingNativeClass::ReleaseHeld() {
  std::vector<std::function<void()>> held;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list is emptied under the lock and run outside it, so a reaction may call back into this
    // class. One that gets held meanwhile waits for the next release.
    held.swap(held_);
  }
  for (auto& reaction : held) reaction();
  return held.size();
}

void RecordingNativeClass::JoinThreads() {
  // Repeats until the list is found empty, because a thread being joined may start others.
  for (;;) {
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      threads.swap(threads_);
    }
    if (threads.empty()) return;
    for (auto& thread : threads) {
      // A thread cannot join itself, so when the caller is one of the listed threads it is
      // detached instead.
      if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
      } else {
        thread.join();
      }
    }
  }
}

std::vector<RecordedNativeCall> RecordingNativeClass::Calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<RecordedNativeCall> RecordingNativeClass::CallsTo(const std::string& method) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<RecordedNativeCall> found;
  for (const auto& call : calls_) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

std::size_t RecordingNativeClass::CallCount(const std::string& method) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counts are kept apart from the call list, so they do not depend on how many entries
  // AppendBounded retains.
  auto it = call_counts_.find(method);
  return it == call_counts_.end() ? 0 : it->second;
}

void RecordingNativeClass::ClearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
  call_counts_.clear();
}

engine::NativeObjectRef RecordingNativeClass::Instance() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Created on first use and then shared by later callers. weak_from_this needs the class to be
  // owned by a shared_ptr already, so this cannot serve a constructor.
  if (!instance_) instance_ = std::make_shared<RecordingInstance>(class_name_, weak_from_this());
  return instance_;
}

std::optional<engine::NativeValue> RecordingNativeClass::InvokeStatic(engine::NativeBridge& bridge,
                                                                      const std::string& method,
                                                                      const engine::NativeArgs& args) {
  return Handle(bridge, method, args, false);
}

std::optional<engine::NativeValue> RecordingNativeClass::InvokeInstance(engine::NativeBridge& bridge,
                                                                        const std::string& method,
                                                                        const engine::NativeArgs& args) {
  return Handle(bridge, method, args, true);
}

void RecordingNativeClass::RunOnNativeThread(std::function<void()> work) {
  // Takes the mutex, so callers must not hold it. Work that needs the same mutex waits until its
  // thread is listed.
  std::lock_guard<std::mutex> lock(mutex_);
  threads_.emplace_back(std::move(work));
}

std::optional<engine::NativeValue> RecordingNativeClass::Answer(engine::NativeBridge&, const std::string&,
                                                                const engine::NativeArgs&, bool) {
  return engine::NativeValue{};
}

std::optional<engine::NativeValue> RecordingNativeClass::Handle(engine::NativeBridge& bridge,
                                                                const std::string& method,
                                                                const engine::NativeArgs& args, bool on_instance) {
  std::optional<Script> script;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the script is consulted, so calls that end in a scripted failure show up
    // too.
    engine::AppendBounded(calls_, RecordedNativeCall{method, args, on_instance, std::this_thread::get_id()});
    ++call_counts_[method];
    auto it = scripts_.find(method);
    if (it != scripts_.end()) script = it->second;
  }
  if (!script) return Answer(bridge, method, args, on_instance);
  if (script->failure) throw engine::NativeException(*script->failure);
  if (script->reaction) {
    // The arguments are copied for runs that outlast this call, but the bridge is captured by
    // reference and must still exist when a held or threaded reaction runs.
    auto run = [reaction = script->reaction, &bridge, args] { reaction(bridge, args); };
    switch (script->timing) {
      case Timing::Immediately:
        run();
        break;
      case Timing::Held: {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.push_back(std::move(run));
        break;
      }
      case Timing::OtherThread:
        RunOnNativeThread(std::move(run));
        break;
    }
  }
  // A script with a reaction but no result still falls through to Answer, so the subclass's own
  // behaviour follows. A fixed result skips it, along with its side effects.
  if (script->result) return script->result;
  return Answer(bridge, method, args, on_instance);
}

}  // namespace platform
