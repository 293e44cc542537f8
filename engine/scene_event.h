#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/callback_list.h"
#include "engine/field_codec.h"
#include "engine/handle.h"
#include "engine/method_arg.h"

namespace engine {

class Object;

// One call wired in scene data: a method by name on a target object, with an optional argument.
struct SceneEventCall {
  Handle<Object> target;
  std::string type;  // optional: only components of this class
  std::string method;
  MethodArg argument;
};

namespace detail {
// Calls one scene-wired method with this argument; failures are logged.
void InvokeSceneCall(const SceneEventCall& call, const MethodArg& arg);
// Logs the exception a code listener threw (the other listeners still run).
void ReportListenerFailure(std::exception_ptr failure);
}  // namespace detail

// An event of a component whose calls come from scene data ("onClick": [{"target": {"ref": "id"},
// "method": "Open", "arg": "shop"}]), plus listeners added in code. Calls whose target is gone are
// skipped.
class SceneEvent {
 public:
  void Invoke() const;
  int AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  void RemoveListener(int id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  std::vector<SceneEventCall> calls;

 private:
  CallbackList<> listeners_;
};

template <>
struct FieldCodec<SceneEvent> {
  static void Read(const nlohmann::json& v, SceneEvent& out, DataReader& r);
  static void Write(const SceneEvent& in, nlohmann::json& out, DataWriter& w);
};

}  // namespace engine
